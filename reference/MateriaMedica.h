#pragma once

// The short materia medica behind the three side-by-side viewers of the case form: the names
// offered by each drop-down list and the description shown for each of them.

#include <array>
#include <string_view>

namespace quendral {

inline constexpr int kMateriaMedicaCount = 54;

// In the order the lists receive them. The lists sort without regard to case, so a name's place
// here is not its place on screen.
extern const std::array<std::string_view, kMateriaMedicaCount> RemedyListNames;

// Indexed by the alphabetical list position 0..53, the index a list reports for its selection.
// Plain ASCII; paragraphs are separated by "\r\n\r\n" and there is no other line break.
extern const std::array<std::string_view, kMateriaMedicaCount> MateriaMedicaTexts;

} // namespace quendral
