#pragma once

// The fixed description of each miasm that the case form shows behind its four miasm buttons.

#include "engine/Catalogue.h"

#include <array>
#include <string_view>

namespace quendral {

// In Miasm order: Psora, Syphilis, Sycosis, Tubercular. Each is a single paragraph.
extern const std::array<std::string_view, kMiasmCount> MiasmDescriptions;

std::string_view MiasmDescription(Miasm m);

} // namespace quendral
