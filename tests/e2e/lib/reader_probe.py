#!/usr/bin/python3
"""What a screen reader finds of the launcher on the accessibility bus, through pyatspi.

  reader_probe.py tree             the application's tree, one object a line
  reader_probe.py extents NAME     "X Y WIDTH HEIGHT" of the object named NAME, on the screen
  reader_probe.py press NAME       runs the first action of the object named NAME
  reader_probe.py events           prints focus and window events as they come, until killed

A tree line: indentation by depth, the role, the name in quotes, then "desc=...", the
actions as "action=name/localized name", and the states that matter to a reader in brackets.
Waits up to 30 s for the application "autorun-launcher" to show up on the bus.
"""
import sys
import time

import pyatspi

APPLICATION = "autorun-launcher"
TOLD_STATES = [
    ("active", pyatspi.STATE_ACTIVE),
    ("focusable", pyatspi.STATE_FOCUSABLE),
    ("focused", pyatspi.STATE_FOCUSED),
    ("selected", pyatspi.STATE_SELECTED),
    ("checkable", pyatspi.STATE_CHECKABLE),
    ("checked", pyatspi.STATE_CHECKED),
    ("showing", pyatspi.STATE_SHOWING),
]


def application():
    for _ in range(300):
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name == APPLICATION:
                return app
        time.sleep(0.1)
    sys.exit(f"no application {APPLICATION} on the accessibility bus")


def states_of(obj):
    states = obj.getState()
    told = [name for name, state in TOLD_STATES if states.contains(state)]
    if not states.contains(pyatspi.STATE_SENSITIVE):
        told.append("insensitive")
    return told


def line(obj, depth):
    parts = ["  " * depth + obj.getRoleName(), repr(obj.name)]
    if obj.description:
        parts.append("desc=" + repr(obj.description))
    try:
        action = obj.queryAction()
        for index in range(action.nActions):
            parts.append(f"action={action.getName(index)}/{action.getLocalizedName(index)}")
    except NotImplementedError:
        pass
    parts.append("[" + " ".join(states_of(obj)) + "]")
    return " ".join(parts)


def walk(obj, depth=0):
    yield obj, depth
    for child in obj:
        if child is not None:
            yield from walk(child, depth + 1)


def find(name):
    for obj, _ in walk(application()):
        if obj.name == name and obj.getRoleName() != "application":
            return obj
    sys.exit(f"no object named {name!r}")


def print_event(event):
    source = event.source
    name = source.name if source is not None else ""
    role = source.getRoleName() if source is not None else ""
    print(f"{event.type} {role} {name!r} {event.detail1}", flush=True)


def main(args):
    if args[0] == "tree":
        for obj, depth in walk(application()):
            print(line(obj, depth))
    elif args[0] == "extents":
        extents = find(args[1]).queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        print(extents.x, extents.y, extents.width, extents.height)
    elif args[0] == "press":
        if not find(args[1]).queryAction().doAction(0):
            sys.exit(f"the press on {args[1]!r} was refused")
    elif args[0] == "events":
        application()
        pyatspi.Registry.registerEventListener(
            print_event, "object:state-changed:focused", "focus:", "window:activate", "window:destroy",
            "object:state-changed:checked", "object:children-changed")
        print("listening", flush=True)
        pyatspi.Registry.start()
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv[1:])
