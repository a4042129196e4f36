#!/usr/bin/python3
"""The program on a real accessibility bus, as a screen reader, switch access or voice control
meets it: the names, roles and states the sheet reports, a tick through the check box's own
toggle action followed by ANALYZE through its press action, the outcome handed to the screen
reader, what a miasm button and a remedy list bring up, told the same way, the date stepped by
its own actions, and a mouse click that agrees with all of it afterwards.

    tools/desktop-session.sh dbus-run-session -- tests/app/AccessibilityBusTest.py QUENDRAL

Run inside a session bus with a display and a window manager; the accessibility bus is started
here and stopped again, and so is the program. Needs Debian's python3-gi, gir1.2-atspi-2.0,
at-spi2-core and xdotool (tools/dev.sh test installs them).
"""

import os
import signal
import subprocess
import sys
import time
import warnings

BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
TIMEOUT = 20  # seconds for anything the program is asked to do

warnings.simplefilter("ignore", DeprecationWarning)


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


try:
    import gi

    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi, Gio, GLib
except (ImportError, ValueError) as error:
    fail(f"python3-gi and gir1.2-atspi-2.0 are needed ({error}); tools/dev.sh test installs them")

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("  not so: " + message, file=sys.stderr)
    return condition


def pump(seconds=0.05):
    """Lets the events that have arrived reach their listeners."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while True:
        while context.pending():
            context.iteration(False)
        if time.monotonic() >= end:
            return
        time.sleep(0.01)


def wait_for(condition, what, timeout=TIMEOUT):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        try:
            result = condition()
        except GLib.Error:
            result = None
        if result:
            return result
        pump(0.1)
    fail("gave up waiting for " + what)


def walk(node):
    yield node
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield from walk(child)


def states(node):
    return {state.value_nick for state in node.get_state_set().get_states()}


def find(root, role, name=None):
    for node in walk(root):
        if node.get_role_name() == role and (name is None or node.get_name() == name):
            return node
    return None


def act(node, action):
    for i in range(node.get_n_actions()):
        if node.get_action_name(i) == action:
            node.do_action(i)
            return
    fail(f"{node.get_role_name()} {node.get_name()!r} has no action {action!r}")


def text_of(node):
    node.clear_cache()
    return node.get_text(0, -1)


def bus_name_has_owner(name):
    session = Gio.bus_get_sync(Gio.BusType.SESSION)
    reply = session.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus",
                              "org.freedesktop.DBus", "NameHasOwner",
                              GLib.Variant("(s)", (name,)), GLib.VariantType("(b)"),
                              Gio.DBusCallFlags.NONE, -1)
    return reply.unpack()[0]


def stop(process, name):
    if process is None or process.poll() is not None:
        return
    process.terminate()
    try:
        process.wait(10)
    except subprocess.TimeoutExpired:
        print(f"{name} did not stop on SIGTERM", file=sys.stderr)
        process.kill()
        process.wait()


def exercise(program):
    app = wait_for(lambda: next((a for a in walk_desktop() if a.get_name() == "quendral"), None),
                   "the program on the accessibility bus")

    # The disclaimer, answered through its button's own action.
    yes = wait_for(lambda: find(app, "push button", "Yes"), "the disclaimer")
    act(yes, "Press")
    frame = wait_for(lambda: find(app, "frame", "Untitled - Quendral"), "the main window")
    sheet = wait_for(lambda: find(frame, "filler", "Case sheet"), "the case sheet")
    controls = list(walk(sheet))

    print("The sheet's tree:")
    boxes = [c for c in controls if c.get_role_name() == "check box"]
    names = [b.get_name() for b in boxes]
    numbered = sorted(int(n.split(".")[0]) for n in names if n[:1].isdigit())
    types = [n for n in names if not n[:1].isdigit()]
    print(f"  {len(boxes)} check boxes, {len(set(names))} names")
    check(len(boxes) == 132, f"132 check boxes, not {len(boxes)}")
    check(numbered == list(range(1, 113)), "the symptom boxes are named 1. to 112.")
    check(len(types) == 20 and all(t.isupper() for t in types),
          f"the 20 constitution boxes are named by their types: {types}")
    for label in ("3. Allergies", "83. Restless", "TUBERCULOSIS"):
        check(label in names, f"a check box named {label!r}")
    unnamed = [c.get_role_name() for c in controls if "focusable" in states(c) and not c.get_name()]
    check(not unnamed, f"every control that takes the keyboard is named: {unnamed}")

    lists = [c for c in controls if c.get_role_name() == "combo box"]
    list_names = [c.get_name() for c in lists]
    print(f"  lists: {list_names}, showing {[text_of(c) for c in lists]}")
    check(list_names == ["Materia medica 1", "Materia medica 2", "Materia medica 3"],
          f"the remedy lists are named by what they are: {list_names}")
    check(all(text_of(c) == "Aconitum Nap " for c in lists), "each list reads its entry")

    expected_editable = {
        "Number of symptoms selected": False, "Psora score": False, "Syphilis score": False,
        "Sycosis score": False, "Tubercular score": False, "Analysis result": False,
        "Miasm description": False, "Constitution glossary": False,
        "Name": True, "Prescription": True, "Materia medica 1 text": True,
    }
    for name, editable in expected_editable.items():
        field = find(sheet, "text", name)
        if not check(field is not None, f"a text field named {name!r}"):
            continue
        found = states(field)
        print(f"  {name}: {sorted(found & {'editable', 'read-only'})}")
        check(("editable" in found) == editable and ("read-only" in found) != editable,
              f"{name!r} is {'editable' if editable else 'read-only and not editable'}: "
              f"{sorted(found)}")

    status = find(frame, "status bar")
    panes = [c.get_name() for c in walk(status) if c.get_role_name() == "label"]
    print(f"  status bar: {panes}")
    for key in ("Caps Lock", "Num Lock", "Scroll Lock"):
        check(any(p.startswith(key) for p in panes), f"a status pane named {key!r}")

    # From here on, what the program tells assistive technology as it happens.
    events = []

    def heard(event):
        try:
            events.append((event.type, event.source.get_role_name(), event.source.get_name(),
                           event.detail1, event.source.get_description()))
        except GLib.Error:
            pass

    listener = Atspi.EventListener.new(heard)
    for kind in ("object:state-changed:focused", "object:state-changed:checked",
                 "object:property-change:accessible-description"):
        listener.register(kind)

    print("Ticking through the toggle action:")
    allergies = find(sheet, "check box", "3. Allergies")
    restless = find(sheet, "check box", "83. Restless")
    act(allergies, "Toggle")
    act(restless, "Toggle")
    act(restless, "Toggle")
    wait_for(lambda: [e for e in events if e[0] == "object:state-changed:checked"
                      and e[2] == "83. Restless" and e[3] == 0], "83. Restless unticked")
    allergies.clear_cache()
    check("checked" in states(allergies), "3. Allergies is ticked")

    act(find(sheet, "push button", "ANALYZE"), "Press")
    count = find(sheet, "text", "Number of symptoms selected")
    wait_for(lambda: text_of(count) == "1", "the count to read 1 (it reads "
             f"{text_of(count)!r})")
    print(f"  count after ANALYZE: {text_of(count)!r}")

    def told():
        return [e for e in events if e[0] == "object:state-changed:focused" and e[3] == 1
                and e[2] == "Analysis result"]

    focus = wait_for(told, "the focus on the analysis result")[-1]
    print(f"  heard: focus on {focus[1]} {focus[2]!r}, described as {focus[4]!r}")
    summary = focus[4]
    check(summary.startswith("Number of symptoms selected: 1."), "the summary gives the count")
    check("Psora 1" in summary and "Tubercular 0" in summary, "the summary gives the scores")
    check("Best remedy: [" in summary, "the summary names the best remedy")

    def described(name):
        return [e for e in events if e[0] == "object:property-change:accessible-description"
                and e[2] == name and e[4]]

    print("A miasm button and a remedy list, through their own actions:")
    # What fills a field on the press of a button or the close of a list is told on the control
    # pressed, which has the keyboard, as its changed description: a screen reader reads it.
    for control, role, shown, steps in (("Psoratic:", "push button", "Miasm description",
                                         ("Press",)),
                                        ("Materia medica 2", "combo box",
                                         "Materia medica 2 text", ("Press", "Press"))):
        node = find(sheet, role, control)
        for step in steps:  # a list opens on the first press and closes on the second
            act(node, step)
        said = wait_for(lambda: described(control), f"{control!r} to describe what it showed")
        node.clear_cache()
        field = text_of(find(sheet, "text", shown))
        told = said[-1][4].replace("\r\n", "\n")
        print(f"  {control!r} told {len(told)} characters: {told[:40]!r}...")
        check(field and told == field, f"{control!r} tells what {shown!r} now shows")
        check("focused" in states(node), f"{control!r} has the keyboard")

    print("The date, through Decrease and Increase:")
    date = find(sheet, "spin button", "Date")
    today = text_of(date)
    act(date, "Decrease")
    yesterday = wait_for(lambda: text_of(date) != today and text_of(date), "the date to go back")
    act(date, "Increase")
    wait_for(lambda: text_of(date) == today, "the date to come back")
    print(f"  {today!r}, after Decrease {yesterday!r}, after Increase {text_of(date)!r}")

    print("Then a click of the mouse:")
    # The title picture takes the first click; it goes by itself after four seconds.
    wait_for(lambda: not [w for w in (app.get_child_at_index(i)
                                      for i in range(app.get_child_count()))
                          if w is not None and w.get_name() == "Quendral"
                          and "showing" in states(w)], "the title picture to go")
    # Given the keyboard, the box is scrolled into view, where the pointer can reach it.
    act(allergies, "SetFocus")
    wait_for(lambda: "focused" in states(allergies), "3. Allergies to take the focus")
    pump(0.3)
    box = allergies.get_extents(Atspi.CoordType.SCREEN)
    subprocess.run(["xdotool", "mousemove", "--sync", str(box.x + 6), str(box.y + box.height // 2),
                    "click", "1"], check=True)
    wait_for(lambda: [e for e in events if e[0] == "object:state-changed:checked"
                      and e[2] == "3. Allergies" and e[3] == 0], "3. Allergies unticked")
    act(find(sheet, "push button", "ANALYZE"), "Press")
    warning = wait_for(lambda: find(app, "alert", None), "the no-selection warning")
    print(f"  warning: {[c.get_name() for c in walk(warning) if c.get_role_name() == 'label']}")
    act(find(warning, "push button", "OK"), "Press")
    wait_for(lambda: text_of(count) == "0", "the count to read 0")
    print(f"  count after ANALYZE: {text_of(count)!r}")
    listener.deregister("object:state-changed:focused")


def walk_desktop():
    desktop = Atspi.get_desktop(0)
    return [desktop.get_child_at_index(i) for i in range(desktop.get_child_count())]


def main():
    if len(sys.argv) != 2:
        print(f"usage: {sys.argv[0]} QUENDRAL", file=sys.stderr)
        sys.exit(2)
    if not os.environ.get("DISPLAY") or not os.environ.get("DBUS_SESSION_BUS_ADDRESS"):
        fail("needs a display and a session bus: run under tools/desktop-session.sh and "
             "dbus-run-session")
    if not os.access(BUS_LAUNCHER, os.X_OK):
        fail(f"{BUS_LAUNCHER} is missing (Debian's at-spi2-core)")

    launcher = program = None
    try:
        launcher = subprocess.Popen([BUS_LAUNCHER, "--launch-immediately"])
        wait_for(lambda: bus_name_has_owner("org.a11y.Bus"), "the accessibility bus")
        program = subprocess.Popen([sys.argv[1]],
                                   env=dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"))
        exercise(program)
        # Ended as the desktop ends it at log-out; it closes its window, writes its profile and
        # reports the signal in its status, as a shell does: 128 + SIGTERM.
        program.terminate()
        check(program.wait(TIMEOUT) == 128 + signal.SIGTERM,
              f"the program ends by SIGTERM's rule (143), not with {program.returncode}")
    finally:
        stop(program, "the program")
        stop(launcher, "the accessibility bus")

    if failures:
        fail(f"{len(failures)} of the checks above did not hold")
    print("PASS")


main()
