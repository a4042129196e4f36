#pragma once

namespace quendral {

// Makes the files compiled into the program available: the pictures (":/splash.bmp",
// ":/toolbar.png", ":/icons/...") and the desktop files installed beside it (":/install/..."). They
// live in a static library, whose resources are registered only when asked; every user of them asks
// first, and asking again is harmless.
void InitResources();

} // namespace quendral
