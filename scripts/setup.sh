#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs, from Debian's packages, what the given purposes need and the machine lacks. Runs
# apt-get as root, through sudo for other users.
# Usage: scripts/setup.sh [PURPOSE ...]   (no purpose: all of them, as for test)
#   build     configure and build the Linux program and its tests (cmake --preset release)
#   run       build, and start the program: its Qt plugins, fonts and translations
#   package   build, and make the Debian package (cpack --preset release); git gives the packed
#             files the last commit's time
#   windows   cross-build the Windows program, its tests, installer and zip (cpack --preset windows)
#   sign      sign the Windows files with Authenticode (TIRVAL_SIGN_PKCS12: cmake/authenticode.cmake)
#   test-windows  windows and sign, and run the Windows tests under Wine on a virtual display
#             (scripts/test_windows.sh, scripts/sign_test.sh)
#   test      everything scripts/test.sh runs: all of the above, the sanitizers, the fuzzer, the
#             virtual display, the screen-reader checks, valgrind, Wine
set -euo pipefail

build=(build-essential cmake ninja-build pkg-config qt6-base-dev libxcb1-dev libgtest-dev libgmock-dev)
run=("${build[@]}" qt6-qpa-plugins fonts-liberation qt6-translations-l10n)
package=("${build[@]}" dpkg-dev file git)
windows=(cmake ninja-build git libgtest-dev g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 nsis)
sign=(osslsigncode openssl)
test_windows=("${windows[@]}" "${sign[@]}" wine xvfb xauth unzip)
test=("${run[@]}" "${package[@]}" "${test_windows[@]}"
    libbenchmark-dev
    x11-utils libx11-dev libxdamage-dev libxtst-dev
    clang libclang-rt-14-dev valgrind
    desktop-file-utils appstream lintian
    dbus-daemon at-spi2-core python3-pyatspi xdotool
    orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng)

[ $# -gt 0 ] || set -- test
packages=()
for purpose in "$@"; do
    case $purpose in
        build) packages+=("${build[@]}") ;;
        run) packages+=("${run[@]}") ;;
        package) packages+=("${package[@]}") ;;
        windows) packages+=("${windows[@]}") ;;
        sign) packages+=("${sign[@]}") ;;
        test-windows) packages+=("${test_windows[@]}") ;;
        test) packages+=("${test[@]}") ;;
        *) echo "setup.sh: unknown purpose '$purpose' (build, run, package, windows, sign, test-windows, test)" >&2; exit 2 ;;
    esac
done

missing=()
for p in $(printf '%s\n' "${packages[@]}" | sort -u); do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

as_root=()
if [ "$(id -u)" -ne 0 ]; then
    as_root=(sudo)
fi
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
