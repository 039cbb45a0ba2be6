#!/usr/bin/env bash
# The Windows stage: cross-builds the program, its tests, the installer and the zip; runs the
# tests under Wine on a virtual display in a prefix of its own; installs the program silently,
# starts it and uninstalls it. Exits non-zero on any failure. Installs what it needs first.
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
# A failure of the tests is told at the end, after the installer's check has run as well.
status=0
window_tests='^(Win32|FrontEnd)'
ctest --preset windows -R "$window_tests" "$@" || status=1
ctest --preset windows -E "$window_tests" -j2 "$@" || status=1

# The installer: silent install, the installed program shows its window, silent uninstall
# leaves neither files nor the uninstall key.
echo "installer: $(basename $build/tirval-*-setup.exe)"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tirval'
wine "$build"/tirval-*-setup.exe /S
dir=$(winepath -u 'C:\Program Files\Тирвал' 2>/dev/null)
[ -f "$dir/tirval.exe" ] || { echo "installer: tirval.exe was not installed in $dir" >&2; exit 1; }
[ -f "$dir/uninstall.exe" ] || { echo "installer: no uninstaller" >&2; exit 1; }
wine reg query "$key" /v DisplayVersion | grep -q '1\.00' || { echo "installer: no uninstall key" >&2; exit 1; }
menu=$(winepath -u 'C:\ProgramData\Microsoft\Windows\Start Menu\Programs' 2>/dev/null)
[ -f "$menu/Тирвал.lnk" ] || { echo "installer: no Start-menu shortcut" >&2; exit 1; }
wine "$dir/tirval.exe" &
program=$!
wine "$build/tests/win32/await_window.exe"
wait "$program"
# The uninstaller runs from a copy of itself and returns at once: wait for it to be done.
wine "$dir/uninstall.exe" /S
for _ in $(seq 300); do
    [ -e "$dir" ] || break
    sleep 0.1
done
if [ -e "$dir" ] && [ -n "$(ls -A "$dir")" ]; then
    echo "installer: files left behind: $(ls -A "$dir")" >&2
    exit 1
fi
if wine reg query "$key" >/dev/null 2>&1; then
    echo "installer: the uninstall key is left behind" >&2
    exit 1
fi
[ ! -e "$menu/Тирвал.lnk" ] || { echo "installer: the shortcut is left behind" >&2; exit 1; }
echo "installer: installed, started and uninstalled cleanly"
[ "$status" -eq 0 ] || echo "Windows tests: some failed, see above" >&2
exit "$status"
