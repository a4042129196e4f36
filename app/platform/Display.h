#pragma once

namespace quendral {

// Whether Qt will find a display to show windows on, asked before any QApplication exists:
// without one Qt ends the whole process with its own message about platform plugins. Follows
// Qt's choice of platform: QT_QPA_PLATFORM, or X11 and Wayland where it names none. A platform
// that draws without a display server (offscreen, a frame buffer) counts as reached; an X11
// display is asked whether it answers, a Wayland one whether its socket is there.
bool DisplayReachable();

} // namespace quendral
