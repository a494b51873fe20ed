"""The game on the Windows builds' console, under wine in a pty of 80 by 25: the local login,
the title, the menu, a round, the final score and the ledger line, the farewell, status 0; all
of it read from the console as the sysop sees it."""

from day_test import FAST_MONEY, ROUNDS, answers_of, check_menu_rows, title_and_menu
from vrakcaller import Fixture, check, check_equal, run_checks, start_door, today

ROUND = ROUNDS[0]
ROUND_TOTAL = sum(int(a.split("|")[1]) for a in ROUND[1]) + 25


def test_day_on_the_console(program, mode="console"):
    """The day in local mode on the program's own console: "console" for the Windows builds,
    "dos-local" for the DOS build's screen and keyboard."""
    config = {"ROUNDS": "1", "FASTMONEY": "0", "TIMER": "0"}
    with Fixture(questions=[ROUND], fast_money=FAST_MONEY, config=config) as fx:
        caller = start_door(program, fx, mode)
        try:
            title_and_menu(caller)
            caller.settle()
            check_menu_rows(caller, None)
            check_equal(caller.row(25).strip(), "", "no status line in local mode")
            caller.type("p")
            caller.wait_for("ROUND 1")
            caller.wait_for("Enter Guess: ")
            check_equal(caller.row(2).strip(), ROUND[0], "the question")
            caller.line("zebra")
            caller.wait_for("XXX  Sorry, that answer is not on the board.")
            for answer in answers_of(ROUNDS, ROUND[0]):
                caller.line(answer.lower())
                caller.wait_for('SURVEY SAYS... "%s"' % answer)
            caller.wait_for("CLEAN SWEEP! You cleared the board: +25 bonus points!")
            caller.wait_for("Press any key...")
            caller.type(" ")
            caller.wait_for("*** FINAL SCORE ***")
            caller.wait_for("Tester scored %d points on %s!" % (ROUND_TOTAL, today()))
            caller.type("x")
            caller.wait_for("(played - you scored %d)" % ROUND_TOTAL)
            caller.wait_for("Your choice: ")
            caller.settle()
            check_menu_rows(caller, ROUND_TOTAL)
            check_equal(fx.read("vrakscor.txt"), "%s|Tester|%d\r\n" % (today(), ROUND_TOTAL),
                        "the ledger line, ended as the build ends lines")
            caller.type("q")
            caller.wait_for("Thanks for playing HOLMAR VRAK 26, Tester!")
            check_equal(caller.wait_exit(), 0, "the exit status")
        finally:
            caller.kill()


if __name__ == "__main__":
    run_checks([test_day_on_the_console])
