"""A caller's whole day with the built game, in every way a board starts it: over an inherited
socket (DOOR32.SYS and -N/-S), on a pty in stdio mode and in local mode; a hang-up during Fast
Money; the start-up without questions; an error shown by the top-level handler."""

import os
import time

from vrakcaller import Fixture, check, check_equal, door, run_checks, today

# The modes in which the caller is on a connection (a socket, or the DOS build's serial port),
# and those that start the door from switches alone, which give no alias.
CONNECTION_MODES = ("door32", "switches", "serial", "doorsys")
SWITCH_MODES = ("switches", "serial")

ROUNDS = [
    ("Name a pet people keep at home", ["Dog|40", "Cat|30", "Fish|20"]),
    ("Name a fruit that is red", ["Apple|45", "Cherry|35", "Strawberry|15"]),
]
FAST_MONEY = [
    ("Name a colour of the sky", ["Blue|50", "Grey|30", "Black|10"]),
    ("Name something you drink in the morning", ["Coffee|50", "Tea|30", "Juice|12"]),
    ("Name a day of the weekend", ["Saturday|50", "Sunday|45"]),
    ("Name a season of the year", ["Summer|50", "Winter|25", "Spring|15"]),
    ("Name a room in a house", ["Kitchen|50", "Bedroom|30", "Bathroom|12"]),
]
# Every answer of a round (a clean sweep), and the top answer of each Fast Money question.
ROUND_POINTS = sum(int(a.split("|")[1]) for _, answers in ROUNDS for a in answers) + 25 * len(ROUNDS)
FM_POINTS = 5 * 50
DAY_TOTAL = ROUND_POINTS + FM_POINTS + 100
CLOSING_RESET = b"\x1b[0;37m\x1b[40m\x1b[40m\x1b[255B\x1b[255D"


def answers_of(table, question):
    for text, answers in table:
        if text == question:
            return [a.split("|")[0] for a in answers]
    raise AssertionError("a question not in the fixture: %r" % question)


def title_and_menu(caller):
    caller.wait_for("Press any key...")
    check_equal(caller.row(24).strip(), "Press any key...", "the title's foot row")
    check(caller.row(24).startswith(" " * 32 + "Press"), "the foot row is centred")
    caller.type("x")
    caller.wait_for("Your choice: ")


def check_menu_rows(caller, played):
    rows = {6: "[P] Play Today's Game", 9: "[M] Make-Up a Missed Day", 11: "[S] Scoreboards",
            13: "[I] Instructions", 15: "[A] About", 17: "[Q] Quit", 21: "Your choice:"}
    for y, text in rows.items():
        check_equal(caller.row(y)[7:7 + len(text)], text, "menu row %d" % y)
    date = time.strftime("%m/%d/%Y")
    check("UNCONFIGURED BBS  -  " + date in caller.row(2), "the board's name and today on row 2")
    check_equal(caller.row(23)[61:70], "v2026.8.9", "the version")
    if played is None:
        check_equal(caller.row(7)[43:66], "1. ---" + " " * 17, "nobody on today's list yet")
    else:
        check_equal(caller.row(7)[11:11 + 21], "(played - you scored ", "the played note")
        check_equal(caller.row(7)[43:72], "1. %-20s %5d" % ("Tester", played), "the caller on today's list")
        check_equal(caller.colour_at(44, 7), 14, "the caller's own row in yellow")


def play_round(caller, number, timed):
    caller.wait_for("ROUND %d" % number)
    caller.wait_for("Enter Guess: ")
    question = caller.row(2).strip()
    if timed:
        caller.wait_for("TIME 30")
    caller.line("zebra")
    caller.wait_for("XXX  Sorry, that answer is not on the board.")
    for answer in answers_of(ROUNDS, question):
        since = caller.mark()
        caller.line(answer.lower())
        caller.wait_raw('SURVEY SAYS... "%s"' % answer, since)
    caller.wait_for("CLEAN SWEEP! You cleared the board: +25 bonus points!")
    caller.wait_for("Press any key...")
    check(caller.row(24).startswith("    Press any key..."), "the round's foot row")
    caller.type(" ")


def play_fast_money(caller):
    caller.wait_for("*** FAST MONEY ***")
    caller.wait_for("Press any key when ready...")
    caller.type("x")
    for i in range(1, 6):
        caller.wait_for("FAST MONEY - QUESTION %d OF 5" % i)
        caller.wait_for("Your answer: ")
        question = caller.row(4).strip()
        caller.line(answers_of(FAST_MONEY, question)[0])
    caller.wait_for("*** FAST MONEY RESULTS ***")
    caller.wait_for("FAST MONEY TOTAL: %d  YOU HIT 200! BONUS +100!" % FM_POINTS)
    caller.type("x")


def scripted_day(program, mode, timed, line_end="\n"):
    """The day: title, menu, two rounds, Fast Money, the final score, the ledger line (ended with
    the build's line end), the refusal of a second game, farewell. Switches alone give no alias:
    the game is saved under the empty name, which the ledger's queries pass over, so the day
    shows as not played."""
    config = {} if timed else {"TIMER": "0", "FMTIMER": "0"}
    alias = "" if mode in SWITCH_MODES else "Tester"
    with Fixture(questions=ROUNDS, fast_money=FAST_MONEY, config=dict(config, ROUNDS="2"), alias=alias) as fx:
        with door(program, fx, mode) as caller:
            title_and_menu(caller)
            check_menu_rows(caller, None)
            caller.type("p")
            caller.wait_raw("Loading the survey boards for %s..." % today())
            play_round(caller, 1, timed)
            play_round(caller, 2, timed)
            play_fast_money(caller)
            caller.wait_for("*** FINAL SCORE ***")
            caller.wait_for("%s scored %d points on %s!" % (alias, DAY_TOTAL, today()))
            caller.type("x")
            ledger = "%s|%s|%d%s" % (today(), alias, DAY_TOTAL, line_end)
            if alias:
                caller.wait_for("(played - you scored %d)" % DAY_TOTAL)
                caller.wait_for("Your choice: ")
                check_menu_rows(caller, DAY_TOTAL)
                check_equal(fx.read("vrakscor.txt"), ledger, "the ledger line")
                caller.type("P")
                caller.wait_for("You already played %s!" % today())
                caller.wait_for("Your score that day: %d" % DAY_TOTAL)
                caller.type("x")
            caller.wait_for("Your choice: ")
            if not alias:
                check_menu_rows(caller, None)
            caller.type("q")
            caller.wait_for("Thanks for playing HOLMAR VRAK 26, %s!" % alias)
            caller.wait_for("See you tomorrow for a new survey...")
            check_equal(caller.wait_exit(), 0, "the exit status")
            check_equal(fx.read("vrakscor.txt"), ledger, "one ledger line")
            if mode in CONNECTION_MODES:
                check(caller.raw.endswith(CLOSING_RESET), "the closing reset is the last thing sent")
                check(caller.closed, "the connection is closed")


def test_day_door32_socket(program):
    scripted_day(program, "door32", timed=True)


def test_day_switches_socket(program):
    scripted_day(program, "switches", timed=False)


def test_day_stdio_pty(program):
    scripted_day(program, "stdio", timed=True)


def test_day_local_pty(program):
    scripted_day(program, "local", timed=False)


def test_hang_up_during_fast_money(program, mode="door32", after_exit=None):
    """The caller hangs up in Fast Money: the door ends soon, status 0, nothing saved; after_exit
    looks further at the ended door's Caller."""
    with Fixture(questions=ROUNDS[:1], fast_money=FAST_MONEY, config={"ROUNDS": "1", "TIMER": "0"}) as fx:
        with door(program, fx, mode) as caller:
            title_and_menu(caller)
            caller.type("p")
            play_round(caller, 1, timed=False)
            caller.wait_for("Press any key when ready...")
            caller.type("x")
            caller.wait_for("FAST MONEY - QUESTION 1 OF 5")
            caller.hang_up()
            start = time.monotonic()
            check_equal(caller.wait_exit(), 0, "the exit status after a hang-up")
            check(time.monotonic() - start < 10, "the door ends soon after the hang-up")
            check_equal(fx.read("vrakscor.txt"), None, "nothing saved for an unfinished game")
            if after_exit:
                after_exit(caller)


def test_no_round_questions(program, mode="switches"):
    with Fixture(questions=[], fast_money=FAST_MONEY) as fx:
        with door(program, fx, mode) as caller:
            caller.wait_for("ERROR: no questions found (vrakq.txt)")
            caller.wait_for("Press any key...")
            check("ERROR: no questions found (vrakq.txt)\r\nPress any key...\r\n" in caller.raw.decode("cp437"),
                  "the two lines as they are written")
            caller.type("x")
            check_equal(caller.wait_exit(), 0, "the exit status")
            check(caller.raw.endswith(CLOSING_RESET), "the closing reset")


def test_error_reaches_the_handler(program, mode="door32"):
    with Fixture(questions=ROUNDS, fast_money=FAST_MONEY) as fx:
        os.mkdir(fx.path("vrakscor.txt"))  # a ledger that cannot be read
        with door(program, fx, mode) as caller:
            caller.wait_for("Press any key...")
            caller.type("x")
            caller.wait_for("** ERROR: vrakscor.txt")
            caller.wait_for("Hit a key to quit")
            check(" **\r\nHit a key to quit" in caller.raw.decode("cp437"), "the message, a line end, the prompt")
            caller.type("x")
            check_equal(caller.wait_exit(), 0, "the exit status")
            check(caller.raw.endswith(CLOSING_RESET), "the closing reset after the error")


def test_music_at_start_up(program, mode="door32"):
    """With MUSIC on, the terminal is asked what it is: a CTerm reply brings the splash and music
    on; a terminal that does not answer leaves music off, after the probe's wait."""
    for reply in (b"\x1b[=67;84;101;114;109;1;332c", None):
        with Fixture(questions=ROUNDS, fast_money=FAST_MONEY, config={"MUSIC": "1"}) as fx:
            with door(program, fx, mode) as caller:
                caller.wait_raw(b"\x1b[c")
                if reply:
                    caller.type(reply)
                    caller.wait_for("SyncTERM detected!")
                    caller.wait_for("ANSI music is ON - enjoy the show. ([T] on the menu toggles it)")
                title_and_menu(caller)
                check_equal(caller.row(17)[7:32], "[T] Tunes: ON  (SyncTERM)" if reply else "[T] Tunes: OFF" + " " * 11,
                            "the tunes row")
                check_equal(caller.row(19)[7:15], "[Q] Quit", "Quit below the tunes row")
                check_equal(len(caller.music), 1 if reply else 0, "the test tune with the splash only")
                check(not reply or caller.music[0].startswith(b"\x1b[|"), "the tune framed for the terminal found")
                check(("SyncTERM detected!" in caller.raw.decode("cp437")) == bool(reply), "the splash only then")
                caller.type("q")
                check_equal(caller.wait_exit(), 0, "the exit status")
                check_equal(fx.read("vrakpref.txt"), None, "no preference stored without T")


if __name__ == "__main__":
    run_checks([test_day_door32_socket, test_day_switches_socket, test_day_stdio_pty, test_day_local_pty,
                test_hang_up_during_fast_money, test_no_round_questions, test_error_reaches_the_handler,
                test_music_at_start_up])
