#pragma once

// The fixed catalogue of the 132 indications a practitioner can tick: 112 numbered
// symptoms and 20 constitution types, each with the miasms it feeds and the remedy
// tallies it weights.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace quendral {

enum class Miasm : std::uint8_t { Psora, Syphilis, Sycosis, Tubercular };
inline constexpr int kMiasmCount = 4;
inline constexpr std::array<Miasm, kMiasmCount> kAllMiasms{Miasm::Psora, Miasm::Syphilis,
                                                           Miasm::Sycosis, Miasm::Tubercular};

// The miasm's name as the sheet heads its score: "Psora", "Syphilis", "Sycosis", "Tubercular".
constexpr std::string_view MiasmName(Miasm miasm) {
    switch (miasm) {
    case Miasm::Psora:
        return "Psora";
    case Miasm::Syphilis:
        return "Syphilis";
    case Miasm::Sycosis:
        return "Sycosis";
    case Miasm::Tubercular:
        return "Tubercular";
    }
    return {};
}

enum class IndicationKind : std::uint8_t { Symptom, ConstitutionType };

// One entry of an indication's weight list.
struct RemedyWeight {
    std::int16_t tally; // 1 to 270
    std::int8_t weight; // 1, 2 or 3
};

// The miasms an indication feeds, one bit per Miasm.
using MiasmSet = std::uint8_t;
constexpr MiasmSet MiasmBit(Miasm m) {
    return static_cast<MiasmSet>(1u << static_cast<unsigned>(m));
}

struct Indication {
    IndicationKind kind;
    int number; // symptom number 1..112, or place 1..20 among the constitution types
    std::string_view dialogLabel;
    std::string_view printLabel; // empty for constitution types: the report lists their dialogLabel
    MiasmSet miasms;
    std::span<const RemedyWeight> weights;

    constexpr bool Feeds(Miasm m) const { return (miasms & MiasmBit(m)) != 0; }
};

// Which catalogue a set of ticks was taken under. Ticks are kept by catalogue position, so a
// catalogue that ever moves, adds or drops an indication gets a new number, and stored ticks
// are read by the catalogue that made them.
inline constexpr int kCatalogueVersion = 1;

inline constexpr int kSymptomCount = 112;
inline constexpr int kConstitutionTypeCount = 20;
inline constexpr int kIndicationCount = kSymptomCount + kConstitutionTypeCount;
inline constexpr int kTallyCount = 270;

// Symptoms 1 to 112 in number order, then constitution types 1 to 20.
extern const std::array<Indication, kIndicationCount> IndicationCatalogue;

// Whether each indication is ticked, by catalogue position.
using IndicationTicks = std::array<bool, kIndicationCount>;

// Catalogue position of symptom `number` (1..112) and of constitution type `k` (1..20).
constexpr int SymptomIndex(int number) {
    return number - 1;
}
constexpr int ConstitutionTypeIndex(int k) {
    return kSymptomCount + k - 1;
}

} // namespace quendral
