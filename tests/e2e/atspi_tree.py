"""Prints the accessibility tree of one application as JSON: a list of the objects in every window of the
application named by the first argument, each with its name, role, description, states and the index path
from its window. Run by the system's Python with python3-pyatspi, with AT_SPI_BUS_ADDRESS naming the case's
accessibility bus."""

import json
import sys

import pyatspi


def walk(node, path, out, depth=0):
    if node is None or depth > 40:
        return
    try:
        states = node.getState()
        out.append({
            "path": path,
            "name": node.name or "",
            "role": node.getRoleName(),
            "description": node.description or "",
            "checked": states.contains(pyatspi.STATE_CHECKED),
            "focusable": states.contains(pyatspi.STATE_FOCUSABLE),
            "showing": states.contains(pyatspi.STATE_SHOWING),
        })
        for index in range(node.childCount):
            walk(node.getChildAtIndex(index), path + [index], out, depth + 1)
    except Exception as problem:  # an object that went away while it was read
        out.append({"path": path, "error": str(problem)})


def main():
    wanted = sys.argv[1]
    desktop = pyatspi.Registry.getDesktop(0)
    out = []
    for index in range(desktop.childCount):
        application = desktop.getChildAtIndex(index)
        if application is not None and application.name == wanted:
            walk(application, [], out)
    json.dump(out, sys.stdout, ensure_ascii=False)


main()
