#pragma once

#include "engine/AssessmentEngine.h"
#include "engine/Catalogue.h"

#include <string>
#include <vector>

namespace quendral::test {

inline std::string_view RowLabel(int row) {
    return RemedyTable[static_cast<std::size_t>(row - 1)].label;
}

} // namespace quendral::test
