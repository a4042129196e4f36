#pragma once

#include <QByteArray>

namespace quendral {

// Whether Qt will find a display to show windows on, asked before any QApplication exists:
// without one Qt ends the whole process with its own message about platform plugins. Follows
// Qt's choice of platform: `platform` (the program's "-platform" argument, which Qt puts before
// the environment), else QT_QPA_PLATFORM, else X11 or Wayland. A platform that draws without
// a display server (offscreen, a frame buffer) counts as reached; an X11 display is asked
// whether it answers, a Wayland one whether its socket is there.
bool DisplayReachable(const QByteArray& platform = {});

} // namespace quendral
