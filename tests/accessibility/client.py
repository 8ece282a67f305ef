"""An assistive client for the demo: `absent` checks it is not on the
desktop; `check TREE X Y LEFT TOP WIDTH HEIGHT` compares its tree with TREE,
operates it, and expects the window at X, Y on the screen and the third step
at LEFT, TOP, WIDTH, HEIGHT in the window; `tab` hears the focus move when
a Tab key is pressed in the window."""
import sys
import time

import pyatspi
from gi.repository import GLib

NAME = "stepdemo"


def find_app(timeout):
    end = time.time() + timeout
    while time.time() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name == NAME:
                return app
        time.sleep(0.1)
    return None


def describe(node, depth, lines):
    states = sorted(pyatspi.stateToString(s) for s in node.getState().getStates())
    lines.append("%s%s '%s' [%s]" % ("  " * depth, node.getRoleName(), node.name, " ".join(states)))
    for child in node:
        describe(child, depth + 1, lines)


def walk(node):
    yield node
    for child in node:
        yield from walk(child)


def named(app, role, name=None):
    for node in walk(app):
        if node.getRoleName() == role and (name is None or node.name == name):
            return node
    raise AssertionError("no %s %r" % (role, name))


def has(node, state):
    return node.getState().contains(state)


def wait_for(predicate, what, seconds=1.0):
    end = time.time() + seconds
    while time.time() < end:
        if predicate():
            return
        context = GLib.MainContext.default()
        while context.pending():
            context.iteration(False)
        time.sleep(0.02)
    raise AssertionError("not within %s s: %s" % (seconds, what))


def check(app, golden, expected_place, expected_bounds):
    frame = app[0]
    lines = []
    describe(frame, 0, lines)
    text = "\n".join(lines) + "\n"
    with open(golden) as f:
        expected = f.read()
    if text != expected:
        sys.stdout.write(text)
        raise AssertionError("the tree differs from %s" % golden)

    events = []
    pyatspi.Registry.registerEventListener(lambda e: events.append(e), "object:state-changed")

    # The third step: a click's handlers select it and recolour the labels.
    panels = [n for n in walk(frame) if n.getRoleName() == "page tab"]
    third = panels[2]
    third.queryAction().doAction(0)
    wait_for(lambda: has(third, pyatspi.STATE_SELECTED), "third panel selected")
    assert not has(panels[0], pyatspi.STATE_SELECTED)

    # A label that toggles on a click (set so by the script), heard as an event.
    label = named(frame, "check box", "Comparison")
    before = has(label, pyatspi.STATE_CHECKED)
    events.clear()
    label.queryAction().doAction(0)
    wait_for(lambda: has(label, pyatspi.STATE_CHECKED) != before, "label toggled")
    wait_for(lambda: any(e.type == "object:state-changed:checked" for e in events), "checked event")

    # A row that may be grayed cycles unchecked, grayed, checked.
    box = [n for n in walk(frame) if n.getRoleName() == "list box"][1]
    row = box[0]
    assert not has(row, pyatspi.STATE_INDETERMINATE) and not has(row, pyatspi.STATE_CHECKED)
    events.clear()
    row.queryAction().doAction(0)
    wait_for(lambda: has(row, pyatspi.STATE_INDETERMINATE), "row grayed")
    wait_for(lambda: any(e.type == "object:state-changed:indeterminate" and e.detail1 == 1 for e in events),
             "indeterminate event")
    row.queryAction().doAction(0)
    wait_for(lambda: has(row, pyatspi.STATE_CHECKED) and not has(row, pyatspi.STATE_INDETERMINATE), "row checked")
    assert box.querySelection().isChildSelected(0)

    # The arrow flips.
    arrow = named(frame, "toggle button")
    expanded = has(arrow, pyatspi.STATE_EXPANDED)
    arrow.queryAction().doAction(0)
    wait_for(lambda: has(arrow, pyatspi.STATE_EXPANDED) != expanded, "arrow flipped")
    arrow.queryAction().doAction(0)
    wait_for(lambda: has(arrow, pyatspi.STATE_EXPANDED) == expanded, "arrow flipped back")

    # Focus moved to a list box is heard.
    events.clear()
    assert box.queryComponent().grabFocus()
    wait_for(lambda: has(box, pyatspi.STATE_FOCUSED), "list box focused")
    wait_for(lambda: any(e.type == "object:state-changed:focused" and e.detail1 == 1 for e in events),
             "focused event")

    # Extents: on the screen, the window's place plus the bounds in the window.
    place = frame.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    assert (place.x, place.y) == tuple(expected_place), (place.x, place.y)
    extents = third.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    assert extents.width > 0 and extents.height > 0, extents
    window = third.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
    assert (extents.x - place.x, extents.y - place.y, extents.width, extents.height) == \
        (window.x, window.y, window.width, window.height), (extents, window, place)
    assert (window.x, window.y, window.width, window.height) == tuple(expected_bounds), window
    # A label's extents relative to its panel are the difference of the two.
    first = third[0].queryComponent()
    inner = first.getExtents(pyatspi.DESKTOP_COORDS)
    relative = first.getExtents(2)  # parent coordinates
    assert (relative.x, relative.y) == (inner.x - extents.x, inner.y - extents.y), (relative, inner, extents)
    # The point in the middle of the label is the label, not its panel.
    middle = (inner.x + inner.width // 2, inner.y + inner.height // 2)
    hit = frame.queryComponent().getAccessibleAtPoint(middle[0], middle[1], pyatspi.DESKTOP_COORDS)
    assert hit is not None and hit.getRoleName() == "panel", hit
    assert third.queryComponent().getAccessibleAtPoint(middle[0], middle[1], pyatspi.DESKTOP_COORDS).name == third[0].name


def tab(app):
    """Says `ready`, waits for a line (the key was pressed), then expects the
    focus to have moved with a focused event."""
    frame = app[0]
    events = []
    pyatspi.Registry.registerEventListener(lambda e: events.append(e), "object:state-changed:focused")
    before = [n.name for n in walk(frame) if has(n, pyatspi.STATE_FOCUSED)]
    print("ready", flush=True)
    sys.stdin.readline()
    wait_for(lambda: any(e.detail1 == 1 for e in events), "focused event after Tab", 3.0)
    after = [n.name for n in walk(frame) if has(n, pyatspi.STATE_FOCUSED)]
    assert len(after) == 1 and after != before, (before, after)


def main():
    if sys.argv[1] == "tab":
        app = find_app(10.0)
        if app is None:
            raise SystemExit("the demo did not register")
        tab(app)
        return
    if sys.argv[1] == "absent":
        if find_app(1.0) is not None:
            raise SystemExit("registered although IsEnabled is false")
        return
    app = find_app(10.0)
    if app is None:
        raise SystemExit("the demo did not register")
    # The window's place on the screen, then the third step's bounds in the
    # window (the menu bar's height below the form's client coordinates).
    numbers = [int(v) for v in sys.argv[3:9]]
    check(app, sys.argv[2], numbers[:2], numbers[2:])


main()
