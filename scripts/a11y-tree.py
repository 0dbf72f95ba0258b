#!/usr/bin/python3
"""Prints the accessibility tree of every program on the accessibility bus
once a shown node named with the text given as the first argument shows, or
after the time-out in seconds given as the second (all of it without a text): role, name, description, states and actions."""
import sys
import time

import pyatspi

SHOWN_STATES = {
    pyatspi.STATE_FOCUSED: "focused",
    pyatspi.STATE_FOCUSABLE: "focusable",
    pyatspi.STATE_CHECKED: "checked",
    pyatspi.STATE_MODAL: "modal",
    pyatspi.STATE_EDITABLE: "editable",
}


def nodes(node):
    yield node
    for child in node:
        if child is not None:
            yield from nodes(child)


def line(node, depth):
    text = "  " * depth + f"[{node.getRoleName()}] \"{node.name}\""
    if node.description:
        text += f" ({node.description})"
    states = node.getState()
    if not states.contains(pyatspi.STATE_SHOWING):
        text += " hidden"
    marks = [name for state, name in SHOWN_STATES.items() if states.contains(state)]
    try:
        action = node.queryAction()
        marks += [action.getName(i) for i in range(action.nActions)]
    except NotImplementedError:
        pass
    return text + (" {" + ", ".join(marks) + "}" if marks else "")


def show(node, depth=0):
    print(line(node, depth))
    if node.getState().contains(pyatspi.STATE_SHOWING) or depth == 0:
        for child in node:
            if child is not None:
                show(child, depth + 1)


def main():
    awaited = sys.argv[1] if len(sys.argv) > 1 else ""
    deadline = time.time() + (float(sys.argv[2]) if len(sys.argv) > 2 else 30)
    desktop = pyatspi.Registry.getDesktop(0)
    while time.time() < deadline:
        apps = [app for app in desktop if app is not None]
        if awaited and any(awaited in (n.name or "") and n.getState().contains(pyatspi.STATE_SHOWING)
                           for app in apps for n in nodes(app)):
            break
        time.sleep(0.5)
    for app in desktop:
        if app is not None:
            show(app)


if __name__ == "__main__":
    main()
