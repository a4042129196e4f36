#include "engine/Analysis.h"

#include <cassert>
#include <utility>

namespace quendral {

int CompareEntries(const RemedyEntry& a, const RemedyEntry& b) {
    if (a.score > b.score)
        return -1;
    if (a.score < b.score)
        return 1;
    return 0;
}

namespace {

void Exchange(std::span<RemedyEntry> v, std::size_t a, std::size_t b) {
    if (a != b)
        std::swap(v[a], v[b]);
}

// Repeatedly moves the first of the lowest-scoring entries to the end of what remains.
void ShortSort(std::span<RemedyEntry> v, std::size_t lo, std::size_t hi) {
    while (hi > lo) {
        std::size_t lowest = lo;
        for (std::size_t p = lo + 1; p <= hi; ++p) {
            if (CompareEntries(v[p], v[lowest]) > 0)
                lowest = p;
        }
        Exchange(v, lowest, hi);
        --hi;
    }
}

} // namespace

// Practitioners compare printouts across versions, and where scores tie at the fifth place
// the labels shown are decided by exactly how this quicksort moves equal entries: the cut
// to the short sort at 8, the middle pivot parked at lo, the two scans' stop tests and the
// smaller-part-first order. Any other sort, stable or not, names other remedies. So every
// step below is deliberate; do not "simplify" it into std::sort.
void SortRanking(std::span<RemedyEntry> v) {
    if (v.size() < 2)
        return;

    struct Range {
        std::size_t lo, hi;
    };
    // The larger part always waits on the stack while the smaller one is sorted, so the stack
    // never holds more than log2(n / 8) ranges: 30 covers any array that fits in memory.
    constexpr std::size_t kStackCapacity = 30;
    Range stack[kStackCapacity];
    std::size_t depth = 0;

    std::size_t lo = 0;
    std::size_t hi = v.size() - 1;
    for (;;) {
        const std::size_t size = hi - lo + 1;
        bool sortedRange = true;
        if (size <= 8) {
            ShortSort(v, lo, hi);
        } else {
            Exchange(v, lo + size / 2, lo);

            // i and j may step one place beyond the range, as the scans' stop tests expect.
            std::size_t i = lo;
            std::size_t j = hi + 1;
            for (;;) {
                do {
                    ++i;
                } while (i <= hi && CompareEntries(v[i], v[lo]) <= 0);
                do {
                    --j;
                } while (j > lo && CompareEntries(v[j], v[lo]) >= 0);
                if (j < i)
                    break;
                Exchange(v, i, j);
            }
            Exchange(v, lo, j);

            const std::size_t leftSize = j - lo;
            const std::size_t rightSize = hi - i + 1;
            if (leftSize >= rightSize) {
                if (leftSize >= 2) {
                    assert(depth < kStackCapacity);
                    stack[depth++] = {lo, j - 1};
                }
                if (rightSize >= 2) {
                    lo = i;
                    sortedRange = false;
                }
            } else {
                if (rightSize >= 2) {
                    assert(depth < kStackCapacity);
                    stack[depth++] = {i, hi};
                }
                if (leftSize >= 2) {
                    hi = j - 1;
                    sortedRange = false;
                }
            }
        }
        if (!sortedRange)
            continue;
        if (depth == 0)
            return;
        --depth;
        lo = stack[depth].lo;
        hi = stack[depth].hi;
    }
}

RankingArray RankRemedies(const RemedyTallies& tallies) {
    RankingArray ranking;
    for (std::size_t r = 0; r < ranking.size(); ++r)
        ranking[r] = {RemedyTable[r].label, tallies[static_cast<std::size_t>(RemedyTable[r].tally)],
                      static_cast<int>(r) + 1};
    SortRanking(ranking);
    return ranking;
}

std::string TopFiveText(const RankingArray& ranking) {
    std::string text;
    for (std::size_t p = 0; p < 5; ++p) {
        text += ranking[p].label;
        text += "\r\n";
    }
    return text;
}

// clang-format off
const std::string_view ConstitutionGlossary =
    "BILIOUS: Disorder of gall bladder or bile.\r\n"
    "CACHECTIC/CACHEXIA: A general lack of nutritional absorption and/or wasting of the system occuring in the course of a chronic disease or emotional disturbance.\r\n"
    "CATARRHAL: Increase in the flow of mucus from any part of the body.\r\n"
    "CHOLERIC: Anemia with green pale color of skin.\r\n"
    "DYSPEPTIC: Disturbed digestion.\r\n"
    "GOUTY: Complaints of gout, rheumatism or arthritis.\r\n"
    "HEMORRHOIDAL: Problems of hemorrhoids or varicose veins.\r\n"
    "HERPES: Skin eruption with deep seated vesciles on red inflammed bases.\r\n"
    "HYDROGENOID: Excess of water in body with sensitivity to cold and dampness.\r\n"
    "HYSTERICAL: Extreme excitability. Lack of control on laughing/crying.\r\n"
    "LAX FIBRE: Flabby, relaxed state.\r\n"
    "LYMPHATIC:Problems of lymphatic system, vessels or glands.\r\n"
    "PLETHORIC: Full of blood. Chubby.\r\n"
    "PSORIC: General itch or general skin problems.\r\n"
    "RACHITIC: Inflammation of the vertebral column.\r\n"
    "SCROBUTIC:Tuberculosis of the lymph glands.\r\n"
    "SCROFULOUS: Lack of resistance in the body.\r\n"
    "SYCOTIC: Overgrowth of tissues such as warts.\r\n"
    "SYPHILITIC: Destruction of tissues such as ulcer.\r\n"
    "TUBERCULOSIS: Inclination to tuberculosis.";
// clang-format on

} // namespace quendral
