#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows stage: cross-builds the 32-bit and the 64-bit program, their tests, the installer
# and the zips; runs the tests under Wine on a virtual display, the 64-bit build's in a 64-bit
# prefix of its own and the 32-bit build's in a 32-bit one, compares the programs' formula and
# number-text digests with the Linux build's, and tries the installer and the uninstaller in each
# prefix (tests/win32/installer_test.sh). Exits non-zero on any failure. Installs what it needs
# first.
# Usage: scripts/test_windows.sh [ctest options]
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-windows
build32=build-windows32

scripts/setup.sh test-windows

# The Linux build's digest programs, to compare the Windows programs' results with.
cmake --preset release >/dev/null
cmake --build --preset release --target formula_digest_o2 number_text_digest
# The 32-bit build first: the installer holds its program.
cmake --preset windows32 >/dev/null
cmake --build --preset windows32
cpack --preset windows32
cmake --preset windows >/dev/null
cmake --build --preset windows
cpack --preset windows

source scripts/virtual_display.sh
source scripts/wine_prefix.sh
source scripts/user_menus.sh
remember_user_menus

linux_digests=$(build/tests/formula_digest_o2 && build/tests/number_text_digest)
same_digests() {  # same_digests BUILD: its digest programs under Wine print what the Linux build's do
    local got
    got=$(wine "$1/tests/formula_digest_o2.exe" && wine "$1/tests/number_text_digest.exe") || got="(failed)"
    got=$(tr -d '\r' <<<"$got")
    if [ "$got" = "$linux_digests" ]; then
        echo "digests: $1 under Wine, as the Linux build: $(echo $got)"
    else
        echo "digests: FAILED: $1 under Wine printed $(echo $got), the Linux build $(echo $linux_digests)" >&2
        return 1
    fi
}

# test_kind 64|32 [ctest options]: one build in a prefix of its own kind and on a display of its
# own, the 64-bit one in a 64-bit prefix, the 32-bit one in a 32-bit prefix, as on a 32-bit
# Windows. A failure is told at the end, after every check has run.
test_kind() {
    local kind=$1 preset tree arch status=0
    shift
    if [ "$kind" = 64 ]; then
        preset=windows tree=$build arch=win64
    else
        preset=windows32 tree=$build32 arch=win32
    fi
    start_virtual_display
    local xvfb=$XVFB_PID
    trap 'stop_wine_prefix; kill '"$xvfb"' 2>/dev/null || true' EXIT
    start_wine_prefix "$arch"
    echo "== The $kind-bit program in a $kind-bit Wine prefix"
    # The window tests first, one at a time: a long run of the floating-point tests under Wine
    # leaves the next programs that open windows slow to start. They are the Win32 window's own
    # (Win32…) and those every front end shares (FrontEnd…).
    local window_tests='^(Win32|FrontEnd)'
    ctest --preset "$preset" -R "$window_tests" "$@" || status=1
    # The rest two at a time: with four, Wine's launcher now and then failed to start a program
    # ("ShellExecuteEx failed: Internal error").
    ctest --preset "$preset" -E "$window_tests" -j2 "$@" || status=1
    same_digests "$tree" || status=1
    # The installer and the uninstaller: tests/win32/installer_test.sh.
    tests/win32/installer_test.sh "$build" "$build32" || status=1
    return "$status"
}

# The two kinds side by side, each with its output in a log that is printed when it is over.
logs=$build/test-logs
mkdir -p "$logs"
kinds=(64 32)
pids=()
for kind in "${kinds[@]}"; do
    (test_kind "$kind" "$@") >"$logs/wine$kind.log" 2>&1 &
    pids+=($!)
done
trap 'kill "${pids[@]}" 2>/dev/null || true' EXIT
status=0
for i in "${!kinds[@]}"; do
    wait "${pids[$i]}" || status=1
    cat "$logs/wine${kinds[$i]}.log"
done
trap - EXIT
# Nothing of the prefixes may reach the user's own desktop menus.
check_user_menus || status=1
[ "$status" -eq 0 ] || echo "Windows tests: some failed, see above" >&2
exit "$status"
