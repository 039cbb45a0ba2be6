#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Calls to the wineserver of the Windows program against its control floor and the press's
# yardstick (press_yardstick_win32: T4, Command1, two grade buttons and boxes at T1's and T2's
# places alone), counted in the server's own log: from launch to idle, per press of "ВЫЧИСЛИТЬ",
# per click on a grade button, per press that follows a grade click, per typing of T1's last
# digit (a click into T1, End, Backspace, a digit) and per press that follows the typing.
# The wineserver logs every request of every client once one client runs with WINEDEBUG=+server,
# on its standard error, which it writes out in full when it ends: a server of its own for each
# run, its log in a file, and only the thread that makes the program's marks (win32_bench_run.h)
# counted, from its first request to each mark. The program's
# side is its twin, tirval_copies_win32, which is what app/main_win32.cpp does with one window.
# A fresh prefix of its own; Xvfb.
# Usage: [BY_NAME=press-after-typing] bench/server_requests.sh [clicks, 10 by default] [copies, 1 by default]
set -euo pipefail
cd "$(dirname "$0")/.."
clicks=${1:-10}
copies=${2:-1}
dir=build-windows/bench
for p in tirval_copies_win32 control_floor_win32 press_yardstick_win32; do
    [ -f "$dir/$p.exe" ] || { echo "build the Windows tree first (cmake --build --preset windows)" >&2; exit 2; }
done

source scripts/lib/virtual_display.sh
start_virtual_display -br
xvfb=$XVFB_PID
prefix=$(mktemp -d)
log=$(mktemp)
source scripts/lib/wine_prefix.sh  # WINEDEBUG and WINEDLLOVERRIDES too
cleanup() {
    WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
    WINEPREFIX=$prefix wineserver -w 2>/dev/null || true
    forget_wine_server "$prefix"
    rm -rf "$prefix" "$log" "$log.client"
    kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
export WINEPREFIX=$prefix
make_wine_prefix win64 "$prefix"

# The requests of one run: launch to idle, then per click (or per typing) between each pair of
# marks. With BY_NAME naming a pair (press, grade, press-after-grade, typing, press-after-typing),
# the requests between its marks are also listed by name, per click, to stderr.
count() {
    local program=$1
    wineserver -p 2>"$log"
    WINEDEBUG=+server wine "$dir/$program.exe" "$copies" "$clicks" 2>"$log.client"
    wineserver -k
    wineserver -w
    awk -v clicks="$clicks" -v name="$program" -v byName="${BY_NAME:-}" '
        BEGIN {
            # Each pair of marks: the first mark, the second, and the column it is counted in.
            split("press grade press-after-grade typing-then press-after-typing", first)
            split("pressed graded pressed-after-grade typed-then pressed-after-typing", second)
            split("press grade press-after-grade typing press-after-typing", column)
            pairs = 5
        }
        # A request: "tid: name( ... )"; a reply has "name() = ".
        match($0, /^[0-9a-f]+: [a-z_]+\( /) {
            tid = substr($0, 1, index($0, ":") - 1)
            n[tid]++
            if ($0 ~ /tirval-bench-idle/) { owner = tid; idle = n[tid] }
            if (tid != owner) next
            for (k = 1; k <= pairs; k++) {
                if (index($0, "tirval-bench-" second[k] "\"")) {
                    total[k] += n[tid] - from - 1
                    done[k]++
                    open = 0
                    next
                }
            }
            if (open && column[open] == byName) {
                request = substr($0, index($0, ": ") + 2)
                by[substr(request, 1, index(request, "(") - 1)]++
            }
            for (k = 1; k <= pairs; k++) {
                if (index($0, "tirval-bench-" first[k] "\"")) { from = n[tid]; open = k }
            }
        }
        END {
            if (owner == "") { print name ": no marks in the log" > "/dev/stderr"; exit 1 }
            for (k = 1; k <= pairs; k++) {
                if (done[k] != clicks) { print name ": the marks are not all in the log" > "/dev/stderr"; exit 1 }
            }
            printf "%-22s %8d", name, idle
            for (k = 1; k <= pairs; k++) printf " %9.1f", total[k] / clicks
            printf "\n"
            if (byName != "") {
                for (r in by) printf "  %s %s: %-28s %6.1f\n", name, byName, r, by[r] / clicks | "sort -k3 1>&2"
                close("sort -k3 1>&2")
            }
        }' "$log"
}

printf "%-22s %8s %9s %9s %9s %9s %9s\n" "requests ($copies window(s))" "to idle" "press" "grade" "grade," "typing" "typing,"
printf "%-22s %8s %9s %9s %9s %9s %9s\n" "" "" "" "" "press" "" "press"
count tirval_copies_win32
count control_floor_win32
count press_yardstick_win32
echo "(the thread of the program's window: from its first request to idle; between the marks around each of $clicks clicks, the close of the first mark's event counted; the press yardstick has one window)"
