#pragma once

// The case sheet as data: every control with its id, kind, text, place in dialog units and
// style, in the order of the keyboard focus.

#include "app/form/DialogUnits.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace quendral {

enum class ControlKind : std::uint8_t {
    Edit,
    Label,
    CheckBox,
    DatePicker,
    PushButton,
    GroupBox,
    DropDownList,
    // Stand for all the catalogue's symptom or constitution boxes at this point of the focus
    // order; CaseFormTemplate expands each into one CheckBox row per indication.
    SymptomBoxes,
    ConstitutionBoxes,
};

// How a control looks and behaves, as bits of ControlTemplate::style.
inline constexpr unsigned kPlain = 0;
inline constexpr unsigned kMultiLine = 1u << 0;
inline constexpr unsigned kReadOnly = 1u << 1;
inline constexpr unsigned kVScroll = 1u << 2;
inline constexpr unsigned kHScroll = 1u << 3;
inline constexpr unsigned kWordWrap = 1u << 4;
inline constexpr unsigned kHeavyEdge = 1u
                                       << 5;   // static edge, client edge and dialog frame together
inline constexpr unsigned kThinEdge = 1u << 6; // a static edge alone
inline constexpr unsigned kCentred = 1u << 7;
inline constexpr unsigned kRightAligned = 1u << 8;
inline constexpr unsigned kDefaultLook =
    1u << 9; // drawn as a default button; Enter does nothing special
inline constexpr unsigned kFlat = 1u << 10;
inline constexpr unsigned kSorted = 1u << 11;

inline constexpr int kNoId = -1;

// Control ids of the sheet.
namespace ctl {
inline constexpr int kCaseNumber = 1000, kAddress = 1001, kDatePicker = 1163, kPatientName = 1164,
                     kAnalyze = 1165, kAnalysisResult = 1166, kPsoraScore = 1167,
                     kSyphilisScore = 1168, kSycosisScore = 1169, kTubercularScore = 1170,
                     kMiasmDescription = 1171, kPsoraButton = 1172, kSyphilisButton = 1173,
                     kSycosisButton = 1174, kTubercularButton = 1175, kAge = 1176, kHeight = 1178,
                     kWeight = 1179, kHomePhone = 1180, kEmail = 1181, kSymptomsSelected = 1182,
                     kRemedyList1 = 1183, kRemedyList2 = 1184, kRemedyList3 = 1185,
                     kMateriaMedica1 = 1186, kMateriaMedica2 = 1187, kMateriaMedica3 = 1188,
                     kPrescription = 1190, kAnalyzedBy = 1191, kGlossary = 1213, kExplain = 1214;
} // namespace ctl

struct ControlTemplate {
    int id; // kNoId for labels and group boxes
    ControlKind kind;
    std::string_view text; // caption, or the label a screen reader announces for a field
    DuRect rect;
    unsigned style;
    std::string_view objectName;
};

inline constexpr DuRect kSheetSize{0, 0, 605, 830};

// The whole sheet in focus order. Check boxes are as wide as their label needs, so their
// widths are measured with the sheet's dialog units.
std::vector<ControlTemplate> CaseFormTemplate(const DialogUnits& units);

// Where the grid puts symptom `number` and constitution type `k` (width left to the caller).
DuRect SymptomBoxPlace(int number);
DuRect ConstitutionBoxPlace(int k);

} // namespace quendral
