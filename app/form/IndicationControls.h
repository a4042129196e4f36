#pragma once

// Which check box of the sheet stands for which indication. The engine knows indications only
// by their catalogue position; the control ids are the sheet's own business (each is also the
// command id its click sends).

#include "engine/Catalogue.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace quendral {

// The check box of each indication, in catalogue order: symptoms 1 to 112, then the
// constitution types 1 to 20.
// clang-format off
inline constexpr std::array<int, kIndicationCount> kIndicationControlIds{{
    // symptoms 1-112
    1098, 1074, 1002, 1062, 1088, 1034, 1056, 1116, 1097, 1123,
    1015, 1014, 1065, 1005, 1119, 1028, 1103, 1099, 1104, 1043,
    1055, 1054, 1037, 1035, 1115, 1049, 1017, 1029, 1038, 1112,
    1091, 1063, 1053, 1076, 1107, 1039, 1073, 1114, 1045, 1085,
    1064, 1125, 1086, 1046, 1080, 1078, 1019, 1021, 1020, 1018,
    1069, 1124, 1089, 1061, 1075, 1003, 1122, 1110, 1077, 1025,
    1100, 1042, 1057, 1072, 1068, 1047, 1105, 1011, 1010, 1117,
    1041, 1081, 1066, 1083, 1027, 1024, 1092, 1031, 1109, 1087,
    1008, 1113, 1004, 1120, 1084, 1006, 1026, 1036, 1082, 1009,
    1040, 1058, 1060, 1071, 1023, 1067, 1033, 1007, 1059, 1090,
    1030, 1070, 1022, 1118, 1050, 1095, 1051, 1093, 1052, 1096,
    1094, 1012,
    // constitution types 1-20
    1193, 1194, 1195, 1196, 1197, 1198, 1199, 1200, 1201, 1202,
    1203, 1204, 1205, 1206, 1207, 1208, 1209, 1210, 1211, 1212,
}};
// clang-format on

// Every symptom's id lies in the first range and every constitution type's in the second,
// with both ends taken; the checks below prove it, so a routing table may name the ranges
// instead of the boxes.
struct ControlIdRange {
    int first;
    int last;
    constexpr bool Contains(int id) const { return id >= first && id <= last; }
};
inline constexpr ControlIdRange kSymptomControlIds{1002, 1125};
inline constexpr ControlIdRange kConstitutionControlIds{1193, 1212};

constexpr int ControlIdOf(int catalogueIndex) {
    return kIndicationControlIds[static_cast<std::size_t>(catalogueIndex)];
}

// The check box of an entry of IndicationCatalogue (not of a copy of one).
inline int ControlIdOf(const Indication& indication) {
    return ControlIdOf(static_cast<int>(&indication - IndicationCatalogue.data()));
}

namespace indication_controls {

constexpr bool RangesHoldTheirKind() {
    bool ends[2][2] = {};
    for (int i = 0; i < kIndicationCount; ++i) {
        const bool symptom = i < kSymptomCount;
        const ControlIdRange own = symptom ? kSymptomControlIds : kConstitutionControlIds;
        const ControlIdRange other = symptom ? kConstitutionControlIds : kSymptomControlIds;
        const int id = ControlIdOf(i);
        if (!own.Contains(id) || other.Contains(id))
            return false;
        ends[symptom ? 0 : 1][0] |= id == own.first;
        ends[symptom ? 0 : 1][1] |= id == own.last;
    }
    return ends[0][0] && ends[0][1] && ends[1][0] && ends[1][1];
}

// Control id -> catalogue position, built at compile time so that a click is one array read.
inline constexpr int kFirstId = kSymptomControlIds.first;
inline constexpr int kLastId = kConstitutionControlIds.last;
inline constexpr auto kIndexById = [] {
    std::array<std::int16_t, kLastId - kFirstId + 1> table{};
    table.fill(-1);
    for (int i = 0; i < kIndicationCount; ++i) {
        auto& slot = table[static_cast<std::size_t>(ControlIdOf(i) - kFirstId)];
        slot = slot == -1 ? static_cast<std::int16_t>(i) : std::int16_t{-2}; // -2: taken twice
    }
    return table;
}();

constexpr bool EachIdOnce() {
    return std::ranges::none_of(kIndexById, [](std::int16_t index) { return index == -2; });
}

} // namespace indication_controls

static_assert(kSymptomControlIds.last < kConstitutionControlIds.first);
static_assert(indication_controls::RangesHoldTheirKind(),
              "a check box lies outside its kind's range, or a range's end is no box");
static_assert(indication_controls::EachIdOnce(), "two indications share a check box");

// The catalogue position of the indication behind check box `controlId`, or -1 for an id that
// is no indication's box.
constexpr int IndicationIndexOf(int controlId) {
    using namespace indication_controls;
    if (controlId < kFirstId || controlId > kLastId)
        return -1;
    return kIndexById[static_cast<std::size_t>(controlId - kFirstId)];
}

} // namespace quendral
