#!/usr/bin/env python3
"""The board and the panel as a screen reader sees them, through AT-SPI itself.

Starts the real program on a private X server and a private D-Bus session with AT-SPI's
registry, keys route 12 section 1 on the panel with the keyboard, and reads the fare cells
("整理券 n"), the stop-name strip ("停名") and the readout back through the accessibility
tree, checking them against what the program says its board shows (FAREBOARD_BOARD_TRACE).
A step forward must reach the tree too, and be announced as text changes, which is what makes
a screen reader speak.

  atspi_board.py PROGRAM SAMPLES_FOLDER

Exits 77 (skipped) where no X server or D-Bus session can start or AT-SPI's Python binding is
missing; 0 when every check holds, 1 otherwise.
"""

import csv
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

SKIPPED = 77
# The whole run; each wait below has its own, shorter deadline.
RUN_SECONDS = 50
START_SECONDS = 15
# The route setting includes a lamp test of three seconds.
BOARD_SECONDS = 20
READ_SECONDS = 10

KEYSYM_RETURN = 0xFF0D
KEYSYM_RIGHT = 0xFF53
PANEL_NAME = "集中操作盤"
BOARD_NAME_PREFIX = "バステラボード"
STRIP_NAME = "停名"
CELL_COUNT = 40


class Failure(Exception):
    pass


def skip(reason):
    print(f"skipped: {reason}")
    return SKIPPED


def load_atspi():
    import gi

    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi, GLib

    return Atspi, GLib


# Outside: a private X server (Xvfb picks a free display itself), then the D-Bus session.
def outside(program, samples):
    if not shutil.which("Xvfb") or not shutil.which("dbus-run-session"):
        return skip("Xvfb or dbus-run-session is not installed")
    try:
        load_atspi()
    except (ImportError, ValueError) as error:
        return skip(f"AT-SPI's Python binding is missing ({error})")
    with tempfile.TemporaryDirectory() as folder:
        read_end, write_end = os.pipe()
        server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x800x24", "-nolisten", "tcp"],
            pass_fds=[write_end],
            stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL,
        )
        os.close(write_end)
        try:
            with os.fdopen(read_end) as numbers:
                display = numbers.readline().strip()
            if not display:
                return skip("no X server could start")
            return run_session(program, samples, folder, display)
        finally:
            server.terminate()
            server.wait(timeout=10)


def run_session(program, samples, folder, display):
    started = os.path.join(folder, "session-started")
    env = dict(os.environ, DISPLAY=":" + display)
    command = ["dbus-run-session", "--", sys.executable, os.path.abspath(__file__), "--inside",
               started, program, samples, folder]
    try:
        result = subprocess.run(command, env=env, timeout=RUN_SECONDS)
    except subprocess.TimeoutExpired:
        print("FAIL: the run did not end in time")
        return 1
    if not os.path.exists(started):
        return skip("no D-Bus session could start")
    return result.returncode


# Inside the session.
class BoardTrace:
    """The board lines the program prints: (stop name, [cell 1 … cell 40])."""

    def __init__(self, stream):
        self.boards = []
        self._lock = threading.Lock()
        threading.Thread(target=self._read, args=(stream,), daemon=True).start()

    def _read(self, stream):
        for line in stream:
            if line.startswith("board "):
                name, _, cells = line[len("board "):].rstrip("\n").partition("\t")
                with self._lock:
                    self.boards.append((name, cells.split("|")))

    def showing(self, name):
        with self._lock:
            for board in reversed(self.boards):
                if board[0] == name:
                    return board
        return None


class Session:
    def __init__(self, Atspi, GLib):
        self.Atspi = Atspi
        self.context = GLib.MainContext.default()
        self.inserted = []  # (source, text) of every text insertion announced
        self.listener = Atspi.EventListener.new(self._on_text_inserted)
        self.listener.register("object:text-changed:insert")

    def _on_text_inserted(self, event):
        self.inserted.append((event.source, event.any_data))

    def pump(self):
        while self.context.pending():
            self.context.iteration(False)

    def wait_for(self, what, look, seconds):
        """Asks look() until it answers; a call the program cannot answer yet is asked again."""
        deadline = time.monotonic() + seconds
        last_error = None
        while time.monotonic() < deadline:
            self.pump()
            try:
                found = look()
                if found is not None and found is not False:
                    return found
            except Exception as error:  # a D-Bus call that timed out or an object gone
                last_error = error
            time.sleep(0.1)
        raise Failure(f"{what} did not come within {seconds} s (last error: {last_error})")

    def key(self, keysym):
        self.Atspi.generate_keyboard_event(keysym, None, self.Atspi.KeySynthType.SYM)
        time.sleep(0.05)

    def application(self, pid):
        desktop = self.Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            child = desktop.get_child_at_index(i)
            if child is not None and child.get_process_id() == pid:
                return child
        return None


def children(node):
    return [node.get_child_at_index(i) for i in range(node.get_child_count())]


def window(app, name_start):
    for child in children(app):
        if child.get_name().startswith(name_start):
            return child
    return None


def text_of(node):
    return node.get_text(0, -1)


def descendants(node):
    for child in children(node):
        yield child
        yield from descendants(child)


def first_stops(samples):
    with open(os.path.join(samples, "12.csv"), encoding="utf-8") as route:
        rows = list(csv.reader(route))
    return rows[1][0], rows[2][0]


def read_board(board):
    """The strip's text and each cell's text by number, as AT-SPI gives them."""
    strip = None
    cells = {}
    for child in children(board):
        name = child.get_name()
        if name == STRIP_NAME:
            strip = text_of(child)
        elif name.startswith("整理券 "):
            cells[int(name.split(" ")[1])] = text_of(child)
    return strip, [cells.get(n) for n in range(1, CELL_COUNT + 1)]


def board_matching(session, board, expected):
    def look():
        read = read_board(board)
        return read if (read[0], read[1]) == expected else None

    try:
        return session.wait_for("the board in the accessibility tree", look, READ_SECONDS)
    except Failure:
        raise Failure(f"the tree reads {read_board(board)}, the board shows {expected}")


def readout(panel, description):
    for node in descendants(panel):
        if node.get_description() == description:
            return node.get_name()
    return None


def check(session, program, samples, folder):
    first, second = first_stops(samples)
    link = os.path.join(folder, "fareboard")  # its settings file stays in the folder
    os.symlink(program, link)
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
               FAREBOARD_BOARD_TRACE="1", XDG_CONFIG_HOME=os.path.join(folder, "config"))
    process = subprocess.Popen([link], cwd=samples, env=env, stdout=subprocess.PIPE, text=True,
                               encoding="utf-8")
    try:
        trace = BoardTrace(process.stdout)
        app = session.wait_for("the program in the accessibility tree",
                               lambda: session.application(process.pid), START_SECONDS)
        panel = session.wait_for("the panel", lambda: window(app, PANEL_NAME), START_SECONDS)
        board = session.wait_for("the board", lambda: window(app, BOARD_NAME_PREFIX), START_SECONDS)
        active = session.Atspi.StateType.ACTIVE
        session.wait_for("the panel taking the keyboard",
                         lambda: panel.get_state_set().contains(active), START_SECONDS)

        for key in "k12s1":
            session.key(ord(key))
        session.wait_for("the readout", lambda: readout(panel, "系　統") == "12" or None,
                                 READ_SECONDS)
        if readout(panel, "区間") != "1":
            raise Failure(f"the readout's section reads {readout(panel, '区間')!r}")
        session.key(KEYSYM_RETURN)
        shown = session.wait_for(f"the board showing {first}", lambda: trace.showing(first),
                                 BOARD_SECONDS)
        if not any(shown[1]):
            raise Failure(f"the board shows no fare at {first}: {shown}")
        board_matching(session, board, shown)

        session.inserted.clear()
        session.key(KEYSYM_RIGHT)
        stepped = session.wait_for(f"the board showing {second}", lambda: trace.showing(second),
                                   BOARD_SECONDS)
        board_matching(session, board, stepped)
        changed = [n for n in range(CELL_COUNT) if stepped[1][n] != shown[1][n] and stepped[1][n]]
        if not changed:
            raise Failure(f"no cell changed from {first} to {second}")
        announced = [(f"整理券 {changed[0] + 1}", stepped[1][changed[0]]), (STRIP_NAME, second)]
        for name, text in announced:
            session.wait_for(f"the announcement of {name} showing {text}",
                             lambda: any(source.get_name() == name and data == text
                                         for source, data in session.inserted),
                             READ_SECONDS)
    finally:
        process.terminate()
        try:
            process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def inside(started, program, samples, folder):
    open(started, "w").close()
    Atspi, GLib = load_atspi()
    Atspi.init()
    session = Session(Atspi, GLib)
    try:
        check(session, program, samples, folder)
    except Failure as failure:
        print(f"FAIL: {failure}")
        return 1
    print("PASS: the board and the panel read through AT-SPI")
    return 0


def main(argv):
    if len(argv) == 6 and argv[1] == "--inside":
        return inside(*argv[2:])
    if len(argv) != 3:
        print(__doc__)
        return 2
    return outside(os.path.abspath(argv[1]), os.path.abspath(argv[2]))


if __name__ == "__main__":
    sys.exit(main(sys.argv))
