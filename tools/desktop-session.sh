#!/usr/bin/env bash
# Runs one command on a desktop of its own: a virtual X display with the openbox window
# manager, both started here on a free display and stopped again when the command ends.
# What only a real desktop shows (window frames, activation, focus, popups) is tested so.
#
#   tools/desktop-session.sh COMMAND [ARGUMENTS...]
#
# The command sees DISPLAY and QT_QPA_PLATFORM=xcb; its exit status is the script's. Needs the
# Debian packages xvfb, openbox, x11-utils and xdotool (tools/dev.sh test installs them). Runs
# as any user: nothing here needs root, and nothing outside one temporary folder is written.
set -euo pipefail

# The screen the program was tried on: taller than the case sheet's window would like.
readonly kScreen=1600x1400x24
# Seconds for the display or the window manager to come up.
readonly kTimeout=20

if [ $# -eq 0 ]; then
    echo "usage: $0 COMMAND [ARGUMENTS...]" >&2
    exit 2
fi

missing=()
for tool in Xvfb openbox xprop xwininfo xdotool; do
    command -v "$tool" >/dev/null || missing+=("$tool")
done
if [ ${#missing[@]} -ne 0 ]; then
    echo "FAIL: missing ${missing[*]} (tools/dev.sh test installs what is needed)" >&2
    exit 1
fi

tmp=$(mktemp -d /tmp/quendral-desktop.XXXXXX)
xvfb_pid=""
wm_pid=""

stop() {
    local pid=$1
    [ -n "$pid" ] || return 0
    kill -TERM "$pid" 2>/dev/null || true
    for _ in $(seq 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

cleanup() {
    local status=$?
    stop "$wm_pid"
    stop "$xvfb_pid"
    rm -rf "$tmp"
    exit "$status"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

# The window manager and the program keep their files here, never in the caller's home.
mkdir -p "$tmp/home" "$tmp/runtime"
chmod 700 "$tmp/runtime"
export HOME="$tmp/home" XDG_RUNTIME_DIR="$tmp/runtime" XDG_CONFIG_HOME="$tmp/home/config" \
    XDG_CACHE_HOME="$tmp/home/cache" XDG_DATA_HOME="$tmp/home/data"

# Xvfb picks a free display itself and writes its number to file descriptor 3 once it
# accepts clients.
Xvfb -displayfd 3 -screen 0 "$kScreen" -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb_pid=$!
deadline=$((SECONDS + kTimeout))
until [ -s "$tmp/display" ]; do
    if ! kill -0 "$xvfb_pid" 2>/dev/null || [ $SECONDS -ge $deadline ]; then
        echo "FAIL: the virtual display did not start: $(cat "$tmp/xvfb.log")" >&2
        exit 1
    fi
    sleep 0.1
done
export DISPLAY=":$(head -n 1 "$tmp/display")"

openbox --sm-disable >"$tmp/openbox.log" 2>&1 &
wm_pid=$!
# A window manager announces itself on the root window.
deadline=$((SECONDS + kTimeout))
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    if ! kill -0 "$wm_pid" 2>/dev/null || [ $SECONDS -ge $deadline ]; then
        echo "FAIL: openbox did not start: $(cat "$tmp/openbox.log")" >&2
        exit 1
    fi
    sleep 0.1
done

# Under AddressSanitizer, libdbus (which Qt's X11 platform loads) now and then leaves a block of
# its own unfreed at exit; that is none of the program's doing and must not fail the run.
printf 'leak:libdbus-1.so\n' >"$tmp/lsan-suppressions"
export LSAN_OPTIONS="suppressions=$tmp/lsan-suppressions${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

status=0
QT_QPA_PLATFORM=xcb "$@" || status=$?
exit "$status"
