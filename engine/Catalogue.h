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
    int number;    // symptom number 1..112, or place 1..20 among the constitution types
    int controlId; // the check box on the case form; also the click's command id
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

// The control ids of the check boxes: every symptom's id lies in the first range and every
// constitution type's in the second, with both ends taken. The catalogue proves this at
// compile time, so a routing table may name the ranges instead of the boxes.
struct ControlIdRange {
    int first;
    int last;
    constexpr bool Contains(int id) const { return id >= first && id <= last; }
};
inline constexpr ControlIdRange kSymptomControlIds{1002, 1125};
inline constexpr ControlIdRange kConstitutionControlIds{1193, 1212};

// Symptoms 1 to 112 in number order, then constitution types 1 to 20.
extern const std::array<Indication, kIndicationCount> IndicationCatalogue;

// Position of the indication in IndicationCatalogue, or -1 when no check box has this id.
// A table lookup, so a click costs the same whichever box it was.
int IndicationIndexOf(int controlId);

// Catalogue position of symptom `number` (1..112) and of constitution type `k` (1..20).
constexpr int SymptomIndex(int number) {
    return number - 1;
}
constexpr int ConstitutionTypeIndex(int k) {
    return kSymptomCount + k - 1;
}

} // namespace quendral
