#!/usr/bin/python3
"""What a screen reader meets over the AT-SPI bus, from the title page to a jump.

- While the title page is up, nothing behind it is showing: every showing object lies on
  the title page (or is the window itself).
- The window is a frame named after the program.
- The rope slider reports its quantity, 60 (m) at start, and its unit; setting the
  take-off speed slider's value over the bus moves it and runs its handler.
- A typed take-off speed the field does not take is told: the field's description becomes
  the allowed range, with an event a screen reader hears; the next valid speed takes it back.
- A result written by a run arrives as one text-changed event with its text per field.
Prints what it found and exits non-zero on the first thing that is wrong.
"""
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

from bus import find, find_app, press, showing, text_of, wait_for

RESULTS = {"Flugzeit Erde": "0,49", "Sprunghöhe Erde": "0,29"}


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


def walk(node):
    yield node
    for child in node:
        if child is not None:
            yield from walk(child)


def check_title_page(frame):
    title_button = find(frame, lambda n: n.name == "Zur Simulation")
    if title_button is None:
        fail("no 'Zur Simulation' on the title page")
    page = title_button.parent
    # Compared by path: the same object may come back as a new proxy.
    on_page_paths = {n.path for n in walk(page)}
    behind = [n for n in walk(frame)
              if n.path != frame.path and n.path not in on_page_paths and showing(n)]
    if behind:
        fail("showing behind the title page: " +
             ", ".join(f"{n.getRoleName()} '{n.name}'" for n in behind[:5]))
    if find(frame, lambda n: n.name == "gemeinsamer Start") is not None:
        fail("'gemeinsamer Start' can be found while the title page is up")
    print(f"title page: {len(on_page_paths)} objects on it, nothing showing behind it")


def check_frame(app):
    frame = app.getChildAtIndex(0)
    if frame.getRole() != pyatspi.ROLE_FRAME:
        fail(f"the window is a {frame.getRoleName()}, not a frame")
    if not frame.name.startswith("Velquor"):
        fail(f"the window is named {frame.name!r}")
    print(f"window: frame {frame.name!r}")
    return frame


def check_sliders(frame):
    rope = find(frame, lambda n: n.name == "Seillänge, oben lang, unten kurz")
    if rope is None:
        fail("no rope slider")
    value = rope.queryValue()
    if (value.currentValue, value.minimumValue, value.maximumValue) != (60, 8, 60):
        fail(f"rope slider reports {value.currentValue} in {value.minimumValue}..{value.maximumValue}")
    if "(m)" not in rope.description:
        fail(f"rope slider's description has no unit: {rope.description!r}")
    print(f"rope slider: {value.currentValue:g}, {rope.description!r}")

    speed = find(frame, lambda n: n.name == "Absprung-Geschwindigkeit" and
                 n.getRole() == pyatspi.ROLE_SLIDER)
    field = find(frame, lambda n: n.name == "Absprung-Geschwindigkeit in m/s")
    if speed is None or field is None:
        fail("no take-off speed slider or field")
    if abs(speed.queryValue().currentValue - 2.4) > 1e-9:
        fail(f"take-off speed reports {speed.queryValue().currentValue}")
    speed.queryValue().currentValue = 1.5
    deadline = time.monotonic() + 5
    while time.monotonic() < deadline and text_of(field) != "1,5":
        time.sleep(0.1)
    if text_of(field) != "1,5":
        fail(f"setting 1.5 m/s shows {text_of(field)!r}")
    speed.queryValue().currentValue = 2.4
    print("take-off speed set over the bus: field shows 1,5")


def type_keys(*keys):
    """Keys as the user types them, on the program's X server."""
    subprocess.run(["xdotool", "key", "--delay", "30", *keys], check=True)


def check_bad_input(frame):
    field = find(frame, lambda n: n.name == "Absprung-Geschwindigkeit in m/s")
    rule = "Erlaubt: 0 bis 3 m/s, z. B. 2,4"
    heard = []

    def on_description(event):
        if event.source.name == field.name:
            heard.append(event.source.description)

    pyatspi.Registry.registerEventListener(on_description,
                                           "object:property-change:accessible-description")

    def type_five():
        field.queryComponent().grabFocus()
        type_keys("ctrl+a", "5", "Return")
        return False

    GLib.timeout_add(200, type_five)
    GLib.timeout_add(2500, lambda: pyatspi.Registry.stop() or False)
    pyatspi.Registry.start()
    pyatspi.Registry.deregisterEventListener(on_description,
                                             "object:property-change:accessible-description")
    if field.description != rule:
        fail(f"after typing 5 the field's description is {field.description!r}")
    if rule not in heard:
        fail(f"no description change heard with the rule (heard {heard!r})")
    type_keys("ctrl+a", "2", "comma", "4", "Return")
    if not wait_for(lambda: field.description == "", 5):
        fail(f"after typing 2,4 the field's description is still {field.description!r}")
    print(f"typed 5: heard {rule!r}; typed 2,4: description gone")


def check_results(frame):
    heard = {name: [] for name in RESULTS}

    def on_insert(event):
        if event.source.name in heard and str(event.any_data).strip():
            heard[event.source.name].append(str(event.any_data))

    pyatspi.Registry.registerEventListener(on_insert, "object:text-changed:insert")

    def start():
        press(frame, "ERDE")
        return False

    def stop():
        pyatspi.Registry.stop()
        return False

    GLib.timeout_add(200, start)
    GLib.timeout_add(3000, stop)  # the jump lands well within this; extra events too
    pyatspi.Registry.start()
    pyatspi.Registry.deregisterEventListener(on_insert, "object:text-changed:insert")
    for name, expected in RESULTS.items():
        print(f"{name}: heard {heard[name]!r}")
        if heard[name] != [expected]:
            fail(f"{name}: expected to hear {expected!r} once")


def main():
    app = find_app("velquor", 60)  # a sanitizer build on a loaded machine starts slowly
    if app is None:
        fail("the program did not appear on the accessibility bus")
    frame = check_frame(app)
    check_title_page(frame)
    press(frame, "Zur Simulation")
    if not wait_for(lambda: find(frame, lambda n: n.name == "ERDE" and showing(n)), 10):
        fail("no showing 'ERDE' after leaving the title page")
    check_sliders(frame)
    check_bad_input(frame)
    check_results(frame)
    print("all as expected")


if __name__ == "__main__":
    main()
