#include "app/platform/LockKeys.h"

#include <QGuiApplication>

#if QUENDRAL_HAVE_X11
#include <X11/XKBlib.h>
#include <qguiapplication_platform.h>
#endif

namespace quendral {

LockState QueryLockState() {
    LockState state;
#if QUENDRAL_HAVE_X11
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display)
        return state;
    auto indicator = [display](const char* name) {
        int on = 0;
        const Atom atom = XInternAtom(display, name, True);
        return atom != None &&
               XkbGetNamedIndicator(display, atom, nullptr, &on, nullptr, nullptr) && on;
    };
    state.known = true;
    state.caps = indicator("Caps Lock");
    state.num = indicator("Num Lock");
    state.scroll = indicator("Scroll Lock");
#endif
    return state;
}

} // namespace quendral
