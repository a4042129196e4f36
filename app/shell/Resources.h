#pragma once

namespace quendral {

// Makes the pictures compiled into the program (":/splash.bmp", ":/toolbar.png", ":/icons/...")
// available. They live in a static library, whose resources are registered only when asked;
// every user of them asks first, and asking again is harmless.
void InitResources();

} // namespace quendral
