#include "app/platform/Display.h"

#include <QByteArray>
#include <QList>
#include <algorithm>
#include <chrono>
#include <sys/stat.h>
#include <thread>

#if QUENDRAL_HAVE_X11
#include <X11/Xlib.h>
#endif

namespace quendral {

namespace {

bool XDisplayAnswers() {
    const QByteArray name = qgetenv("DISPLAY");
    if (name.isEmpty())
        return false;
#if QUENDRAL_HAVE_X11
    // A DISPLAY left over from another session (a terminal reached over ssh, a job run later)
    // names a server that is gone.
    // A server that is there but busy may refuse one connection: ask it three times before
    // taking it for gone.
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (::Display* display = XOpenDisplay(name.constData())) {
            XCloseDisplay(display);
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    return false;
#else
    return true;
#endif
}

bool WaylandSocketThere() {
    QByteArray socket = qgetenv("WAYLAND_DISPLAY");
    if (socket.isEmpty())
        return false;
    if (!socket.startsWith('/'))
        socket = qgetenv("XDG_RUNTIME_DIR") + '/' + socket;
    struct stat info {};
    return ::stat(socket.constData(), &info) == 0 && S_ISSOCK(info.st_mode);
}

} // namespace

bool DisplayReachable(const QByteArray& platform) {
    const QByteArray asked = platform.isEmpty() ? qgetenv("QT_QPA_PLATFORM") : platform;
    if (asked.isEmpty())
        return XDisplayAnswers() || WaylandSocketThere();
    // Qt tries the platforms of a list separated by ';' in turn; each may carry options after
    // a ':'.
    const QList<QByteArray> platforms = asked.split(';');
    return std::ranges::any_of(platforms, [](const QByteArray& entry) {
        const qsizetype colon = entry.indexOf(':');
        const QByteArray name = (colon < 0 ? entry : entry.left(colon)).trimmed();
        if (name == "xcb")
            return XDisplayAnswers();
        if (name.startsWith("wayland"))
            return WaylandSocketThere();
        return !name.isEmpty();
    });
}

} // namespace quendral
