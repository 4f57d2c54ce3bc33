"""Small helpers for the scripts that use the program over the AT-SPI bus."""
import sys
import time

import pyatspi


def find_app(name, timeout):
    """The application of that name on the bus, waiting up to `timeout` seconds."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name == name:
                return app
        time.sleep(0.2)
    return None


def wait_for(condition, timeout):
    """Calls `condition` every 0.1 s until it returns something true, for at most `timeout`
    seconds; returns its last result."""
    deadline = time.monotonic() + timeout
    while True:
        result = condition()
        if result or time.monotonic() >= deadline:
            return result
        time.sleep(0.1)


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def find(root, predicate):
    return pyatspi.findDescendant(root, predicate, True)


def press(root, label):
    """Presses the push button of that name through its accessible action."""
    node = find(root, lambda n: n.name == label and n.getRole() == pyatspi.ROLE_PUSH_BUTTON)
    if node is None:
        sys.exit(f"no button '{label}'")
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) in ("Press", "press", "click"):
            action.doAction(i)
            return
    action.doAction(0)


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)
