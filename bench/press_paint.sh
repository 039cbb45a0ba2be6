#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A click on «ВЫЧИСЛИТЬ» until T4's new pixels are on the screen, each program against its
# yardstick (a box and a button of the same toolkit at T4's and Command1's places, the button
# setting the box's text, and two option buttons at the first two grades' places), on a virtual
# display, after T1 typed afresh (typing), after a grade clicked (grade), or each in turn (both):
#   qt       build/app/tirval against build/bench/press_yardstick;
#   windows  build-windows/app/tirval.exe under Wine against press_yardstick_win32.exe, in a
#            prefix of their own with its server kept running.
# Usage: bench/press_paint.sh [qt|windows|both] [runs] [presses] [typing|grade|both]
# With PRESS_X_REQUESTS=1 the X requests of each press are counted too (see press_paint.cpp).
set -euo pipefail
cd "$(dirname "$0")/.."
which=${1:-both}
runs=${2:-10}
presses=${3:-50}
flows=${4:-typing}
[ "$flows" = both ] && flows="typing grade"
bench=build/bench/press_paint
[ -x "$bench" ] || { echo "build the release tree first (cmake --build --preset release), with libxtst-dev" >&2; exit 2; }

source bench/display_session.sh

if [ "$which" = qt ] || [ "$which" = both ]; then
    for flow in $flows; do
        echo "== Qt ($flow): a press on the program against a line edit set by a button"
        "$bench" build/app/tirval build/bench/press_yardstick "$runs" "$presses" "$flow"
    done
fi

if [ "$which" = windows ] || [ "$which" = both ]; then
    [ -f build-windows/bench/press_yardstick_win32.exe ] ||
        { echo "build the Windows tree first (cmake --build --preset windows)" >&2; exit 2; }
    start_wine_prefix
    for flow in $flows; do
        echo "== Windows under Wine ($flow): a press on the program against an EDIT set on BN_CLICKED"
        "$bench" "wine build-windows/app/tirval.exe" "wine build-windows/bench/press_yardstick_win32.exe" \
            "$runs" "$presses" "$flow"
    done
fi
