// Cost of printing the case report to a PDF, of drawing the print preview's pages, and of
// laying the report out, which the preview does once for each change of the case or the page.
// Each for a busy case that fits one page, and for a long case (every symptom, every particular
// long, a 600-character prescription) that takes two; and the layout of one long paragraph.
// Run: build/default/bench/report_benchmark

#include "engine/AssessmentEngine.h"
#include "report/CaseReport.h"
#include "report/qt/PainterSurface.h"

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
#include <string_view>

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

// The report of `fields` with the engine's ticks, as the sheet hands it over.
ReportRequest ReportOf(const AssessmentEngine& engine, CaseRecord fields,
                       std::string fileName = {}) {
    fields.ticks = engine.Ticks();
    fields.analysisDone = engine.AnalysisDone();
    return {.record = std::move(fields), .fileName = std::move(fileName)};
}

// A busy case: twenty symptoms spread over the three columns, analysed, every field filled.
struct BusyCase {
    BusyCase() {
        for (int number = 1; number <= kSymptomCount; number += 6) {
            engine.ToggleIndication(SymptomIndex(number));
        }
        const AnalysisResult result = engine.RunAnalysis();
        fields.caseNumber = "Q-0412";
        fields.patientName = "Maren Holt";
        fields.age = "47";
        fields.height = "168 cm";
        fields.weight = "61 kg";
        fields.address = "12 Quay Road\r\nPortwick";
        fields.homePhone = "555 0142";
        fields.email = "m@holt.example";
        fields.analyzedBy = "Dr. Ilse Varga";
        fields.prescription = "Sulphur 200C";
        fields.symptomsSelected = result.countText;
        fields.analysisResult = result.resultText;
        fields.psoraScore = result.psoraText;
        fields.syphilisScore = result.syphilisText;
        fields.sycosisScore = result.sycosisText;
        fields.tubercularScore = result.tubercularText;
        fileName = "holt.doc";
    }

    static constexpr QPageSize::PageSizeId kPaper = QPageSize::A4;

    AssessmentEngine engine;
    CaseRecord fields;
    std::string fileName;

    ReportRequest Report() const { return ReportOf(engine, fields, fileName); }
};

// The longest case a practitioner writes: every symptom ticked, every particular longer than
// its place, the prescription 600 characters over five lines.
struct LongCase {
    LongCase() {
        for (int number = 1; number <= kSymptomCount; ++number) {
            engine.ToggleIndication(SymptomIndex(number));
        }
        const AnalysisResult result = engine.RunAnalysis();
        fields.caseNumber = "Q-2024-000412-B/ARCHIVE-COPY-7";
        fields.patientName = "Maren Anneliese Holt-Varga von Stolzenfels-Portwick";
        fields.age = "forty-seven years and six months";
        fields.height = "5 ft 6 in (168 cm)";
        fields.weight = "134 lbs (61 kg) after the fast";
        fields.address = "Flat 5, Harbour View House\r\n12 Quay Road\r\nPortwick-upon-Tyne\r\n"
                         "Northumberland NE99 1AB\r\nUnited Kingdom";
        fields.homePhone = "+44 (0)191 496 0142 ext. 2291";
        fields.email = "maren.anneliese.holt-varga@stolzenfels-portwick.example.org.uk";
        fields.analyzedBy = "Dr. Ilse Varga-Lindqvist, homeopathic practitioner (locum)";
        fields.prescription = std::string(kPrescription);
        fields.symptomsSelected = result.countText;
        fields.analysisResult = result.resultText;
        fields.psoraScore = result.psoraText;
        fields.syphilisScore = result.syphilisText;
        fields.sycosisScore = result.sycosisText;
        fields.tubercularScore = result.tubercularText;
        fileName = "holt-varga-stolzenfels.doc";
    }

    static constexpr std::string_view kPrescription =
        "Sulphur 30C: one dose dry on the tongue at bedtime, then no remedy for four weeks.\r\n"
        "Avoid coffee, camphor and strong mint while it acts; keep to the usual diet "
        "otherwise.\r\n"
        "If the itching of the hands returns after a clear spell, repeat one dose once only; if "
        "it is worse in the first days, wait: that is expected and passes within a week.\r\n"
        "Keep the diary of sleep, thirst and skin each morning and bring it along to the next "
        "visit.\r\n"
        "Review on 4 March 2025 at 10:30, or sooner should a fever, a spreading rash or a "
        "wheeze appear: then see the family doctor on the same day, and please do phone us too.";

    // On A5 it takes two pages (and the page is drawn smaller to fit the paper's width).
    static constexpr QPageSize::PageSizeId kPaper = QPageSize::A5;

    AssessmentEngine engine;
    CaseRecord fields;
    std::string fileName;

    ReportRequest Report() const { return ReportOf(engine, fields, fileName); }
};

const std::string kHeader = "Tovrin Quendral Version 3.1 Mar 05 2024 07:08:09";

// One print job, from opening the printer to the closed PDF file.
template <typename Case> void BM_PrintReportToPdf(benchmark::State& state) {
    EnsureGuiApplication();
    Case report;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("report.pdf"));
    int pages = 0;
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        printer.setPageSize(QPageSize(Case::kPaper));
        QPainter painter(&printer);
        pages = RenderCaseReport(painter, report.Report(), kHeader);
        painter.end();
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_PrintReportToPdf<BusyCase>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintReportToPdf<LongCase>)->Unit(benchmark::kMillisecond);

// What the preview costs each time it draws its pages: a page of the case's paper at screen
// resolution, every page drawn on it.
template <typename Case> void BM_RepaintPreviewPage(benchmark::State& state) {
    EnsureGuiApplication();
    Case busy;
    constexpr int kDpi = 96;
    constexpr double kInchesPerMetre = 1 / 0.0254;
    const QSizeF paper = QPageSize(Case::kPaper).size(QPageSize::Inch);
    QImage page(static_cast<int>(paper.width() * kDpi), static_cast<int>(paper.height() * kDpi),
                QImage::Format_ARGB32_Premultiplied);
    page.setDotsPerMeterX(static_cast<int>(kDpi * kInchesPerMetre));
    page.setDotsPerMeterY(static_cast<int>(kDpi * kInchesPerMetre));
    for (auto _ : state) {
        page.fill(Qt::white);
        QPainter painter(&page);
        RenderCaseReport(painter, busy.Report(), kHeader);
    }
    benchmark::DoNotOptimize(page.constBits());
}
BENCHMARK(BM_RepaintPreviewPage<BusyCase>)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RepaintPreviewPage<LongCase>)->Unit(benchmark::kMicrosecond);

// Laying the report out with the printer's measures: what the preview does for each change of
// the case or the page, and every print.
template <typename Case> void BM_LayOutReport(benchmark::State& state) {
    EnsureGuiApplication();
    Case busy;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(Case::kPaper));
    for (auto _ : state) {
        PainterSurface measure(printer);
        benchmark::DoNotOptimize(
            LayOutCaseReport(measure, busy.Report(), FormatReportHeader(std::time(nullptr))));
    }
}
BENCHMARK(BM_LayOutReport<BusyCase>)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayOutReport<LongCase>)->Unit(benchmark::kMicrosecond);

// Laying out a case whose prescription is one long paragraph, typed or pasted without a line
// break: words of seven letters and a blank. Argument: its size in KiB.
void BM_LayOutLongParagraph(benchmark::State& state) {
    EnsureGuiApplication();
    AssessmentEngine engine;
    CaseRecord fields;
    fields.prescription.assign(static_cast<std::size_t>(state.range(0)) * 1024, 'x');
    for (std::size_t i = 7; i < fields.prescription.size(); i += 8) {
        fields.prescription[i] = ' ';
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    std::size_t pages = 0;
    for (auto _ : state) {
        PainterSurface measure(printer);
        pages = LayOutCaseReport(measure, ReportOf(engine, fields), kHeader).size();
    }
    state.counters["pages"] = static_cast<double>(pages);
}
BENCHMARK(BM_LayOutLongParagraph)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace
