#!/usr/bin/python3
# atspi_view_test.py: Corvane as a screen reader meets it on the AT-SPI bus: names, the board table, values, focus, events and actions.
#
# Usage (inside the session atspi_session.sh makes):
#   atspi_view_test.py <corvane binary> <spoken_board binary>
# CORVANE_E2E_BINARY, where set, names another build's program to start instead.
# Starts Corvane, finds it on the accessibility bus and runs the cases below in order, as
# one user session: each prints PASS or FAIL with its name. Reads go through libatspi
# (pyatspi) like Orca's do, with libatspi's cache switched on as Orca has it, so a name or
# state that changed without an event telling so reads stale here as it would there. A
# cell's value is its text, which libatspi never caches. Exit code 0 when every case
# passed, 1 otherwise, 77 when the accessibility registry cannot be reached at all.

import os
import subprocess
import sys
import tempfile
import time
import traceback

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

import pyatspi  # noqa: E402

SKIP = 77
PUZZLE = (
    "53..7...."
    "6..195..."
    ".98....6."
    "8...6...3"
    "4..8.3..1"
    "7...2...6"
    ".6....28."
    "...419..5"
    "....8..79"
)
EMPTY_BOARD = "." * 81
BUTTONS = [
    "GET: find candidates",
    "CLR: clear the board",
    "Move the window up by 200 pixels",
    "Move the window up by 100 pixels",
    "END: quit Corvane",
]
# Sanitizer builds run several times slower; every wait polls, so a fast run stays fast.
WAIT = 20.0
# After one wait has run out, the program is taken to be broken and later waits get
# this much, so that every case still reports before ctest's time limit.
WAIT_AFTER_A_TIMEOUT = 4.0
patience = [WAIT]


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def pump():
    """Delivers the bus events that have arrived, as a screen reader's main loop would."""
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def wait_until(probe, what, timeout=None):
    """Polls probe() (pumping events) until it returns a true value; returns that value."""
    timeout = timeout or patience[0]
    deadline = time.monotonic() + timeout
    last = None
    while True:
        pump()
        last = probe()
        if last:
            return last
        if time.monotonic() > deadline:
            patience[0] = WAIT_AFTER_A_TIMEOUT
            raise Failure(f"timed out after {timeout:.0f} s waiting for {what}")
        time.sleep(0.02)


def settle(seconds=0.3):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        pump()
        time.sleep(0.02)


def cell_name(col, row):
    return f"row {row + 1}, column {col + 1}"


def keys_for_puzzle(puzzle):
    """The keys that type a puzzle from the top-left cell: a digit where there is one,
    Right to the next cell, Home and Enter to the next row."""
    keys = []
    for row in range(9):
        for col in range(9):
            ch = puzzle[row * 9 + col]
            if ch != ".":
                keys.append(ch)
            keys.append("Right")
        keys.append("Home")
        if row < 8:
            keys.append("Return")
    return keys


def press_keys(keys):
    subprocess.run(["xdotool", "key", "--delay", "5", *keys], check=True)


class Session:
    """The running program and what the cases share about it."""

    def __init__(self, corvane, oracle):
        self.corvane_path = corvane
        self.oracle_path = oracle
        self.stderr = tempfile.NamedTemporaryFile(prefix="corvane-atspi-stderr-", delete=False)
        self.process = None
        self.app = None
        self.window = None
        self.table = None
        self.events = []
        # Where in events each command began: {"GET": index, ...}.
        self.marks = {}
        self.quit_asked = False

    # --- the program -----------------------------------------------------------------

    def start(self):
        env = dict(os.environ)
        env["QT_QPA_PLATFORM"] = "xcb"
        # Accessibility comes on because the bus says a screen reader runs, not by force.
        env.pop("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", None)
        self.process = subprocess.Popen(
            [self.corvane_path], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
            stderr=self.stderr, env=env, start_new_session=True)

        def found():
            check(self.process.poll() is None, f"corvane ended with {self.process.returncode}")
            for app in pyatspi.Registry.getDesktop(0):
                if app is not None and app.get_process_id() == self.process.pid:
                    return app
            return None

        self.app = wait_until(found, "corvane on the accessibility bus")
        # As Orca has it: names, roles, states and descriptions come from libatspi's cache,
        # which only the program's events keep current.
        self.app.set_cache_mask(Atspi.Cache.DEFAULT)
        self.window = wait_until(lambda: self.app.childCount == 1 and self.app[0], "its window")
        self.table = wait_until(
            lambda: pyatspi.findDescendant(self.window, lambda x: x.getRole() == pyatspi.ROLE_TABLE),
            "the board")

    def stop(self):
        if self.process and self.process.poll() is None:
            self.process.kill()
            self.process.wait()

    def stderr_text(self):
        with open(self.stderr.name, encoding="utf-8", errors="replace") as f:
            return f.read()

    # --- what a screen reader reads ---------------------------------------------------

    def cell(self, col, row):
        return self.table.queryTable().getAccessibleAt(row, col)

    def cells(self):
        return [self.cell(col, row) for row in range(9) for col in range(9)]

    def text_of(self, cell):
        try:
            text = cell.queryText()
        except NotImplementedError:
            raise Failure(f"{cell.name} has no Text interface")
        return text.getText(0, text.characterCount)

    def values(self):
        return [self.text_of(c) for c in self.cells()]

    def wait_for_values(self, values, what):
        """Waits until the cells' texts are values; fails naming the first that is not."""
        try:
            wait_until(lambda: self.values() == values, what)
        except Failure as failure:
            now = self.values()
            wrong = [i for i in range(81) if now[i] != values[i]]
            raise Failure(f"{failure}: {len(wrong)} cells differ, e.g. "
                          f"{cell_name(wrong[0] % 9, wrong[0] // 9)} reads {now[wrong[0]]!r}, "
                          f"not {values[wrong[0]]!r}")

    def status_bar(self):
        found = pyatspi.findDescendant(self.window, lambda x: x.getRole() == pyatspi.ROLE_STATUS_BAR)
        check(found is not None, "no status bar")
        return found

    def button(self, name):
        found = pyatspi.findDescendant(
            self.window, lambda x: x.getRole() == pyatspi.ROLE_PUSH_BUTTON and x.name == name)
        check(found is not None, f"no push button named {name!r}")
        return found

    def press(self, name):
        """Presses a button through its Action interface, as switch access does."""
        action = self.button(name).queryAction()
        names = [action.getName(i).lower() for i in range(action.nActions)]
        check("press" in names, f"{name!r} offers no press action, only {names}")
        action.doAction(names.index("press"))

    def expected(self, puzzle, passes, clear=False):
        """(status line, 81 cell values) from the board model for this puzzle."""
        args = [self.oracle_path, puzzle, str(passes)] + (["clear"] if clear else [])
        lines = subprocess.run(args, check=True, capture_output=True, text=True).stdout.splitlines()
        check(len(lines) == 82, f"spoken_board printed {len(lines)} lines")
        return lines[0], lines[1:]

    # --- events -----------------------------------------------------------------------

    def listen(self):
        def heard(event):
            try:
                source = event.source.name
                role = event.source.getRole()
            except Exception:  # the object may be gone already
                source, role = None, None
            data = event.any_data if isinstance(event.any_data, str) else None
            self.events.append((event.type, role, source, data))

        # What Orca listens to among these: the bridge sends an event only while someone
        # listens to its kind, and warns only about the kinds it is asked for.
        pyatspi.Registry.registerEventListener(
            heard, "object:text-changed", "object:property-change", "object:value-changed",
            "object:state-changed:focused", "focus:")

    def cell_events(self, kind, since=0):
        """(cell name, data) of every event of that kind from a board cell, from the
        since-th event heard on."""
        return [(source, data) for (t, role, source, data) in self.events[since:]
                if t.startswith(kind) and role == pyatspi.ROLE_TABLE_CELL]


CASES = []


def case(function):
    CASES.append(function)
    return function


# --- the cases, in the order a user's session goes ------------------------------------


@case
def application_is_corvane(s):
    check(s.app.name == "Corvane", f"application named {s.app.name!r}")
    check(s.window.name == "Corvane", f"window named {s.window.name!r}")


@case
def window_is_a_frame(s):
    # Orca finds the window's title and status bar only under a frame (Orca 43's
    # frameAndDialog), not under a filler.
    check(s.window.getRole() == pyatspi.ROLE_FRAME, f"the window is a {s.window.getRoleName()}")


@case
def buttons_carry_their_names(s):
    buttons = pyatspi.findAllDescendants(s.window, lambda x: x.getRole() == pyatspi.ROLE_PUSH_BUTTON)
    names = [b.name for b in buttons]
    check(names == BUTTONS, f"push buttons {names}")
    for b in buttons:
        action = b.queryAction()
        actions = [action.getName(i).lower() for i in range(action.nActions)]
        check("press" in actions, f"{b.name!r} offers {actions}")


@case
def board_is_a_nine_by_nine_table(s):
    check(s.table.name == "Sudoku board", f"table named {s.table.name!r}")
    table = s.table.queryTable()
    check((table.nRows, table.nColumns) == (9, 9), f"{table.nRows} rows, {table.nColumns} columns")
    check(s.table.childCount == 81, f"{s.table.childCount} children")
    for row in range(9):
        for col in range(9):
            cell = table.getAccessibleAt(row, col)
            where = cell_name(col, row)
            check(cell.getRole() == pyatspi.ROLE_TABLE_CELL, f"{where}: role {cell.getRoleName()}")
            check(cell.name == where, f"cell at {where} is named {cell.name!r}")
            index = cell.getIndexInParent()
            check(index == row * 9 + col, f"{where}: index {index}")
            check((table.getRowAtIndex(index), table.getColumnAtIndex(index)) == (row, col),
                  f"{where}: index {index} maps to row {table.getRowAtIndex(index)}, "
                  f"column {table.getColumnAtIndex(index)}")


@case
def bottom_bar_reads_the_whole_line(s):
    line, _ = s.expected(EMPTY_BOARD, 0)
    bar = pyatspi.findDescendant(s.window, lambda x: x.name == line)
    check(bar is not None, f"nothing on the bus reads {line!r}")


@case
def bars_have_their_roles(s):
    # Orca's status bar command speaks the name of the window's status bar; the buttons
    # sit in a named group, not in a label.
    line, _ = s.expected(EMPTY_BOARD, 0)
    bars = pyatspi.findAllDescendants(s.window, lambda x: x.getRole() == pyatspi.ROLE_STATUS_BAR)
    check([b.name for b in bars] == [line], f"status bars {[b.name for b in bars]}")
    parent = s.button(BUTTONS[0]).parent
    check((parent.getRole(), parent.name) == (pyatspi.ROLE_PANEL, "Commands"),
          f"the buttons sit in a {parent.getRoleName()} named {parent.name!r}")


@case
def empty_board_reads_empty(s):
    values = s.values()
    check(values == ["empty"] * 81, f"values {values}")


@case
def cells_say_their_value_once(s):
    # Orca speaks a cell's text and then its description: a description that repeats the
    # value is heard twice ("5. 5.").
    described = [(c.name, c.description) for c in s.cells() if c.description]
    check(not described, f"{len(described)} cells have a description, e.g. {described[:1]}")


@case
def typed_digits_read_back(s):
    wait_until(lambda: s.table.getState().contains(pyatspi.STATE_FOCUSED), "the board to have the focus")
    s.listen()
    press_keys(keys_for_puzzle(PUZZLE))
    line, values = s.expected(PUZZLE, 0)
    s.wait_for_values(values, "the typed puzzle in the cells' texts")
    # Every digit of this valid puzzle left the bottom bar on the same line; a name change
    # for each would have a screen reader's cache of it dropped 30 times for nothing.
    check(s.status_bar().name == line, f"the bottom bar reads {s.status_bar().name!r}")
    renamed = [t for (t, role, _, _) in s.events
               if t == "object:property-change:accessible-name" and role == pyatspi.ROLE_STATUS_BAR]
    check(not renamed, f"the status bar's name changed {len(renamed)} times to the same line")


@case
def focused_cell_follows_the_selection(s):
    # Typing the puzzle left the selection on the first cell of the last row.
    steps = [
        ("Up", (0, 7)),
        ("Right", (1, 7)),
        ("Right", (2, 7)),
        ("ctrl+End", (8, 8)),
        ("Home", (0, 8)),
        ("ctrl+Home", (0, 0)),
        ("Down", (0, 1)),
    ]
    for key, (col, row) in steps:
        before = len(s.events)
        press_keys([key])
        want = cell_name(col, row)
        wait_until(lambda: any(t.startswith("focus:") and source == want
                               for (t, _, source, _) in s.events[before:]),
                   f"a focus event from {want} after {key}")
        states = s.cell(col, row).getState()
        check(states.contains(pyatspi.STATE_FOCUSED) and states.contains(pyatspi.STATE_SELECTED),
              f"{want} after {key} is not focused and selected")
        focused = [c.name for c in s.cells() if c.getState().contains(pyatspi.STATE_FOCUSED)]
        check(focused == [want], f"after {key} the focused cells are {focused}")


@case
def edited_cells_raise_text_changed(s):
    # The selection is on row 2, column 1, which holds the puzzle's 6; the last step puts
    # it back.
    where = cell_name(0, 1)
    for key, value in [("Delete", "empty"), ("4", "4"), ("BackSpace", "empty"), ("6", "6")]:
        before = len(s.events)
        press_keys([key])
        wait_until(lambda: (where, value) in s.cell_events("object:text-changed:insert", before),
                   f"text-changed:insert {value!r} from {where} after {key}")
        check(s.text_of(s.cell(0, 1)) == value, f"{where} reads {s.text_of(s.cell(0, 1))!r}")


@case
def get_through_the_bus(s):
    s.marks["GET"] = len(s.events)
    s.press("GET: find candidates")
    line, values = s.expected(PUZZLE, 1)
    s.wait_for_values(values, "the candidates of one GET in the cells' texts")
    wait_until(lambda: pyatspi.findDescendant(s.window, lambda x: x.name == line),
               f"the bottom bar to read {line!r}")


@case
def get_announces_every_changed_cell(s):
    _, before = s.expected(PUZZLE, 0)
    _, after = s.expected(PUZZLE, 1)
    changed = {cell_name(i % 9, i // 9): after[i] for i in range(81) if before[i] != after[i]}
    check(changed, "the model says GET changes nothing")

    def told():
        last = {}
        for name, data in s.cell_events("object:text-changed:insert", s.marks["GET"]):
            last[name] = data
        return all(last.get(name) == value for name, value in changed.items()) and last

    last = wait_until(told, f"text-changed:insert from each of the {len(changed)} cells GET wrote")
    check(set(last) <= {cell_name(i % 9, i // 9) for i in range(81) if PUZZLE[i] == "."},
          "a given cell was announced as written")


@case
def clr_through_the_bus(s):
    s.marks["CLR"] = len(s.events)
    s.press("CLR: clear the board")
    line, values = s.expected(PUZZLE, 1, clear=True)
    check(values == ["empty"] * 81, "the model's cleared board is not empty")
    s.wait_for_values(values, "every cell empty")
    wait_until(lambda: pyatspi.findDescendant(s.window, lambda x: x.name == line),
               f"the bottom bar to read {line!r}")


@case
def clr_announces_every_cell_empty(s):
    _, before = s.expected(PUZZLE, 1)
    cleared = {cell_name(i % 9, i // 9) for i in range(81) if before[i] != "empty"}

    def told():
        last = {}
        for name, data in s.cell_events("object:text-changed:insert", s.marks["CLR"]):
            last[name] = data
        return cleared <= set(last) and last

    last = wait_until(told, f"text-changed:insert from each of the {len(cleared)} cells CLR emptied")
    wrong = {name: data for name, data in last.items() if data != "empty"}
    check(not wrong, f"{len(wrong)} cells announced as not empty, e.g. {next(iter(wrong.items()), None)}")


@case
def end_through_the_bus_quits_cleanly(s):
    s.quit_asked = True
    try:
        s.press("END: quit Corvane")
    except Exception:
        pass  # the program may be gone before its answer is
    try:
        code = s.process.wait(timeout=WAIT)
    except subprocess.TimeoutExpired:
        raise Failure("still running after END")
    check(code == 0, f"exit code {code}; its stderr:\n{s.stderr_text()}")


@case
def no_warnings_on_stderr(s):
    # Qt's AT-SPI bridge warns on stderr about events it cannot forward; a sanitizer
    # build reports there what it found (third-party leaks are suppressed by lsan.supp).
    marks = ["qt.accessibility", "ERROR: AddressSanitizer", "ERROR: LeakSanitizer",
             "runtime error:"]
    complaints = [line for line in s.stderr_text().splitlines() if any(m in line for m in marks)]
    check(not complaints, f"{len(complaints)} warnings, the first: {complaints[:3]}")


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    try:
        pyatspi.Registry.getDesktop(0).childCount
    except Exception as error:
        print(f"SKIP: the accessibility registry cannot be reached: {error}")
        return SKIP

    session = Session(os.environ.get("CORVANE_E2E_BINARY") or sys.argv[1], sys.argv[2])
    passed, failed = 0, []
    started = time.monotonic()
    try:
        session.start()
        for function in CASES:
            name = function.__name__
            t0 = time.monotonic()
            try:
                function(session)
                passed += 1
                print(f"PASS {name} ({time.monotonic() - t0:.1f} s)", flush=True)
            except Failure as failure:
                failed.append(name)
                print(f"FAIL {name}: {failure}", flush=True)
            except Exception:
                failed.append(name)
                print(f"FAIL {name}: {traceback.format_exc()}", flush=True)
            if session.process.poll() is not None and not session.quit_asked:
                failed.append("the rest")
                print(f"FAIL corvane ended with {session.process.returncode} after {name}; "
                      f"stderr:\n{session.stderr_text()}", flush=True)
                break
    except Failure as failure:
        failed.append("start")
        print(f"FAIL start: {failure}; stderr:\n{session.stderr_text()}", flush=True)
    finally:
        session.stop()
        os.unlink(session.stderr.name)
    print(f"{passed} passed, {len(failed)} failed ({time.monotonic() - started:.1f} s)")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
