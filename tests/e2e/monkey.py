#!/usr/bin/python3
"""A monkey in front of the real program: on a generated network of about 200 persons it clicks, double
clicks, drags and right drags in the graph, turns the wheel, presses the keys of the graph and the
shortcuts of the pages and menus, chooses menu items and tool buttons (all but those that open a
file dialog or quit), switches pages, clicks into grids and types into fields, and answers every
window that opens with a random button or Escape. The program must stay alive and answer every
question of the accessibility bus within 5 s; at the end File > Save must write a file that
"circlewright-tool dump" reads, holding as many persons and links as the program counts, and File >
Exit must end the program cleanly. The same seed makes the same moves on the same program.

Usage: monkey.py CIRCLEWRIGHT CIRCLEWRIGHT_TOOL SECONDS SEED"""

import collections
import glob
import json
import os
import random
import re
import shutil
import subprocess
import sys
import time
import traceback

import program_session
from program_session import Failure, extents, file_stamp, inside, outside, point_at, run, wait_for

# The files that ship with the program, as the source holds them.
SHIPPED = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data")
PERSONS = 200
LINKS = 360
LINK_TYPES = ("family", "friend", "work", "neighbour", "club")
FIRST_NAMES = ("Ann", "Bob", "Carla", "Dev", "Eva", "Farid", "Greta", "Hugo", "Ines", "Jonas", "Kim", "Lena",
               "Mats", "Nora", "Omar", "Pia", "Quinn", "Rosa", "Sven", "Tara", "Ugo", "Vera", "Wim", "Zoë")
LAST_NAMES = ("Lee", "Stone", "Diaz", "Berg", "Holm", "Okafor", "Raman", "Weber", "Nowak", "Rossi", "Sato",
              "Ørsted", "Müller", "Dubois", "Khan", "Silva")
CITIES = ("Oslo", "Uppsala", "Gävle", "Lyon", "Porto", "Kraków")
FAVOURITES = ("chess", "jazz", "hiking", "sushi", "tango", "football", "noir films", "curry")
# What the monkey types: letters, digits, blanks, the characters files and lists treat specially,
# and letters beyond ASCII.
TYPED = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789      .,;:=*\"'/\\-_()&%@#éüøßñ"

# Menu items, tool buttons and links that open a file dialog or end the program: the monkey leaves
# them alone, and answers a file dialog that opens all the same (Save of a new network) with Cancel.
LEFT_OUT = {"Open...", "SaveAs...", "Import", "Export", "Exit", "Save image", "Add Photo"}
FILE_DIALOG_FIELD = "File name:"
# The graph's keys and the pages' and menus' shortcuts, as xdotool names them; Ctrl+O and Ctrl+S
# open file dialogs.
GRAPH_KEYS = ("ctrl+a", "ctrl+plus", "ctrl+KP_Add", "ctrl+minus", "ctrl+KP_Subtract", "Delete", "F5", "F6",
              "F8", "Left", "Right", "Up", "Down", "plus", "minus")
SHORTCUTS = ("ctrl+z", "ctrl+shift+z", "ctrl+y", "ctrl+x", "ctrl+c", "ctrl+v", "F1", "F10")
# File > New and Close leave an empty network: a tenth as often as the rest, so that the monkey
# works on the persons most of the time.
EMPTYING_SHORTCUTS = ("ctrl+n", "ctrl+w")
EMPTYING_ITEMS = {("File", "New"), ("File", "Close")}
RARELY = 0.1
# Keys that move through and edit whatever has the focus: a grid, a field, a list.
FIELD_KEYS = ("Tab", "shift+Tab", "Return", "Escape", "space", "BackSpace", "Home", "End", "Page_Up",
              "Page_Down", "shift+Down", "ctrl+Home")
# Labels of the pages that work as links.
LINK_LABELS = {"Filter", "Show All", "Clear", "Send E-Mail", "Reset", "Picture"}
CONTROL_ROLES = {"push button", "radio button", "check box", "image", "combo box", "spin button"}
# Where a subtree need not be walked: the cells of a grid are reached by a click into the grid.
NOT_WALKED = {"table", "tree", "list", "combo box", "tool bar", "menu bar", "text", "spin button"}
ANSWER_DEADLINE = 5
LOGGED_ACTIONS = 30
# Rounds of random answers to the windows that open; then rounds that close them by the first of
# these buttons they have, or Escape. A window still open after both cannot be closed.
ANSWER_ROUNDS = 12
CLOSING_ROUNDS = 4
CLOSING_BUTTONS = ("Close", "Cancel", "No", "OK")
GRAPH_MARGIN = 12


def network(rng):
    """The JSON form of a personal network: persons with personal details and free attributes,
    linked by links of several types, directions and strengths."""
    nodes = []
    for index in range(PERSONS):
        first, last = rng.choice(FIRST_NAMES), rng.choice(LAST_NAMES)
        attributes = ["name_first=" + first, "name_last=" + last, "sex=" + rng.choice(("male", "female")),
                      "birthday_month=" + rng.choice(("January", "May", "October")),
                      "birthday_year=%d" % rng.randint(1940, 2010), "city=" + rng.choice(CITIES),
                      "since=%d" % rng.randint(1990, 2024)]
        if rng.random() < 0.6:
            attributes.append("email=%s.%s%d@example.org" % (first.lower(), last.lower(), index))
        if rng.random() < 0.4:
            attributes.append("movies=" + ", ".join(rng.sample(FAVOURITES, 2)))
        nodes.append({"ID": "P%03d" % index, "Caption": "%s %s" % (first, last),
                      "Position": [rng.randint(30, 780), rng.randint(30, 860)], "Attributes": attributes})
    links = []
    for _ in range(LINKS):
        source, target = rng.sample(range(PERSONS), 2)
        strength = round(rng.uniform(0.1, 1.0), 1)
        links.append({"Source": "P%03d" % source, "Target": "P%03d" % target, "TypeName": rng.choice(LINK_TYPES),
                      "Directed": rng.random() < 0.3, "Strength": strength,
                      "Attributes": ["strength=%.1f" % strength, "since=%d" % rng.randint(1990, 2024)]})
    return {"Caption": "Monkey network", "Nodes": nodes, "Links": links}


def own_program(session):
    """A copy of the program in a folder of its own, with the files it keeps beside itself and its
    settings as shipped: what a run changes in them (recent files, favourites, choices of the
    menus) stays out of the build and out of the next run."""
    source = os.path.dirname(session.program)
    folder = os.path.join(session.work, "program")
    os.mkdir(folder)
    for name in os.listdir(source):
        path = os.path.join(source, name)
        if path == session.program or (os.path.isfile(path) and not os.access(path, os.X_OK)
                                        and not name.endswith(".ini")):
            shutil.copy2(path, folder)
    # The settings files are made from these templates at the first start.
    for template in glob.glob(os.path.join(SHIPPED, "*.in_")):
        shutil.copy2(template, folder)
    return os.path.join(folder, os.path.basename(session.program))


# A control as one walk of the tree finds it; states holds the names of those of STATES it is in.
Control = collections.namedtuple("Control", "node role name states")
STATES = ("showing", "enabled", "editable", "focusable", "active")


class Monkey:
    """Random actions on the program started in the session, each logged, and the answers to the
    windows they open."""

    def __init__(self, session, process, seed, positions):
        self.session = session
        self.process = process
        self.positions = positions
        self.app = session.app
        self.rng = random.Random(seed)
        self.seed = seed
        self.log = collections.deque(maxlen=LOGGED_ACTIONS)
        self.started = time.monotonic()
        self.actions = 0
        self.slowest = (0.0, "nothing")
        self.frame = next(window.node for window in self.windows(main=True) if window.role == "frame")
        found = run(["xdotool", "search", "--onlyvisible", "--pid", str(process.pid), "--name", "Circlewright"])
        self.main_window = found.split()[0]

    # Questions to the program, each timed

    def ask(self, what, query):
        """query's answer, which the program must give within ANSWER_DEADLINE seconds. A question
        about a control that has gone fails as it would without the monkey."""
        begun = time.monotonic()
        try:
            return query()
        except Exception as error:
            self.check_alive()
            if "Did not receive a reply" in str(error):
                raise Failure("the program did not answer about %s in %.1f s (load average %.1f on %d cores)"
                              % (what, time.monotonic() - begun, os.getloadavg()[0], os.cpu_count()))
            raise
        finally:
            took = time.monotonic() - begun
            if took > self.slowest[0]:
                self.slowest = (took, what)
            if took > ANSWER_DEADLINE:
                self.check_alive()
                raise Failure("the program took %.1f s to answer about %s (load average %.1f on %d cores)"
                              % (took, what, os.getloadavg()[0], os.cpu_count()))

    def check_alive(self):
        if self.process.poll() is not None:
            raise Failure("the program ended with exit code %d" % self.process.returncode)

    def control(self, node):
        """The node's role, name and states, or None when it does not show."""
        def read():
            states = node.getState()
            if not states.contains(program_session.pyatspi.STATE_SHOWING):
                return None
            return Control(node, node.getRoleName(), node.name, frozenset(
                name for name in STATES if states.contains(getattr(program_session.pyatspi, "STATE_" + name.upper()))))
        return self.ask("a control", read)

    def children(self, node):
        return self.ask("the controls inside another", lambda: [child for child in (
            node.getChildAtIndex(index) for index in range(node.childCount)) if child is not None])

    def showing(self, root, roles):
        """The controls of those roles that show under root (a node or a Control); the insides of
        grids, lists and fields are left out."""
        found = []

        def visit(node, top):
            control = self.control(node)
            if control is None:
                return
            if control.role in roles:
                found.append(control)
            if top or control.role not in NOT_WALKED:
                for child in self.children(node):
                    visit(child, False)

        visit(getattr(root, "node", root), True)
        return found

    def first(self, root, role, name):
        return next((control for control in self.showing(root, {role}) if control.name == name), None)

    def windows(self, main=False):
        """The program's windows that show besides the main window (or with it), the active one last."""
        shown = [control for control in map(self.control, self.children(self.app))
                 if control is not None and (main or control.node != self.frame)]
        return sorted(shown, key=lambda window: "active" in window.states)

    def where(self, control):
        return self.ask("where %s %r is" % (control.role, control.name), lambda: extents(control.node))

    def x_windows(self):
        """The program's X windows that show, besides the main window: id and rectangle."""
        done = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.process.pid)],
                              capture_output=True, text=True, timeout=program_session.STEP_DEADLINE)
        found = []
        for window in done.stdout.split():
            if window == self.main_window:
                continue
            shape = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window], capture_output=True,
                                   text=True, timeout=program_session.STEP_DEADLINE)
            values = dict(line.split("=", 1) for line in shape.stdout.split() if "=" in line)
            if shape.returncode == 0:
                found.append((window, tuple(int(values[key]) for key in ("X", "Y", "WIDTH", "HEIGHT"))))
        return found

    # The log

    def note(self, text):
        self.actions += 1
        self.log.append("%7.1f s  %s" % (time.monotonic() - self.started, text))

    def report(self):
        print("monkey: seed %d, %d actions in %.0f s; the last %d:" % (
            self.seed, self.actions, time.monotonic() - self.started, len(self.log)))
        for line in self.log:
            print("  " + line)

    # Pointer and keys

    def press(self, *keys):
        run(["xdotool", "key", "--clearmodifiers", *keys])

    def click_at(self, point, button=1, count=1, modifier=None):
        point_at(*point)
        if modifier:
            run(["xdotool", "keydown", modifier])
        try:
            run(["xdotool", "click", "--repeat", str(count), "--delay", "80", str(button)])
        finally:
            if modifier:
                run(["xdotool", "keyup", modifier])

    def click(self, control, button=1, count=1):
        x, y, width, height = self.where(control)
        self.click_at((x + width // 2, y + height // 2), button, count)

    def click_kind(self, point, kind):
        """A click of a kind the log names: "click", "double click", "right click", "shift click"
        or "ctrl click"."""
        self.click_at(point, 3 if kind == "right click" else 1, 2 if kind == "double click" else 1,
                      {"shift click": "shift", "ctrl click": "ctrl"}.get(kind))

    def drag(self, start, end, button):
        point_at(*start)
        run(["xdotool", "mousedown", str(button)])
        try:
            steps = self.rng.randint(2, 6)
            for step in range(1, steps + 1):
                point_at(start[0] + (end[0] - start[0]) * step // steps, start[1] + (end[1] - start[1]) * step // steps)
        finally:
            run(["xdotool", "mouseup", str(button)])

    def focus_window(self, window):
        """Gives the window the keys, as a window manager would on a click; a window that has closed
        meanwhile takes nothing."""
        subprocess.run(["xdotool", "windowfocus", "--sync", window], capture_output=True,
                       timeout=program_session.STEP_DEADLINE)

    def text(self, longest=12):
        return "".join(self.rng.choice(TYPED) for _ in range(self.rng.randint(1, longest)))

    def type_text(self, text):
        run(["xdotool", "type", "--delay", "12", "--", text])

    def type_over(self, field, text):
        self.click(field)
        self.press("ctrl+a", "BackSpace")
        self.type_text(text)

    # The actions, each as a user does it

    def graph_area(self):
        graph = self.first(self.frame, "filler", "Graph")
        if graph is None:
            return None
        x, y, width, height = self.where(graph)
        return x + GRAPH_MARGIN, y + GRAPH_MARGIN, width - 2 * GRAPH_MARGIN, height - 2 * GRAPH_MARGIN

    def graph_point(self, area):
        """A point of the graph: anywhere, near the middle (where the layout around a chosen person
        puts that person), or where a person stood at the start."""
        x, y, width, height = area
        where = self.rng.random()
        if where < 0.4:
            return x + self.rng.randrange(width), y + self.rng.randrange(height)
        if where < 0.7:
            return x + width // 2 + self.rng.randint(-12, 12), y + height // 2 + self.rng.randint(-12, 12)
        left, top = self.rng.choice(self.positions)
        return (min(x - GRAPH_MARGIN + left + self.rng.randint(-4, 4), x + width),
                min(y - GRAPH_MARGIN + top + self.rng.randint(-4, 4), y + height))

    def graph_mouse(self):
        area = self.graph_area()
        if area is None:
            return
        kind = self.rng.choice(("click", "click", "shift click", "ctrl click", "double click", "right click",
                                "drag", "drag", "right drag", "wheel"))
        point = self.graph_point(area)
        if kind.endswith("drag"):
            end = self.graph_point(area) if self.rng.random() < 0.5 else (
                point[0] + self.rng.randint(-60, 60), point[1] + self.rng.randint(-60, 60))
            end = (min(max(end[0], area[0]), area[0] + area[2]), min(max(end[1], area[1]), area[1] + area[3]))
            self.note("%s in the graph from %s to %s" % (kind, point, end))
            self.drag(point, end, 3 if kind == "right drag" else 1)
        elif kind == "wheel":
            button, turns, modifier = self.rng.choice((4, 5)), self.rng.randint(1, 3), self.rng.choice((None, "ctrl"))
            self.note("wheel %s %d at %s%s" % ("up" if button == 4 else "down", turns, point,
                                               " with ctrl" if modifier else ""))
            self.click_at(point, button, turns, modifier)
        else:
            self.note("%s in the graph at %s" % (kind, point))
            self.click_kind(point, kind)

    def graph_key(self):
        key = self.rng.choice(GRAPH_KEYS)
        if self.rng.random() < 0.7:
            graph = self.first(self.frame, "filler", "Graph")
            # The view inside the graph's scrolling host takes the keys.
            views = [control for control in self.showing(graph, {"filler"}) if "focusable" in control.states]
            if views:
                self.ask("the graph's focus", lambda: views[-1].node.queryComponent().grabFocus())
        self.note("key %s (to the graph)" % key)
        self.press(key)

    def shortcut(self):
        key = self.rng.choice(EMPTYING_SHORTCUTS if self.rng.random() < RARELY else SHORTCUTS)
        self.note("key %s" % key)
        self.press(key)
        if key == "F10":
            # The menus open: the monkey walks them and leaves them, as Enter could end the program.
            moves = [self.rng.choice(("Down", "Right", "Left")) for _ in range(self.rng.randint(0, 4))]
            self.note("keys %s in the menus" % " ".join(moves + ["Escape", "Escape"]))
            self.press(*moves, "Escape", "Escape")

    def field_key(self):
        """A key, or some text, to whatever has the focus: a grid's cell editor, a list, a field."""
        if self.rng.random() < 0.3:
            text = self.text()
            self.note("type %r (to the focus)" % text)
            self.type_text(text)
            return
        key = self.rng.choice(FIELD_KEYS)
        self.note("key %s (to the focus)" % key)
        self.press(key)

    def menu_item(self):
        bar = self.showing(self.frame, {"menu bar"})
        menus = self.showing(bar[0], {"menu item"}) if bar else []
        if not menus:
            return
        menu = self.rng.choice(menus)
        path = [menu.name]
        self.click(menu)
        while True:
            where = " > ".join(path)
            popup = wait_for("the menu %s to open" % where, lambda: self.open_popup(menu))
            shown = wait_for("the items of %s to show" % where, lambda: self.showing(popup, {"menu item"}))
            items = [item for item in shown if item.name not in LEFT_OUT and "enabled" in item.states]
            if not items:
                self.note("menu %s: nothing to choose, Escape" % where)
                self.press("Escape")
                return
            menu = self.rng.choices(items, [RARELY if (path[-1], item.name) in EMPTYING_ITEMS else 1
                                            for item in items])[0]
            path.append(menu.name)
            submenu = self.ask("whether %s has a submenu" % menu.name, lambda: menu.node.childCount > 0)
            if not submenu:
                self.note("menu %s" % " > ".join(path))
                self.click(menu)
                return
            self.click(menu)

    def open_popup(self, menu):
        return next((control for control in map(self.control, self.children(menu.node))
                     if control is not None and control.role == "popup menu"), None)

    def open_menu(self, path):
        """Opens the menus along the path of names; the last one's popup."""
        popup = self.showing(self.frame, {"menu bar"})[0]
        for depth, name in enumerate(path):
            where = " > ".join(path[:depth + 1])
            entry = wait_for("%s to show" % where, lambda: self.first(popup, "menu item", name))
            self.click(entry)
            popup = wait_for("the menu %s to open" % where, lambda: self.open_popup(entry))
        return popup

    def run_menu(self, menu, item):
        popup = self.open_menu((menu,))
        self.click(wait_for("%s > %s to show" % (menu, item), lambda: self.first(popup, "menu item", item)))

    def recent_file(self):
        """File > Recent Files and one of them: the way back to the network after File > New."""
        self.note("menu File > Recent Files")
        files = self.showing(self.open_menu(("File", "Recent Files")), {"menu item"})
        chosen = self.rng.choice(files)
        self.note("menu File > Recent Files > %s" % chosen.name)
        self.click(chosen)

    def tool_button(self):
        bar = self.showing(self.frame, {"tool bar"})
        buttons = [button for button in (self.showing(bar[0], {"push button"}) if bar else [])
                   if button.name not in LEFT_OUT and "enabled" in button.states]
        if buttons:
            button = self.rng.choice(buttons)
            self.note("tool button %r" % button.name)
            self.click(button)

    def page(self, roles):
        """The controls of those roles on the page shown."""
        pages = self.first(self.frame, "filler", "Pages")
        return self.showing(pages, roles) if pages else []

    def page_tab(self):
        tabs = self.page({"page tab"})
        if tabs:
            tab = self.rng.choice(tabs)
            self.note("page tab %r" % tab.name)
            self.click(tab)

    def page_control(self):
        """A button, a link, a check box, a list or a colour of the page shown."""
        controls = [control for control in self.page(CONTROL_ROLES | {"label"})
                    if control.name not in LEFT_OUT and (control.role != "label" or control.name in LINK_LABELS)
                    and (control.role == "label" or "enabled" in control.states)]
        if not controls:
            return
        control = self.rng.choice(controls)
        button, count, kind = self.rng.choice(((1, 1, "click"), (1, 1, "click"), (1, 1, "click"),
                                               (1, 2, "double click"), (3, 1, "right click")))
        self.note("%s %r: %s" % (control.role, control.name, kind))
        self.click(control, button, count)
        if control.role == "combo box":
            keys = [self.rng.choice(("Down", "Up", "Page_Down")) for _ in range(self.rng.randint(0, 3))]
            keys.append(self.rng.choice(("Return", "Escape")))
            self.note("keys %s in the list" % " ".join(keys))
            self.press(*keys)

    def grid_click(self):
        grids = self.page({"table"})
        if not grids:
            return
        grid = self.rng.choice(grids)
        x, y, width, height = self.where(grid)
        if width < 4 or height < 4:
            return
        point = (x + 2 + self.rng.randrange(width - 4), y + 2 + self.rng.randrange(height - 4))
        kind = self.rng.choice(("click", "click", "click", "double click", "shift click", "ctrl click", "right click"))
        self.note("%s in the grid %r at %s" % (kind, grid.name, point))
        self.click_kind(point, kind)

    def type_into_field(self):
        fields = [field for field in self.page({"text", "spin button"}) if {"editable", "enabled"} <= field.states]
        if not fields:
            return
        field = self.rng.choice(fields)
        text = str(self.rng.randint(-5, 120)) if field.role == "spin button" else self.text(self.rng.choice((12, 12, 40)))
        replace = self.rng.random() < 0.6
        finish = self.rng.choice(("", "", "Return", "Tab"))
        self.note("type %r into %s %r%s%s" % (text, field.role, field.name, " over its text" if replace else "",
                                              " and " + finish if finish else ""))
        if replace:
            self.type_over(field, text)
        else:
            self.click(field)
            self.type_text(text)
        if finish:
            self.press(finish)

    # How often each action comes; File > Recent Files only when no network is open.
    ACTIONS = (("graph_mouse", 10), ("graph_key", 6), ("shortcut", 3), ("field_key", 3), ("menu_item", 6),
               ("recent_file", 0), ("tool_button", 3), ("page_tab", 2), ("page_control", 5), ("grid_click", 5),
               ("type_into_field", 4))
    WITHOUT_NETWORK = {"recent_file": 3}

    def step(self):
        untitled = " - " not in self.ask("the main window's title", lambda: self.frame.name)
        names = [name for name, _ in self.ACTIONS]
        weights = [self.WITHOUT_NETWORK.get(name, weight) if untitled else weight for name, weight in self.ACTIONS]
        self.attempt(getattr(self, self.rng.choices(names, weights)[0]))
        time.sleep(0.1)
        self.settle()

    def attempt(self, action, *arguments):
        """Does the action; a window that closes or a control that goes away under the monkey's hand
        ends it early, as it would a user's."""
        try:
            action(*arguments)
        except Failure:
            raise
        except Exception as error:
            self.check_alive()
            self.note("(gone: %s)" % error)

    # Windows that open

    def settle(self):
        """Answers every window that has opened, and closes every popup, until the main window is
        alone again; then gives it the keys back, as a window manager would."""
        for turn in range(ANSWER_ROUNDS + CLOSING_ROUNDS):
            self.check_alive()
            windows = self.windows()
            if windows:
                self.attempt(self.answer if turn < ANSWER_ROUNDS else self.close, windows[-1])
                time.sleep(0.15)
                continue
            popups = self.x_windows()
            if not popups:
                break
            self.note("Escape to close %d popup window(s)" % len(popups))
            self.press("Escape")
            time.sleep(0.15)
        else:
            left = ["%s %r" % (window.role, window.name) for window in self.windows()] or [
                "a popup at %s" % (shape,) for _, shape in self.x_windows()]
            if left:
                raise Failure("these windows stay open after %d answers: %s"
                              % (ANSWER_ROUNDS + CLOSING_ROUNDS, ", ".join(left)))
        if "active" not in self.control(self.frame).states:
            self.focus_window(self.main_window)
        self.check_alive()

    def take_keys(self, window):
        """Gives the window the keys; the X window is the one in the same place."""
        shape = self.where(window)
        for x_window, x_shape in self.x_windows():
            if x_shape == shape:
                self.focus_window(x_window)

    def close(self, window):
        """Closes one window by its closing button, or Escape."""
        title = "%s %r" % (window.role, window.name)
        self.take_keys(window)
        buttons = {button.name: button for button in self.showing(window, {"push button"})
                   if "enabled" in button.states}
        name = next((name for name in CLOSING_BUTTONS if name in buttons), None)
        self.note("%s: %s to close it" % (title, "push button %r" % name if name else "Escape"))
        if name:
            self.click(buttons[name])
        else:
            self.press("Escape")

    def answer(self, window):
        """Answers one window: Escape, or a random button of it, after typing into one of its fields
        now and then. A file dialog gets Cancel or Escape."""
        title = "%s %r" % (window.role, window.name)
        self.take_keys(window)
        controls = self.showing(window, {"push button", "text", "filler", "table", "check box", "radio button"})
        if any(control.role == "text" and control.name == FILE_DIALOG_FIELD for control in controls):
            targets = [control for control in controls if control.role == "push button" and control.name == "Cancel"]
        else:
            targets = [control for control in controls
                       if control.role in ("push button", "check box", "radio button")
                       and control.name not in LEFT_OUT and "enabled" in control.states]
            # A grid of the window (a list to check, the colour picker's colours) gets clicks too.
            targets += [control for control in controls
                        if control.role == "table" or (control.role == "filler" and control.name)]
            fields = [control for control in controls if control.role == "text" and "editable" in control.states]
            if fields and self.rng.random() < 0.5:
                field, text = self.rng.choice(fields), self.text()
                self.note("%s: type %r into %s %r" % (title, text, field.role, field.name))
                self.type_over(field, text)
        if not targets or self.rng.random() < 0.25:
            self.note("%s: Escape" % title)
            self.press("Escape")
            return
        target = self.rng.choice(targets)
        if target.role in ("table", "filler"):
            x, y, width, height = self.where(target)
            point = (x + self.rng.randrange(max(width, 1)), y + self.rng.randrange(max(height, 1)))
            self.note("%s: click into %s %r at %s" % (title, target.role, target.name, point))
            self.click_at(point)
        else:
            self.note("%s: %s %r" % (title, target.role, target.name))
            self.click(target)

    # The end

    def save_and_exit(self):
        """File > Save writes a file that the tool reads, with the persons and links the program
        counts; File > Exit then ends the program without a question. The counts saved."""
        counts = next(label.name for label in self.showing(self.frame, {"label"}) if label.name.startswith("Persons: "))
        persons, links = (int(number) for number in re.findall(r"of (\d+) shown", counts))
        # A new network has no name yet: Save asks for one.
        named = " - " in self.ask("the main window's title", lambda: self.frame.name)
        target = self.session.network if named else os.path.join(self.session.work, "saved.eng")
        before = file_stamp(target) if os.path.exists(target) else None
        self.note("menu File > Save (the end)")
        self.run_menu("File", "Save")

        def saved():
            for window in self.windows():
                title = "%s %r" % (window.role, window.name)
                field = self.first(window, "text", FILE_DIALOG_FIELD)
                # "Are you sure you want to save empty file?"
                yes = self.first(window, "push button", "Yes")
                if field is not None:
                    self.note("%s: type %r and Return" % (title, target))
                    self.type_over(field, target)
                    self.press("Return")
                elif yes is not None:
                    self.note("%s: Yes" % title)
                    self.click(yes)
                else:
                    raise Failure("File > Save showed %s: %s"
                                  % (title, [label.name for label in self.showing(window, {"label"})]))
                return False
            return os.path.exists(target) and file_stamp(target) != before

        wait_for("File > Save to write %s" % target, saved)
        dumped = json.loads(run([self.session.tool, "dump", target]))
        saved_persons = sum(not node["IsGroup"] for node in dumped["Nodes"])
        if (saved_persons, len(dumped["Links"])) != (persons, links):
            raise Failure("the program counts %d persons and %d links (%r), the saved file holds %d and %d"
                          % (persons, links, counts, saved_persons, len(dumped["Links"])))
        self.note("menu File > Exit (the end)")
        self.run_menu("File", "Exit")

        def ended():
            if self.process.poll() is not None:
                return True
            shown = self.windows()
            if shown:
                raise Failure("File > Exit right after File > Save showed %s %r" % (shown[-1].role, shown[-1].name))
            return False

        wait_for("the program to end after File > Exit", ended)
        if self.process.returncode != 0:
            raise Failure("the program exited with %d after File > Exit" % self.process.returncode)
        return persons, links


def scenario(session, seconds, seed):
    print("monkey: seed %d, %d s" % (seed, seconds))
    # What the program leaves in the current folder (a print to a file) and the home folder stays
    # in the work folder.
    os.chdir(session.work)
    session.env["HOME"] = os.path.join(session.work, "home")
    os.mkdir(session.env["HOME"])
    persons = network(random.Random(seed))
    with open(os.path.join(session.work, "network.json"), "w") as text:
        json.dump(persons, text)
    run([session.tool, "build", os.path.join(session.work, "network.json"), session.network])
    # The bus gives up on a question after 800 ms by default (15 s after a program's start): a slow
    # answer must be waited for, and timed, up to the deadline.
    program_session.pyatspi.setTimeout((ANSWER_DEADLINE + 1) * 1000, (ANSWER_DEADLINE + 1) * 1000)
    process = session.start(own_program(session))
    session.focus(process, "network.eng")
    monkey = Monkey(session, process, seed, [node["Position"] for node in persons["Nodes"]])
    try:
        monkey.settle()
        while time.monotonic() - monkey.started < seconds:
            monkey.step()
        persons, links = monkey.save_and_exit()
    except BaseException as error:
        monkey.report()
        if not isinstance(error, Failure):
            traceback.print_exc()
        print("monkey: to replay: scripts/monkey [--sanitize] %d %d" % (seconds, seed))
        # The tree of 200 persons says less than the actions above.
        session.app = None
        raise
    print("monkey: seed %d, %d actions in %.0f s; saved %d persons and %d links; slowest answer %.1f s (%s)" % (
        seed, monkey.actions, time.monotonic() - monkey.started, persons, links, *monkey.slowest))


def main():
    if len(sys.argv) == 6 and sys.argv[1] == "--inside":
        seconds, seed = int(sys.argv[4]), int(sys.argv[5])
        sys.exit(inside(lambda session: scenario(session, seconds, seed), sys.argv[2], sys.argv[3]))
    if len(sys.argv) != 5 or not all(re.fullmatch(r"[0-9]+", value) for value in sys.argv[3:]):
        sys.exit(__doc__)
    sys.exit(outside(__file__, os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]),
                     arguments=sys.argv[3:], seconds=int(sys.argv[3])))


if __name__ == "__main__":
    main()
