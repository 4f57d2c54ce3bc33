#!/usr/bin/python3
"""Uses the program as a screen-reader user does, over the AT-SPI bus.

Finds the running program's window, presses "Zur Simulation" and "ERDE" through their
accessible actions, and reads the result fields by their accessible names. Prints what it
read and exits non-zero when a field is missing or shows the wrong text.
"""
import sys
import time

from bus import find, find_app, press, showing, text_of, wait_for

EXPECTED = {"Flugzeit Erde": "0,49", "Sprunghöhe Erde": "0,29"}


def main():
    app = find_app("velquor", 60)  # a sanitizer build on a loaded machine starts slowly
    if app is None:
        sys.exit("the program did not appear on the accessibility bus")
    press(app, "Zur Simulation")
    if not wait_for(lambda: find(app, lambda n: n.name == "ERDE" and showing(n)), 10):
        sys.exit("no showing 'ERDE' after leaving the title page")
    press(app, "ERDE")
    failures = 0
    for name, expected in EXPECTED.items():
        deadline = time.monotonic() + 10
        shown = None
        while time.monotonic() < deadline:
            node = find(app, lambda n, name=name: n.name == name)
            if node is not None:
                shown = text_of(node)
                if shown == expected:
                    break
            time.sleep(0.2)
        print(f"{name}: {shown!r}")
        if shown != expected:
            failures += 1
            print(f"  expected {expected!r}")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
