#pragma once

// The patients' names of a generated practice: given and family names from many languages
// (accents, apostrophes, letters beyond Latin-1), so that folding for the search does real work,
// and each name unique by its number.

#include <array>
#include <string>

namespace quendral::bench {

// clang-format off
inline constexpr std::array kGivenNames = {
    "Åsa", "Émile", "Zoë", "Łukasz", "Maria", "Jürgen", "Siobhán", "Nuño", "Ana", "Björn",
    "Chloé", "Dmitri", "Eszter", "François", "Grete", "Hélène", "Ines", "Jaroslav", "Kai", "Lea",
};
inline constexpr std::array kFamilyNames = {
    "Lindström", "Dvořák", "Müller", "O'Brien", "Nowak", "García", "Søndergaard", "Kovač",
    "Smith", "Papadopoulos", "Moreau", "Novák", "Jansen", "Rossi", "Fernández", "Horváth",
    "Kowalski", "Nielsen", "Weber", "Costa",
};
// clang-format on

// The name of patient `n`.
inline std::string PatientName(int n) {
    return std::string(kGivenNames[std::size_t(n) % kGivenNames.size()]) + " " +
           kFamilyNames[std::size_t(n / 20) % kFamilyNames.size()] + "-" + std::to_string(n / 400);
}

} // namespace quendral::bench
