#!/usr/bin/env bash
# Builds Quendral on Debian 12 and either starts it or runs every test.
#   tools/dev.sh run    build and start the program
#   tools/dev.sh test   check the formatting, build the plain C++ parts alone, then everything
#                       twice (plain, and under AddressSanitizer + UBSan), run all tests each
#                       time, and hold the sources to the .clang-tidy checks
#   tools/dev.sh screenshot
#                       build the program and redraw docs/screenshot.png
set -euo pipefail
cd "$(dirname "$0")/.."

# Qt Charts' CMake files ask for Qt OpenGL's, which Debian 12's qt6-charts-dev does not pull in.
build_packages=(cmake g++ make pkg-config libsodium-dev libgtest-dev libgmock-dev libbenchmark-dev
                qt6-base-dev qt6-charts-dev libqt6opengl6-dev libqt6sql6-sqlite libqt6sql6-psql postgresql libgl-dev libx11-dev libcups2-dev fonts-dejavu-core
                fonts-liberation2 qtkeychain-qt6-dev)
test_packages=(poppler-utils locales cups cups-bsd cups-client printer-driver-cups-pdf xauth xvfb xdotool
               appstream desktop-file-utils shared-mime-info xdg-utils groff-base man-db dpkg-dev file
               openbox x11-utils clang-format clang-tidy libglib2.0-bin libfile-mimeinfo-perl
               dbus at-spi2-core python3-gi gir1.2-atspi-2.0 gnome-keyring)
screenshot_packages=(xvfb xdotool imagemagick)

install_missing() {
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# The report header must read in English whatever the user's locale; one test proves it
# under German.
ensure_test_locale() {
    locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$' && return 0
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    "${sudo[@]}" locale-gen >/dev/null
}

build() {
    cmake --preset "$1" >/dev/null
    cmake --build --preset "$1"
}

# Every C++ file we keep follows .clang-format; a difference fails the run.
check_format() {
    git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
}

# The .clang-tidy checks over our own sources (not the generated ones), with the compile
# commands of the default build; any finding fails the run.
check_tidy() {
    run-clang-tidy -quiet -j "$(nproc)" -p build/default \
        "^$(pwd)/(engine|crypto|reference|report|files|store|app)/.*\.cpp$" >build/clang-tidy.log 2>&1 || {
        grep -E 'error:|warning:' build/clang-tidy.log >&2 || cat build/clang-tidy.log >&2
        echo "clang-tidy found the problems above" >&2
        return 1
    }
    echo "clang-tidy: no findings"
}

case "${1:-}" in
run)
    install_missing "${build_packages[@]}"
    build default
    exec build/default/app/quendral "${@:2}"
    ;;
test)
    install_missing "${build_packages[@]}" "${test_packages[@]}"
    ensure_test_locale
    check_format
    # The plain C++ parts on their own first: proof that they need no Qt.
    build core
    ctest --preset core
    build default
    ctest --preset default
    check_tidy
    build sanitize
    ctest --preset sanitize
    ;;
screenshot)
    install_missing "${build_packages[@]}" "${screenshot_packages[@]}"
    cmake --preset default >/dev/null
    cmake --build --preset default --target quendral
    tools/screenshot.sh build/default/app/quendral
    ;;
*)
    echo "usage: $0 run|test|screenshot" >&2
    exit 2
    ;;
esac
