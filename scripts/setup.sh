#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs, from Debian's packages, what the given purposes need and the machine lacks. Runs
# apt-get as root, through sudo for other users.
# Usage: scripts/setup.sh [--check] [PURPOSE ...]   (no purpose: all of them, as for test)
#   --check   install nothing: name what is missing and exit 1 (for scripts that the tests run,
#             which may not install packages themselves)
#   build     configure and build the Linux program and its tests (cmake --preset release)
#   run       build, and start the program: its Qt plugins, fonts and translations
#   package   build, and make the Debian package (cpack --preset release); git gives the packed
#             files the last commit's time
#   windows   cross-build the Windows programs, 64- and 32-bit, their tests, the installer, the
#             MSI packages and the zips (cpack --preset windows, cpack --preset windows32)
#   sign      sign the Windows files with Authenticode (TIRVAL_SIGN_PKCS12: cmake/authenticode.cmake)
#             and the checksum lists with OpenPGP (TIRVAL_RELEASE_KEY: packaging/sign_checksums.cmake)
#   test-windows  windows and sign, and run the Windows tests under Wine on a virtual display,
#             the 32-bit program under 32-bit Wine too (scripts/test_windows.sh,
#             tests/release/windows/sign_test.sh)
#   test      everything scripts/test.sh runs: all of the above, the sanitizers, the fuzzer, the
#             virtual display, the screen-reader checks, valgrind, Wine, the Debian source
#             package built with dpkg-buildpackage and its smoke test
set -euo pipefail

build=(build-essential cmake ninja-build pkg-config qt6-base-dev qt6-svg-dev libxcb1-dev libgtest-dev libgmock-dev)
run=("${build[@]}" qt6-qpa-plugins fonts-liberation qt6-translations-l10n)
package=("${build[@]}" dpkg-dev file git)
windows=(cmake ninja-build git libgtest-dev g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
    g++-mingw-w64-i686-posix binutils-mingw-w64-i686 nsis zip wixl msitools faketime)
sign=(osslsigncode openssl gpg gpg-agent)
# Both loaders are named: the package wine is content with either, and with wine32 asked for
# alone apt leaves the 64-bit one out. wine32 comes from the i386 architecture, which is added to
# dpkg's when it is missing. The Linux build too, whose results the Windows programs' are
# compared with.
test_windows=("${build[@]}" "${windows[@]}" "${sign[@]}" wine wine64 wine32:i386 xvfb xauth unzip)
test=("${run[@]}" "${package[@]}" "${test_windows[@]}"
    libbenchmark-dev
    x11-utils libx11-dev libxdamage-dev libxtst-dev
    clang libclang-rt-14-dev valgrind
    desktop-file-utils appstream lintian devscripts debhelper xclip
    dbus-daemon at-spi2-core python3-pyatspi xdotool
    orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng)

check_only=false
if [ "${1:-}" = --check ]; then
    check_only=true
    shift
fi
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
if $check_only; then
    echo "Missing Debian packages: ${missing[*]} (scripts/setup.sh $* installs them)" >&2
    exit 1
fi

as_root=()
if [ "$(id -u)" -ne 0 ]; then
    as_root=(sudo)
fi
echo "Installing: ${missing[*]}"
if printf '%s\n' "${missing[@]}" | grep -q ':i386$' && ! dpkg --print-foreign-architectures | grep -qx i386; then
    "${as_root[@]}" dpkg --add-architecture i386
fi
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
