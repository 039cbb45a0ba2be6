#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows stage: cross-builds the program, its tests, the installer and the zip; runs the
# tests under Wine on a virtual display in a prefix of its own; then tries the installer and the
# uninstaller (tests/win32/installer_test.sh). Exits non-zero on any failure. Installs what it
# needs first.
# Usage: scripts/test_windows.sh [ctest options]
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-windows

scripts/setup.sh test-windows

cmake --preset windows >/dev/null
cmake --build --preset windows
cpack --preset windows

source scripts/virtual_display.sh
source scripts/wine_prefix.sh
source scripts/user_menus.sh
remember_user_menus
start_virtual_display
xvfb=$XVFB_PID
cleanup() {
    stop_wine_prefix
    kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
start_wine_prefix

# The window tests first, one at a time: a long run of the floating-point tests under Wine leaves
# the next programs that open windows slow to start. They are the Win32 window's own (Win32…) and
# those every front end shares (FrontEnd…).
# A failure of the tests is told at the end, after the installer's checks have run as well.
status=0
window_tests='^(Win32|FrontEnd)'
ctest --preset windows -R "$window_tests" "$@" || status=1
ctest --preset windows -E "$window_tests" -j2 "$@" || status=1

# The installer and the uninstaller: tests/win32/installer_test.sh.
tests/win32/installer_test.sh "$build" || status=1
# Nothing of the prefixes may reach the user's own desktop menus.
stop_wine_prefix
check_user_menus || status=1
[ "$status" -eq 0 ] || echo "Windows tests: some failed, see above" >&2
exit "$status"
