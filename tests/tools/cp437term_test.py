"""The code page 437 relay of the play command: every byte a program writes comes out as the
character code page 437 gives it, in UTF-8; keys typed reach the program; the program's exit
status is the relay's. Run with the relay's path."""

import subprocess
import sys

CHECKS = 0
FAILED = []


def check(condition, what):
    global CHECKS
    CHECKS += 1
    if not condition:
        FAILED.append(what)
        print("[  FAILED  ] " + what)


def run(relay, code, keys=b""):
    """The relay around a Python child running the code; (its output, its status)."""
    proc = subprocess.run([relay, sys.executable, "-c", code], input=keys, stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE, timeout=30)
    return proc.stdout, proc.returncode


def main():
    relay = sys.argv[1]
    # Every byte but LF, which the pty turns into CR LF on the way out.
    every = bytes(b for b in range(256) if b != 10)
    out, status = run(relay, "import sys; sys.stdout.buffer.write(bytes(b for b in range(256) if b != 10))")
    check(status == 0, "status 0 for a program that ends with 0 (got %d)" % status)
    check(out.decode("utf-8") == every.decode("cp437"), "all 255 bytes converted as code page 437 gives them")
    check("\u2588\u2580\u2584\u2500\u2502\u250c".encode("utf-8") in
          run(relay, "import sys; sys.stdout.buffer.write(bytes([219, 223, 220, 196, 179, 218]))")[0],
          "the board's blocks and frame pieces")
    # A key typed reaches the program, which answers; its status comes back.
    out, status = run(relay, "import sys, termios, tty; tty.setraw(0, termios.TCSANOW); k = sys.stdin.buffer.read(1); "
                             "sys.stdout.buffer.write(b'got ' + k); sys.stdout.flush(); sys.exit(3)", b"q")
    check(b"got q" in out, "a key typed reaches the program (got %r)" % out)
    check(status == 3, "the program's status is the relay's (got %d)" % status)
    out, status = run(relay, "pass")
    check(status == 0 and out == b"", "a program that writes nothing")
    if FAILED:
        sys.exit(1)
    print("[  PASSED  ] %d checks." % CHECKS)


if __name__ == "__main__":
    main()
