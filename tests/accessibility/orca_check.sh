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
# Takes about 15 seconds, and waits for any other Orca of the user to end first.
# Its scratch folder (home, runtime folder, logs) is removed afterwards; give a log folder to keep
# the logs. Usage: tests/accessibility/orca_check.sh [build-dir] [log-dir]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
logs=${2:-}
source "$root/tests/accessibility/atspi/session.sh"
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

# What Orca said, picked by the time stamps of its log.
spoken() { grep -a 'SPEECH OUTPUT' "$orca_log" 2>/dev/null || true; }
between() { spoken | awk -v from="$1" -v to="$2" '$1 >= from && $1 < to'; }
now() { date +%H:%M:%S.%6N; }
# Orca's debug log is written a line at a time, so that each step can wait for Orca's words to it:
# Orca loads this file from its settings folder at start.
mkdir -p "$work/orca"
cat >"$work/orca/orca-customizations.py" <<'PY'
import orca.debug
if orca.debug.debugFile is not None:
    orca.debug.debugFile.reconfigure(line_buffering=True)
PY
# One Orca runs for a user at a time: started with --replace it would kill every other Orca of the
# user (another check's, or the user's own screen reader), and started without it while one runs
# it ends at once. So it is started once none runs, and again when another came first.
for _ in $(seq 400); do
    if ! pgrep -u "$(id -u)" -x orca >/dev/null; then
        orca -u "$work/orca" --debug-file="$orca_log" >"$logs/orca.out" 2>&1 &
        orca=$!
        # Its first words are waited for as long as it runs, within two minutes.
        for _ in $(seq 1200); do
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
# When Orca never spoke, what was wrong is told: Orca's state, the speech server, the accessibility
# bus, the program.
silent() {
    echo "Orca spoke nothing:" >&2
    if pgrep -u "$(id -u)" -x orca >/dev/null; then
        echo "  another Orca of the user runs, and this check's did not get its turn" >&2
    else
        echo "  no Orca runs: this check's ended or was not started" >&2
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
[ -n "$(spoken)" ] || silent
# Each step waits for what Orca says to it (within a generous limit), not for a time: the words
# end the step, and the next begins after them.
said_since() {  # said_since FROM TEXT: whether Orca has said TEXT since FROM, waiting for it
    local _
    for _ in $(seq 200); do
        between "$1" "99" | grep -qF -- "$2" && return 0
        kill -0 "$orca" 2>/dev/null || { echo "Orca has ended (replaced by another Orca of the user?)" >&2; return 1; }
        sleep 0.1
    done
    echo "Orca did not say «$2» within 20 seconds" >&2
    return 1
}
step() {  # step TEXT KEY...: the keys, then what Orca says to the last of them
    local from
    from=$(now)
    xdotool key --window "$WINDOW_ID" "${@:2}"
    said_since "$from" "$1" || true
}
typed() { xdotool type --window "$WINDOW_ID" -- "$1"; }
said_since 00 "selected radio button"   # «РАСЧЕТ ВЕСА», where the focus starts
# From «РАСЧЕТ ВЕСА»: Tab to the shape group, the grade group, T1 (length), T2 (diameter).
step "ДЛИНА, мм text" Tab Tab Tab
typed 1000
step "ДИАМЕТР, мм text" Tab
typed 10
step "ВЕС, кг text" Tab
step "ВЫЧИСЛИТЬ push button" Tab
press_at=$(now)
step "notification ВЕС, кг" space
pressed_at=$(now)
# A word in the diameter (back past T4 to T2), then «ВЫЧИСЛИТЬ» again: the message.
step "ВЕС, кг text" shift+Tab
step "ДИАМЕТР, мм text" shift+Tab
xdotool key --window "$WINDOW_ID" ctrl+a
typed abc
step "ВЕС, кг text" Tab
step "ВЫЧИСЛИТЬ push button" Tab
failed_at=$(now)
step "OK push button" space
closed_at=$(now)
step "ДИАМЕТР, мм text" Return
said_since "$closed_at" "selected." || true
end_at=$(now)
# The read-out on focus, back from «ВЫЧИСЛИТЬ»: after a press, then holding numbers typed into it.
# The focus is on the diameter, «abc» selected.
typed 10
step "ВЕС, кг text" Tab
step "ВЫЧИСЛИТЬ push button" Tab
step "notification ВЕС, кг" space
readout_from=("$(now)")
step "результат последнего вычисления" shift+Tab
readout_to=("$(now)")
for number in 0 -3,399193E+38 1684,1969; do
    xdotool key --window "$WINDOW_ID" ctrl+a
    typed "$number"
    step "ВЫЧИСЛИТЬ push button" Tab
    readout_from+=("$(now)")
    step "результат последнего вычисления" shift+Tab
    readout_to+=("$(now)")
done
# A switch that renames boxes: made through the shape button's accessible action with the focus
# in the diameter, then with the keys on the shape buttons: Left to the bar, Right to the sheet,
# and Space on the sheet, which is selected already (Tab to the grades then ends the step).
step "ДИАМЕТР, мм text" shift+Tab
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
said_since "$in_box_at" "ШИРИНА, мм" || true
step "ДЛИНА, мм text" shift+Tab
step "М1, М2, М3" shift+Tab
on_button_at=$(now)
step "ЛИСТ (ЛЕНТА)" shift+Tab   # the shape buttons, entered at the selected one
bar_at=$(now)
step "notification ДИАМЕТР, мм" Left
sheet_at=$(now)
step "notification ТОЛЩИНА, мм" Right
again_at=$(now)
xdotool key --window "$WINDOW_ID" space
step "М1, М2, М3" Tab
switched_at=$(now)
orca_ended=""
kill -0 "$orca" 2>/dev/null || orca_ended=yes
kill -TERM "$orca" 2>/dev/null || true
for _ in $(seq 50); do kill -0 "$orca" 2>/dev/null || break; sleep 0.1; done
orca=""

after_press=$(between "$press_at" "$pressed_at")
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
to_bar=$(between "$bar_at" "$sheet_at")
to_sheet=$(between "$sheet_at" "$again_at")
again=$(between "$again_at" "$switched_at")
echo "Orca in the diameter, the sheet chosen through its button's action:"; echo "$in_box"
echo "Orca on the shape buttons, Left to the bar:"; echo "$to_bar"
echo "Orca on the shape buttons, Right to the sheet:"; echo "$to_sheet"
echo "Orca on the sheet, Space:"; echo "$again"

status=0
[ -z "$orca_ended" ] || { echo "FAIL: Orca ended before the checks were over" >&2; status=1; }
grep -q "ВЕС, кг 0,7005679" <<<"$after_press" || { echo "FAIL: the result was not spoken" >&2; status=1; }
grep -q "В поле «ДИАМЕТР, мм» должно стоять одно число" <<<"$after_failure" || { echo "FAIL: the message was not spoken" >&2; status=1; }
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
