#!/usr/bin/python3
"""The diagram docked beside the layout, as a screen reader meets it over the AT-SPI bus.

On a screen of 1920 x 1080 Ctrl+D docks the diagram right of the layout: it is no window of
its own then, but a part of the program's frame. Every control it shows is reachable from
that frame: the choice of quantity, the tick boxes, the chart, the table of runs with the
row of the jump just made, and its buttons. "Lösen" floats it into a frame "Diagramm" of
its own, which holds them then.
Prints what it found and exits non-zero on the first thing that is wrong.
"""
import subprocess
import sys

import pyatspi

from bus import find, find_app, press, showing, wait_for

CONTROLS = [
    ("Höhe", pyatspi.ROLE_COMBO_BOX),
    ("Mond exakt als Bezug", pyatspi.ROLE_CHECK_BOX),
    ("Ganze Kurven", pyatspi.ROLE_PUSH_BUTTON),
    ("Tabelle kopieren", pyatspi.ROLE_PUSH_BUTTON),
    ("Tabelle als CSV…", pyatspi.ROLE_PUSH_BUTTON),
    ("Messreihe speichern…", pyatspi.ROLE_PUSH_BUTTON),
    ("Messreihe öffnen…", pyatspi.ROLE_PUSH_BUTTON),
    ("Diagramm als PNG…", pyatspi.ROLE_PUSH_BUTTON),
    ("Drucken…", pyatspi.ROLE_PUSH_BUTTON),
    ("Lösen", pyatspi.ROLE_PUSH_BUTTON),
]


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


def key(keys):
    """A key press as the keyboard makes it, into the program's focused window."""
    subprocess.run(["xdotool", "search", "--name", "^Velquor", "windowfocus", "--sync",
                    "key", keys], check=True)


def missing_controls(root):
    """The diagram's controls that cannot be found under `root`, by name and role."""
    missing = [f"{pyatspi.Role(role)} '{name}'" for name, role in CONTROLS
               if find(root, lambda n, name=name, role=role:
                       n.name == name and n.getRole() == role and showing(n)) is None]
    if find(root, lambda n: n.name == "Diagramm" and n.getRole() != pyatspi.ROLE_FRAME
            and n.getRole() != pyatspi.ROLE_PANEL and showing(n)) is None:
        missing.append("the chart 'Diagramm'")
    return missing


def table_rows(root):
    table = find(root, lambda n: n.name == "Messreihe" and n.getRole() == pyatspi.ROLE_TABLE)
    return table.queryTable().nRows if table is not None else -1


def main():
    app = find_app("velquor", 60)
    if app is None:
        fail("the program did not appear on the accessibility bus")
    frame = app.getChildAtIndex(0)
    press(frame, "Zur Simulation")
    if not wait_for(lambda: find(frame, lambda n: n.name == "MOND" and showing(n)), 10):
        fail("no showing 'MOND' after leaving the title page")
    press(frame, "MOND")
    key("ctrl+d")
    if not wait_for(lambda: not missing_controls(frame), 10):
        fail("docked, the main frame lacks " + ", ".join(missing_controls(frame)))
    if [w for w in app if w is not None and w.name == "Diagramm" and showing(w)]:
        fail("docked, the diagram is a frame of its own")
    rows = wait_for(lambda: table_rows(frame) >= 1, 10) and table_rows(frame)
    if rows != 1:
        fail(f"docked, the table 'Messreihe' has {table_rows(frame)} rows, not the Moon's one")
    print(f"docked: {len(CONTROLS)} controls, the chart and the table with {rows} row "
          "in the main frame")

    press(frame, "Lösen")

    def floating():
        for window in app:
            if window is not None and window.name == "Diagramm" and showing(window):
                return window
        return None
    window = wait_for(floating, 10)
    if window is None:
        fail("'Lösen' opened no frame 'Diagramm'")
    floated = [entry for entry in CONTROLS if entry[0] != "Lösen"] + \
        [("Andocken", pyatspi.ROLE_PUSH_BUTTON)]
    missing = [name for name, role in floated
               if find(window, lambda n, name=name, role=role:
                       n.name == name and n.getRole() == role) is None]
    if missing:
        fail("the frame 'Diagramm' lacks " + ", ".join(missing))
    if find(frame, lambda n: n.name == "Tabelle kopieren" and showing(n)) is not None:
        fail("floated, the diagram's buttons are still in the main frame")
    print("floated: a frame 'Diagramm' with the same controls")
    print("all as expected")


if __name__ == "__main__":
    main()
