#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Calls to the wineserver of the Windows program against its control floor and the press's
# yardstick (press_yardstick_win32: T4, Command1 and two grade buttons alone), counted in the
# server's own log: from launch to idle, per press of "ВЫЧИСЛИТЬ", per click on a grade button,
# and per press that follows a grade click.
# The wineserver logs every request of every client once one client runs with WINEDEBUG=+server,
# on its standard error, which it writes out in full when it ends: a server of its own for each
# run, its log in a file, and only the thread that makes the program's marks (win32_bench_run.h)
# counted, from its first request to each mark. The program's
# side is its twin, tirval_copies_win32, which is what app/main_win32.cpp does with one window.
# A fresh prefix of its own; Xvfb.
# Usage: bench/server_requests.sh [clicks, 10 by default] [copies, 1 by default]
set -euo pipefail
cd "$(dirname "$0")/.."
clicks=${1:-10}
copies=${2:-1}
dir=build-windows/bench
for p in tirval_copies_win32 control_floor_win32 press_yardstick_win32; do
    [ -f "$dir/$p.exe" ] || { echo "build the Windows tree first (cmake --build --preset windows)" >&2; exit 2; }
done

source scripts/virtual_display.sh
start_virtual_display -br
xvfb=$XVFB_PID
prefix=$(mktemp -d)
log=$(mktemp)
cleanup() {
    WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
    rm -rf "$prefix" "$log" "$log.client"
    kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
wineserver -p
wineboot -i >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
wineserver -k
wineserver -w

# The requests of one run: launch to idle, then per click.
count() {
    local program=$1
    wineserver -p 2>"$log"
    WINEDEBUG=+server wine "$dir/$program.exe" "$copies" "$clicks" 2>"$log.client"
    wineserver -k
    wineserver -w
    awk -v clicks="$clicks" -v name="$program" '
        # A request: "tid: name( ... )"; a reply has "name() = ".
        match($0, /^[0-9a-f]+: [a-z_]+\( /) {
            tid = substr($0, 1, index($0, ":") - 1)
            n[tid]++
            if ($0 ~ /tirval-bench-idle/) { owner = tid; idle = n[tid] }
            if (tid != owner) next
            if ($0 ~ /tirval-bench-press"/) from = n[tid]
            if ($0 ~ /tirval-bench-pressed"/) { presses += n[tid] - from - 1; pressed++ }
            if ($0 ~ /tirval-bench-grade"/) from = n[tid]
            if ($0 ~ /tirval-bench-graded"/) { grades += n[tid] - from - 1; graded++ }
            if ($0 ~ /tirval-bench-press-after-grade"/) from = n[tid]
            if ($0 ~ /tirval-bench-pressed-after-grade"/) { after += n[tid] - from - 1; afterGrade++ }
        }
        END {
            if (owner == "" || pressed != clicks || graded != clicks || afterGrade != clicks) {
                print name ": the marks are not all in the log" > "/dev/stderr"
                exit 1
            }
            printf "%-22s %12d %12.0f %12.0f %14.0f\n", name, idle, presses / clicks, grades / clicks, after / clicks
        }' "$log"
}

printf "%-22s %12s %12s %12s %14s\n" "requests ($copies window(s))" "to idle" "per press" "per grade" "grade, press"
count tirval_copies_win32
count control_floor_win32
count press_yardstick_win32
echo "(the thread of the program's window: from its first request to idle; between the marks around each of $clicks clicks, the close of the first mark's event counted; the press yardstick has one window)"
