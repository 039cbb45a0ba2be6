#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Start-up to the window painted, each program against its yardstick, on a virtual display:
#   qt       build/app/tirval against its widget floor (the same 67 widgets made with plain Qt,
#            nothing else), against a Qt widget that only paints the start-up captions, and
#            against a bare Qt window;
#   windows  build-windows/app/tirval.exe under Wine against a bare Win32 window, in a prefix of
#            its own with its server kept running.
# Usage: bench/startup.sh [qt|windows|both] [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
which=${1:-both}
runs=${2:-51}
bench=build/bench/startup_bench
[ -x "$bench" ] || { echo "build the release tree first (cmake --build --preset release)" >&2; exit 2; }

source scripts/virtual_display.sh
source scripts/wine_prefix.sh
start_virtual_display -br
xvfb=$XVFB_PID
runtime_dir=""
cleanup() {
    stop_wine_prefix
    kill "$xvfb" 2>/dev/null || true
    [ -z "$runtime_dir" ] || rm -rf "$runtime_dir"
}
trap cleanup EXIT
# Qt wants a private runtime folder: the caller's, or one made for this run.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    runtime_dir=$(mktemp -d)
    export XDG_RUNTIME_DIR=$runtime_dir
fi

if [ "$which" = qt ] || [ "$which" = both ]; then
    echo "== Qt: the program against its widget floor (the same widgets, nothing else)"
    "$bench" build/app/tirval build/bench/widgets_window "$runs"
    echo "== Qt: the program against the start-up captions alone"
    "$bench" build/app/tirval build/bench/captions_window "$runs"
    echo "== Qt: the program against a bare window"
    "$bench" build/app/tirval build/bench/bare_window "$runs"
fi

if [ "$which" = windows ] || [ "$which" = both ]; then
    [ -f build-windows/bench/bare_window_win32.exe ] ||
        { echo "build the Windows tree first (cmake --build --preset windows)" >&2; exit 2; }
    start_wine_prefix
    echo "== Windows under Wine: the program against a bare Win32 window"
    "$bench" "wine build-windows/app/tirval.exe" "wine build-windows/bench/bare_window_win32.exe" "$runs"
fi
