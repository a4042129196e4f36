#pragma once

#include "AssessmentEngine.h"
#include "Catalogue.h"

#include <string>
#include <vector>

namespace quendral::test {

inline int SymptomId(int number) {
    return IndicationCatalogue[static_cast<std::size_t>(SymptomIndex(number))].controlId;
}

inline int ConstitutionId(int k) {
    return IndicationCatalogue[static_cast<std::size_t>(ConstitutionTypeIndex(k))].controlId;
}

inline std::string_view RowLabel(int row) {
    return RemedyTable[static_cast<std::size_t>(row - 1)].label;
}

} // namespace quendral::test
