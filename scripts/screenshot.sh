#!/usr/bin/env bash
# Starts the built program on a virtual X display and saves what it shows: docs/window.png.
# Usage: scripts/screenshot.sh [build-dir] [out.png]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=${2:-docs/window.png}

app=""
source scripts/virtual_display.sh
start_virtual_display
xvfb=$XVFB_PID
trap 'kill "$app" "$xvfb" 2>/dev/null || true' EXIT
export QT_QPA_PLATFORM=xcb

"$build/app/tirval" &
app=$!
sleep 1.5
kill -0 "$app" 2>/dev/null || { echo "the program did not stay up" >&2; exit 1; }
# No window manager runs here: the window stands at the top-left corner, 821 × 520.
"$build/tools/grab_screen" "$out" 0 0 821 520
echo "saved $out"
