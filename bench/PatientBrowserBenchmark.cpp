// The patient browser over a practice of 10,000 patients and 50,000 visits: one keystroke of
// the search (finding, arranging the list, choosing again and drawing the visible rows), a
// refresh of the whole overview, and a sort by another column. The overview is made up in
// memory: the library's own reading is measured in library_benchmark.
// Run: build/default/bench/patient_browser_benchmark

#include "PracticeNames.h"
#include "app/library/PatientBrowser.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <array>
#include <benchmark/benchmark.h>
#include <string>

namespace {

using namespace quendral;
using namespace quendral::store;

constexpr int kPatients = 10000;
constexpr int kVisitsEach = 5;

LibraryOverview Practice() {
    LibraryOverview overview;
    overview.patients.reserve(kPatients);
    overview.visits.reserve(std::size_t{kPatients} * kVisitsEach);
    for (int n = 0; n < kPatients; ++n) {
        PatientEntry patient;
        patient.patient.id.text = NewRowId();
        patient.patient.revision = 1;
        patient.patient.particulars.caseNumber = "2026/" + std::to_string(10000 + n);
        patient.patient.particulars.name = bench::PatientName(n);
        for (int v = 0; v < kVisitsEach; ++v) {
            VisitEntry visit;
            visit.id.text = NewRowId();
            visit.patientId = patient.patient.id;
            visit.revision = 1;
            const int k = n * kVisitsEach + v;
            visit.summary = {{2020 + v, 1 + k % 12, 1 + k % 28}, 10 + k % 40, "Sulphur"};
            overview.visits.push_back(std::move(visit));
        }
        patient.visitCount = kVisitsEach;
        patient.lastVisit = overview.visits.back().summary.date;
        overview.patients.push_back(std::move(patient));
    }
    return overview;
}

const LibraryOverview& Shared() {
    static const LibraryOverview kPractice = Practice();
    return kPractice;
}

struct Window {
    PatientBrowser browser;
    QLineEdit* search;
    QTableView* list;
    Window() {
        browser.resize(1000, 700);
        browser.SetOverview(Shared());
        browser.show();
        search = browser.findChild<QLineEdit*>(QStringLiteral("patientSearch"));
        list = browser.findChild<QTableView*>(QStringLiteral("patientTable"));
        // A patient chosen, as a practitioner at the list has: each keystroke keeps them.
        browser.SelectPatient(Shared().patients[4321].patient.id);
        QApplication::processEvents();
    }
};

// One keystroke of "Lindstr", letter by letter, and the list drawn again.
void BM_SearchKeystroke(benchmark::State& state) {
    Window window;
    const QString typed = QStringLiteral("Lindstr");
    qsizetype length = 0;
    for (auto _ : state) {
        length = length % typed.size() + 1;
        window.search->setText(typed.first(length));
        window.list->viewport()->repaint();
    }
    state.counters["patients"] = kPatients;
    state.counters["visits"] = double(kPatients) * kVisitsEach;
}
BENCHMARK(BM_SearchKeystroke)->Unit(benchmark::kMillisecond);

// A refresh after another room saved: the whole overview folded, sorted and chosen from again.
void BM_Refresh(benchmark::State& state) {
    Window window;
    for (auto _ : state) {
        state.PauseTiming();
        LibraryOverview copy = Shared();
        state.ResumeTiming();
        window.browser.SetOverview(std::move(copy));
        window.list->viewport()->repaint();
    }
}
BENCHMARK(BM_Refresh)->Unit(benchmark::kMillisecond);

// A click on a column's header, between last visit and name.
void BM_Sort(benchmark::State& state) {
    Window window;
    int column = 0;
    for (auto _ : state) {
        column = column == 0 ? 2 : 0;
        window.list->sortByColumn(column, Qt::AscendingOrder);
        window.list->viewport()->repaint();
    }
}
BENCHMARK(BM_Sort)->Unit(benchmark::kMillisecond);

} // namespace
