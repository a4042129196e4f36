// Cost of one event on the case sheet, handler discipline included (pull all 21 fields, do the
// work, push them back), of one repaint of the print preview in the sheet's place, and of the
// File menu's shortening of recently-used paths.
// Run: build/default/bench/form_benchmark

#include "app/Commands.h"
#include "app/MainFrm.h"
#include "app/QuendralApp.h"
#include "app/form/FormTemplate.h"
#include "app/form/QuendralView.h"
#include "app/print/PrintPreview.h"
#include "app/shell/RecentFileList.h"
#include "engine/AssessmentEngine.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QGraphicsView>
#include <QPlainTextEdit>
#include <QPrintPreviewWidget>
#include <benchmark/benchmark.h>

namespace {

using namespace quendral;

struct Sheet {
    CQuendralApp app;
    CMainFrame frame{app.Printing()};
    Sheet() {
        frame.View()->OnInitialUpdate();
        frame.show();
    }
    QAbstractButton* Button(const QString& name) {
        return frame.View()->widget()->findChild<QAbstractButton*>(name);
    }
};

// A click on "83. Restless", the longest weight list; two clicks per round keep the state.
void BM_ClickRestless(benchmark::State& state) {
    Sheet sheet;
    QAbstractButton* box = sheet.Button(QStringLiteral("symptom83"));
    for (auto _ : state) {
        box->click();
        box->click();
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_ClickRestless)->Unit(benchmark::kMicrosecond);

// ANALYZE with three symptoms ticked: ranking, seven texts, and the push that shows them.
void BM_Analyze(benchmark::State& state) {
    Sheet sheet;
    for (const char* name : {"symptom3", "symptom83", "symptom16"})
        sheet.Button(QLatin1String(name))->click();
    QAbstractButton* analyze = sheet.Button(QStringLiteral("analyzeButton"));
    for (auto _ : state)
        analyze->click();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Analyze)->Unit(benchmark::kMicrosecond);

// A text of `bytes` characters: words of seven letters and a blank, or one unbroken word,
// which Qt finds hardest to lay out.
QString LongText(qsizetype bytes, bool withBlanks) {
    QString text(bytes, QLatin1Char('x'));
    if (withBlanks) {
        for (qsizetype i = 7; i < bytes; i += 8)
            text[i] = QLatin1Char(' ');
    }
    return text;
}

// One click on a check box while every multi-line field holds a long text: the click's pull
// and push must not cost more because of what the fields hold. Arguments: KiB per field; 1 with
// blanks, 0 without (one unbroken word, which Qt finds hardest to lay out).
void BM_ClickWithLongTexts(benchmark::State& state) {
    Sheet sheet;
    CQuendralView* view = sheet.frame.View();
    const QString text = LongText(state.range(0) * 1024, state.range(1) != 0);
    for (QString* member : {&view->m_analysisResult, &view->m_miasmDescription,
                            &view->m_materiaMedica1, &view->m_materiaMedica2,
                            &view->m_materiaMedica3, &view->m_prescription, &view->m_glossary})
        *member = text;
    view->UpdateData(false);
    QCoreApplication::processEvents();
    QAbstractButton* box = sheet.Button(QStringLiteral("symptom83"));
    for (auto _ : state)
        box->click();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ClickWithLongTexts)->Args({1024, 1})->Args({1024, 0})->Unit(benchmark::kMicrosecond);

// Pasting from the clipboard into the empty prescription field, and the click that follows (which
// takes the text into its member). Arguments: size in KiB; 1 with blanks, 0 without.
void BM_PasteIntoPrescription(benchmark::State& state) {
    Sheet sheet;
    auto* field = qobject_cast<QPlainTextEdit*>(sheet.frame.View()->Control(ctl::kPrescription));
    const QString text = LongText(state.range(0) * 1024, state.range(1) != 0);
    QAbstractButton* box = sheet.Button(QStringLiteral("symptom83"));
    QGuiApplication::clipboard()->setText(text);
    for (auto _ : state) {
        state.PauseTiming();
        field->clear();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        field->paste();
        QCoreApplication::processEvents();
        box->click();
    }
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_PasteIntoPrescription)
    ->Args({64, 1})
    ->Args({64, 0})
    ->Args({1024, 1})
    ->Args({1024, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// A prescription as a practitioner types a long one: words of seven letters and a blank, a line
// break after every eighth word.
QString TypedLines(qsizetype bytes) {
    QString text = LongText(bytes, true);
    for (qsizetype i = 63; i < bytes; i += 64)
        text[i] = QLatin1Char('\n');
    return text.replace(QLatin1String("\n"), QLatin1String("\r\n"));
}

// One repaint of the print preview's page while the prescription holds a long text, as every
// scroll, zoom and uncovering of the window brings: the case itself has not changed since the
// preview drew it. Once a second the header's clock has moved on, and the pages are drawn
// again (not laid out again); "redrawn" counts the repaints that did so. Arguments: the
// prescription's size in KiB; 1 in lines as typed, 0 one paragraph.
void BM_RepaintPreview(benchmark::State& state) {
    Sheet sheet;
    CQuendralView* view = sheet.frame.View();
    const qsizetype bytes = state.range(0) * 1024;
    view->m_prescription = state.range(1) != 0 ? TypedLines(bytes) : LongText(bytes, true);
    view->UpdateData(false);
    sheet.frame.OnCommand(cmd::kFilePrintPreview);
    PrintPreviewPane* preview = sheet.frame.Preview();
    QElapsedTimer waited;
    waited.start();
    while (preview->Preview()->pageCount() == 0 && waited.elapsed() < 600'000)
        QCoreApplication::processEvents();
    QWidget* page = preview->Preview()->findChild<QGraphicsView*>()->viewport();
    QCoreApplication::processEvents();
    page->repaint();
    int redrawn = 0;
    QObject::connect(preview, &PrintPreviewPane::PaintRequested, [&redrawn] { ++redrawn; });
    for (auto _ : state)
        page->repaint();
    state.counters["pages"] = preview->Preview()->pageCount();
    state.counters["redrawn"] = redrawn;
}
BENCHMARK(BM_RepaintPreview)
    ->Args({100, 1})
    ->Args({1024, 1})
    ->Args({100, 0})
    ->Args({1024, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

// The menu text of a recently-used entry whose path has as many components as the argument
// (two characters each): what every start, Open and Save does for each entry.
void BM_RecentFileMenuText(benchmark::State& state) {
    QString path;
    for (int64_t i = 0; i < state.range(0); ++i)
        path += QStringLiteral("/d");
    path += QStringLiteral("/case.doc");
    for (auto _ : state) {
        RecentFileList list;
        list.SetFiles({path});
        benchmark::DoNotOptimize(list.MenuText(0));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RecentFileMenuText)
    ->RangeMultiplier(10)
    ->Range(300, 30000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

} // namespace
