"""The make-up calendar, the scoreboards, the instructions and the about screen reached from the
built game's main menu by a caller over a socket, each read where it is drawn."""

import calendar
import contextlib
import datetime

from vrakcaller import Fixture, check, check_equal, run_checks, start_door, today

MONTHS = ["January", "February", "March", "April", "May", "June", "July", "August", "September",
          "October", "November", "December"]
QUESTIONS = [("Name a pet people keep at home", ["Dog|40", "Cat|30", "Fish|20"])]
FAST_MONEY = [("Name a colour of the sky", ["Blue|50", "Grey|30"])]
SETTINGS = {"BBSNAME": "E2E Test Board", "SWEEPBONUS": "37", "FMTARGET": "222", "FMBONUS": "111",
            "PLAYAHEAD": "1", "ROUNDS": "1"}


def dates():
    """Today, a day of this month nobody played, and the same day of last month, as dates."""
    now = datetime.date.today()
    other = now.replace(day=2 if now.day == 1 else 1)
    last = (now.replace(day=1) - datetime.timedelta(days=1)).replace(day=1)
    return now, other, last


def ledger_lines():
    now, _, last = dates()
    return ["%s|Tester|120" % now.isoformat(), "%s|Other|90" % now.isoformat(),
            "%s|Champ|300" % last.isoformat(), "2020-01-01|Old|50"]


def centred(text):
    """The column where a centred text starts (as the game centres on 80 columns)."""
    return max((80 - len(text)) // 2 + 1, 1)


def check_at(caller, x, y, text, colour, what):
    check_equal(caller.row(y)[x - 1:x - 1 + len(text)], text, what)
    check_equal(caller.colour_at(x, y), colour, what + ": colour")


@contextlib.contextmanager
def at_the_menu(program, ledger=()):
    """A door started over a socket in a fixture of its own, the caller past the title at the
    main menu; the fixture and the caller, the door killed afterwards if it still runs."""
    with Fixture(questions=QUESTIONS, fast_money=FAST_MONEY, config=SETTINGS, ledger=ledger) as fx:
        caller = start_door(program, fx, "door32")
        try:
            caller.wait_for("Press any key...")
            caller.type("x")
            caller.wait_for("Your choice: ")
            yield fx, caller
        finally:
            caller.kill()


def screen_after(caller, keys, title):
    """Types keys and waits for the screen whose row 1 shows the title, drawn whole."""
    caller.type(keys)
    caller.wait_for(title)
    caller.settle()
    check(title in caller.row(1), "row 1 shows %r: %r" % (title, caller.row(1)))


def test_scoreboards(program):
    now, _, last = dates()
    with at_the_menu(program, ledger_lines()) as (fx, caller):
        screen_after(caller, "S", "S C O R E B O A R D S")
        check_at(caller, 12, 5, "[1] Leaders Overview", 14, "the first menu line")
        check_at(caller, 35, 13, "career totals, games and averages", 8, "the fifth line's note")
        check_at(caller, 12, 20, "Your choice: ", 14, "the scoreboards prompt")

        screen_after(caller, "1", "*** HOLMAR VRAK 26 LEADERS ***")
        check_at(caller, 8, 5, "%-20s %6d" % ("Tester", 120), 15, "today's leader")
        check_at(caller, 8, 9, "%-20s %6d" % ("Tester", 120), 14, "this month's first, the caller's own")
        check_at(caller, 8, 10, "%-20s %6d" % ("Other", 90), 15, "this month's second")
        check_at(caller, 48, 5, "%-20s %6d" % ("Champ", 300), 15, "last month's champion")
        check_at(caller, 48, 9, "%-20s %6d" % ("Champ", 300), 15, "the all-time leader")
        check_at(caller, 8, 22, "Press any key...", 8, "the overview's key prompt")

        screen_after(caller, " ", "S C O R E B O A R D S")
        screen_after(caller, "2", "DAILY BESTS - %s %d" % (MONTHS[now.month - 1], now.year))
        check_at(caller, 18, 22, "Day # for ALL that day's scores, Enter = back: ", 14, "the day prompt")
        left = (80 - (2 * 15 + 8)) // 2 + 1  # the longest name that scored has 6 letters: columns 15 wide
        row, x = (now.day + 2, left) if now.day <= 16 else (now.day - 14, 45)
        check_at(caller, x, row, "%2d" % now.day, 15, "today's number")
        check_equal(caller.screen.buffer[row - 1][x - 1].bg, "blue", "today's number on blue")
        check_at(caller, x + 3, row, "%-6s %5d" % ("Tester", 120), 14, "today's best, the caller's own")

        title = "ALL SCORES - %s %d, %d" % (MONTHS[now.month - 1], now.day, now.year)
        screen_after(caller, "%d\r" % now.day, title)
        check_at(caller, 24, 3, "%-4s%-22s%6s" % ("#", "PLAYER", "SCORE"), 11, "the list's heading")
        check_at(caller, 24, 5, "%2d. %-22s%5d" % (1, "Tester", 120), 14, "the day's first")
        check_at(caller, 24, 6, "%2d. %-22s%5d" % (2, "Other", 90), 15, "the day's second")
        check_at(caller, 24, 8, "2 player(s) that day", 8, "the count line")
        screen_after(caller, " ", "DAILY BESTS")
        screen_after(caller, "\r", "S C O R E B O A R D S")

        screen_after(caller, "3", "*** HALL OF CHAMPIONS ***")
        check_at(caller, 7, 4, "%s %d" % (MONTHS[now.month - 1], now.year), 11, "this month's heading")
        check_at(caller, 7, 5, "1. %-20s %6d" % ("Tester", 120), 14, "this month's champion")
        check_at(caller, 45, 4, "%s %d" % (MONTHS[last.month - 1], last.year), 11, "last month's heading")
        check_at(caller, 45, 5, "1. %-20s %6d" % ("Champ", 300), 15, "last month's champion")
        check_at(caller, 45, 11, "All-Time Greats", 11, "the all-time heading")

        screen_after(caller, " ", "S C O R E B O A R D S")
        screen_after(caller, "4", "BEST GAMES EVER")
        check_at(caller, 20, 5, "%2d. %-22s%5d  %s" % (1, "Champ", 300, last.isoformat()), 15, "the best game")
        check_at(caller, 20, 6, "%2d. %-22s%5d  %s" % (2, "Tester", 120, now.isoformat()), 14, "the second")
        check_at(caller, 20, 9, "%2d. %-22s" % (5, "---"), 8, "an empty place")

        screen_after(caller, " ", "S C O R E B O A R D S")
        screen_after(caller, "5", "ALL-TIME POINTS")
        check_at(caller, 18, 5, "%2d. %-22s%6d  %5d  %4d" % (1, "Champ", 300, 1, 300), 15, "the career leader")
        check_at(caller, 18, 6, "%2d. %-22s%6d  %5d  %4d" % (2, "Tester", 120, 1, 120), 14, "the caller's career")
        check_at(caller, 18, 17, "Press any key...", 8, "the key prompt")

        screen_after(caller, " ", "S C O R E B O A R D S")
        caller.type("q")
        caller.wait_for("[P] Play Today's Game")
        caller.type("Q")
        check_equal(caller.wait_exit(), 0, "status 0")


def test_instructions_and_about(program):
    with at_the_menu(program) as (fx, caller):
        screen_after(caller, "I", "*** HOW TO PLAY HOLMAR VRAK 26 ***")
        check_at(caller, 8, 3, "We surveyed 100 people... and the top answers are on the board!", 15, "row 3")
        check_at(caller, 8, 7, "THE ROUNDS", 11, "the rounds' heading")
        check_at(caller, 8, 10, "board for a clean sweep bonus of 37 points!", 15, "the sweep bonus")
        check_at(caller, 8, 13, "Five rapid questions, one answer each. Hit 222 total points", 15, "the target")
        check_at(caller, 8, 14, "and take home a 111 point bonus.", 15, "the bonus")
        check_at(caller, 8, 22, "Press any key...", 8, "the key prompt")
        caller.type(" ")
        caller.wait_for("Your choice: ")
        screen_after(caller, "a", "*** ABOUT HOLMAR VRAK 26 ***")
        check_at(caller, 8, 4, "HOLMAR VRAK 26  version 2026.8.9", 15, "the version row")
        check_at(caller, 8, 11, "Playing on: E2E Test Board", 8, "the board's name")
        check_at(caller, 8, 22, "Press any key...", 8, "the key prompt")
        caller.type(" ")
        caller.wait_for("Your choice: ")
        caller.type("q")
        check_equal(caller.wait_exit(), 0, "status 0")


def test_make_up_calendar(program):
    now, other, _ = dates()
    with at_the_menu(program, ledger_lines()) as (fx, caller):
        screen_after(caller, "M", "MAKE-UP DAYS - %s %d" % (MONTHS[now.month - 1][:3], now.year))
        check_at(caller, 12, 3, "Sun      Mon      Tue      Wed      Thu      Fri      Sat", 11, "the weekdays")
        first = (now.replace(day=1).isoweekday()) % 7
        cell = first + now.day - 1
        x, y = (cell % 7) * 9 + 12, (cell // 7) * 3 + 5
        check_at(caller, x, y, "%2d" % now.day, 15, "today's number")
        check_at(caller, x, y + 1, "done", 10, "today played")
        days = calendar.monthrange(now.year, now.month)[1]
        check_at(caller, 12, 23, "Play which day (1-%d, 0 to cancel): " % days, 14, "the prompt, play-ahead open")
        caller.type("%d\r" % now.day)
        caller.wait_for("You already played %s!" % now.isoformat())
        caller.wait_for("Your score that day: 120")
        caller.type("x")
        caller.wait_for("Your choice: ")

        screen_after(caller, "m", "MAKE-UP DAYS")
        caller.type("0\r")
        caller.wait_for("Your choice: ")
        screen_after(caller, "m", "MAKE-UP DAYS")
        caller.type("%d\r" % other.day)
        caller.wait_raw("Loading the survey boards for %s..." % other.isoformat())
        caller.wait_for("ROUND 1")
        caller.hang_up()
        check_equal(caller.wait_exit(), 0, "status 0 after the hang-up")
        check_equal(fx.read("vrakscor.txt"), "".join(l + "\n" for l in ledger_lines()), "nothing saved")


if __name__ == "__main__":
    run_checks([test_scoreboards, test_instructions_and_about, test_make_up_calendar])
