#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Starts the real program with no display and with a display that nobody serves: each time it
# must say so on standard error in Russian and in English and exit with status 1, not abort.
# Usage: no_display_test.sh PROGRAM
set -uo pipefail
program=$1
err=$(mktemp)
trap 'rm -f "$err"' EXIT
failed=0

# A display number with neither a socket nor a lock file: nothing serves it.
free=99
while [ -e "/tmp/.X11-unix/X$free" ] || [ -e "/tmp/.X$free-lock" ]; do free=$((free + 1)); done

run() {  # description, then the env arguments
    local what=$1
    shift
    env -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE "$@" QT_QPA_PLATFORM=xcb "$program" 2>"$err" </dev/null
    local status=$?
    if [ "$status" -ne 1 ]; then echo "FAILED ($what): status $status, expected 1" >&2; failed=1; fi
    if ! grep -q "Тирвал: не удалось открыть окно — нет связи с графическим дисплеем" "$err"; then
        echo "FAILED ($what): no Russian message" >&2; failed=1
    fi
    if ! grep -q "Tirval: cannot open its window: no graphical display could be reached" "$err"; then
        echo "FAILED ($what): no English message" >&2; failed=1
    fi
    if grep -q -i "reinstall" "$err"; then echo "FAILED ($what): the toolkit's own advice is shown" >&2; failed=1; fi
    echo "--- $what: status $status"
    cat "$err"
}

run "no DISPLAY" -u DISPLAY
run "DISPLAY=:$free, nothing there" DISPLAY=":$free"
exit $failed
