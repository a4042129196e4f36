/*
 * Builds the case sheet as one flat list of control rows, whose order is the order of the keyboard
 * focus. A constant table holds the fixed controls, and two placeholder rows in it mark where the
 * symptom and the constitution check boxes belong. CaseFormTemplate walks the table once, copies
 * ordinary rows and replaces each placeholder with one row per indication. Such a row takes its
 * place from a grid formula and its width from its label, measured in the caller's dialog units.
 * Moving a table row therefore changes the focus order, while its rectangle alone decides where it
 * appears.
 */
#include "app/form/FormTemplate.h"

#include "app/form/IndicationControls.h"
#include "engine/Catalogue.h"

#include <algorithm>
#include <array>

namespace quendral {

namespace {

using enum ControlKind;

// clang-format off
constexpr ControlTemplate kSheet[] = {
    // id                  kind          text                                     x    y    w    h   style                                          object name
    {ctl::kCaseNumber,     Edit,         "Case #",                              { 35,   3,  36,  17}, kPlain,                                       "caseNumber"},
    {ctl::kPatientName,    Edit,         "Name",                                { 98,   6, 200,  14}, kPlain,                                       "patientName"},
    {ctl::kAge,            Edit,         "Age",                                 {320,   6,  28,  14}, kPlain,                                       "age"},
    {ctl::kHeight,         Edit,         "Height",                              {378,   6,  27,  14}, kPlain,                                       "height"},
    {ctl::kWeight,         Edit,         "Weight",                              {439,   3,  29,  14}, kPlain,                                       "weight"},
    {ctl::kAddress,        Edit,         "Address",                             { 36,  21, 221,  14}, kPlain,                                       "address"},
    {ctl::kHomePhone,      Edit,         "Home telephone",                      {293,  21,  55,  14}, kPlain,                                       "homePhone"},
    {ctl::kEmail,          Edit,         "E-mail",                              {381,  21,  58,  14}, kPlain,                                       "email"},
    {kNoId,                Label,        "Case #:",                             {  7,   9,  27,  11}, kThinEdge,                                    "caseNumberLabel"},
    {kNoId,                Label,        "Age:",                                {305,   9,  15,  11}, kThinEdge,                                    "ageLabel"},
    {kNoId,                SymptomBoxes, "",                                    {  0,   0,   0,   0}, kPlain,                                       ""},
    {ctl::kDatePicker,     DatePicker,   "Date",                                {525,   3,  61,  15}, kPlain,                                       "datePicker"},
    {ctl::kAnalyze,        PushButton,   "&ANALYZE",                            { 11, 622,  57,  36}, kHeavyEdge,                                   "analyzeButton"},
    // Beside ANALYZE: the working of its result, indication by indication.
    {ctl::kExplain,        PushButton,   "Explain...",                          { 11, 661,  57,  14}, kPlain,                                       "explainButton"},
    {ctl::kAnalysisResult, Edit,         "Analysis result",                     { 71, 613, 152,  55}, kMultiLine | kReadOnly | kVScroll | kWordWrap, "analysisResult"},
    {ctl::kPsoraScore,     Edit,         "Psora score",                         {267, 621,  18,  12}, kReadOnly,                                    "psoraScore"},
    {ctl::kSyphilisScore,  Edit,         "Syphilis score",                      {267, 633,  18,  12}, kReadOnly,                                    "syphilisScore"},
    {ctl::kSycosisScore,   Edit,         "Sycosis score",                       {267, 645,  18,  12}, kReadOnly,                                    "sycosisScore"},
    {ctl::kTubercularScore, Edit,        "Tubercular score",                    {267, 657,  18,  12}, kReadOnly,                                    "tubercularScore"},
    {ctl::kMiasmDescription, Edit,       "Miasm description",                   {291, 594, 141,  74}, kMultiLine | kReadOnly | kVScroll | kWordWrap | kHeavyEdge, "miasmDescription"},
    {ctl::kPsoraButton,    PushButton,   "Psoratic:",                           {233, 620,  34,  12}, kDefaultLook,                                 "psoraButton"},
    {ctl::kSyphilisButton, PushButton,   "Syphilitic:",                         {233, 632,  34,  12}, kDefaultLook,                                 "syphilisButton"},
    {ctl::kSycosisButton,  PushButton,   "Sycotic:",                            {233, 644,  34,  12}, kDefaultLook,                                 "sycosisButton"},
    {ctl::kTubercularButton, PushButton, "Tuberculosis",                        {223, 656,  43,  12}, kDefaultLook,                                 "tubercularButton"},
    {kNoId,                Label,        "Name:",                               { 76,  10,  21,  10}, kThinEdge,                                    "patientNameLabel"},
    {kNoId,                Label,        "Height:",                             {352,  10,  25,  10}, kThinEdge,                                    "heightLabel"},
    {kNoId,                Label,        "Weight:",                             {409,  10,  27,  10}, kThinEdge,                                    "weightLabel"},
    {kNoId,                Label,        "Address:",                            {  7,  26,  28,   9}, kThinEdge,                                    "addressLabel"},
    {kNoId,                Label,        "Tel(H):",                             {263,  26,  27,   9}, kThinEdge,                                    "homePhoneLabel"},
    {kNoId,                Label,        "Email:",                              {352,  27,  20,   8}, kThinEdge,                                    "emailLabel"},
    {kNoId,                Label,        "Number of symptoms selected:",        { 59, 594, 117,  15}, kRightAligned | kThinEdge,                    "symptomsSelectedLabel"},
    {ctl::kSymptomsSelected, Edit,       "Number of symptoms selected",         {177, 593,  34,  15}, kReadOnly,                                    "symptomsSelected"},
    {kNoId,                Label,        "Vudeve",                              {233, 608,  33,  10}, kCentred | kThinEdge,                         "vudeveLabel"},
    {kNoId,                GroupBox,     "Comparative Materia Medica - Halvorsk", {  7, 685, 579, 138}, kPlain,                                     "materiaMedicaGroup"},
    {ctl::kRemedyList1,    DropDownList, "Materia medica 1",                    {  7, 680, 139, 142}, kSorted | kVScroll,                           "remedyCombo1"},
    {ctl::kRemedyList2,    DropDownList, "Materia medica 2",                    {151, 680, 139, 142}, kSorted | kVScroll,                           "remedyCombo2"},
    {ctl::kRemedyList3,    DropDownList, "Materia medica 3",                    {293, 680, 137, 142}, kSorted | kVScroll,                           "remedyCombo3"},
    {ctl::kMateriaMedica1, Edit,         "Materia medica 1 text",               {  7, 696, 139, 127}, kMultiLine | kVScroll | kWordWrap,            "materiaMedica1"},
    {ctl::kMateriaMedica2, Edit,         "Materia medica 2 text",               {151, 696, 139, 127}, kMultiLine | kVScroll | kWordWrap,            "materiaMedica2"},
    {ctl::kMateriaMedica3, Edit,         "Materia medica 3 text",               {293, 696, 137, 127}, kMultiLine | kVScroll | kWordWrap,            "materiaMedica3"},
    {ctl::kPrescription,   Edit,         "Prescription",                        {439, 624, 147,  46}, kMultiLine | kVScroll | kWordWrap,            "prescription"},
    {kNoId,                Label,        "PRESCRIPTION",                        {439, 615,  58,   9}, kPlain,                                       "prescriptionLabel"},
    {kNoId,                Label,        "Analyzed by:",                        {435, 586,  41,   8}, kPlain,                                       "analyzedByLabel"},
    {ctl::kAnalyzedBy,     Edit,         "Analyzed by",                         {435, 596, 151,  14}, kPlain,                                       "analyzedBy"},
    {kNoId,                GroupBox,     "CONSTITUTION",                        { 26, 470, 539,  82}, kCentred | kFlat | kHeavyEdge,                "constitutionGroup"},
    {kNoId,                ConstitutionBoxes, "",                               {  0,   0,   0,   0}, kPlain,                                       ""},
    {ctl::kGlossary,       Edit,         "Constitution glossary",               {430, 688, 156, 135}, kMultiLine | kReadOnly | kVScroll | kHScroll, "glossary"},
};

// Left edges in dialog units. The closest columns are 128 units apart (161 to 289, 289 to 417),
// which is what limits kMaxBoxWidth.
constexpr std::array<int, 4> kSymptomColumnX{7, 161, 289, 417};
// The gaps here are uneven, the narrowest being 74 units (110 to 184). That is less than
// kMaxBoxWidth, so it is the short labels, not the cap, that keep these boxes apart.
constexpr std::array<int, 6> kConstitutionColumnX{33, 110, 184, 271, 365, 452};
// clang-format on

// Room for the box itself and the gap before the label.
constexpr int kCheckMarkWidth = 14;
constexpr int kMinBoxWidth = 41;
// The widest box that still fits a symptom column: one starting at 290 ends at 417, exactly where
// the fourth column begins.
constexpr int kMaxBoxWidth = 127;

// `ind` must be an element of IndicationCatalogue itself, because ControlIdOf works out the id
// from the element's address; a copy would give a meaningless index. The width in `place` is
// ignored and replaced.
ControlTemplate CheckBoxRow(const Indication& ind, DuRect place, const DialogUnits& units) {
    // The label is passed with its length, since a string view need not end in a null character.
    // TextWidth rounds up, so the measured text is not cut by a fraction of a unit.
    const int needed =
        units.TextWidth(QString::fromLatin1(ind.dialogLabel.data(),
                                            static_cast<qsizetype>(ind.dialogLabel.size()))) +
        kCheckMarkWidth;
    // A label of 20 units needs 34 and gets 41; one of 60 gets 74; one of 120 needs 134 but gets
    // 127, so a text wider than 113 units has less room than it asks for.
    place.w = std::clamp(needed, kMinBoxWidth, kMaxBoxWidth);
    // The object name stays empty here; the view names each check box from its indication's kind
    // and number. The caption is a view of the catalogue's text, not a copy.
    return {ControlIdOf(ind), CheckBox, ind.dialogLabel, place, kFlat, {}};
}

} // namespace

// Numbers start at 1 and fill the grid row by row, four to a row. A number below 1 would give a
// negative column and read outside the table of edges. Symptom 83 falls in row 20, column 2, so it
// stands at x 290, y 340.
DuRect SymptomBoxPlace(int number) {
    const int row = (number - 1) / 4;
    const int column = (number - 1) % 4;
    // Symptoms 3 and 83 have always stood one unit to the right of their column.
    const int x =
        (number == 3 || number == 83) ? 290 : kSymptomColumnX[static_cast<std::size_t>(column)];
    // Rows are 15 units apart and boxes 10 high. The last symptom, 112, is in row 27 at y 445 and
    // ends at 455, above the constitution group that starts at 470. The zero width is filled in by
    // CheckBoxRow.
    return {x, 40 + 15 * row, 0, 10};
}

// Same scheme with six to a row, also counted from 1. Type 20 falls in row 3, column 1, at x 110,
// y 535; it ends at 545, inside the group box, whose lower edge is at 552.
DuRect ConstitutionBoxPlace(int k) {
    const int row = (k - 1) / 6;
    const int column = (k - 1) % 6;
    return {kConstitutionColumnX[static_cast<std::size_t>(column)], 490 + 15 * row, 0, 10};
}

std::vector<ControlTemplate> CaseFormTemplate(const DialogUnits& units) {
    std::vector<ControlTemplate> sheet;
    // Enough for the whole result, so no push reallocates; the two placeholder rows are counted
    // but never added.
    sheet.reserve(std::size(kSheet) + kIndicationCount);
    for (const ControlTemplate& row : kSheet) {
        // The view remembers the last focusable control before the symptoms and the first control
        // after them, and reorders the boxes between those two. The placeholder therefore needs
        // such rows on both sides.
        if (row.kind == SymptomBoxes) {
            // In ascending control id, which is the order the focus has always visited them.
            std::vector<const Indication*> symptoms;
            // Pointers into the catalogue rather than copies, so that ControlIdOf still finds each
            // entry's position after sorting.
            for (int n = 1; n <= kSymptomCount; ++n)
                symptoms.push_back(&IndicationCatalogue[static_cast<std::size_t>(SymptomIndex(n))]);
            // Ids do not follow symptom numbers: the first three visited are symptoms 3, 56 and
            // 83, with ids 1002, 1003 and 1004. No two boxes share an id, so the order is fully
            // determined.
            std::ranges::sort(symptoms, {},
                              [](const Indication* ind) { return ControlIdOf(*ind); });
            // The place comes from the symptom's number, not from its turn in this loop, so the
            // sorting affects the focus order and leaves the grid in number order.
            for (const Indication* ind : symptoms)
                sheet.push_back(CheckBoxRow(*ind, SymptomBoxPlace(ind->number), units));
        } else if (row.kind == ConstitutionBoxes) {
            // No sorting is needed here, as the ids of types 1 to 20 already ascend from 1193 to
            // 1212.
            for (int k = 1; k <= kConstitutionTypeCount; ++k)
                sheet.push_back(CheckBoxRow(
                    IndicationCatalogue[static_cast<std::size_t>(ConstitutionTypeIndex(k))],
                    ConstitutionBoxPlace(k), units));
        } else {
            sheet.push_back(row);
        }
    }
    return sheet;
}

} // namespace quendral
