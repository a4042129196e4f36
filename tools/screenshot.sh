#!/usr/bin/env bash
# Redraws the picture of the program that the README and the store metadata show: starts the
# program on a virtual display of its own, accepts the notice, fills in a sample case, ticks a
# few symptoms, runs ANALYZE and saves the main window as a PNG.
#
#   tools/screenshot.sh PATH/TO/quendral [OUTPUT.png]     (default: docs/screenshot.png)
#
# Run it again whenever the sheet changes (tools/dev.sh screenshot builds and runs it).
# Needs Xvfb, xdotool and ImageMagick's import (Debian packages xvfb, xdotool, imagemagick).
# The program's profile and desktop files go to a temporary home, never to the real one.
set -euo pipefail

if [ $# -lt 1 ] || [ $# -gt 2 ] || [ ! -x "$1" ]; then
    echo "usage: $0 PATH/TO/quendral [OUTPUT.png]" >&2
    exit 2
fi
program=$(readlink -f "$1")
output=${2:-"$(dirname "$0")/../docs/screenshot.png"}
for tool in Xvfb xdotool import convert; do
    command -v "$tool" >/dev/null || {
        echo "$0: $tool is missing (tools/dev.sh screenshot installs it)" >&2
        exit 1
    }
done

# Symptoms ticked for the picture, by number, and the particulars typed in.
readonly kSymptoms=(3 11 14 16 28 30)
readonly kCaseNumber=17 kName="Sample Patient" kAge=34

work=$(mktemp -d)
xvfb=
app=
cleanup() {
    [ -z "$app" ] || kill "$app" 2>/dev/null || true
    [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# A free display, chosen by the server itself. Large enough for the whole sheet.
Xvfb -displayfd 3 -screen 0 1280x1800x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || { cat "$work/xvfb.log" >&2; echo "$0: Xvfb did not start" >&2; exit 1; }
display=$(head -n 1 "$work/display")
export DISPLAY=":$display"

home="$work/home"
mkdir -p "$home"
env HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
    XDG_CACHE_HOME="$home/cache" QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 "$program" -Embedding \
    >"$work/program.log" 2>&1 &
app=$!

# wait_window NAME-PATTERN: the id of the first visible window whose title matches.
wait_window() {
    for _ in $(seq 100); do
        local id
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) || true
        [ -n "$id" ] && { echo "$id"; return 0; }
        kill -0 "$app" 2>/dev/null || break
        sleep 0.1
    done
    cat "$work/program.log" >&2
    echo "$0: no window named '$1'" >&2
    return 1
}
press() { # press WINDOW KEYS...
    local window=$1
    shift
    xdotool windowfocus --sync "$window" key --clearmodifiers --delay 30 "$@"
}

notice=$(wait_window '^Quendral$')
press "$notice" Return
frame=$(wait_window ' - Quendral$')
sleep 1 # let the sheet lay itself out

# The keyboard focus starts on the first of the eight particulars, "Case #"; Tab then visits
# the others and after them the symptom boxes in ascending control id, which the sheet's table
# lists in symptom number order, ten to a line, before the constitution types.
controls="$(dirname "$0")/../app/form/IndicationControls.h"
focus_order=$(sed -n '/symptoms 1-112/,/constitution types 1-20/p' "$controls" | grep -o '[0-9]\{4\}' |
    awk '{print $1, NR}' | sort -n | awk '{print $2}')
if [ "$(wc -l <<<"$focus_order")" -ne 112 ]; then
    echo "$0: cannot read the symptoms' control ids from $controls" >&2
    exit 1
fi
xdotool windowfocus --sync "$frame"
xdotool type --delay 20 "$kCaseNumber"
press "$frame" Tab
xdotool type --delay 20 "$kName"
press "$frame" Tab
xdotool type --delay 20 "$kAge"
position=3 # the age field
for number in $(for n in "${kSymptoms[@]}"; do grep -nx "$n" <<<"$focus_order" | cut -d: -f1; done |
    sort -n); do
    target=$((8 + number))
    keys=()
    for _ in $(seq $((target - position))); do keys+=(Tab); done
    press "$frame" "${keys[@]}" space
    position=$target
done
press "$frame" alt+a
sleep 1

mkdir -p "$(dirname "$output")"
import -window "$frame" "$work/shot.png"
# Without the time stamps, an unchanged sheet gives an unchanged file.
convert "$work/shot.png" -strip "$output"
echo "wrote $output"
