#include "Catalogue.h"

#include "WeightLists.h"

namespace quendral {

namespace {

using enum IndicationKind;

constexpr MiasmSet kPs = MiasmBit(Miasm::Psora);
constexpr MiasmSet kSy = MiasmBit(Miasm::Syphilis);
constexpr MiasmSet kSc = MiasmBit(Miasm::Sycosis);
constexpr MiasmSet kTb = MiasmBit(Miasm::Tubercular);

// The check box's text and the report's text differ in many rows (blanks, case, wording);
// both are kept exactly as the practitioner has always seen them.
// clang-format off
constexpr std::array<Indication, kIndicationCount> kCatalogue{{
    // kind, number, control id, label on the form, label on the report, miasms fed, weights
    {Symptom,   1, 1098, "1. Abscess",                          "1. Abscess",                          kSc,              weights::kSymptomLists[0]},
    {Symptom,   2, 1074, "2. Absent minded",                    "2. Absent minded",                    kSc,              weights::kSymptomLists[1]},
    {Symptom,   3, 1002, "3. Allergies",                        "3. Allergies",                        kPs,              weights::kSymptomLists[2]},
    {Symptom,   4, 1062, "4. Anemia",                           "4. Anemia",                           kSy | kSc,         weights::kSymptomLists[3]},
    {Symptom,   5, 1088, "5. Asthma history of ",               "5. Asthma history of",                kSc,              weights::kSymptomLists[4]},
    {Symptom,   6, 1034, "6. Ataxia/ staggering",               "6. Ataxia/Staggering",                kSy,              weights::kSymptomLists[5]},
    {Symptom,   7, 1056, "7. Aversion to animal products",      "7. Aversion to animal products",      kSy,              weights::kSymptomLists[6]},
    {Symptom,   8, 1116, "8. Bed wetting",                      "8. Bed Wetting",                      kTb,              weights::kSymptomLists[7]},
    {Symptom,   9, 1097, "9. Better moving around",             "9. Better moving around",             kSc,              weights::kSymptomLists[8]},
    {Symptom,  10, 1123, "10. Bleeding any part of body",       "10. Bleeding from any part",          kTb,              weights::kSymptomLists[9]},
    {Symptom,  11, 1015, "11. Burning sensation",               "11. Burning sensations",              kPs,              weights::kSymptomLists[10]},
    {Symptom,  12, 1014, "12. Burnt  taste",                    "12. Burnt taste",                     kPs,              weights::kSymptomLists[11]},
    {Symptom,  13, 1065, "13. Catarrhal discharge",             "13. Catarrhal discharge",             kSc,              weights::kSymptomLists[12]},
    {Symptom,  14, 1005, "14. Changeable mood",                 "14. Changeable mood",                 kPs,              weights::kSymptomLists[13]},
    {Symptom,  15, 1119, "15. Comprehension slow",              "15. Comprehension slow",              kTb,              weights::kSymptomLists[14]},
    {Symptom,  16, 1028, "16. Constipation",                    "16. Constipation",                    kPs,              weights::kSymptomLists[15]},
    {Symptom,  17, 1103, "17. Cretinism",                       "17. Cretinism",                       kSc,              weights::kSymptomLists[16]},
    {Symptom,  18, 1099, "18. Cyst",                            "18. Cyst",                            kSc,              weights::kSymptomLists[17]},
    {Symptom,  19, 1104, "19. Deficient growth",                "19. Deficient growth",                kSc,              weights::kSymptomLists[18]},
    {Symptom,  20, 1043, "20. Depression",                      "20. Depression",                      kSy,              weights::kSymptomLists[19]},
    {Symptom,  21, 1055, "21. Desires alcohol/tobacco",         "21. Desires alcohol/tobacco",         kSy,              weights::kSymptomLists[20]},
    {Symptom,  22, 1054, "22. Desires for cold food/drinks",    "22. Desires for cold foods/drinks",   kSy,              weights::kSymptomLists[21]},
    {Symptom,  23, 1037, "23. Desire to kill",                  "23. Desire to kill",                  kSy,              weights::kSymptomLists[22]},
    {Symptom,  24, 1035, "24. Destructive nature",              "24. Destructive nature",              kSy,              weights::kSymptomLists[23]},
    {Symptom,  25, 1115, "25. Diarrhea chronic with debility",  "25. Diarrhea chronic with debility",  kTb,              weights::kSymptomLists[24]},
    {Symptom,  26, 1049, "26. Discharges offensive",            "26. Discharge offensive",             kSy,              weights::kSymptomLists[25]},
    {Symptom,  27, 1017, "27. Dishonest",                       "27. Dishonest",                       kPs | kSy,         weights::kSymptomLists[26]},
    {Symptom,  28, 1029, "28. Dryness in general",              "28. Dryness in general",              kPs,              weights::kSymptomLists[27]},
    {Symptom,  29, 1038, "29. Dysentry with spasms",            "29. Dysentry with spasms",            kSy,              weights::kSymptomLists[28]},
    {Symptom,  30, 1112, "30. Easily catches cold",             "30. Easily catches cold",             kTb,              weights::kSymptomLists[29]},
    {Symptom,  31, 1091, "31. Edema",                           "31. Edema",                           kSc,              weights::kSymptomLists[30]},
    {Symptom,  32, 1063, "32. Emaciation",                      "32. Emaciation",                      kSy,              weights::kSymptomLists[31]},
    {Symptom,  33, 1053, "33. Eruptions painful",               "33. Eruption painful",                kSy,              weights::kSymptomLists[32]},
    {Symptom,  34, 1076, "34. Fear",                            "34. Fear",                            kSc,              weights::kSymptomLists[33]},
    {Symptom,  35, 1107, "35. Fear of animals",                 "35. Fear of animals",                 kTb,              weights::kSymptomLists[34]},
    {Symptom,  36, 1039, "36. Fixed ideas/moods",               "36. Fixed ideas/moods",               kSy | kSc,         weights::kSymptomLists[35]},
    {Symptom,  37, 1073, "37. Forgetful",                       "37. Forgetful",                       kSc,              weights::kSymptomLists[36]},
    {Symptom,  38, 1114, "38. Glands/tonsils inflammation",     "38. Glands/tonsils inflammation",     kTb,              weights::kSymptomLists[37]},
    {Symptom,  39, 1045, "39. Gland ulceration",                "39. Glands ulceraion",                kSy,              weights::kSymptomLists[38]},
    {Symptom,  40, 1085, "40. Gonorrhea history of",            "40. Gonorrhea history of",            kSc,              weights::kSymptomLists[39]},
    {Symptom,  41, 1064, "41. Growth deficient",                "41. Growth deficient",                kSy,              weights::kSymptomLists[40]},
    {Symptom,  42, 1125, "42. Guilt",                           "42. Guilt",                           kSy,              weights::kSymptomLists[41]},
    {Symptom,  43, 1086, "43. Hair coarse",                     "43. Hair coarse",                     kSc,              weights::kSymptomLists[42]},
    {Symptom,  44, 1046, "44. Hair thin",                       "44. Hair thin",                       kSy | kTb,         weights::kSymptomLists[43]},
    {Symptom,  45, 1080, "45. Hypertension",                    "45. Hypertension",                    kSc,              weights::kSymptomLists[44]},
    {Symptom,  46, 1078, "46. Hyperthyroidism",                 "46. Hyperthyroidism",                 kSc,              weights::kSymptomLists[45]},
    {Symptom,  47, 1019, "47. Hypoglycemic",                    "47. Hypoglycemic",                    kPs,              weights::kSymptomLists[46]},
    {Symptom,  48, 1021, "48. Hypotension",                     "48. Hypotension",                     kPs,              weights::kSymptomLists[47]},
    {Symptom,  49, 1020, "49. Hypothyroidism",                  "49. Hypothyroidism",                  kPs,              weights::kSymptomLists[48]},
    {Symptom,  50, 1018, "50. Ignores his/her illness",         "50. Ignores his/her illness.",        kPs,              weights::kSymptomLists[49]},
    {Symptom,  51, 1069, "51. Incoordination of system",        "51. Incoordination of system",        kSc,              weights::kSymptomLists[50]},
    {Symptom,  52, 1124, "52. Inferiority complexes",           "52. Inferiority complex",             kPs,              weights::kSymptomLists[51]},
    {Symptom,  53, 1089, "53. Inflammation chronic",            "53. Inflammation chronic",            kSc,              weights::kSymptomLists[52]},
    {Symptom,  54, 1061, "54. Insanity history in family",      "54. Insanity history in family",      kSy,              weights::kSymptomLists[53]},
    {Symptom,  55, 1075, "55. Irritable",                       "55. Irritable",                       kSc,              weights::kSymptomLists[54]},
    {Symptom,  56, 1003, "56. Intelligent but physically weak", "56. Intelligent but weak",            kPs | kTb,         weights::kSymptomLists[55]},
    {Symptom,  57, 1122, "57. Lean/thin constitution",          "57. Lean/thin constitution",          kTb,              weights::kSymptomLists[56]},
    {Symptom,  58, 1110, "58.Losing flesh while eats good",     "58. Losing flesh while eats good",    kTb,              weights::kSymptomLists[57]},
    {Symptom,  59, 1077, "59. Joint problems",                  "59. Joint problems",                  kSc,              weights::kSymptomLists[58]},
    {Symptom,  60, 1025, "60. Malabsorption",                   "60. Malabsorption",                   kPs,              weights::kSymptomLists[59]},
    {Symptom,  61, 1100, "61. Mania",                           "61. Mania",                           kSc,              weights::kSymptomLists[60]},
    {Symptom,  62, 1042, "62.Melancholia",                      "62. Melancholia",                     kSy,              weights::kSymptomLists[61]},
    {Symptom,  63, 1057, "63. Metallic taste in mouth",         "63. Metallic taste in mouth",         kSy,              weights::kSymptomLists[62]},
    {Symptom,  64, 1072, "64. Mischievous",                     "64. Mischievous",                     kSc,              weights::kSymptomLists[63]},
    {Symptom,  65, 1068, "65. Musty/fishy taste",               "65. Musty/fishy taste",               kSc,              weights::kSymptomLists[64]},
    {Symptom,  66, 1047, "66. Nail thin",                       "66. Nail thin",                       kSy | kTb,         weights::kSymptomLists[65]},
    {Symptom,  67, 1105, "67. Nails with white specks",         "67. Nails with white specks",         kTb,              weights::kSymptomLists[66]},
    {Symptom,  68, 1011, "68. Nervous",                         "68. Nervous",                         kPs,              weights::kSymptomLists[67]},
    {Symptom,  69, 1010, "69. Neuralgic pains",                 "69. Neuralgic pains",                 kPs,              weights::kSymptomLists[68]},
    {Symptom,  70, 1117, "70. Nightly sweat",                   "70. Nightly sweat",                   kTb,              weights::kSymptomLists[69]},
    {Symptom,  71, 1041, "71. Obstinate",                       "71. Obstinate",                       kSy,              weights::kSymptomLists[70]},
    {Symptom,  72, 1081, "72. Obsessive Compulsive Disorder",   "72. Obsessive Compulsive Disorder",   kSc,              weights::kSymptomLists[71]},
    {Symptom,  73, 1066, "73. Oily skin",                       "73. Oily skin",                       kSc,              weights::kSymptomLists[72]},
    {Symptom,  74, 1083, "74. Perfectionist",                   "74. Perfectionist",                   kSc,              weights::kSymptomLists[73]},
    {Symptom,  75, 1027, "75. Peristaltic sluggishness",        "75. Peristaltic sluggishness",        kPs,              weights::kSymptomLists[74]},
    {Symptom,  76, 1024, "76. Poor metabolism",                 "76. Poor metabolism",                 kPs,              weights::kSymptomLists[75]},
    {Symptom,  77, 1092, "77. Prostate problems",               "77. Prostate problems",               kSc,              weights::kSymptomLists[76]},
    {Symptom,  78, 1031, "78. Pus/blood from ulcer",            "78. Pus/blood from ulcer",            kSy,              weights::kSymptomLists[77]},
    {Symptom,  79, 1109, "79. Reaction very quick",             "79. Reaction very quick",             kTb,              weights::kSymptomLists[78]},
    {Symptom,  80, 1087, "80. Recovery slow",                   "80. Recovery slow",                   kSc,              weights::kSymptomLists[79]},
    {Symptom,  81, 1008, "81. Redness of membranes",            "81. Redness of membranes",            kPs,              weights::kSymptomLists[80]},
    {Symptom,  82, 1113, "82. Respiratory problems",            "82. Respiratory problems",            kTb,              weights::kSymptomLists[81]},
    {Symptom,  83, 1004, "83. Restless",                        "83. Restless",                        kPs | kSy | kSc,    weights::kSymptomLists[82]},
    {Symptom,  84, 1120, "84. Ricket",                          "84. Ricket",                          kTb,              weights::kSymptomLists[83]},
    {Symptom,  85, 1084, "85. Ringworm",                        "85. Ringworm",                        kSc | kTb,         weights::kSymptomLists[84]},
    {Symptom,  86, 1006, "86. Selfish",                         "86. Selfish",                         kPs | kSc,         weights::kSymptomLists[85]},
    {Symptom,  87, 1026, "87. Skin bluish",                     "87. Skin bluish",                     kPs,              weights::kSymptomLists[86]},
    {Symptom,  88, 1036, "88. Skin color reddish",              "88. Skin color reddish",              kSy,              weights::kSymptomLists[87]},
    {Symptom,  89, 1082, "89. Skin discharge yellowish",        "89. Skin discharge yellowish",        kSc,              weights::kSymptomLists[88]},
    {Symptom,  90, 1009, "90. Skin problems",                   "90. Skin problems",                   kPs,              weights::kSymptomLists[89]},
    {Symptom,  91, 1040, "91. Slow in reaction",                "91. Slow in reaction",                kSy,              weights::kSymptomLists[90]},
    {Symptom,  92, 1058, "92. Suicide history in family",       "92. Suicide, history in family",      kSy | kSc,         weights::kSymptomLists[91]},
    {Symptom,  93, 1060, "93. Syphilis history in family",      "93. Syphilis, history in family",     kSy,              weights::kSymptomLists[92]},
    {Symptom,  94, 1071, "94. Suspicious",                      "94. Suspicious",                      kSc,              weights::kSymptomLists[93]},
    {Symptom,  95, 1023, "95. Suppressed anger",                "95. Suppressed anger",                kPs,              weights::kSymptomLists[94]},
    {Symptom,  96, 1067, "96. Sweat copious",                   "96. Sweat copious",                   kSc,              weights::kSymptomLists[95]},
    {Symptom,  97, 1033, "97. Symptoms changeable",             "97. Symptoms changeable",             kSy | kTb,         weights::kSymptomLists[96]},
    {Symptom,  98, 1007, "98. Timid",                           "98. Timid",                           kPs,              weights::kSymptomLists[97]},
    {Symptom,  99, 1059, "99. Tuberculosis history in family",  "99. Tuberculosis, history in family", kSy | kTb,         weights::kSymptomLists[98]},
    {Symptom, 100, 1090, "100. Tumor",                          "100. Tumor",                          kSc,              weights::kSymptomLists[99]},
    {Symptom, 101, 1030, "101. Ulceration",                     "101. Ulceration",                     kSy,              weights::kSymptomLists[100]},
    {Symptom, 102, 1070, "102. Warts/excrences/skin tags",      "102. Warts/excrences/skin tags",      kSc,              weights::kSymptomLists[101]},
    {Symptom, 103, 1022, "103. Weakness",                       "103. Weakness",                       kPs,              weights::kSymptomLists[102]},
    {Symptom, 104, 1118, "104. Well selected remedies fail",    "104. Well selected remedies fail",    kTb,              weights::kSymptomLists[103]},
    {Symptom, 105, 1050, "105. Worse at night",                 "105. Worse at night",                 kSy,              weights::kSymptomLists[104]},
    {Symptom, 106, 1095, "106. Worse cold weather",             "106. Worse cold weather",             kSc,              weights::kSymptomLists[105]},
    {Symptom, 107, 1051, "107. Worse from heat",                "107. Worse from heat",                kSy,              weights::kSymptomLists[106]},
    {Symptom, 108, 1093, "108. Worse from rest",                "108. Worse from rest",                kSc,              weights::kSymptomLists[107]},
    {Symptom, 109, 1052, "109. Worse from sweat",               "109. Worse from sweat",               kSy,              weights::kSymptomLists[108]},
    {Symptom, 110, 1096, "110. Worse in evening",               "110. Worse in evening",               kSc,              weights::kSymptomLists[109]},
    {Symptom, 111, 1094, "111. Worse rain/dampness",            "111. Worse rain/dampness",            kSc,              weights::kSymptomLists[110]},
    {Symptom, 112, 1012, "112. Worse while standing",           "112. Worse while standing",           kPs,              weights::kSymptomLists[111]},
    // Constitution types feed no miasm and are never printed.
    {ConstitutionType,  1, 1193, "BILIOUS",       "", 0, weights::kConstitutionLists[0]},
    {ConstitutionType,  2, 1194, "CACHECTIC",     "", 0, weights::kConstitutionLists[1]},
    {ConstitutionType,  3, 1195, "CATARRHAL",     "", 0, weights::kConstitutionLists[2]},
    {ConstitutionType,  4, 1196, "CHOLERIC",      "", 0, weights::kConstitutionLists[3]},
    {ConstitutionType,  5, 1197, "DYSPEPTIC",     "", 0, weights::kConstitutionLists[4]},
    {ConstitutionType,  6, 1198, "GOUTY",         "", 0, weights::kConstitutionLists[5]},
    {ConstitutionType,  7, 1199, "HEMORRHOIDAL",  "", 0, weights::kConstitutionLists[6]},
    {ConstitutionType,  8, 1200, "HERPETIC",      "", 0, weights::kConstitutionLists[7]},
    {ConstitutionType,  9, 1201, "HYDROGENOID",   "", 0, weights::kConstitutionLists[8]},
    {ConstitutionType, 10, 1202, "HYSTERICAL",    "", 0, weights::kConstitutionLists[9]},
    {ConstitutionType, 11, 1203, "LAX FIBRE",     "", 0, weights::kConstitutionLists[10]},
    {ConstitutionType, 12, 1204, "LYMPHATIC",     "", 0, weights::kConstitutionLists[11]},
    {ConstitutionType, 13, 1205, "PLETHORIC",     "", 0, weights::kConstitutionLists[12]},
    {ConstitutionType, 14, 1206, "PSORIC",        "", 0, weights::kConstitutionLists[13]},
    {ConstitutionType, 15, 1207, "RACHITIC",      "", 0, weights::kConstitutionLists[14]},
    {ConstitutionType, 16, 1208, "SCROBUTIC",     "", 0, weights::kConstitutionLists[15]},
    {ConstitutionType, 17, 1209, "SCROFULOUS",    "", 0, weights::kConstitutionLists[16]},
    {ConstitutionType, 18, 1210, "SYCOTIC",       "", 0, weights::kConstitutionLists[17]},
    {ConstitutionType, 19, 1211, "SYPHILITIC",    "", 0, weights::kConstitutionLists[18]},
    {ConstitutionType, 20, 1212, "TUBERCULOSIS",  "", 0, weights::kConstitutionLists[19]},
}};
// clang-format on

constexpr int kFirstControlId = kSymptomControlIds.first;
constexpr int kLastControlId = kConstitutionControlIds.last;

// The published ranges hold each kind's boxes and nothing else: both ends are used, and no box
// of the other kind falls inside.
constexpr bool RangesMatchTheCatalogue() {
    bool ends[2][2] = {};
    for (const Indication& ind : kCatalogue) {
        const bool symptom = ind.kind == IndicationKind::Symptom;
        const ControlIdRange own = symptom ? kSymptomControlIds : kConstitutionControlIds;
        const ControlIdRange other = symptom ? kConstitutionControlIds : kSymptomControlIds;
        if (!own.Contains(ind.controlId) || other.Contains(ind.controlId))
            return false;
        ends[symptom ? 0 : 1][0] |= ind.controlId == own.first;
        ends[symptom ? 0 : 1][1] |= ind.controlId == own.last;
    }
    return ends[0][0] && ends[0][1] && ends[1][0] && ends[1][1];
}
static_assert(RangesMatchTheCatalogue());
static_assert(kSymptomControlIds.last < kConstitutionControlIds.first);

// Control id -> catalogue position, built at compile time so a click is one array read.
constexpr auto kIndexByControlId = [] {
    std::array<std::int16_t, kLastControlId - kFirstControlId + 1> table{};
    table.fill(-1);
    for (int i = 0; i < kIndicationCount; ++i)
        table[static_cast<std::size_t>(kCatalogue[static_cast<std::size_t>(i)].controlId -
                                       kFirstControlId)] = static_cast<std::int16_t>(i);
    return table;
}();

} // namespace

const std::array<Indication, kIndicationCount> IndicationCatalogue = kCatalogue;

int IndicationIndexOf(int controlId) {
    if (controlId < kFirstControlId || controlId > kLastControlId)
        return -1;
    return kIndexByControlId[static_cast<std::size_t>(controlId - kFirstControlId)];
}

} // namespace quendral
