#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Listens to the program with the Orca screen reader, headless: a private D-Bus session, Xvfb, the
# accessibility bus, a speech-dispatcher of its own speaking through espeak-ng into ALSA's null
# device, and Orca writing its debug log. Types a bar's length and diameter, presses «ВЫЧИСЛИТЬ»
# with Space, then types a word into the diameter and presses again; then, after another press,
# goes back to the read-out with Shift+Tab, and again with each of three numbers typed into it.
# Prints what Orca spoke (its "SPEECH OUTPUT" lines) after each step and fails unless it spoke the
# result with its caption after the first press, the message after the second, and on the
# read-out its caption, its whole number and that it is the result; then switches the shape with
# the focus in a box and on the shape buttons, and fails unless each switch that renames boxes has
# their new names spoken once, after the button's own words and without the frame's name again.
# Takes about 45 seconds, and waits for any other Orca of the user to end first.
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
for _ in $(seq 50); do [ -S "$work/speechd.sock" ] && break; sleep 0.1; done

start_accessible_program "$build"
orca_log=$logs/orca-debug.out

# Orca writes its log through a buffer: the lines are read once it has ended, and picked by
# their time stamps.
spoken() { grep -a 'SPEECH OUTPUT' "$orca_log" 2>/dev/null || true; }
between() { spoken | awk -v from="$1" -v to="$2" '$1 >= from && $1 < to'; }
now() { date +%H:%M:%S.%6N; }
# One Orca runs for a user at a time: started with --replace it would kill every other Orca of the
# user (another check's, or the user's own screen reader), and started without it while one runs
# it ends at once. So it is started once none runs, and again when another came first.
for _ in $(seq 400); do
    if ! pgrep -u "$(id -u)" -x orca >/dev/null; then
        orca -u "$work/orca" --debug-file="$orca_log" >"$logs/orca.out" 2>&1 &
        orca=$!
        for _ in $(seq 300); do
            [ -n "$(spoken)" ] && break
            kill -0 "$orca" 2>/dev/null || break
            sleep 0.1
        done
        [ -n "$(spoken)" ] && break
        kill "$orca" 2>/dev/null || true
        wait "$orca" 2>/dev/null || true
        orca=""
    fi
    sleep "0.$((RANDOM % 9 + 1))"
done
[ -n "$(spoken)" ] || { echo "Orca spoke nothing" >&2; exit 1; }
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
left_at=$(now)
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
# The read-out on focus, back from «ВЫЧИСЛИТЬ»: after a press, then holding numbers typed into it.
# The focus is on the diameter, «abc» selected.
xdotool type --window "$WINDOW_ID" 10; key Tab; key Tab
key space
sleep 2
readout_from=("$(now)")
key shift+Tab
sleep 2
readout_to=("$(now)")
for number in 0 -3,399193E+38 1684,1969; do
    key ctrl+a
    xdotool type --window "$WINDOW_ID" -- "$number"; key Tab
    sleep 1
    readout_from+=("$(now)")
    key shift+Tab
    sleep 2
    readout_to+=("$(now)")
done
# A switch that renames boxes: made through the shape button's accessible action with the focus
# in the diameter, then with the keys on the shape buttons: Left to the bar, Right to the sheet,
# and Space on the sheet, which is selected already.
key shift+Tab
sleep 2
in_box_at=$(now)
PROGRAM_PID=$PROGRAM_PID /usr/bin/python3 - <<'PY'
import os
import pyatspi
pid = int(os.environ["PROGRAM_PID"])
desktop = pyatspi.Registry.getDesktop(0)
app = next(a for a in (desktop.getChildAtIndex(i) for i in range(desktop.childCount))
           if a is not None and a.get_process_id() == pid)
button = pyatspi.findDescendant(app, lambda o: o.getRole() == pyatspi.ROLE_RADIO_BUTTON and o.name == "ЛИСТ (ЛЕНТА)")
action = button.queryAction()
action.doAction([action.getName(i) for i in range(action.nActions)].index("Toggle"))
PY
sleep 3
on_button_at=$(now)
key shift+Tab; key shift+Tab; key shift+Tab   # T1, the grades, the shape buttons
sleep 2
left_at=$(now)
key Left
sleep 2
right_at=$(now)
key Right
sleep 2
again_at=$(now)
key space
sleep 2
switched_at=$(now)
kill -TERM "$orca"
for _ in $(seq 50); do kill -0 "$orca" 2>/dev/null || break; sleep 0.1; done
orca=""

after_press=$(between "$press_at" "$left_at")
after_failure=$(between "$failed_at" "$closed_at")
echo "Orca after a press:"; echo "$after_press"
echo "Orca after a failed press:"; echo "$after_failure"
echo "Orca after closing the message:"; between "$closed_at" "$end_at"
readouts=(0,7005679 0 -3,399193E+38 1684,1969)
on_readout=()
for k in 0 1 2 3; do
    on_readout+=("$(between "${readout_from[$k]}" "${readout_to[$k]}")")
    echo "Orca on the read-out holding ${readouts[$k]}:"; echo "${on_readout[$k]}"
done

in_box=$(between "$in_box_at" "$on_button_at")
to_bar=$(between "$left_at" "$right_at")
to_sheet=$(between "$right_at" "$again_at")
again=$(between "$again_at" "$switched_at")
echo "Orca in the diameter, the sheet chosen through its button's action:"; echo "$in_box"
echo "Orca on the shape buttons, Left to the bar:"; echo "$to_bar"
echo "Orca on the shape buttons, Right to the sheet:"; echo "$to_sheet"
echo "Orca on the sheet, Space:"; echo "$again"

status=0
grep -q "ВЕС, кг 0,7005679" <<<"$after_press" || { echo "FAIL: the result was not spoken" >&2; status=1; }
grep -q "В поле «ДИАМЕТР, мм»" <<<"$after_failure" || { echo "FAIL: the message was not spoken" >&2; status=1; }
# On the focus, the caption and then the whole number, as the read-out holds it, and what it is.
for k in 0 1 2 3; do
    grep -F -A 1 "'ВЕС, кг text.'" <<<"${on_readout[$k]}" | grep -qF "'${readouts[$k]} selected.'" ||
        { echo "FAIL: the read-out holding ${readouts[$k]} was not read whole" >&2; status=1; }
    grep -qF "'результат последнего вычисления.'" <<<"${on_readout[$k]}" ||
        { echo "FAIL: the read-out holding ${readouts[$k]} was not said to be the result" >&2; status=1; }
done
# The new names once: at once in the box, after the button's own words on the button; nothing on
# a switch to the state there already.
renamed_to_sheet="ТОЛЩИНА, мм. ШИРИНА, мм"
[ "$(grep -cF "$renamed_to_sheet" <<<"$in_box")" -eq 1 ] ||
    { echo "FAIL: in the box, the new names were not heard once" >&2; status=1; }
[ "$(grep -cF "ДИАМЕТР, мм" <<<"$to_bar")" -eq 1 ] ||
    { echo "FAIL: on the buttons, the bar's name for the box was not heard once" >&2; status=1; }
[ "$(grep -cF "$renamed_to_sheet" <<<"$to_sheet")" -eq 1 ] &&
    grep -F -e "ЛИСТ (ЛЕНТА)" -e "$renamed_to_sheet" <<<"$to_sheet" | head -n 1 | grep -qF "ЛИСТ (ЛЕНТА)" ||
    { echo "FAIL: on the buttons, the new names were not heard once after the button" >&2; status=1; }
grep -qF "мм" <<<"$again" && { echo "FAIL: a switch to the same shape told names again" >&2; status=1; }
# The frame is spoken as the focus enters it, not again before each button the arrows reach.
grep -qF "ФОРМА" <<<"$to_bar$to_sheet" && { echo "FAIL: the frame's name was spoken again on the arrows" >&2; status=1; }
exit $status
