#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The running window as a screen reader sees it over AT-SPI: names and roles of what is showing
in the six combinations of mode and shape, T3 absent while hidden, the Toggle action switching the
captions as a click does, Tab reaching the read-out, the window a frame that hands over its
controls in reading order, the name changes each switch tells, the result's event after a press,
hidden again once spoken, a screen reader's write into a box that does not fit refused whole, and
its paste from a clipboard whose owner does not answer given up after a second.
Keys and clicks are real X input (xdotool); the window is the one in $WINDOW_ID."""

import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import Atspi, GLib

failures = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what, flush=True)
    if not ok:
        failures.append(what)


def pump(seconds):
    """Lets events arrive for a while."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        time.sleep(0.01)


def wait_until(condition, seconds=5.0):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if condition():
            return True
        pump(0.05)
    return condition()


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)


def key(name):
    xdotool("key", "--window", os.environ["WINDOW_ID"], name)


def walk(obj):
    yield obj
    for i in range(obj.childCount):
        child = obj.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def find_app():
    pid = int(os.environ["PROGRAM_PID"])
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def desktop_app():
    return find_app()


app = None
if not wait_until(lambda: find_app() is not None, 10):
    print("FAIL the program is not on the accessibility bus")
    sys.exit(1)
app = find_app()


def showing(role):
    return [o for o in walk(app)
            if o.getRole() == role and o.getState().contains(pyatspi.STATE_SHOWING)]


def by_name(role, name):
    found = [o for o in walk(app) if o.getRole() == role and o.name == name]
    return found[0] if found else None


def text_boxes_top_to_bottom():
    """(name, top) of the showing text boxes, from top to bottom, the banner left out."""
    boxes = []
    for o in showing(pyatspi.ROLE_TEXT):
        x, y, w, h = o.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        if y > 40:
            boxes.append((y, o.name))
    return [name for _, name in sorted(boxes)]


def focused():
    for o in walk(app):
        if o.getState().contains(pyatspi.STATE_FOCUSED):
            return o
    return None


def toggle(button_name):
    button = by_name(pyatspi.ROLE_RADIO_BUTTON, button_name)
    action = button.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    action.doAction(names.index("Toggle"))
    wait_until(lambda: button.getState().contains(pyatspi.STATE_CHECKED))


def click(obj):
    """A real click on the option button's mark."""
    x, y, w, h = obj.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    xdotool("mousemove", str(x + 7), str(y + h // 2), "click", "1")


# ── Tab from the start reaches T4 ────────────────────────────────────────────────────────
wait_until(lambda: focused() is not None)
start = focused()
check(start is not None and start.name == "РАСЧЕТ ВЕСА" and start.getRole() == pyatspi.ROLE_RADIO_BUTTON,
      "the focus starts on «РАСЧЕТ ВЕСА», a radio button")
seen = []
for _ in range(5):
    key("Tab")
    wait_until(lambda: focused() is not None and (not seen or focused().name != seen[-1]) or False, 2)
    f = focused()
    seen.append(f.name if f else None)
check(seen == ["ПРУТОК (ПРОВОЛОКА)", "М1, М2, М3", "ДЛИНА, мм", "ДИАМЕТР, мм", "ВЕС, кг"],
      "Tab: " + " → ".join(str(s) for s in seen))
f = focused()
check(f is not None and f.getRole() == pyatspi.ROLE_TEXT and f.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)[1] > 440,
      "the fifth Tab is on the read-out box T4, a text box at the bottom")

# ── names and roles in the six combinations, selected by the Toggle action ───────────────
expected = {
    ("РАСЧЕТ ВЕСА", "ПРУТОК (ПРОВОЛОКА)"): ["ДЛИНА, мм", "ДИАМЕТР, мм", "ВЕС, кг"],
    ("РАСЧЕТ ВЕСА", "ЛИСТ (ЛЕНТА)"): ["ДЛИНА, мм", "ТОЛЩИНА, мм", "ШИРИНА, мм", "ВЕС, кг"],
    ("РАСЧЕТ ВЕСА", "ТРУБА"): ["ДЛИНА, мм", "ДИАМЕТР, мм", "ТОЛЩИНА СТЕНКИ, мм", "ВЕС, кг"],
    ("РАСЧЕТ ДЛИНЫ", "ПРУТОК (ПРОВОЛОКА)"): ["ВЕС, кг", "ДИАМЕТР, мм", "ДЛИНА, мм"],
    ("РАСЧЕТ ДЛИНЫ", "ЛИСТ (ЛЕНТА)"): ["ВЕС, кг", "ТОЛЩИНА, мм", "ШИРИНА, мм", "ДЛИНА, мм"],
    ("РАСЧЕТ ДЛИНЫ", "ТРУБА"): ["ВЕС, кг", "ДИАМЕТР, мм", "ТОЛЩИНА СТЕНКИ, мм", "ДЛИНА, мм"],
}
all_captions = {"ДЛИНА, мм", "ВЕС, кг", "ДИАМЕТР, мм", "ТОЛЩИНА, мм", "ШИРИНА, мм", "ТОЛЩИНА СТЕНКИ, мм"}
for (mode, shape), boxes in expected.items():
    toggle(mode)
    toggle(shape)
    wait_until(lambda: text_boxes_top_to_bottom() == boxes, 2)
    got = text_boxes_top_to_bottom()
    check(got == boxes, f"{mode} + {shape}: text boxes {got}")
    labels = [o.name for o in showing(pyatspi.ROLE_LABEL) if o.name in all_captions]
    check(sorted(labels) == sorted(boxes), f"{mode} + {shape}: captions showing {labels}")
    if shape == "ПРУТОК (ПРОВОЛОКА)":
        check(len(showing(pyatspi.ROLE_TEXT)) == 4, f"{mode} + {shape}: T3 not showing, 4 text boxes in all")

roles = {o.name: o.getRole() for o in walk(app) if o.name in ("ВИД РАСЧЕТА", "ФОРМА", "МАРКА МЕТАЛЛА", "ВЫЧИСЛИТЬ")}
check(roles == {"ВИД РАСЧЕТА": pyatspi.ROLE_PANEL, "ФОРМА": pyatspi.ROLE_PANEL,
                "МАРКА МЕТАЛЛА": pyatspi.ROLE_PANEL, "ВЫЧИСЛИТЬ": pyatspi.ROLE_PUSH_BUTTON},
      "frames are panels (Qt's grouping) named «ВИД РАСЧЕТА», «ФОРМА», «МАРКА МЕТАЛЛА»; «ВЫЧИСЛИТЬ» a push button: "
      + str({k: str(v) for k, v in roles.items()}))
grades = by_name(pyatspi.ROLE_PANEL, "МАРКА МЕТАЛЛА")
names = [grades.getChildAtIndex(i).name for i in range(grades.childCount)]
check(names[:3] == ["МЕДЬ, БРОНЗА, ЛАТУНЬ", "АЛЮМИНИЙ", "ТИТАН"] and names[16:19] == ["А5, АД0, АД31", "АВ, АД33", "АМг2"]
      and names[22:24] == ["АМц, АМцС", "АК4"] and names[28:30] == ["1105", "ВТ1-0"],
      "the grade frame's children in screen order: " + ", ".join(names[14:31]))
c36 = by_name(pyatspi.ROLE_RADIO_BUTTON, "ВТ9")
check(c36 is not None and c36.description == "ТИТАН", "«ВТ9» is described «ТИТАН»")

# ── the Toggle action and a click give the same captions ─────────────────────────────────
toggle("РАСЧЕТ ВЕСА")
toggle("ПРУТОК (ПРОВОЛОКА)")
wait_until(lambda: len(text_boxes_top_to_bottom()) == 3, 2)
click(by_name(pyatspi.ROLE_RADIO_BUTTON, "ТРУБА"))
wait_until(lambda: len(text_boxes_top_to_bottom()) == 4, 2)
by_click = text_boxes_top_to_bottom()
toggle("ПРУТОК (ПРОВОЛОКА)")
wait_until(lambda: len(text_boxes_top_to_bottom()) == 3, 2)
toggle("ТРУБА")
wait_until(lambda: len(text_boxes_top_to_bottom()) == 4, 2)
by_toggle = text_boxes_top_to_bottom()
check(by_click == by_toggle == ["ДЛИНА, мм", "ДИАМЕТР, мм", "ТОЛЩИНА СТЕНКИ, мм", "ВЕС, кг"],
      f"«ТРУБА» by a click {by_click}, by Toggle {by_toggle}")
toggle("ПРУТОК (ПРОВОЛОКА)")

# ── the window: a frame handing over its controls in reading order, the banner named ─────
frame = app.getChildAtIndex(0)
check(frame is not None and frame.getRole() == pyatspi.ROLE_FRAME and frame.name.startswith("Тирвал"),
      f"the top window is a frame named by its title: {frame.getRoleName() if frame else None} «{frame.name if frame else ''}»")
order = [(frame.getChildAtIndex(i).getRoleName(), frame.getChildAtIndex(i).name) for i in range(frame.childCount)]
check([name for _, name in order[:7]] == ["www.tirval.example", order[1][1], "ТИРВАЛ МЕТАЛЛА", order[3][1],
                                          "ВИД РАСЧЕТА", "ФОРМА", "МАРКА МЕТАЛЛА"]
      and order[0][0] == "text" and order[1][1].strip().startswith("Быстрый расчёт")
      and order[3][1].startswith("Выберете расчет веса"),
      "the window's children start with the banner named by its address, the tagline, the title, the instruction, "
      "then the mode, shape and grade frames: " + str(order[:7]))
# The notification, where a switch has just told the new names, comes after the controls.
rows = [(role, name) for role, name in order[7:] if role != "notification"]
check(rows[:3] == [("label", "ДЛИНА, мм"), ("label", "ВЕС, кг"), ("text", "ДЛИНА, мм")]
      and rows[-3:] == [("label", "ВЕС, кг"), ("label", "ДЛИНА, мм"), ("text", "ВЕС, кг")],
      "each caption is read before its box, the read-out last: " + str(rows))

# ── each switch tells the new name of each box it renames, once; a hidden box has none ───
box_at = {9: "T1", 12: "T2", 15: "T3", 19: "T4"}  # the boxes' places among the window's children
renamed = []


def on_name(event):
    if event.source.getRole() == pyatspi.ROLE_TEXT:
        place = event.source.getIndexInParent()
        renamed.append(f"{box_at.get(place, place)}: {event.source.name}")


pyatspi.Registry.registerEventListener(on_name, "object:property-change:accessible-name")
switches = [
    ("РАСЧЕТ ДЛИНЫ", ["T1: ВЕС, кг", "T4: ДЛИНА, мм"]),
    ("ЛИСТ (ЛЕНТА)", ["T2: ТОЛЩИНА, мм", "T3: ШИРИНА, мм"]),
    ("ТРУБА", ["T2: ДИАМЕТР, мм", "T3: ТОЛЩИНА СТЕНКИ, мм"]),
    ("РАСЧЕТ ВЕСА", ["T1: ДЛИНА, мм", "T4: ВЕС, кг"]),
    ("ПРУТОК (ПРОВОЛОКА)", ["T3: "]),
    ("ТРУБА", ["T3: ТОЛЩИНА СТЕНКИ, мм"]),
    ("ПРУТОК (ПРОВОЛОКА)", ["T3: "]),
]
for button, told in switches:
    renamed.clear()
    toggle(button)
    wait_until(lambda: len(renamed) >= len(told), 2)
    pump(0.3)
    check(renamed == told, f"«{button}»: a screen reader is told {renamed}")
pyatspi.Registry.deregisterEventListener(on_name, "object:property-change:accessible-name")
hidden = [o for o in walk(app) if o.getRole() == pyatspi.ROLE_TEXT and not o.getState().contains(pyatspi.STATE_SHOWING)]
check(len(hidden) == 1 and hidden[0].name == "", f"the hidden T3 has no name: {[o.name for o in hidden]}")

# ── a press: a notification of the result is shown; the focus stays ──────────────────────
events = []


def on_showing(event):
    if event.detail1 == 1 and event.source.getRole() == pyatspi.ROLE_NOTIFICATION:
        events.append(event.source.name)


pyatspi.Registry.registerEventListener(on_showing, "object:state-changed:showing")
for caption, digits in (("ДЛИНА, мм", "1000"), ("ДИАМЕТР, мм", "10")):
    box = by_name(pyatspi.ROLE_TEXT, caption)
    box.queryComponent().grabFocus()
    wait_until(lambda: box.getState().contains(pyatspi.STATE_FOCUSED), 2)
    key("ctrl+a")
    xdotool("type", "--window", os.environ["WINDOW_ID"], digits)
button = by_name(pyatspi.ROLE_PUSH_BUTTON, "ВЫЧИСЛИТЬ")
button.queryComponent().grabFocus()
wait_until(lambda: button.getState().contains(pyatspi.STATE_FOCUSED), 2)
for n in (1, 2):  # the same result twice is told twice
    key("space")
    wait_until(lambda: len(events) >= n, 3)
pump(0.3)
check(events == ["ВЕС, кг 0,7005679"] * 2, f"after each of two presses, a notification is shown: {events}")
check(button.getState().contains(pyatspi.STATE_FOCUSED), "the focus stays on «ВЫЧИСЛИТЬ»")
t4 = [o for o in showing(pyatspi.ROLE_TEXT) if o.name == "ВЕС, кг"][0]
check(t4.queryText().getText(0, -1) == "0,7005679", "T4 holds 0,7005679")
notes_showing = lambda: [o for o in walk(app) if o.getRole() == pyatspi.ROLE_NOTIFICATION
                         and o.getState().contains(pyatspi.STATE_SHOWING)]
check(wait_until(lambda: not notes_showing(), 3), "once spoken, the notification is hidden again")

# A failed press shows none. The events of the presses before it are let in first: on a busy
# machine they may still be on their way when the notification is already hidden.
settled = len(events)
end = time.monotonic() + 5
while time.monotonic() < end:
    pump(1.0)
    if len(events) == settled:
        break
    settled = len(events)
events.clear()
box = by_name(pyatspi.ROLE_TEXT, "ДИАМЕТР, мм")
box.queryComponent().grabFocus()
wait_until(lambda: box.getState().contains(pyatspi.STATE_FOCUSED), 2)
key("ctrl+a")
xdotool("type", "--window", os.environ["WINDOW_ID"], "abc")
button.queryComponent().grabFocus()
wait_until(lambda: button.getState().contains(pyatspi.STATE_FOCUSED), 2)
key("space")
alert = lambda: [o for o in walk(desktop_app()) if o.getRole() == pyatspi.ROLE_ALERT] if desktop_app() else []
wait_until(lambda: bool(alert()), 3)
check(bool(alert()) and events == [], f"a failed press shows the message and no notification: {events}")
key("Return")

# ── a screen reader's write into a box keeps the limit ──────────────────────────────────
# SetTextContents, InsertText and PasteText of a text that does not fit leave the box as it was,
# and no message comes; the next press computes with what the box kept.
pump(0.5)
length_box = by_name(pyatspi.ROLE_TEXT, "ДЛИНА, мм")
diameter_box = by_name(pyatspi.ROLE_TEXT, "ДИАМЕТР, мм")
diameter_box.queryEditableText().setTextContents("10")
wait_until(lambda: diameter_box.queryText().getText(0, -1) == "10", 2)
editable = length_box.queryEditableText()
editable.setTextContents(" " * 32766 + "12")
pump(0.3)
check(length_box.queryText().getText(0, -1) == "1000", "SetTextContents of 32 768 characters leaves «1000»")
check(not alert(), "and shows no message")
button.queryComponent().grabFocus()
wait_until(lambda: button.getState().contains(pyatspi.STATE_FOCUSED), 2)
key("space")
wait_until(lambda: t4.queryText().getText(0, -1) == "0,7005679", 2)
check(t4.queryText().getText(0, -1) == "0,7005679" and not alert(), "the press then gives the mass for 1000: "
      + t4.queryText().getText(0, -1))
editable.setTextContents("1" * 32760)
wait_until(lambda: length_box.queryText().characterCount == 32760, 3)
check(length_box.queryText().characterCount == 32760, "SetTextContents of 32 760 characters fits")
editable.insertText(5, "2" * 20, 20)
pump(0.3)
check(length_box.queryText().getText(0, -1) == "1" * 32760, "InsertText of 20 more characters is refused whole")
editable.copyText(0, 20)
editable.pasteText(5)
pump(0.3)
check(length_box.queryText().getText(0, -1) == "1" * 32760, "PasteText of 20 more characters is refused whole")
editable.insertText(5, "2" * 7, 7)
wait_until(lambda: length_box.queryText().characterCount == 32767, 2)
check(length_box.queryText().getText(0, 12) == "111112222222", "InsertText of 7 characters fits")
check(not alert(), "none of them shows a message")
editable.setTextContents("1000")

# ── a screen reader's paste waits a second at most for another program's clipboard ──────
# PasteText is read by Qt's bridge from Qt's clipboard, which would wait five seconds for each of
# its requests: an owner that never answers, answers two seconds late or ends at the request
# leaves the box as it was, and the window answers again within a second or so.
wait_until(lambda: length_box.queryText().getText(0, -1) == "1000", 2)
Atspi.set_timeout(30_000, 30_000)  # the reply is waited for however long the window takes
for mode in ("silent", "late", "dies"):
    owner = subprocess.Popen([os.environ["CLIPBOARD_OWNER"], mode], stdout=subprocess.PIPE, text=True)
    ready = owner.stdout.readline().strip() == "ready"
    started = time.monotonic()
    editable.pasteText(2)
    took = time.monotonic() - started
    check(ready and took < 3.0, f"PasteText from an owner that {mode}: answered in {took:.1f} s")
    check(length_box.queryText().getText(0, -1) == "1000", f"and the box kept «1000»: "
          + length_box.queryText().getText(0, 20))
    owner.kill()
    owner.wait()
check(not alert(), "none of them shows a message")

print(f"{len(failures)} failed" if failures else "all passed")
sys.exit(1 if failures else 0)
