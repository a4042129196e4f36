// Cost of a tick, of one ANALYZE, of explaining a ranking and of comparing two visits.
// Run: build/default/bench/engine_benchmark

#include "engine/Assessment.h"
#include "engine/AssessmentEngine.h"
#include "engine/Explanation.h"
#include "engine/VisitComparison.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <new>

namespace {

// Counts every heap allocation in the process, so a benchmark can show that the ranking
// makes none.
std::atomic<long> g_allocations{0};

} // namespace

// GCC takes the free() below for a mismatch with operator new, not seeing that this pair
// replaces both sides.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {

using namespace quendral;

// One select and one deselect of the longest list (symptom 83: the count, three miasms and
// 89 tallies each way).
void BM_ToggleRestless(benchmark::State& state) {
    AssessmentEngine engine;
    const int id = SymptomIndex(83);
    for (auto _ : state) {
        engine.ToggleIndication(id);
        engine.ToggleIndication(id);
        benchmark::DoNotOptimize(engine.SelectedCount());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ToggleRestless);

// The floor for the toggle: the same 93 additions and subtractions from a plain array, with
// no lookup by control id.
void BM_PlainArrayBaseline(benchmark::State& state) {
    const Indication& restless = IndicationCatalogue[static_cast<std::size_t>(SymptomIndex(83))];
    std::array<std::int16_t, 89> tallies{};
    std::array<std::int8_t, 89> weights{};
    for (std::size_t i = 0; i < restless.weights.size(); ++i) {
        tallies[i] = restless.weights[i].tally;
        weights[i] = restless.weights[i].weight;
    }
    std::array<std::int32_t, kTallyCount + 1> totals{};
    std::array<std::int32_t, kMiasmCount + 1> counters{};
    for (auto _ : state) {
        for (std::int32_t sign : {1, -1}) {
            counters[0] += sign;
            counters[1] += sign;
            counters[2] += sign;
            counters[3] += sign;
            for (std::size_t i = 0; i < tallies.size(); ++i)
                totals[static_cast<std::size_t>(tallies[i])] += sign * weights[i];
        }
        benchmark::DoNotOptimize(totals.data());
        benchmark::DoNotOptimize(counters.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainArrayBaseline);

AssessmentEngine TenSelected() {
    AssessmentEngine engine;
    for (int number : {3, 4, 16, 20, 44, 55, 83, 90, 103})
        engine.ToggleIndication(SymptomIndex(number));
    engine.ToggleIndication(ConstitutionTypeIndex(17));
    return engine;
}

void BM_RunAnalysisTenSelected(benchmark::State& state) {
    AssessmentEngine engine = TenSelected();
    for (auto _ : state)
        benchmark::DoNotOptimize(engine.RunAnalysis());
}
BENCHMARK(BM_RunAnalysisTenSelected);

// What the sheet does at ANALYZE: the whole assessment from its ticks, with no totals kept
// running between clicks. Set beside BM_RunAnalysisTenSelected, it shows what the running
// totals save at a press of the button.
void BM_AnalyseTicksTenSelected(benchmark::State& state) {
    const IndicationTicks ticks = TenSelected().Ticks();
    for (auto _ : state)
        benchmark::DoNotOptimize(Analyse(ticks));
}
BENCHMARK(BM_AnalyseTicksTenSelected);

// The totals alone, for the worst set of ticks: every indication.
void BM_TotalsOfEverythingTicked(benchmark::State& state) {
    IndicationTicks ticks;
    ticks.fill(true);
    for (auto _ : state)
        benchmark::DoNotOptimize(TotalsOf(ticks));
}
BENCHMARK(BM_TotalsOfEverythingTicked);

void BM_RankRemediesTenSelected(benchmark::State& state) {
    const AssessmentEngine engine = TenSelected();
    const long before = g_allocations.load();
    for (auto _ : state)
        benchmark::DoNotOptimize(RankRemedies(engine.Tallies()));
    state.counters["heap_allocations_per_ranking"] = benchmark::Counter(
        static_cast<double>(g_allocations.load() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RankRemediesTenSelected);

// The grid of ten ticks with the five columns the sheet shows, and with ten; then its CSV.
void BM_ExplainTenSelected(benchmark::State& state) {
    const IndicationTicks ticks = TenSelected().Ticks();
    const int remedies = static_cast<int>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(Explain(ticks, remedies));
}
BENCHMARK(BM_ExplainTenSelected)->Arg(5)->Arg(10);

void BM_ExplanationCsvTenSelected(benchmark::State& state) {
    const Explanation explanation = Explain(TenSelected().Ticks(), 10);
    for (auto _ : state)
        benchmark::DoNotOptimize(ExplanationCsv(explanation));
}
BENCHMARK(BM_ExplanationCsvTenSelected);

// Two visits of ten ticks that share half of them: both analysed, then compared, then as text.
void BM_CompareVisits(benchmark::State& state) {
    VisitToCompare first;
    first.record.ticks = TenSelected().Ticks();
    first.record.date = {2026, 3, 1};
    VisitToCompare second = first;
    second.record.date = {2026, 6, 1};
    for (int number : {3, 20, 55, 90, 103, 12, 41, 60, 77, 100})
        second.record.ticks[static_cast<std::size_t>(SymptomIndex(number))] ^= true;
    for (auto _ : state)
        benchmark::DoNotOptimize(CompareVisits(first, second));
}
BENCHMARK(BM_CompareVisits);

void BM_ComparisonText(benchmark::State& state) {
    VisitToCompare first;
    first.record.ticks = TenSelected().Ticks();
    VisitToCompare second = first;
    for (int number : {3, 20, 55, 90, 103, 12, 41, 60, 77, 100})
        second.record.ticks[static_cast<std::size_t>(SymptomIndex(number))] ^= true;
    const VisitComparison comparison = CompareVisits(first, second);
    for (auto _ : state)
        benchmark::DoNotOptimize(ComparisonText(comparison));
}
BENCHMARK(BM_ComparisonText);

// A course of a hundred visits, each analysed afresh.
void BM_CourseOfTreatmentHundredVisits(benchmark::State& state) {
    std::vector<VisitToCompare> visits(100);
    for (std::size_t v = 0; v < visits.size(); ++v) {
        visits[v].record.ticks = TenSelected().Ticks();
        visits[v].record.ticks[v % static_cast<std::size_t>(kIndicationCount)] ^= true;
        visits[v].record.date = {2020 + static_cast<int>(v % 7), 1 + static_cast<int>(v % 12), 1};
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(CourseOfTreatment(visits));
}
BENCHMARK(BM_CourseOfTreatmentHundredVisits);

} // namespace
