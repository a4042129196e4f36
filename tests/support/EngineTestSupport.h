#pragma once

#include "engine/AssessmentEngine.h"
#include "engine/Catalogue.h"

#include <string>
#include <vector>

namespace quendral::test {

inline std::string_view RowLabel(int row) {
    return RemedyTable[static_cast<std::size_t>(row - 1)].label;
}

// The sheet's ticks with symptoms and constitution types given by their printed numbers.
inline IndicationTicks Ticks(const std::vector<int>& symptoms, const std::vector<int>& types) {
    IndicationTicks ticks{};
    for (int n : symptoms)
        ticks[static_cast<std::size_t>(SymptomIndex(n))] = true;
    for (int k : types)
        ticks[static_cast<std::size_t>(ConstitutionTypeIndex(k))] = true;
    return ticks;
}

} // namespace quendral::test
