#!/usr/bin/python3
"""The window on a small screen, as a user and a screen reader meet it: the window and every control it
shows lie on the screen and the title is exact; on each page, Shift+Tab and Tab lead through every
control and out of the page again, and the page scrolls each control into view as it gets the focus;
zoomed in, the graph shows scroll bars and the arrow keys pan it; a person dragged to a free spot is
saved where it was dropped and nobody else moves; after File > New, File > Recent Files brings the
network back.

Usage: window_on_small_screens.py CIRCLEWRIGHT CIRCLEWRIGHT_TOOL WIDTHxHEIGHT"""

import math
import os

from program_session import (BAR_INSET, Failure, click, describe, differing_pixels, extents, file_stamp, find, has_state,
                             menu_command, point_at, run, run_test, saved_persons, screenshot, scroll_bar_strips,
                             strips_covered, wait_find, wait_for, zoom_label)

TITLE = "  Circlewright 1.0"
NETWORK_TITLE = TITLE + " - network.eng"
PAGES = ("Persons", "Connections", "Attributes", "Display")
PERSONS = ["Ann Lee", "Bob Stone", "Carla Diaz"]
# Item views scroll their rows as a page scrolls its form: what they hide, they can show.
SCROLLING_ROLES = {"table", "list", "tree", "tree table"}
ITEM_ROLES = {"table cell", "list item", "tree item"}
ZOOM_STEPS = 3
DRAG_STEPS = 5
# A free spot is this far from every person, so that neither a person nor a label is there.
FREE_DISTANCE = 150
# Kept from the graph's edges, where its focus frame and scroll bars are.
EDGE = 40
# A dropped person is placed by its bounds, whose halves are rounded.
DROP_TOLERANCE = 2


def within(box, area):
    x, y, width, height = box
    left, top, area_width, area_height = area
    return left <= x and top <= y and x + width <= left + area_width and y + height <= top + area_height


def overlap(box, area):
    """The part of box inside area (all of box when area is None), or None when they do not meet."""
    if area is None:
        return box
    left, top = max(box[0], area[0]), max(box[1], area[1])
    right, bottom = min(box[0] + box[2], area[0] + area[2]), min(box[1] + box[3], area[1] + area[3])
    return (left, top, right - left, bottom - top) if right > left and bottom > top else None


def in_view(box, area):
    """Inside the area along each axis, or covering it along an axis where box is the longer."""
    def axis(start, length, area_start, area_length):
        if length > area_length:
            return start <= area_start and start + length >= area_start + area_length
        return area_start <= start and start + length <= area_start + area_length
    return axis(box[0], box[2], area[0], area[2]) and axis(box[1], box[3], area[1], area[3])


def showing(root):
    """root and the nodes below it that show with every node above them: the items of a closed list
    say that they show, their list does not."""
    pending = [root]
    while pending:
        node = pending.pop()
        try:
            if has_state(node, "showing"):
                yield node
                pending.extend(reversed([node.getChildAtIndex(i) for i in range(node.childCount)]))
        except Exception:
            pass  # gone meanwhile


def off_screen(app, screen):
    """The controls that show a part of themselves beyond the screen. What a page's form or an item
    view has scrolled away is not shown."""
    found = []

    def visit(node, clip):
        try:
            if not has_state(node, "showing"):
                return
            role, name = node.getRoleName(), node.name
            children = [node.getChildAtIndex(i) for i in range(node.childCount)]
        except Exception:
            return
        try:
            box = extents(node)
        except Exception:
            box = None  # a part without a place of its own
        if box is not None:
            shown = overlap(box, clip)
            if shown is not None and not within(shown, screen):
                found.append("%s at %s" % (describe(node), box))
            if role in SCROLLING_ROLES or (role == "filler" and name in PAGES):
                clip = overlap(box, clip) or (0, 0, 0, 0)
        for child in children:
            visit(child, clip)

    visit(app, None)
    return found


def focused_in(area):
    """The focused nodes of the page, outermost first: the control, then its focused cell or editor."""
    return tuple(node for node in showing(area) if has_state(node, "focused"))


def step_text(step):
    return " / ".join(describe(node) for node in step) if step else "outside the page"


def walk(area, caption, key, screen):
    """Presses key until the focus leaves the page, checks each control that gets the focus on the way,
    and returns the focused nodes of each step. Focus that goes round in a circle traps the keyboard."""
    view = extents(area)
    steps = [focused_in(area)]
    while True:
        last = steps[-1]
        run(["xdotool", "key", key])
        now = wait_for("%s to move the focus on from %s on the %s page" % (key, step_text(last), caption),
                       lambda: [focused] if (focused := focused_in(area)) != last else None)[0]
        if not now:
            return steps[1:]
        box = extents(now[0])
        shown = overlap(box, view)
        if shown is None or not in_view(box, view) or not within(shown, screen):
            raise Failure("%s got the focus by %s on the %s page at %s, not in view in the page's area %s"
                          % (step_text(now), key, caption, box, view))
        if now in steps:
            circle = steps[steps.index(now):] + [now]
            controls = sorted({describe(step[0]) for step in circle})
            raise Failure("%s never lets the focus leave %s on the %s page: it goes round %s"
                          % (key, ", ".join(controls), caption, " -> ".join(step_text(step) for step in circle)))
        steps.append(now)


def check_page(session, frame, caption):
    """On the page nothing lies beyond the screen; Shift+Tab from the first control that takes the
    focus leads out of the page, and Tab from there through the whole page and out again."""
    screen = (0, 0) + session.screen
    click(wait_find(frame, "page tab", caption))
    area = wait_find(frame, "filler", caption)
    if not within(extents(area), screen):
        raise Failure("the %s page's area %s is not inside the screen %s" % (caption, extents(area), screen))
    outside = off_screen(session.app, screen)
    if outside:
        raise Failure("with the %s page shown these lie beyond the screen %s: %s" % (caption, screen, outside))
    # Item views do not take the focus when asked through the accessibility interface.
    asked = next((node for node in showing(area) if node != area and node.getRoleName() not in ITEM_ROLES
                  and has_state(node, "focusable") and node.queryComponent().grabFocus()), None)
    if asked is None:
        raise Failure("no control on the %s page takes the focus" % caption)

    def control_of_asked():
        """The control that took the focus: the node asked, or the one it edits for."""
        focused = focused_in(area)
        return focused[0] if asked in focused else None

    first = wait_for("%s to have the focus" % describe(asked), control_of_asked)
    walk(area, caption, "shift+Tab", screen)
    reached = walk(area, caption, "Tab", screen)
    if first not in [step[0] for step in reached]:
        raise Failure("Tab through the %s page does not reach %s, where Shift+Tab started: %s"
                      % (caption, describe(first), [step_text(step) for step in reached]))


def free_spot(graph, persons):
    """A point of the graph, in its own coordinates, far from every person."""
    width, height = graph[2], graph[3]
    spots = [(x, y) for x in range(EDGE, width - EDGE + 1, 10) for y in range(EDGE, height - EDGE + 1, 10)]
    spot = max(spots, key=lambda s: min(math.dist(s, p) for p in persons))
    if min(math.dist(spot, p) for p in persons) < FREE_DISTANCE:
        raise Failure("no spot of the graph %s is %d pixels from every person %s" % (graph, FREE_DISTANCE, persons))
    return spot


def check_zoom(session, frame, graph, persons):
    """Zoomed in, the graph shows its scroll bars and the arrow keys pan the picture; Best Fit takes
    the bars away again."""
    fitted, zoomed, panned = (os.path.join(session.work, name + ".png") for name in ("fitted", "zoomed", "panned"))
    x, y, width, height = box = extents(graph)
    strips = scroll_bar_strips(box)

    def covered(picture):
        return strips_covered(picture, strips)

    # A click on nobody gives the graph the keys.
    spot = free_spot(box, persons)
    point_at(x + spot[0], y + spot[1])
    run(["xdotool", "click", "1"])
    wait_for("the graph to have the focus", lambda: has_state(graph, "focused"))
    wait_for("nobody to be selected", lambda: find(frame, "label", "Nothing selected"))
    if max(covered(screenshot(fitted))) >= 0.1:
        raise Failure("the graph's bottom and right strips %s are not white before zooming in: %s covered"
                      % (strips, covered(fitted)))
    zoom_in = wait_find(frame, "push button", "Zoom In (Ctrl+)")
    for _ in range(ZOOM_STEPS):
        shown = zoom_label(frame).name
        click(zoom_in)
        wait_for("Zoom In to change %r" % shown, lambda: zoom_label(frame).name != shown)
    if not has_state(graph, "focused"):
        raise Failure("Zoom In took the focus from the graph")
    wait_for("scroll bars on the graph at %s" % zoom_label(frame).name, lambda: min(covered(screenshot(zoomed))) > 0.9)
    picture = (x + BAR_INSET, y + BAR_INSET, width - 3 * BAR_INSET, height - 3 * BAR_INSET)
    for key, back in (("Right", "Left"), ("Down", "Up")):
        run(["xdotool", "key", key])
        wait_for("%s to move the zoomed picture" % key, lambda: differing_pixels(zoomed, picture, screenshot(panned)))
        run(["xdotool", "key", back])
        wait_for("%s to move the picture back" % back,
                 lambda: not differing_pixels(zoomed, picture, screenshot(panned)))
    click(wait_find(frame, "push button", "Best Fit"))
    wait_for("Best Fit to return to 100%", lambda: zoom_label(frame).name == "Zoom: 100%")
    wait_for("the scroll bars to go after Best Fit", lambda: max(covered(screenshot(fitted))) < 0.1)


def positions(session):
    return {node["Caption"]: tuple(node["Position"]) for node in saved_persons(session.tool, session.network)}


def save(session, frame):
    unsaved = file_stamp(session.network)
    menu_command(session.app, "File", "Save")
    wait_for("File > Save to write the file", lambda: file_stamp(session.network) != unsaved)
    wait_for("the title %r after saving" % NETWORK_TITLE, lambda: frame.name == NETWORK_TITLE)


def check_drag(session, frame, graph):
    """A person dragged to a free spot is saved there; nobody else moves."""
    # The graph is at 100% and not scrolled: what it shows is what the file holds.
    save(session, frame)
    before = positions(session)
    x, y = extents(graph)[:2]
    mover = PERSONS[0]
    start = before[mover]
    drop = free_spot(extents(graph), before.values())
    point_at(x + start[0], y + start[1])
    run(["xdotool", "mousedown", "1"])
    for step in range(1, DRAG_STEPS + 1):
        point_at(x + start[0] + (drop[0] - start[0]) * step // DRAG_STEPS,
                 y + start[1] + (drop[1] - start[1]) * step // DRAG_STEPS)
    run(["xdotool", "mouseup", "1"])
    wait_for("the title %r of an unsaved move" % (NETWORK_TITLE + "*"), lambda: frame.name == NETWORK_TITLE + "*")
    save(session, frame)
    after = positions(session)
    if max(abs(a - b) for a, b in zip(after[mover], drop)) > DROP_TOLERANCE:
        raise Failure("%s was dropped at %s (from %s) but saved at %s" % (mover, drop, start, after[mover]))
    moved = {name: (before[name], after[name]) for name in before if name != mover and before[name] != after[name]}
    if moved:
        raise Failure("dragging %s moved others too (from, to): %s" % (mover, moved))


def listed_persons(frame):
    grid = find(frame, "table", "Person")
    if grid is None:
        return None
    return sorted(cell.name for cell in showing(grid) if cell.getRoleName() == "table cell" and cell.name)


def check_recent(session, frame):
    """File > New empties the window without a question after a save; File > Recent Files reopens the
    network."""
    menu_command(session.app, "File", "New")

    def emptied():
        if find(session.app, "label", lambda name: name.startswith("Save changes to")):
            raise Failure("File > New asked to save changes right after File > Save")
        return frame.name == TITLE

    wait_for("the title %r after File > New" % TITLE, emptied)
    click(wait_find(frame, "page tab", "Persons"))
    wait_for("the Persons page to list nobody", lambda: listed_persons(frame) == [])
    click(wait_find(session.app, "menu item", "File"))
    click(wait_find(session.app, "menu item", "Recent Files"))
    click(wait_find(session.app, "menu item", lambda name: name.replace("&", "") == "1 network.eng"))
    wait_for("the title %r after Recent Files" % NETWORK_TITLE, lambda: frame.name == NETWORK_TITLE)
    wait_for("the Persons page to list %s" % PERSONS, lambda: listed_persons(frame) == PERSONS)


def scenario(session):
    process = session.start()
    frame = session.focus(process, "network.eng")
    if frame.name != NETWORK_TITLE:
        raise Failure("the title is %r, not %r" % (frame.name, NETWORK_TITLE))
    if not within(extents(frame), (0, 0) + session.screen):
        raise Failure("the window %s is not inside the screen %s" % (extents(frame), session.screen))
    for caption in PAGES:
        check_page(session, frame, caption)
    graph = wait_find(frame, "filler", "Graph")
    # Nothing has moved yet: the persons stand where the file has them.
    check_zoom(session, frame, graph, positions(session).values())
    check_drag(session, frame, graph)
    check_recent(session, frame)


if __name__ == "__main__":
    run_test(__file__, __doc__, scenario)
