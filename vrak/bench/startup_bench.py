"""Start-up benchmark of the game program, and its memory over a whole day.

Start-up: from exec to the main menu's "Your choice: " on the caller's socket (a key is sent
when the title's "Press any key..." arrives), with MUSIC=0, UPDATECHECK=0 and the sample
questions, against a bare program linked the same way that starts as a door and sends the same
bytes, waiting for one key where the title does. Runs of the two alternate; the medians and
their ratio are printed for a ledger of 1,000 lines and one of 100,000. With --memory, the peak
resident set of a whole scripted day on the 100,000-line ledger is printed too. Measurements,
not tests: nothing here fails on a figure.

    startup_bench.py --name NAME --game PROGRAM --bare PROGRAM [--emulator WORDS] [--runs N] [--memory]
"""

import argparse
import datetime
import os
import random
import shlex
import shutil
import socket
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
TOP = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(TOP, "tests", "e2e"))
from vrakcaller import Caller, CheckFailed, loopback_pair  # noqa: E402

KIT_CLEAR = b"\x1b[2J\x1b[1;1f"


def ledger_lines(count):
    """A ledger of the given size: 400 players over the past year, some of them today."""
    rnd = random.Random(26)
    today = datetime.date.today()
    names = ["Player%03d" % i for i in range(400)]
    lines = []
    for i in range(count):
        day = today - datetime.timedelta(days=rnd.randrange(0, 365) if i % 50 else 0)
        lines.append("%s|%s|%d" % (day.isoformat(), rnd.choice(names), rnd.randrange(50, 900)))
    return "".join(line + "\n" for line in lines)


def work_dir(ledger):
    d = tempfile.mkdtemp(prefix="vrak-bench-")
    for name in ("vrakq.txt", "vrakfm.txt"):
        shutil.copy(os.path.join(TOP, "data", name), d)
    with open(os.path.join(d, "vrak.cfg"), "w") as f:
        f.write("MUSIC=0\nUPDATECHECK=0\n")
    with open(os.path.join(d, "vrakscor.txt"), "w") as f:
        f.write(ledger)
    return d


def start(cmd, cwd):
    """Starts a door on a fresh loopback socket: (process, the caller's socket, start time)."""
    door, caller = loopback_pair()
    fd = door.fileno()
    began = time.perf_counter()
    proc = subprocess.Popen(cmd + ["-N1", "-S%d" % fd], cwd=cwd, pass_fds=(fd,), stdin=subprocess.DEVNULL,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    door.close()
    return proc, caller, began


def to_menu(cmd, cwd, extra=(), quick_ack=True):
    """One start-up: seconds from exec to "Your choice: ", and the bytes received by then. With
    quick_ack the caller acknowledges every segment at once; without it the caller's stack
    delays its acknowledgements, and a door that writes a screen in many small pieces on a
    socket with Nagle's algorithm on waits for them."""
    proc, caller, began = start(cmd + list(extra), cwd)
    got = b""
    keyed = False
    caller.settimeout(60)
    try:
        while not keyed or b"Your choice: " not in got:
            data = caller.recv(65536)
            if quick_ack:
                caller.setsockopt(socket.IPPROTO_TCP, socket.TCP_QUICKACK, 1)
            if not data:
                raise RuntimeError("the door closed before its menu: %r" % got[-200:])
            got += data
            if not keyed and b"Press any key..." in got:
                caller.sendall(b"x")
                keyed = True
        elapsed = time.perf_counter() - began
        caller.sendall(b"q")
        proc.wait(timeout=30)
    finally:
        caller.close()
        if proc.poll() is None:
            proc.kill()
            proc.wait()
    return elapsed, got


def startup(args, game, lines):
    d = work_dir(ledger_lines(lines))
    try:
        _, recorded = to_menu(game, d)
        record = os.path.join(d, "recorded.bin")
        with open(record, "wb") as f:
            f.write(recorded[len(KIT_CLEAR):] if recorded.startswith(KIT_CLEAR) else recorded)
        bare = shlex.split(args.emulator) + [args.bare]
        for quick, how in ((True, "acknowledged at once"), (False, "delayed acknowledgements")):
            games, bares = [], []
            for _ in range(args.runs):
                games.append(to_menu(game, d, quick_ack=quick)[0])
                bares.append(to_menu(bare, d, ["-B" + record], quick_ack=quick)[0])
            g, b = statistics.median(games), statistics.median(bares)
            print("   %-15s ledger %7s lines, %-24s game %7.1f ms, bare %6.1f ms, ratio %5.2f (medians of %d)"
                  % (args.name, format(lines, ","), how + ":", g * 1000, b * 1000, g / b, args.runs), flush=True)
    finally:
        shutil.rmtree(d, ignore_errors=True)


def sample_answers():
    """The sample files' questions and their answers."""
    table = {}
    for name in ("vrakq.txt", "vrakfm.txt"):
        text, section = None, None
        with open(os.path.join(TOP, "data", name), encoding="latin-1") as f:
            for raw in f:
                line = raw.strip()
                if line.startswith("#QUESTION"):
                    text, section = None, "q"
                elif line == "#ANSWERS":
                    section = "a"
                    table.setdefault(text, [])
                elif line == "#END":
                    section = None
                elif line and section == "q":
                    text = line
                elif line and section == "a" and "|" in line:
                    table[text].append(line.split("|")[0].strip())
    return table


def peak_resident_kb(pid):
    """The peak resident set of a running process since it started its program (VmHWM)."""
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def memory(args, game):
    """The peak resident set of one scripted day on a 100,000-line ledger."""
    answers = sample_answers()
    d = work_dir(ledger_lines(100000))
    door, sock = loopback_pair()
    fd = door.fileno()
    proc = subprocess.Popen(game + ["-N1", "-S%d" % fd], cwd=d, pass_fds=(fd,), stdin=subprocess.DEVNULL,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    door.close()
    caller = Caller(proc, sock.fileno(), sock=sock, cwd=d)
    try:
        caller.wait_for("Press any key...").type("x")
        caller.wait_for("Your choice: ").type("p")
        for rnd in range(1, 4):
            caller.wait_for("ROUND %d" % rnd)
            caller.wait_for("Enter Guess: ")
            for guess in answers.get(caller.row(2).strip(), [])[:1] + ["zzz", "qqq", "xxx"]:
                since = caller.mark()
                caller.line(guess)
                caller.wait_raw("SURVEY SAYS" if guess[0] not in "zqx" else "XXX", since)
            caller.wait_for("Press any key...").type("x")
        caller.wait_for("Press any key when ready...").type("x")
        for i in range(1, 6):
            caller.wait_for("QUESTION %d OF 5" % i)
            caller.wait_for("Your answer: ")
            caller.line((answers.get(caller.row(4).strip()) or ["nothing"])[0])
        caller.wait_for("*** FAST MONEY RESULTS ***").type("x")
        caller.wait_for("*** FINAL SCORE ***").type("x")
        caller.wait_for("Your choice: ")
        peak_kb = peak_resident_kb(proc.pid)  # the program's own peak since its exec
        caller.type("q")
        status = caller.wait_exit(60)
        print("   %-16s peak resident set of a whole day on a 100,000-line ledger: %.1f MB (status %d)"
              % (args.name, peak_kb / 1024, status))
    except CheckFailed as e:
        print("   %-16s the memory run did not finish: %s" % (args.name, e))
    finally:
        caller.kill()
        shutil.rmtree(d, ignore_errors=True)


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--name", required=True)
    p.add_argument("--game", required=True)
    p.add_argument("--bare", required=True)
    p.add_argument("--emulator", default="")
    p.add_argument("--runs", type=int, default=21)
    p.add_argument("--memory", action="store_true")
    args = p.parse_args()
    game = shlex.split(args.emulator) + [args.game]
    for lines in (1000, 100000):
        startup(args, game, lines)
    if args.memory:
        memory(args, game)


if __name__ == "__main__":
    main()
