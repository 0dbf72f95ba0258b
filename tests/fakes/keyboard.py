#!/usr/bin/python3
"""Presses and releases keys as a keyboard does: through the X server of
$DISPLAY (its XTest extension), to whichever window has the X input focus.
Keys are X key names (Return, space, Tab).

    keyboard.py KEY...
"""
import sys

from Xlib import XK, X, display
from Xlib.ext import xtest


def main():
    server = display.Display()
    if not server.has_extension("XTEST"):
        print("the X server has no XTest")
        return 1
    for name in sys.argv[1:]:
        code = server.keysym_to_keycode(XK.string_to_keysym(name))
        if not code:
            print(f"no key {name}")
            return 1
        xtest.fake_input(server, X.KeyPress, code)
        xtest.fake_input(server, X.KeyRelease, code)
    server.sync()
    return 0


if __name__ == "__main__":
    sys.exit(main())
