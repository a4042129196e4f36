#!/usr/bin/env bash
# The Debian package, end to end on the real machine: build it from a build tree with CPack,
# install it with apt-get as a user would, check what the package database, the desktop and
# the shell then see, remove it and check that nothing of it is left.
#
#   tools/package-e2e.sh BUILD_DIR VERSION
#
# Exit status: 0 passed, 1 failed, 2 wrong usage, 77 skipped (not root, no apt-get, or a
# quendral package is already installed and must not be replaced).
#
# The machine is left as it was found, whatever happens: on the way out the package is purged
# if it is installed, and so is every package that apt-get brought in with it. Runs of this
# test from several build trees take turns through one lock, since each installs the same
# package. apt-get never asks anything (no terminal, no standard input in CI).
set -euo pipefail

if [ $# -ne 2 ] || [ ! -f "$1/CPackConfig.cmake" ]; then
    echo "usage: $0 BUILD_DIR VERSION (BUILD_DIR holds CPackConfig.cmake)" >&2
    exit 2
fi
build_dir=$(readlink -f "$1")
version=$2

if [ "$(id -u)" -ne 0 ]; then
    echo "skipped: installing a package needs root"
    exit 77
fi
if ! command -v apt-get >/dev/null || ! command -v dpkg-query >/dev/null; then
    echo "skipped: not a Debian system"
    exit 77
fi
missing=()
for tool in cpack dpkg-shlibdeps file xdg-mime update-mime-database update-desktop-database \
    flock; do
    command -v "$tool" >/dev/null || missing+=("$tool")
done
if [ ${#missing[@]} -ne 0 ]; then
    echo "FAIL: missing ${missing[*]} (tools/dev.sh test installs what is needed)" >&2
    exit 1
fi

export DEBIAN_FRONTEND=noninteractive
apt_get() {
    apt-get -y -q -o DPkg::Lock::Timeout=300 "$@" </dev/null
}
installed_packages() {
    dpkg-query -W -f='${db:Status-Status} ${binary:Package}\n' | sed -n 's/^installed //p' | sort
}
# Installed, half-installed or with its configuration files left: anything but unknown.
known_to_dpkg() {
    local status
    status=$(dpkg-query -W -f='${db:Status-Status}' quendral 2>/dev/null) || return 1
    [ -n "$status" ] && [ "$status" != not-installed ]
}

exec 9>/var/lock/quendral-package-e2e.lock
if ! flock -w 200 9; then
    echo "FAIL: another run of this test did not finish within 200 seconds" >&2
    exit 1
fi

if known_to_dpkg; then
    echo "skipped: a quendral package is already on this machine; remove it first"
    exit 77
fi

work=$(mktemp -d)
installed_packages >"$work/packages-before"

# --- Put the machine back, pass or fail --------------------------------------------------------
restore() {
    local status=$?
    set +e
    trap - ERR
    if known_to_dpkg; then
        apt_get purge quendral >/dev/null
    fi
    installed_packages >"$work/packages-now"
    local added
    added=$(comm -13 "$work/packages-before" "$work/packages-now")
    if [ -n "$added" ]; then
        # shellcheck disable=SC2086
        apt_get purge $added >/dev/null
    fi
    rm -rf "$work"
    exit "$status"
}
trap restore EXIT
trap 'exit 143' TERM INT
trap 'echo "FAIL: the step at line $LINENO of $0 failed" >&2' ERR

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# --- Build -------------------------------------------------------------------------------------
if ! cpack -G DEB --config "$build_dir/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log" >&2
    echo "FAIL: cpack could not build the package" >&2
    exit 1
fi
arch=$(dpkg --print-architecture)
deb="$work/package/quendral_${version}_${arch}.deb"
if [ ! -f "$deb" ]; then
    echo "FAIL: no $(basename "$deb"); cpack wrote: $(ls "$work/package")" >&2
    exit 1
fi

# What the package will own: every file, and the folders that do not exist yet.
dpkg-deb --fsys-tarfile "$deb" | tar -t | sed 's|^\./|/|; s|/$||' | grep -v '^/\?$' >"$work/contents"
while read -r path; do
    [ -e "$path" ] || echo "$path"
done <"$work/contents" >"$work/new-paths"

# --- Install -----------------------------------------------------------------------------------
if ! apt_get install "$deb" >"$work/apt.log" 2>&1; then
    cat "$work/apt.log" >&2
    echo "FAIL: apt-get could not install $(basename "$deb")" >&2
    exit 1
fi

listed=$(dpkg -L quendral)
for path in /usr/bin/quendral \
    /usr/share/applications/quendral.desktop \
    /usr/share/mime/packages/quendral.xml \
    /usr/share/metainfo/io.github.quendral.Quendral.metainfo.xml \
    /usr/share/man/man1/quendral.1.gz \
    /usr/share/icons/hicolor/{16x16,32x32,128x128}/apps/quendral.png \
    /usr/share/icons/hicolor/{16x16,32x32,128x128}/mimetypes/application-x-quendral-document.png; do
    grep -qxF "$path" <<<"$listed" || fail "dpkg -L quendral does not list $path"
    [ -f "$path" ] || fail "$path was not installed"
done

# The dependencies were computed from the libraries the program links, with Qt's SQLite driver,
# which it loads as a plugin, and the CUPS library, which it loads only when it first prints,
# named by the package itself.
depends=$(dpkg-query -W -f='${Depends}' quendral)
for library in libc6 libqt6widgets6 libqt6printsupport6 libqt6charts6 libqt6sql6-sqlite libqt6sql6-psql libcups2 libqt6keychain1; do
    grep -q "$library" <<<"$depends" || fail "Depends lacks $library: $depends"
done

# The triggers have run: the MIME database knows the type and the desktop's default
# application for it is the package's entry. A private home keeps any user's own choices out.
[ -f /usr/share/mime/application/x-quendral-document.xml ] ||
    fail "the MIME database was not refreshed (no application/x-quendral-document.xml)"
home="$work/home"
mkdir -p "$home"
default=$(env -i PATH="$PATH" HOME="$home" XDG_CONFIG_HOME="$home/config" \
    XDG_DATA_HOME="$home/data" xdg-mime query default application/x-quendral-document 2>&1)
[ "$default" = quendral.desktop ] ||
    fail "xdg-mime query default application/x-quendral-document: '$default'"

# A saved case is told from a word processor's ".doc" by its first line, whatever its name.
printf '{\n    "format": "Quendral case file",\n    "version": 1\n}\n' >"$work/case.doc"
printf '\320\317\021\340\241\261\032\341' >"$work/letter.doc"
head -c 504 /dev/zero >>"$work/letter.doc"
for pair in case.doc:application/x-quendral-document letter.doc:application/msword; do
    type=$(env -i PATH="$PATH" HOME="$home" XDG_DATA_HOME="$home/data" \
        xdg-mime query filetype "$work/${pair%%:*}" 2>&1)
    [ "$type" = "${pair#*:}" ] || fail "xdg-mime query filetype ${pair%%:*}: '$type'"
done

out=$(env -i PATH=/usr/bin:/bin HOME="$home" /usr/bin/quendral --version 2>&1) ||
    fail "/usr/bin/quendral --version ended with status $?"
[ "$out" = "Quendral $version" ] || fail "/usr/bin/quendral --version printed '$out'"
# The installed program makes a case library and lists it, without a display.
out=$(printf 'a passphrase\n' | env -i PATH=/usr/bin:/bin HOME="$home" \
    /usr/bin/quendral --library "$work/library.sqlite" --passphrase-fd 0 --new-library --list 2>&1) ||
    fail "/usr/bin/quendral --new-library --list ended with status $?: $out"
man_out=$(env -i PATH=/usr/bin:/bin MANWIDTH=80 man quendral 2>&1 | head -n 5) ||
    true
grep -q "quendral" <<<"$man_out" || fail "man quendral: $man_out"

# --- Remove ------------------------------------------------------------------------------------
if ! apt_get purge quendral >"$work/apt.log" 2>&1; then
    cat "$work/apt.log" >&2
    fail "apt-get could not remove quendral"
fi
! known_to_dpkg || fail "dpkg still knows quendral after purging it"
while read -r path; do
    if grep -qxF "$path" "$work/new-paths" || [ ! -d "$path" ]; then
        [ ! -e "$path" ] || fail "$path is left after removal"
    fi
done <"$work/contents"
[ ! -e /usr/share/mime/application/x-quendral-document.xml ] ||
    fail "the MIME database still holds application/x-quendral-document"
if grep -qs quendral /usr/share/applications/mimeinfo.cache; then
    fail "the desktop database still names quendral"
fi
# What apt-get brought in besides (recommended packages the machine lacked) is no part of the
# package; the way out removes it.

if [ $failures -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "passed"
