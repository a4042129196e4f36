#pragma once

// The page a new library's recovery code is printed on: the code, what it opens and how to
// keep it. Nothing on it names a patient, the library or where the library is, so that the
// paper (and the print job) gives away no more than the code itself.

#include "report/CaseReport.h"

#include <string_view>
#include <vector>

namespace quendral {

// The title the page opens with; the print job bears it as its name too.
inline constexpr std::string_view kRecoveryCodeTitle = "Quendral recovery code";

// One page: `header` where every printout has it, the title, `code` in its groups, and the
// lines that say what it is for.
std::vector<ReportPage> LayOutRecoveryCodeSheet(TextSurface& surface, std::string_view code,
                                                std::string_view header);

} // namespace quendral
