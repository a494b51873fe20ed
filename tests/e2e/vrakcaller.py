"""Drives the built game program as a board and a caller would.

A test script makes a working directory of fixture files, starts the door the way a board
does, and plays the caller through what it gets back:

    from vrakcaller import Fixture, door, check, run_checks

    def test_quit(program):
        with Fixture(questions=[("Name a pet", ["Dog|40", "Cat|30"])]) as fx, \
                door(program, fx, "door32") as caller:   # or "switches", "stdio", "local", "pty"
            caller.wait_for("Press any key...")           # screen text, with a time-out
            caller.type("x")                              # keys as a caller types them
            caller.wait_for("Your choice: ")
            check(caller.row(6).startswith("       [P] Play Today's Game"), "the P row")
            caller.type("q")
            check(caller.wait_exit() == 0, "status 0")

    if __name__ == "__main__":
        run_checks([test_quit])

door() is start_door() for a with-block: it kills a door still running at the end. The modes,
as boards start doors:
- "door32": a DOOR32.SYS of connection type 2 naming the descriptor of a loopback TCP socket
  that the test accepted; the caller is the other end (telnet-style bytes, no negotiation).
- "switches": the same socket handed over as -N1 -S<descriptor>, no drop file.
- "stdio": a DOOR32.SYS of type 0; standard input and output are a pty, as boards run doors.
- "local": no switches at all; the pty is the sysop's console and the login asks for a name
  (start_door answers it with the fixture's alias).
- "console": a Windows build under wine in local mode, the pty (80 by 25) its console: what the
  test reads is the console as wine draws it on the pty (UTF-8), and keys typed on the pty are
  the console's keys. The wine prefix is the environment's WINEPREFIX (tools/wine-session).
- "pty": the pty as standard input and output with only the extra arguments given (a drop file
  the test wrote, say).
- "serial": the DOS build started with -N1 -S1 for its first serial port; the stand-in FOSSIL
  driver's port 0 has a socket as its far end, the caller's (bytes as they are, no telnet).
- "doorsys": the same on the second port, from a DOOR.SYS naming COM2.
- "dos-local": the DOS build in local mode: the stand-ins' keyboard takes the keys typed, and
  what the test reads is the stand-ins' video memory (platform/dos/host.h says how).
The DOS build's screen (its video memory) is in Caller.video() in every DOS mode.

The caller's terminal is a pyte screen of 80 by 25 (Debian's python3-pyte, so run this with
/usr/bin/python3) fed with every byte the game sends, decoded from code page 437. ANSI music
(ESC [ | ... or ESC [ M ... up to byte 14) is taken out before the screen sees it, as a terminal
that plays music does, and kept in Caller.music. Caller.raw holds every byte as it came.

The program is argv[1] of the script; a cross build's emulator comes from the VRAK_EMULATOR
environment variable (words between blanks), which the build's test registration sets.
check() counts what a test verified; run_checks() runs the tests, prints each failure and ends
with the closing line "[  PASSED  ] N checks." that the test runner reads, or exits 1.
The date is the machine's: today() is what the game calls today.
"""

import codecs
import contextlib
import datetime
import fcntl
import os
import pty
import select
import shlex
import shutil
import signal
import socket
import struct
import sys
import tempfile
import termios
import time
import traceback
import tty

import pyte

CHECKS = 0


class CheckFailed(AssertionError):
    pass


def check(condition, what):
    """One verified fact of a test; a false one fails the test with its description."""
    global CHECKS
    CHECKS += 1
    if not condition:
        raise CheckFailed(what)


def check_equal(got, want, what):
    check(got == want, "%s: got %r, want %r" % (what, got, want))


def run_checks(tests):
    """Runs the test functions with the program path; prints the closing line or exits 1."""
    if len(sys.argv) < 2:
        print("usage: %s PROGRAM" % sys.argv[0])
        print("[  FAILED  ] no program to test")
        sys.exit(1)
    program = sys.argv[1]
    failed = []
    for test in tests:
        start = time.monotonic()
        print("[ RUN      ] %s" % test.__name__, flush=True)
        try:
            test(program)
            print("[       OK ] %s (%.1f s)" % (test.__name__, time.monotonic() - start), flush=True)
        except Exception:  # every kind of failure is reported, and the others still run
            traceback.print_exc()
            failed.append(test.__name__)
            print("[  FAILED  ] %s" % test.__name__, flush=True)
    if failed:
        print("[  FAILED  ] %d of %d tests: %s" % (len(failed), len(tests), ", ".join(failed)))
        sys.exit(1)
    print("[  PASSED  ] %d checks." % CHECKS)


def today():
    """The machine's local date as the game's date key."""
    return datetime.date.today().strftime("%Y-%m-%d")


def emulator_words():
    return shlex.split(os.environ.get("VRAK_EMULATOR", ""))


def question_block(text, answers):
    lines = ["#QUESTION", text, "#ANSWERS"] + list(answers) + ["#END"]
    return "\n".join(lines) + "\n"


class Fixture:
    """A temporary working directory with the game's files, removed afterwards.

    questions and fast_money are lists of (text, ["answer|points", ...]); config a dict of
    vrak.cfg keys (MUSIC and UPDATECHECK are 0 unless given); ledger a list of ledger lines.
    """

    def __init__(self, questions=(), fast_money=(), config=None, ledger=(), alias="Tester"):
        self.dir = tempfile.mkdtemp(prefix="vrak-e2e-")
        self.alias = alias
        settings = {"MUSIC": "0", "UPDATECHECK": "0"}
        settings.update(config or {})
        self.write("vrak.cfg", "".join("%s=%s\n" % kv for kv in settings.items()))
        self.write("vrakq.txt", "".join(question_block(t, a) for t, a in questions))
        self.write("vrakfm.txt", "".join(question_block(t, a) for t, a in fast_money))
        if ledger:
            self.write("vrakscor.txt", "".join(line + "\n" for line in ledger))

    def path(self, name):
        return os.path.join(self.dir, name)

    def write(self, name, text):
        with open(self.path(name), "wb") as f:
            f.write(text.encode("latin-1") if isinstance(text, str) else text)

    def read(self, name):
        try:
            with open(self.path(name), "rb") as f:
                return f.read().decode("latin-1")
        except FileNotFoundError:
            return None

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        shutil.rmtree(self.dir, ignore_errors=True)


class MusicFilter:
    """Takes ANSI music out of the byte stream, as a terminal that plays it does."""

    def __init__(self):
        self.pending = b""
        self.in_tune = None  # the tune so far while inside one

    def feed(self, data):
        """Returns the bytes for the screen; finished tunes are appended to tunes."""
        data = self.pending + data
        self.pending = b""
        out = bytearray()
        tunes = []
        i = 0
        while i < len(data):
            if self.in_tune is not None:
                end = data.find(b"\x0e", i)
                if end < 0:
                    self.in_tune += data[i:]
                    break
                tunes.append(self.in_tune + data[i:end + 1])
                self.in_tune = None
                i = end + 1
                continue
            if data[i] == 0x1B:
                head = data[i:i + 3]
                if len(head) < 3 and (b"\x1b[".startswith(head)):
                    self.pending = data[i:]
                    break
                if head in (b"\x1b[|", b"\x1b[M"):
                    self.in_tune = head
                    i += 3
                    continue
            out.append(data[i])
            i += 1
        return bytes(out), tunes


class Caller:
    """The caller's end of a running door: keys in, screen out, and the door's exit."""

    def __init__(self, proc, fd, sock=None, cwd=None, encoding="cp437"):
        self.proc = proc
        self.cwd = cwd
        self.fd = fd            # read from and write to: the socket or the pty's master
        self.sock = sock
        self.raw = b""
        self.music = []
        self.screen = pyte.Screen(80, 25)
        self.stream = pyte.Stream(self.screen)
        self.filter = MusicFilter()
        self.decoder = codecs.getincrementaldecoder(encoding)(errors="replace")
        self.closed = False
        self.status = None
        self.rusage = None
        self.video_path = None

    # ---- what the game sent ----------------------------------------------------------------

    def pump(self, timeout=0.0):
        """Takes what has arrived within the time-out; False once the door's end is closed."""
        if self.closed:
            return False
        ready, _, _ = select.select([self.fd], [], [], timeout)
        if not ready:
            return True
        try:
            data = os.read(self.fd, 65536)
        except OSError:  # EIO from a pty whose door has gone
            data = b""
        if not data:
            self.closed = True
            return False
        self.raw += data
        text, tunes = self.filter.feed(data)
        self.music.extend(tunes)
        self.stream.feed(self.decoder.decode(text))
        return True

    def progress(self):
        """How much has arrived so far: settle() waits until it stands still."""
        return len(self.raw)

    def video(self):
        """The DOS build's own screen as its video memory holds it now."""
        states = video_states(self.video_path)
        return states[-1] if states else VideoScreen()

    def rows(self):
        return list(self.screen.display)

    def row(self, y):
        """Row y (1 to 25) as shown, 80 characters."""
        return self.screen.display[y - 1]

    def text(self):
        """The screen's rows, 80 characters each, joined by line ends."""
        return "\n".join(self.screen.display)

    def shown(self):
        """The screen as a message shows it: rows without their trailing blanks."""
        return "\n".join(r.rstrip() for r in self.screen.display)

    def colour_at(self, x, y):
        """The PC colour number (0 to 15) of the character at column x, row y."""
        ch = self.screen.buffer[y - 1][x - 1]
        base = {"black": 0, "blue": 1, "green": 2, "cyan": 3, "red": 4, "magenta": 5,
                "brown": 6, "white": 7, "default": 7}.get(ch.fg, 7)
        return base + (8 if ch.bold else 0)

    def wait_for(self, text, timeout=20.0):
        """Waits until the screen shows the text; fails the test with the screen otherwise."""
        end = time.monotonic() + timeout
        while text not in self.text():
            left = end - time.monotonic()
            if left <= 0 or not self.pump(min(left, 0.2)) and text not in self.text():
                raise CheckFailed("the screen never showed %r; it shows:\n%s" % (text, self.shown()))
        global CHECKS
        CHECKS += 1
        return self

    def mark(self):
        """A place in the byte stream, for wait_raw: what has arrived so far."""
        return len(self.raw)

    def wait_raw(self, data, since=0, timeout=20.0):
        """Waits until the bytes (or ASCII text) have arrived after the mark since."""
        data = data.encode("latin-1") if isinstance(data, str) else data
        end = time.monotonic() + timeout
        while data not in self.raw[since:]:
            left = end - time.monotonic()
            if left <= 0 or not self.pump(min(left, 0.2)) and data not in self.raw[since:]:
                raise CheckFailed("never received %r; the screen:\n%s" % (data, self.shown()))
        global CHECKS
        CHECKS += 1
        return self

    def settle(self, quiet=0.3, timeout=10.0):
        """Takes output until nothing new has come for a while."""
        end = time.monotonic() + timeout
        last = self.progress()
        quiet_since = time.monotonic()
        while time.monotonic() < end and not self.closed:
            self.pump(0.05)
            if self.progress() != last:
                last = self.progress()
                quiet_since = time.monotonic()
            elif time.monotonic() - quiet_since >= quiet:
                break
        return self

    # ---- the caller's keys --------------------------------------------------------------------

    def type(self, keys, pause=0.0):
        """Sends keys as the caller types them: a str (ASCII) or bytes; with a pause, one by one."""
        data = keys.encode("latin-1") if isinstance(keys, str) else keys
        chunks = [data[i:i + 1] for i in range(len(data))] if pause else [data]
        for chunk in chunks:
            os.write(self.fd, chunk)
            if pause:
                self.pump(pause)

    def line(self, text):
        """Types a line and Enter."""
        self.type(text + "\r")

    def hang_up(self):
        """Drops the connection (closes the caller's end)."""
        if self.sock is not None:
            self.sock.close()
        else:
            os.close(self.fd)
        self.closed = True

    # ---- the door's end -----------------------------------------------------------------------

    def wait_exit(self, timeout=30.0):
        """Waits for the door to end, reading what it sends meanwhile; its exit status."""
        end = time.monotonic() + timeout
        while self.status is None:
            pid, status, rusage = os.wait4(self.proc.pid, os.WNOHANG)
            if pid:
                self.status = os.waitstatus_to_exitcode(status)
                self.rusage = rusage
                self.proc.returncode = self.status
                break
            if time.monotonic() > end:
                self.proc.kill()
                self.proc.wait()
                raise CheckFailed("the door did not end within %.0f s; the screen:\n%s" % (timeout, self.shown()))
            if not self.closed:
                self.pump(0.05)
            else:
                time.sleep(0.02)
        while self.pump(0.2):
            pass
        if self.status != 0:
            print("the door ended with status %r; its error output:\n%s" % (self.status, self.stderr()))
        return self.status

    def stderr(self):
        """What the program wrote to its error output (sanitizer reports, say)."""
        try:
            with open(os.path.join(self.cwd, "door.stderr"), "rb") as f:
                return f.read().decode("latin-1")
        except (OSError, TypeError):
            return ""

    def kill(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()


VIDEO_BYTES = 80 * 25 * 2


def video_states(path, since=0):
    """The DOS build's screens from the stand-ins' screen file, each state as it was shown in
    turn (platform/dos/host.h), from state number since on."""
    try:
        with open(path, "rb") as f:
            f.seek(since * VIDEO_BYTES)
            data = f.read()
    except FileNotFoundError:
        data = b""
    return [VideoScreen(data[i:i + VIDEO_BYTES]) for i in range(0, len(data) - VIDEO_BYTES + 1, VIDEO_BYTES)]


class VideoScreen:
    """One state of the DOS build's screen, as its video memory holds it: 25 rows of 80 cells,
    each a character of code page 437 and its text attribute (a cell never written is 0, shown
    blank)."""

    def __init__(self, data=bytes(VIDEO_BYTES)):
        self.data = data
        self.display = [bytes(data[y * 160 + 2 * x] or 32 for x in range(80)).decode("cp437") for y in range(25)]

    def row(self, y):
        return self.display[y - 1]

    def attr(self, x, y):
        return self.data[(y - 1) * 160 + (x - 1) * 2 + 1]

    def text(self):
        return "\n".join(self.display)


class VideoCaller(Caller):
    """The person at the DOS build's own console: keys go to the stand-ins' keyboard, and the
    screen read is its video memory, every state of it in turn."""

    def __init__(self, proc, keyboard_fd, video_path, cwd):
        super().__init__(proc, keyboard_fd, cwd=cwd)
        self.video_path = video_path
        self.looked = VideoScreen()
        self.states = 0  # the states looked at so far
        self.waiting = []  # states read from the file and not looked at yet

    def pump(self, timeout=0.0):
        """Looks at the next state of the screen, waiting up to the time-out for one; False once
        the program has ended (wait_exit tells) and every state has been looked at."""
        end = time.monotonic() + timeout
        while True:
            if not self.waiting:
                self.waiting = video_states(self.video_path, self.states)
            if self.waiting:
                self.looked = self.waiting.pop(0)
                self.states += 1
                return True
            if self.status is not None:
                self.closed = True
                return False
            if time.monotonic() >= end:
                return True
            time.sleep(0.02)

    def progress(self):
        return self.states

    def rows(self):
        return list(self.looked.display)

    def row(self, y):
        return self.looked.row(y)

    def text(self):
        return self.looked.text()

    def shown(self):
        return "\n".join(r.rstrip() for r in self.looked.display)

    def colour_at(self, x, y):
        return self.looked.attr(x, y) & 0x0F

    def hang_up(self):
        raise CheckFailed("the person at the console cannot hang up")


def write_door32(fx, comm_type, handle, node=1, minutes=60):
    """A DOOR32.SYS as boards write it, in the fixture's directory; its path."""
    lines = [str(comm_type), str(handle), "38400", "Test Board 1.0", "1", fx.alias, fx.alias, "100",
             str(minutes), "1", str(node)]
    fx.write("DOOR32.SYS", "\r\n".join(lines) + "\r\n")
    return fx.path("DOOR32.SYS")


def loopback_pair():
    """A connected loopback TCP pair: (the door's end, the caller's end)."""
    lst = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    lst.bind(("127.0.0.1", 0))
    lst.listen(1)
    caller = socket.create_connection(lst.getsockname())
    door, _ = lst.accept()
    lst.close()
    caller.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
    return door, caller


def open_pty():
    """A pty of 80 by 25, raw from the start as the door sets it: (master, slave)."""
    master, slave = pty.openpty()
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    tty.setraw(slave)
    return master, slave


def write_door_sys(fx, port, node=1, seconds=3600):
    """A DOOR.SYS as DOS boards write it (52 lines), naming the serial port, e.g. "COM2:"; its path."""
    lines = [""] * 52
    lines[0], lines[3], lines[9], lines[17], lines[19], lines[35] = (
        port, str(node), fx.alias + " Real", str(seconds), "GR", fx.alias)
    fx.write("DOOR.SYS", "\r\n".join(lines) + "\r\n")
    return fx.path("DOOR.SYS")


def spawn(program, args, cwd, stdin, stdout, pass_fds=(), env=None):
    """Starts the program (behind the emulator) with its error output kept in door.stderr; env
    adds to the environment."""
    import subprocess
    cmd = emulator_words() + [program] + list(args)
    with open(os.path.join(cwd, "door.stderr"), "wb") as err:
        return subprocess.Popen(cmd, cwd=cwd, stdin=stdin, stdout=stdout, stderr=err,
                                pass_fds=pass_fds, start_new_session=True, env=dict(os.environ, **(env or {})))


def start_serial_door(program, fx, port, args, line_up=True, keyboard=None):
    """The DOS build started with the arguments, a socket the far end of the stand-in driver's
    port; the Caller at the other end. Without line_up the caller has hung up before the start;
    keyboard is a descriptor whose bytes are keys typed at the console."""
    door, caller = socket.socketpair()
    if not line_up:
        caller.close()
    env = {"DOS_STANDIN_LINE": "%d:%d" % (port, door.fileno()), "DOS_STANDIN_SCREEN": fx.path("video.bin")}
    fds = (door.fileno(),)
    if keyboard is not None:
        env["DOS_STANDIN_KEYBOARD"] = str(keyboard)
        fds += (keyboard,)
    devnull = os.open(os.devnull, os.O_RDWR)
    proc = spawn(program, args, fx.dir, devnull, devnull, pass_fds=fds, env=env)
    os.close(devnull)
    door.close()
    c = Caller(proc, caller.fileno() if line_up else -1, sock=caller, cwd=fx.dir)
    c.video_path = fx.path("video.bin")
    c.closed = not line_up
    return c


def start_dos_console_door(program, fx, args):
    """The DOS build in local mode: keys through a pipe to the stand-ins' keyboard, the screen
    from their screen file; the login answered."""
    keys_in, keys_out = os.pipe()
    env = {"DOS_STANDIN_KEYBOARD": str(keys_in), "DOS_STANDIN_SCREEN": fx.path("video.bin")}
    devnull = os.open(os.devnull, os.O_RDWR)
    proc = spawn(program, args, fx.dir, devnull, devnull, pass_fds=(keys_in,), env=env)
    os.close(devnull)
    os.close(keys_in)
    caller = VideoCaller(proc, keys_out, fx.path("video.bin"), fx.dir)
    caller.wait_for("Name or handle")
    caller.type("\x19" + fx.alias + "\r")  # Ctrl-Y empties the offered name first
    return caller


def start_door(program, fx, mode, extra_args=()):
    """Starts the door in the fixture's directory as a board would; the Caller."""
    if mode in ("door32", "switches"):
        door, caller = loopback_pair()
        fd = door.fileno()
        args = ["-D" + write_door32(fx, 2, fd)] if mode == "door32" else ["-N1", "-S%d" % fd]
        devnull = os.open(os.devnull, os.O_RDWR)
        proc = spawn(program, args + list(extra_args), fx.dir, devnull, devnull, pass_fds=(fd,))
        os.close(devnull)
        door.close()
        return Caller(proc, caller.fileno(), sock=caller, cwd=fx.dir)
    if mode == "serial":
        return start_serial_door(program, fx, 0, ["-N1", "-S1"] + list(extra_args))
    if mode == "doorsys":
        return start_serial_door(program, fx, 1, ["-D" + write_door_sys(fx, "COM2:")] + list(extra_args))
    if mode == "dos-local":
        return start_dos_console_door(program, fx, extra_args)
    master, slave = open_pty()
    if mode == "console":
        return start_console_door(program, fx, master, slave, extra_args)
    if mode == "stdio":
        args = ["-D" + write_door32(fx, 0, -1)]
    elif mode in ("local", "pty"):
        args = []
    else:
        raise ValueError("unknown mode %r" % mode)
    proc = spawn(program, args + list(extra_args), fx.dir, slave, slave)
    os.close(slave)
    caller = Caller(proc, master, cwd=fx.dir)
    if mode == "local":
        caller.wait_for("Name or handle")
        caller.type("\x19" + fx.alias + "\r")  # Ctrl-Y empties the offered name first
    return caller


def start_console_door(program, fx, master, slave, args):
    """A Windows build under wine in local mode, the pty its console; the login answered."""
    import subprocess
    if not os.environ.get("WINEPREFIX"):
        raise CheckFailed("no WINEPREFIX: run the Windows builds' tests inside tools/wine-session")
    env = dict(os.environ, WINEDEBUG="-all")
    with open(os.path.join(fx.dir, "door.stderr"), "wb") as err:
        proc = subprocess.Popen(["wine", os.path.abspath(program)] + list(args), cwd=fx.dir, stdin=slave, stdout=slave, stderr=err,
                                start_new_session=True, env=env)
    os.close(slave)
    caller = Caller(proc, master, cwd=fx.dir, encoding="utf-8")
    caller.wait_for("Name or handle", timeout=60.0)
    caller.type("\x19" + fx.alias + "\r")  # Ctrl-Y empties the offered name first
    return caller


@contextlib.contextmanager
def running(caller):
    """A started door's Caller for a with-block: a door still running at its end is killed."""
    try:
        yield caller
    finally:
        caller.kill()


@contextlib.contextmanager
def door(program, fx, mode, extra_args=()):
    """start_door for a with-block: a door still running at its end is killed."""
    with running(start_door(program, fx, mode, extra_args)) as caller:
        yield caller


signal.signal(signal.SIGPIPE, signal.SIG_DFL)
