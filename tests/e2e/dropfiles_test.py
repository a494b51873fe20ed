"""The game started on a pty from the drop files boards write for it: DOOR.SYS and DORINFO name a
serial port even when the door runs on a pty, which the Linux build refuses unless -X makes it
use standard input and output; what each kind says of the caller reaches the game."""

import time

from vrakcaller import Fixture, check, check_equal, door, run_checks

ROUNDS = [("Name a pet people keep at home", ["Dog|40", "Cat|30", "Fish|20"])]


def door_sys(alias, lines=52):
    """A DOOR.SYS as boards write it: COM1: on line 1, the alias on line 36."""
    body = ["COM1:", "38400", "8", "1", "38400", "Y", "Y", "Y", "Y", "Jane Roe", "Springfield", "555-0100",
            "555-0101", "SECRET", "30", "12", "01/01/26", "3600", "60", "GR", "25", "Y", "", "", "", "7", "",
            "", "", "", "", "", "", "", "", alias]
    body += [""] * (52 - len(body))
    return "\r\n".join(body[:lines]) + "\r\n"


def dorinfo(first, last):
    """A DORINFO1.DEF: the port on line 4, the caller's first and last name on lines 7 and 8."""
    return "\r\n".join(["THE BOARD", "SAM", "SYSOP", "COM1", "38400 BAUD,N,8,1", " 0", first, last,
                        "SPRINGFIELD", "1", "30", "60", "-1"]) + "\r\n"


def started_by_drop_file(program, name, content, switches, alias):
    """Starts the game on a pty from the drop file; with alias None it must refuse the port."""
    with Fixture(questions=ROUNDS) as fx:
        fx.write(name, content)
        with door(program, fx, "pty", ["-D" + fx.path(name)] + switches) as caller:
            if alias is None:
                started = time.monotonic()
                caller.wait_for("No Carrier Detected")
                check_equal(caller.wait_exit(), 0, name + ": the exit status after the refusal")
                check(time.monotonic() - started >= 2.0, name + ": the refusal stays on screen for its pause")
                check("HOLMAR" not in caller.raw.decode("cp437"), name + ": the game never starts")
                return
            caller.wait_for("Press any key...")
            caller.type("x")
            caller.wait_for("Your choice: ")
            caller.type("q")
            caller.wait_for("Thanks for playing HOLMAR VRAK 26, %s!" % alias)
            check_equal(caller.wait_exit(), 0, name + ": the exit status")


def test_drop_files_on_a_pty(program):
    cases = [
        ("DOOR.SYS", door_sys("Jane"), [], None),                 # COM1: on a pty: refused
        ("DOOR.SYS", door_sys("Jane"), ["-X"], "Jane"),           # -X: standard input and output
        ("DOOR.SYS", door_sys("Jane", 31), ["-X"], ""),           # a short file carries no alias
        ("DORINFO1.DEF", dorinfo("JOHN", "DOE"), [], None),
        ("DORINFO1.DEF", dorinfo("JOHN", "DOE"), ["-X"], "JOHN"),  # the first name is all there is
    ]
    for name, content, switches, alias in cases:
        started_by_drop_file(program, name, content, switches, alias)


if __name__ == "__main__":
    run_checks([test_drop_files_on_a_pty])
