#!/bin/sh
# Runs a test command with a desktop keyring of its own: GNOME Keyring's Secret Service on a
# private session bus, its keyring unlocked, in a temporary home that the command finds through
# QUENDRAL_TEST_KEYRING_HOME. Nobody's own keyring or bus is reached. Exit 77 (skipped) where
# GNOME Keyring is not installed.
set -eu

if ! command -v gnome-keyring-daemon >/dev/null 2>&1 || ! command -v dbus-run-session >/dev/null 2>&1; then
    echo "keyring-test: no gnome-keyring-daemon or dbus-run-session (Debian packages gnome-keyring, dbus)" >&2
    exit 77
fi

if [ "${1:-}" = "--on-bus" ]; then
    shift
    # A new login keyring, unlocked with a password read from standard input.
    printf 'quendral-test' | gnome-keyring-daemon --unlock --components=secrets >/dev/null
    exec "$@"
fi

home=$(mktemp -d "${TMPDIR:-/tmp}/quendral-keyring.XXXXXX")
trap 'rm -rf "$home"' EXIT INT TERM
mkdir -m 0700 "$home/runtime"
status=0
env HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
    XDG_CACHE_HOME="$home/cache" XDG_RUNTIME_DIR="$home/runtime" QUENDRAL_TEST_KEYRING_HOME="$home" \
    dbus-run-session -- "$0" --on-bus "$@" || status=$?
exit $status
