// Cost of printing the case report to a PDF, of one repaint of the print preview's page, and of
// the check the preview makes on every paint: the report drawn as bare texts and places, to see
// whether the page it shows is still that of this moment.
// Run: build/default/bench/report_benchmark

#include "AssessmentEngine.h"
#include "CaseReport.h"
#include "PainterSurface.h"

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstddef>
#include <ctime>
#include <string>

namespace {

using namespace quendral;

// Fonts need a QGuiApplication. It lives until the process ends: destroying it after
// main() has returned would outlive parts of Qt it depends on.
void EnsureGuiApplication() {
    if (QGuiApplication::instance() != nullptr) {
        return;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    static int argc = 1;
    static char name[] = "report_benchmark";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
}

// A busy case: twenty symptoms spread over the three columns, analysed, every field filled.
struct BusyCase {
    BusyCase() {
        for (int number = 1; number <= kSymptomCount; number += 6) {
            engine.ToggleIndication(
                IndicationCatalogue[static_cast<std::size_t>(SymptomIndex(number))].controlId);
        }
        const AnalysisResult result = engine.RunAnalysis();
        fields = {"Q-0412",
                  "Maren Holt",
                  "47",
                  "168 cm",
                  "61 kg",
                  "12 Quay Road\r\nPortwick",
                  "555 0142",
                  "m@holt.example",
                  "Dr. Ilse Varga",
                  result.countText,
                  "Sulphur 200C",
                  result.psoraText,
                  result.syphilisText,
                  result.sycosisText,
                  result.tubercularText,
                  result.resultText};
    }

    AssessmentEngine engine;
    ReportFields fields;
};

const std::string kHeader = "Tovrin Quendral Version 3.1 Mar 05 2024 07:08:09";

// One print job, from opening the printer to the closed PDF file.
void BM_PrintReportToPdf(benchmark::State& state) {
    EnsureGuiApplication();
    BusyCase busy;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("report.pdf"));
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        printer.setPageSize(QPageSize(QPageSize::A4));
        QPainter painter(&printer);
        RenderCaseReportPage(painter, busy.engine, busy.fields, kHeader);
        painter.end();
    }
}
BENCHMARK(BM_PrintReportToPdf)->Unit(benchmark::kMillisecond);

// What the preview costs each time it draws its page: an A4 page at screen resolution.
void BM_RepaintPreviewPage(benchmark::State& state) {
    EnsureGuiApplication();
    BusyCase busy;
    constexpr int kDpi = 96;
    constexpr double kInchesPerMetre = 1 / 0.0254;
    const QSizeF a4 = QPageSize(QPageSize::A4).size(QPageSize::Inch);
    QImage page(static_cast<int>(a4.width() * kDpi), static_cast<int>(a4.height() * kDpi),
                QImage::Format_ARGB32_Premultiplied);
    page.setDotsPerMeterX(static_cast<int>(kDpi * kInchesPerMetre));
    page.setDotsPerMeterY(static_cast<int>(kDpi * kInchesPerMetre));
    for (auto _ : state) {
        page.fill(Qt::white);
        QPainter painter(&page);
        RenderCaseReportPage(painter, busy.engine, busy.fields, kHeader);
    }
    benchmark::DoNotOptimize(page.constBits());
}
BENCHMARK(BM_RepaintPreviewPage)->Unit(benchmark::kMicrosecond);

class ContentSurface : public TextSurface {
public:
    void TextOut(int x, int y, std::string_view text) override {
        content +=
            std::to_string(x) + ',' + std::to_string(y) + ',' + std::to_string(text.size()) + ':';
        content.append(text);
    }
    std::string content;
};

// What each paint of the preview costs before it knows whether the page must be drawn anew.
void BM_CheckPreviewPageIsCurrent(benchmark::State& state) {
    BusyCase busy;
    for (auto _ : state) {
        ContentSurface surface;
        DrawCaseReport(surface, busy.engine, busy.fields, FormatReportHeader(std::time(nullptr)));
        benchmark::DoNotOptimize(surface.content.data());
    }
}
BENCHMARK(BM_CheckPreviewPageIsCurrent)->Unit(benchmark::kMicrosecond);

} // namespace
