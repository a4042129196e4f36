#pragma once

#include <array>

namespace quendral {

// The status bar's lock panes, in the order of LockState's flags: what each shows while its
// lock is on, and the key's name for those who hear the pane rather than read it.
inline constexpr std::array<const char*, 3> kLockIndicatorNames{"CAP", "NUM", "SCRL"};
inline constexpr std::array<const char*, 3> kLockKeyNames{"Caps Lock", "Num Lock", "Scroll Lock"};

struct LockState {
    bool known = false; // false where the windowing system does not tell
    bool caps = false;
    bool num = false;
    bool scroll = false;
};

// The keyboard's lock keys as the windowing system reports them. Qt has no portable way to
// ask, so this asks X11 directly and reports nothing elsewhere (Wayland, offscreen).
LockState QueryLockState();

} // namespace quendral
