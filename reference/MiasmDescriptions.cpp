/*
 * Holds one fixed English paragraph per miasm in a constant table and hands them out by enum
 * value, with the enumerator itself serving as the table index. The views point at string
 * literals, so a returned text stays valid for the whole run and nobody has to free it. A table
 * with fewer entries than kMiasmCount still compiles and leaves empty texts at its end.
 */
#include "reference/MiasmDescriptions.h"

#include <cstddef>

namespace quendral {

// The wording, spelling slips included, is what practitioners have always seen on the form.
// clang-format off
const std::array<std::string_view, kMiasmCount> MiasmDescriptions{
    // Psora
    "Psora is a general reaction that exists in evey living body. It used to be referred to as general itch. With modern day topical applications, antibiotics and other toxic elements it submerged in to the system and appears more as inner reactions. The most common forms of psora are skin reactions, allergies, hypersensitivity, anxiety, etc. It may be periodical such as reactions to allergens in spring or fall or aggravation during day or at night based on body's biorhythms. There are certain symptoms which are common in all miasma.",
    // Syphilis
    "Syphilitic miasm is the loss of body's healthy reaction against micro organisms or toxins which may appear as ulcer or bacterial, viral or parasitic infections. Emotionally it can lead to phobias, anxities, depression, insomnia and dysfunction.",
    // Sycosis
    "Sycotic miasm is the result of lack of body's healthy control over its system. This may initiate uncontrolled growth in the system, retention of toxins or water, poor circulation, warts, excrescences, obsessions, etc. .",
    // Tubercular
    "Tuberculosis miasm is the combination of psora and syphilitic maisma. The body looses its ability to withstand any onslaught of changes or other environmental interactions.",
};
// clang-format on

std::string_view MiasmDescription(Miasm m) {
    // Relies on the enumerators counting up from 0 in the table's order, so reordering either one
    // alone pairs miasms with the wrong text. The index is not range-checked: m must be one of the
    // kMiasmCount miasms.
    return MiasmDescriptions[static_cast<std::size_t>(m)];
}

} // namespace quendral
