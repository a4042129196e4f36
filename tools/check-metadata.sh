#!/usr/bin/env bash
# The files that describe Quendral to the desktop, to software centres and to man, checked
# the way their own tools check them and against each other; then the two answers the program
# gives without a window, "--version" and "--help".
#
#   tools/check-metadata.sh PROGRAM VERSION DESKTOP_ENTRY MIME_PACKAGE METAINFO MANPAGE
#
# MANPAGE is the uncompressed page. Exit status: 0 passed, 1 failed, 2 wrong usage.
# Needs desktop-file-utils, appstream, groff-base and man-db (tools/dev.sh test installs them).
set -uo pipefail

if [ $# -ne 6 ]; then
    echo "usage: $0 PROGRAM VERSION DESKTOP_ENTRY MIME_PACKAGE METAINFO MANPAGE" >&2
    exit 2
fi
program=$1 version=$2 desktop=$3 mime=$4 metainfo=$5 manpage=$6

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

for tool in desktop-file-validate appstreamcli groff man; do
    if ! command -v "$tool" >/dev/null; then
        echo "FAIL: $tool is missing (tools/dev.sh test installs it)" >&2
        exit 1
    fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# --- Each file as its own tool sees it ---------------------------------------------------------
if ! out=$(desktop-file-validate "$desktop" 2>&1) || [ -n "$out" ]; then
    fail "desktop-file-validate $desktop:"$'\n'"$out"
fi

# Warnings fail as errors do; infos and pedantic notes do not.
out=$(appstreamcli validate --no-net "$metainfo" 2>&1)
status=$?
if [ $status -ne 0 ] || grep -qE '^(E|W):' <<<"$out"; then
    fail "appstreamcli validate $metainfo (status $status):"$'\n'"$out"
fi

if ! out=$(groff -ww -z -man "$manpage" 2>&1) || [ -n "$out" ]; then
    fail "groff -ww -z $manpage:"$'\n'"$out"
fi
# As man shows it on a usual terminal and on a narrow one, where long words cannot be spread.
for width in 80 50; do
    out=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=$width \
        man --warnings -E UTF-8 -l -Tutf8 -Z "$manpage" 2>&1 >/dev/null)
    [ -z "$out" ] || fail "man -l $manpage at width $width:"$'\n'"$out"
done

# --- The files agree with each other -----------------------------------------------------------
same() { # same WHAT EXPECTED ACTUAL
    [ "$2" = "$3" ] || fail "$1: expected '$2', found '$3'"
}
mime_type=$(sed -n 's/.*<mime-type type="\([^"]*\)".*/\1/p' "$mime")
[ -n "$mime_type" ] || fail "no MIME type in $mime"
same "MimeType of the desktop entry" "$mime_type;" "$(sed -n 's/^MimeType=//p' "$desktop")"
same "media type in the metainfo" "$mime_type" \
    "$(sed -n 's|.*<mediatype>\(.*\)</mediatype>.*|\1|p' "$metainfo")"
same "desktop entry the metainfo launches" "$(basename "$desktop")" \
    "$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$metainfo")"
same "binary in the metainfo" "$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")" \
    "$(sed -n 's|.*<binary>\(.*\)</binary>.*|\1|p' "$metainfo")"
same "release in the metainfo" "$version" \
    "$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo")"
same "version in the manual page" "Quendral $version" \
    "$(sed -n 's/^\.TH [^"]*"[^"]*" "\([^"]*\)".*/\1/p' "$manpage")"

# --- --version and --help ----------------------------------------------------------------------
# No display at all, and a home of its own: the answers must need neither, and write nothing.
home=$work/home
mkdir -p "$home"
run() { # run NAME ARGUMENTS...: stdout to $work/NAME.out, stderr to $work/NAME.err
    local name=$1
    shift
    env -i PATH="$PATH" HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
        QT_QPA_PLATFORM=xcb "$program" "$@" >"$work/$name.out" 2>"$work/$name.err" </dev/null
}
expect_clean() { # expect_clean NAME STATUS: exit status 0 and nothing on stderr
    [ "$2" -eq 0 ] || fail "$1 ended with status $2"
    [ ! -s "$work/$1.err" ] || fail "$1 wrote to stderr: $(cat "$work/$1.err")"
}

run version --version
expect_clean "--version" $?
same "--version" "Quendral $version" "$(cat "$work/version.out")"

# A switch mentioned on the help screen that the manual page does not explain, or the other
# way round, is a switch a user will not find.
run help --help
expect_clean "--help" $?
same "first line of --help" "Usage: quendral [FILE]" "$(head -n 1 "$work/help.out")"
synopsis=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$manpage" 2>/dev/null |
    sed -n '/^SYNOPSIS/,/^DESCRIPTION/p')
for switch in -p -pt -Unregister -Embedding --help --version --library --passphrase-fd \
    --new-library --import --list --export-visit --compare --change-passphrase --new-passphrase-fd \
    --explain --remedies --export-pdf --add-colleague --remove-colleague --list-colleagues \
    --copy-library-to --server-password-fd \
    --backup --verify-backup --restore --export-csv --anonymised --export-patient --consent \
    --erase-patient --confirm-name; do
    grep -qE -- "(^|[[ ])$switch([] ]|$)" "$work/help.out" || fail "--help does not mention $switch"
    grep -qE -- "(^|[[ ])$switch([] ]|$)" <<<"$synopsis" ||
        fail "the manual page's synopsis does not mention $switch"
done

# Output that cannot be written is a failure, not a silent success.
if env -i PATH="$PATH" HOME="$home" QT_QPA_PLATFORM=xcb "$program" --version >/dev/full 2>/dev/null; then
    fail "--version into a full device reported success"
fi

if [ -n "$(find "$home" -mindepth 1 -print -quit)" ]; then
    fail "--version or --help wrote files: $(find "$home" -mindepth 1)"
fi

if [ $failures -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "passed"
