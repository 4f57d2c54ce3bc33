#!/usr/bin/python3
""""Parameterstudie" and "Erklärung" as a screen reader meets them over the AT-SPI bus.

- Ctrl+R opens a frame "Parameterstudie" whose every control has a German name: the two
  choices, the range and the number of points, the buttons, and the table of points, which
  holds a row per point once the study is computed.
- F1 opens a frame "Erklärung" whose page reads the numbers of the current settings and
  whose links name the study they open.
Prints what it found and exits non-zero on the first thing that is wrong.
"""
import subprocess
import sys

import pyatspi

from bus import find, find_app, press, showing, text_of, wait_for


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


def key(keys):
    """A key press as the keyboard makes it, into the program's focused window."""
    subprocess.run(["xdotool", "search", "--name", "^Velquor", "windowfocus", "--sync",
                    "key", keys], check=True)


def frame_named(app, name, timeout=10):
    def found():
        for window in app:
            if window is not None and window.name == name and showing(window):
                return window
        return None
    return wait_for(found, timeout)


def check_study(app):
    key("ctrl+r")
    study = frame_named(app, "Parameterstudie")
    if study is None:
        fail("Ctrl+R opened no window 'Parameterstudie'")
    # A combo box is named by its choice; its label reaches the screen reader as the
    # relation "labelled by".
    for label, choice in (("Simulator:", "Schraubenfeder"), ("Einstellung:", "Federkonstante")):
        combo = find(study, lambda n: n.getRole() == pyatspi.ROLE_COMBO_BOX and n.name == choice)
        if combo is None:
            fail(f"no combo box showing '{choice}' in the study")
        labels = [target.name for relation in combo.getRelationSet()
                  if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
                  for target in (relation.getTarget(i) for i in range(relation.getNTargets()))]
        if label not in labels:
            fail(f"the combo box '{choice}' is labelled by {labels}, not '{label}'")
    wanted = [("von", pyatspi.ROLE_SPIN_BUTTON), ("bis", pyatspi.ROLE_SPIN_BUTTON),
              ("Punkte:", pyatspi.ROLE_SPIN_BUTTON), ("Ganzer Bereich", pyatspi.ROLE_PUSH_BUTTON),
              ("Tabelle als CSV…", pyatspi.ROLE_PUSH_BUTTON),
              ("Diagramm als PNG…", pyatspi.ROLE_PUSH_BUTTON),
              ("Schließen", pyatspi.ROLE_PUSH_BUTTON)]
    for name, role in wanted:
        if find(study, lambda n: n.name == name and n.getRole() == role) is None:
            fail(f"no {pyatspi.Role(role)} named '{name}' in the study")
    table = find(study, lambda n: n.name == "Punkte der Studie")
    if table is None:
        fail("no table 'Punkte der Studie'")
    rows = wait_for(lambda: table.queryTable().nRows, 10)
    if rows < 50:
        fail(f"the table of points has {rows} rows, not 50")
    print(f"study: every control named, {rows} rows of points")
    press(study, "Schließen")
    if not wait_for(lambda: not showing(study), 5):
        fail("'Schließen' left the study open")


def check_explanation(app):
    key("F1")
    page = frame_named(app, "Erklärung")
    if page is None:
        fail("F1 opened no window 'Erklärung'")
    text = find(page, lambda n: n.name == "Erklärung der fünf Sprünge")
    if text is None:
        fail("no text 'Erklärung der fünf Sprünge'")
    words = text_of(text)
    for expected in ("Schraubenfeder", "Gegengewicht", "Seil", "1,43", "327"):
        if expected not in words:
            fail(f"the page does not read '{expected}'")
    if words.count("Parameterstudie öffnen") < 7:
        fail("the page does not read its seven links into the study")
    print(f"explanation: {len(words)} characters, read with its numbers and links")
    press(page, "Erklärung schließen")


def main():
    app = find_app("velquor", 60)
    if app is None:
        fail("the program did not appear on the accessibility bus")
    frame = app.getChildAtIndex(0)
    press(frame, "Zur Simulation")
    if not wait_for(lambda: find(frame, lambda n: n.name == "ERDE" and showing(n)), 10):
        fail("no showing 'ERDE' after leaving the title page")
    check_study(app)
    check_explanation(app)
    print("all as expected")


if __name__ == "__main__":
    main()
