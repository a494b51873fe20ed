"""The DOS build's game program as a board and a caller use it: the caller on a serial port
behind the stand-in FOSSIL driver (-N1 -S1 for the first port, a DOOR.SYS naming COM2 for the
second), the sysop at the program's own screen and keyboard. A whole day on each port with the
ledger line ended CR LF; the screen mirrored in video memory with the status line on row 25;
byte 255 sent once; a hang-up, no carrier at the start, no questions, an error; the probe over
the serial line; no update check; and a day in local mode at the console."""

import os
import socket
import time

import console_day_test
import day_test
from day_test import FAST_MONEY, ROUNDS, title_and_menu
from vrakcaller import Fixture, check, check_equal, door, run_checks, running, spawn, start_serial_door

CRLF = "\r\n"
SEPARATOR = "\u25a0"  # byte 254 of code page 437, the status line's separator


def test_day_serial_switches(program):
    day_test.scripted_day(program, "serial", timed=True, line_end=CRLF)


def test_day_door_sys_com2(program):
    day_test.scripted_day(program, "doorsys", timed=False, line_end=CRLF)


def test_screen_mirrors_the_caller(program):
    """The caller's screen is drawn on the console's rows 1 to 24 as it is sent; row 25 is the
    status line (the caller's name, the program, idle time, time left), painted once a second
    while the game waits, and never sent to the caller."""
    with Fixture(questions=ROUNDS, fast_money=FAST_MONEY) as fx:
        with door(program, fx, "doorsys") as caller:
            title_and_menu(caller)
            caller.settle()
            video = caller.video()
            for y in range(1, 25):
                check_equal(video.row(y), caller.row(y), "console row %d mirrors the caller's" % y)
            colours = [(x, y) for y in range(1, 25) for x in range(1, 81)
                       if video.row(y)[x - 1] != " " and video.attr(x, y) & 0x0F != caller.colour_at(x, y)]
            check_equal(colours, [], "the cells whose colour differs from the caller's")
            check_equal(caller.row(25).strip(), "", "the caller's row 25 stays empty")
            status = video.row(25)
            check_equal(status[0] + status[28] + status[62] + status[79], SEPARATOR * 4,
                        "the separators (the program's name covers the one of column 49), the screen's last cell included")
            check_equal(status[2:24], "%-22s" % (fx.alias + " Real"), "the caller's real name")
            check_equal(status[30:50], "HOLMAR VRAK 26 v2026", "the program, up to where Idle: begins")
            check(status[50:56] == "Idle: " and status[64:70] == "Left: ", "idle time and time left: %r" % status)
            check_equal((video.attr(1, 25), video.attr(3, 25)), (0x1E, 0x1F), "the status line's colours")
            left = status[70:78]
            time.sleep(2.2)
            caller.settle()
            check(caller.video().row(25)[70:78] < left, "the time left counts down on the next paints")
            caller.type("q")
            caller.wait_for("Thanks for playing HOLMAR VRAK 26, Tester!")
            check_equal(caller.wait_exit(), 0, "the exit status")
            video = caller.video()
            check("Thanks for playing HOLMAR VRAK 26, Tester!" in video.text(), "the farewell on the console")
            check_equal(video.row(25)[30:44], "HOLMAR VRAK 26", "the status line stays below it")


def test_byte_255_sent_once(program):
    """On the serial line bytes go out as they are: a question holding byte 255 reaches the
    caller with one byte 255, and the console shows it once."""
    question = "Name a pet\xffpeople keep at home"
    rounds = [(question, ROUNDS[0][1])]
    with Fixture(questions=rounds, fast_money=FAST_MONEY, config={"ROUNDS": "1", "TIMER": "0"}) as fx:
        with door(program, fx, "serial") as caller:
            title_and_menu(caller)
            caller.type("p")
            caller.wait_for("Enter Guess: ")
            check(b"pet\xffpeople" in caller.raw, "byte 255 sent once")
            check(b"\xff\xff" not in caller.raw, "never doubled")
            caller.settle()
            check_equal(caller.video().row(2).strip(), question.replace("\xff", "\u00a0"),
                        "shown once on the console")


def test_hang_up_during_fast_money(program):
    def on_the_console(caller):
        check("Caller Dropped Carrier.  Returning To BBS..." in caller.video().text(),
              "the dropped carrier shown on the console")
    day_test.test_hang_up_during_fast_money(program, "serial", after_exit=on_the_console)


def test_no_carrier_at_start(program):
    """A line whose far end has gone before the start: the message on the console, the kit's
    pause, status 0."""
    with Fixture(questions=ROUNDS, fast_money=FAST_MONEY) as fx:
        with running(start_serial_door(program, fx, 0, ["-N1", "-S1"], line_up=False)) as caller:
            start = time.monotonic()
            check_equal(caller.wait_exit(), 0, "the exit status")
            took = time.monotonic() - start
            check(2.4 < took < 10, "the message stays for the kit's pause: %.1f s" % took)
            rows = [row.rstrip() for row in caller.video().display]
            check("  No Carrier Detected" in rows, "the message on the console:\n" + "\n".join(rows))
            check_equal(fx.read("vrakscor.txt"), None, "no game")


def test_no_round_questions(program):
    day_test.test_no_round_questions(program, "serial")


def test_error_reaches_the_handler(program):
    day_test.test_error_reaches_the_handler(program, "doorsys")


def test_music_probe_over_the_serial_line(program):
    day_test.test_music_at_start_up(program, "serial")


def test_no_update_check(program):
    """With the update check on and a server named, nothing is asked: no connection reaches the
    server, the title comes at once and the menu shows no notice."""
    server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    server.bind(("127.0.0.1", 0))
    server.listen(4)
    server.setblocking(False)
    url = "https://127.0.0.1:%d/vrakversion.txt" % server.getsockname()[1]
    try:
        with Fixture(questions=ROUNDS, fast_money=FAST_MONEY, config={"UPDATECHECK": "1", "UPDATEURL": url}) as fx:
            start = time.monotonic()
            with door(program, fx, "serial") as caller:
                caller.wait_for("Press any key...")
                check(time.monotonic() - start < 2, "the title without a wait for the network")
                caller.type("x")
                caller.wait_for("Your choice: ")
                caller.settle()
                check("Update" not in caller.text(), "no update notice on the menu")
                try:
                    server.accept()
                    check(False, "the program connected to the update server")
                except BlockingIOError:
                    check(True, "no connection to the update server")
                caller.type("q")
                check_equal(caller.wait_exit(), 0, "the exit status")
    finally:
        server.close()


def test_day_at_the_console(program):
    console_day_test.test_day_on_the_console(program, "dos-local")


def test_console_keys_in_a_session(program):
    """Beside a caller, a key typed at the console counts as the caller's: the sysop quits the
    menu for them."""
    with Fixture(questions=ROUNDS, fast_money=FAST_MONEY) as fx:
        keys_in, keys_out = os.pipe()
        try:
            with running(start_serial_door(program, fx, 0, ["-N1", "-S1"], keyboard=keys_in)) as caller:
                os.close(keys_in)
                title_and_menu(caller)
                os.write(keys_out, b"q")
                caller.wait_for("See you tomorrow for a new survey...")
                check_equal(caller.wait_exit(), 0, "the exit status")
        finally:
            os.close(keys_out)


def test_stand_ins_refuse_links_they_cannot_use(program):
    """A test that names a link the stand-ins cannot use fails at once, with a message, instead
    of running a door no caller can reach."""
    cases = [("DOS_STANDIN_LINE", "0:1"), ("DOS_STANDIN_LINE", "9:%d"), ("DOS_STANDIN_LINE", "1"),
             ("DOS_STANDIN_KEYBOARD", "x"), ("DOS_STANDIN_SCREEN", "/nonexistent/video.bin")]
    with Fixture(questions=ROUNDS, fast_money=FAST_MONEY) as fx:
        for name, value in cases:
            door_end, caller_end = socket.socketpair()
            value = value.replace("%d", str(door_end.fileno()))
            devnull = os.open(os.devnull, os.O_RDWR)
            proc = spawn(program, ["-N1", "-S1"], fx.dir, devnull, devnull, pass_fds=(door_end.fileno(),),
                         env={name: value})
            os.close(devnull)
            check_equal(proc.wait(timeout=10), 3, "the status for %s=%s" % (name, value))
            with open(fx.path("door.stderr"), "rb") as f:
                check(b"names nothing usable" in f.read(), "the message for %s=%s" % (name, value))
            door_end.close()
            caller_end.close()


if __name__ == "__main__":
    run_checks([test_day_serial_switches, test_day_door_sys_com2, test_screen_mirrors_the_caller,
                test_byte_255_sent_once, test_hang_up_during_fast_money, test_no_carrier_at_start,
                test_no_round_questions, test_error_reaches_the_handler, test_music_probe_over_the_serial_line,
                test_no_update_check, test_day_at_the_console, test_console_keys_in_a_session,
                test_stand_ins_refuse_links_they_cannot_use])
