// Cost of one event on the case sheet, handler discipline included (pull all 21 fields, do the
// work, push them back). Run: build/default/bench/form_benchmark

#include <QAbstractButton>
#include <QApplication>
#include <benchmark/benchmark.h>

#include "AssessmentEngine.h"
#include "FormTemplate.h"
#include "MainFrm.h"
#include "QuendralView.h"

namespace {

using namespace quendral;

struct Sheet {
    AssessmentEngine engine;
    CMainFrame frame{engine};
    Sheet() {
        frame.View()->OnInitialUpdate();
        frame.show();
    }
    QAbstractButton* Button(const QString& name) { return frame.View()->Sheet()->findChild<QAbstractButton*>(name); }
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

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
