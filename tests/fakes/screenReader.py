#!/usr/bin/python3
"""Does what a screen reader does to reach a control: waits on the
accessibility bus for a shown node of the program with the given process id,
of the given role and name, prints the roles from the program down to it and
performs its action of the given name; after SetFocus it waits for the node to
report the focus. Without such a node within the time-out
(seconds) it prints the program's tree and exits with 1.

    screenReader.py PID ROLE NAME ACTION TIMEOUT
"""
import sys
import time

import pyatspi


def shown(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def children(node):
    return [child for child in node if child is not None]


def find(node, role, name, roles=()):
    roles = roles + (node.getRoleName(),)
    if node.getRoleName() == role and node.name == name and shown(node):
        return node, roles
    for child in children(node):
        found = find(child, role, name, roles)
        if found:
            return found
    return None


def show(node, depth=0):
    print("  " * depth + f"[{node.getRoleName()}] \"{node.name}\"" + ("" if shown(node) else " hidden"))
    for child in children(node):
        show(child, depth + 1)


def program(pid):
    for app in children(pyatspi.Registry.getDesktop(0)):
        if app.get_process_id() == pid:
            return app
    return None


def perform(node, name):
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if name not in names:
        print(f"no action {name}, only {names}")
        return False
    return action.doAction(names.index(name))


def focused(node, deadline):
    """Waits for the node to report the focus, as a reader announces it."""
    while time.time() < deadline:
        if node.getState().contains(pyatspi.STATE_FOCUSED):
            return True
        time.sleep(0.05)
    print("the focus did not arrive")
    return False


def main():
    pid, role, name, action = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
    deadline = time.time() + float(sys.argv[5])
    app = None
    while time.time() < deadline:
        app = program(pid)
        found = find(app, role, name) if app else None
        if found:
            print("roles:", "/".join(found[1]))
            if not perform(found[0], action):
                return 1
            return 0 if action != "SetFocus" or focused(found[0], deadline) else 1
        time.sleep(0.3)
    print(f"no shown [{role}] \"{name}\"")
    if app:
        show(app)
    return 1


if __name__ == "__main__":
    sys.exit(main())
