#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Start-up to the window painted, each program against its yardstick, on a virtual display:
#   qt       build/app/tirval against its widget floor (the same 67 widgets made with plain Qt,
#            nothing else), against a Qt widget that only paints the start-up captions, and
#            against a bare Qt window;
#   windows  build-windows/app/tirval.exe under Wine against its control floor (the same 67
#            controls, fonts and manifest, nothing else: bench/control_floor_win32.cpp) and
#            against a bare Win32 window; then the program's twin with 1, 2 and 4 copies of its
#            window (bench/tirval_copies_win32.cpp) against as many copies of the floor's; in a
#            prefix of its own with its server kept running. Then the wineserver's requests, to
#            idle, per press and per grade click (bench/server_requests.sh).
#   windows32  build-windows32/app/tirval.exe, the 32-bit program, under 32-bit Wine (a prefix
#            made with WINEARCH=win32, as a 32-bit Windows) against the 32-bit build of its
#            control floor.
# Usage: bench/startup.sh [qt|windows|windows32|both] [runs]   (both: qt and windows)
set -euo pipefail
cd "$(dirname "$0")/.."
which=${1:-both}
runs=${2:-51}
bench=build/bench/startup_bench
[ -x "$bench" ] || { echo "build the release tree first (cmake --build --preset release)" >&2; exit 2; }

source bench/display_session.sh

if [ "$which" = qt ] || [ "$which" = both ]; then
    echo "== Qt: the program against its widget floor (the same widgets, nothing else)"
    "$bench" build/app/tirval build/bench/widgets_window "$runs"
    echo "== Qt: the program against the start-up captions alone"
    "$bench" build/app/tirval build/bench/captions_window "$runs"
    echo "== Qt: the program against a bare window"
    "$bench" build/app/tirval build/bench/bare_window "$runs"
fi

if [ "$which" = windows ] || [ "$which" = both ]; then
    w=build-windows/bench
    for p in bare_window_win32 control_floor_win32 tirval_copies_win32; do
        [ -f "$w/$p.exe" ] || { echo "build the Windows tree first (cmake --build --preset windows)" >&2; exit 2; }
    done
    start_wine_prefix
    echo "== Windows under Wine: the program against its control floor"
    "$bench" "wine build-windows/app/tirval.exe" "wine $w/control_floor_win32.exe" "$runs"
    echo "== Windows under Wine: the program against a bare Win32 window"
    "$bench" "wine build-windows/app/tirval.exe" "wine $w/bare_window_win32.exe" "$runs"
    for copies in 1 2 4; do
        echo "== Windows under Wine: $copies window(s) of the program's twin against as many of the floor's"
        "$bench" "wine $w/tirval_copies_win32.exe $copies" "wine $w/control_floor_win32.exe $copies" "$runs" "$copies"
    done
    stop_wine_prefix
    echo "== Windows under Wine: calls to the wineserver"
    bench/server_requests.sh
fi

if [ "$which" = windows32 ]; then
    w=build-windows32/bench
    [ -f "$w/control_floor_win32.exe" ] || { echo "build the 32-bit Windows tree first (cmake --build --preset windows32)" >&2; exit 2; }
    start_wine_prefix win32
    echo "== 32-bit Windows under 32-bit Wine: the 32-bit program against the 32-bit build of its control floor"
    "$bench" "wine build-windows32/app/tirval.exe" "wine $w/control_floor_win32.exe" "$runs"
    stop_wine_prefix
fi
