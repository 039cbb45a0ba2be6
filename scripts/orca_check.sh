#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Listens to the program with the Orca screen reader, headless: a private D-Bus session, Xvfb, the
# accessibility bus, a speech-dispatcher of its own speaking through espeak-ng into ALSA's null
# device, and Orca writing its debug log. Types a bar's length and diameter, presses «ВЫЧИСЛИТЬ»
# with Space, then types a word into the diameter and presses again; prints what Orca spoke
# (its "SPEECH OUTPUT" lines) after each press and fails unless it spoke the result with its
# caption after the first and the message after the second. Takes about 20 seconds.
# Its scratch folder (home, runtime folder, logs) is removed afterwards; give a log folder to keep
# the logs. Usage: scripts/orca_check.sh [build-dir] [log-dir]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
logs=${2:-}
source "$root/tests/atspi/session.sh"
run_in_private_session "$0" "$build" "$logs"
work=$SESSION_SCRATCH
speechd=""
orca=""
cleanup() {
    for pid in $orca $speechd; do kill "$pid" 2>/dev/null || true; done
    stop_accessible_program
}
trap cleanup EXIT
[ -n "$logs" ] || logs=$work
mkdir -p "$logs"
# Sound goes nowhere: with a real or missing device speech-dispatcher stalls on the first word.
printf 'pcm.!default { type null }\n' >"$HOME/.asoundrc"

cp -r /etc/speech-dispatcher "$work/speechd"
sed -i -e 's/^# *AudioOutputMethod .*/AudioOutputMethod "alsa"/' \
       -e 's/^# *DefaultModule .*/DefaultModule espeak-ng/' "$work/speechd/speechd.conf"
speech-dispatcher -s -t 0 -c unix_socket -S "$work/speechd.sock" -C "$work/speechd" -L "$work" \
    >"$logs/speech-dispatcher.out" 2>&1 &
speechd=$!
export SPEECHD_ADDRESS=unix_socket:$work/speechd.sock
for _ in $(seq 600); do [ -S "$work/speechd.sock" ] && break; kill -0 "$speechd" 2>/dev/null || break; sleep 0.1; done

start_accessible_program "$build"
orca_log=$logs/orca-debug.out
orca --replace -u "$work/orca" --debug-file="$orca_log" >"$logs/orca.out" 2>&1 &
orca=$!

# Orca writes its log through a buffer: the lines are read once it has ended, and picked by
# their time stamps.
spoken() { grep -a 'SPEECH OUTPUT' "$orca_log" 2>/dev/null || true; }
between() { spoken | awk -v from="$1" -v to="$2" '$1 >= from && $1 < to'; }
now() { date +%H:%M:%S.%6N; }
# Orca's first words are waited for as long as Orca runs, within two minutes; when none come,
# what was wrong is told: Orca's end or its state, the speech server, the accessibility bus.
silent() {
    echo "Orca spoke nothing:" >&2
    if kill -0 "$orca" 2>/dev/null; then
        echo "  Orca still runs after two minutes ($(ps -o stat=,etime= -p "$orca" | xargs))" >&2
    else
        local status=0
        wait "$orca" || status=$?
        echo "  Orca ended with status $status" >&2
        orca=""
    fi
    if kill -0 "$speechd" 2>/dev/null && [ -S "$work/speechd.sock" ]; then
        echo "  speech-dispatcher runs, its socket is there" >&2
    else
        echo "  speech-dispatcher is not there to speak (runs: $(kill -0 "$speechd" 2>/dev/null && echo yes || echo no))" >&2
    fi
    if dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1; then
        echo "  the accessibility bus answers" >&2
    else
        echo "  the accessibility bus does not answer" >&2
    fi
    echo "  the program runs: $(kill -0 "$PROGRAM_PID" 2>/dev/null && echo yes || echo no)" >&2
    echo "  Orca's output ends:" >&2
    tail -n 5 "$logs/orca.out" >&2 2>/dev/null || true
    echo "  its debug log ($(wc -l <"$orca_log" 2>/dev/null || echo 0) lines) ends:" >&2
    tail -n 5 "$orca_log" >&2 2>/dev/null || true
    exit 1
}
for _ in $(seq 1200); do
    [ -n "$(spoken)" ] && break
    kill -0 "$orca" 2>/dev/null || break
    sleep 0.1
done
[ -n "$(spoken)" ] || silent
sleep 2
key() { xdotool key --window "$WINDOW_ID" "$@"; sleep 0.4; }
xdotool windowfocus --sync "$WINDOW_ID"
sleep 1
# From «РАСЧЕТ ВЕСА»: Tab to the shape group, the grade group, T1 (length), T2 (diameter).
key Tab; key Tab; key Tab
xdotool type --window "$WINDOW_ID" 1000; key Tab
xdotool type --window "$WINDOW_ID" 10; key Tab; key Tab   # past T4 to «ВЫЧИСЛИТЬ»
sleep 1
press_at=$(now)
key space
sleep 3
# A word in the diameter (back past T4 to T2), then «ВЫЧИСЛИТЬ» again: the message.
key shift+Tab; key shift+Tab
key ctrl+a
xdotool type --window "$WINDOW_ID" abc; key Tab; key Tab
sleep 1
failed_at=$(now)
key space
sleep 3
closed_at=$(now)
key Return
sleep 2
end_at=$(now)
kill -TERM "$orca"
for _ in $(seq 50); do kill -0 "$orca" 2>/dev/null || break; sleep 0.1; done
orca=""

# A busy machine may have Orca speak the result while the next keys go in: it counts until the
# failed press.
after_press=$(between "$press_at" "$failed_at")
after_failure=$(between "$failed_at" "$closed_at")
echo "Orca after a press:"; echo "$after_press"
echo "Orca after a failed press:"; echo "$after_failure"
echo "Orca after closing the message:"; between "$closed_at" "$end_at"

status=0
grep -q "ВЕС, кг 0,7005679" <<<"$after_press" || { echo "FAIL: the result was not spoken" >&2; status=1; }
grep -q "В поле «ДИАМЕТР, мм» должно стоять число" <<<"$after_failure" || { echo "FAIL: the message was not spoken" >&2; status=1; }
exit $status
