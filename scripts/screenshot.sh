#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Starts the built program on a virtual X display, waits for its window and saves what the
# window shows: docs/window.png. Fails when no window appears or nothing is painted in it.
# A Windows build (build-windows) runs under Wine in a prefix of its own; its picture is taken
# with the Linux build's grab tool.
# Usage: scripts/screenshot.sh [build-dir] [out.png]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=${2:-docs/window.png}

app=""
source scripts/lib/virtual_display.sh
source scripts/lib/wine_prefix.sh
start_virtual_display
xvfb=$XVFB_PID
trap 'kill "$app" "$xvfb" 2>/dev/null || true; stop_wine_prefix' EXIT
export QT_QPA_PLATFORM=xcb
grab=build/tools/grab_screen
[ -x "$grab" ] || grab=$build/tools/grab_screen

if [ -f "$build/app/tirval.exe" ]; then
    start_wine_prefix
    wine "$build/app/tirval.exe" &
else
    "$build/app/tirval" &
fi
app=$!
geometry=""
for _ in $(seq 100); do
    kill -0 "$app" 2>/dev/null || { echo "the program did not stay up" >&2; exit 1; }
    id=$(xwininfo -root -tree 2>/dev/null | grep '"Тирвал — ' | awk '{print $1}' | head -n 1 || true)
    if [ -n "$id" ] && xwininfo -id "$id" | grep -q 'Map State: IsViewable'; then
        info=$(xwininfo -id "$id")
        x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
        y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
        w=$(awk '/Width:/ {print $2}' <<<"$info")
        h=$(awk '/Height:/ {print $2}' <<<"$info")
        geometry="$x $y $w $h"
        break
    fi
    sleep 0.1
done
[ -n "$geometry" ] || { echo "no window appeared" >&2; exit 1; }
sleep 1  # the first frames
# shellcheck disable=SC2086
"$grab" "$out" $geometry
echo "saved $out ($geometry)"
