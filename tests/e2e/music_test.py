"""The terminal probe and ANSI music with the built game: callers whose terminals answer the
device-attributes query as CTerm, answer otherwise, stay silent, send a stream of ESC bytes or
type a key while asked; the MUSICFMT styles; T on the menu with the preference file; and every
music cue at its moment in a played day."""

import contextlib
import time

from day_test import answers_of
from vrakcaller import Fixture, check, check_equal, run_checks, start_door

QUERY = b"\x1b[c"
CTERM_REPLY = b"\x1b[=67;84;101;114;109;1;316c"
OTHER_REPLY = b"\x1b[?1;2c"
SPLASH = "SyncTERM detected!"
TEST_TUNE = b"T180O3L16CDEFGAB O4C"
SYNC, CLASSIC = b"\x1b[|", b"\x1b[MF"

ROUNDS = [("Name a pet people keep at home", ["Dog|40", "Cat|30"])]
FAST_MONEY = [
    ("Name a colour of the sky", ["Blue|50", "Grey|30"]),
    ("Name something you drink in the morning", ["Coffee|50", "Tea|30"]),
    ("Name a day of the weekend", ["Saturday|50", "Sunday|45"]),
    ("Name a season of the year", ["Summer|50", "Winter|25"]),
    ("Name a room in a house", ["Kitchen|50", "Bedroom|30"]),
]
MUSIC = {"MUSIC": "1", "ROUNDS": "1"}


@contextlib.contextmanager
def door(program, config, mode="door32", pref=None):
    """A door started on the fixture files (with a stored music choice when given)."""
    with Fixture(questions=ROUNDS, fast_money=FAST_MONEY, config=config) as fx:
        if pref is not None:
            fx.write("vrakpref.txt", pref)
        caller = start_door(program, fx, mode)
        try:
            yield fx, caller
        finally:
            caller.kill()


def tune(style, notes):
    return style + notes + b"\x0e"


def answer_probe(caller, reply):
    """Waits for the query and answers it (None: stays silent); the time the query came."""
    caller.wait_raw(QUERY)
    asked = time.monotonic()
    if reply is not None:
        caller.type(reply)
    return asked


def to_menu(caller):
    caller.wait_for("Press any key...")
    caller.type("x")
    caller.wait_for("Your choice: ")


def quit_door(caller):
    caller.type("q")
    caller.wait_for("Thanks for playing HOLMAR VRAK 26")
    check_equal(caller.wait_exit(), 0, "the exit status")


def tunes_row(caller):
    """Row 17 left of the leader box."""
    return caller.row(17)[7:41].rstrip()


def test_terminals(program):
    """What each kind of terminal gets: the splash and music only for the CTerm answer."""
    cases = [
        # name, mode, reply, splash, tunes row
        ("CTerm", "door32", CTERM_REPLY, True, "[T] Tunes: ON  (SyncTERM)"),
        ("CTerm on a pty", "stdio", CTERM_REPLY, True, "[T] Tunes: ON  (SyncTERM)"),
        ("CTerm without the bracket", "switches", b"\x1b=67;84;101;114;109;1;316c", True, "[T] Tunes: ON  (SyncTERM)"),
        ("another terminal", "door32", OTHER_REPLY, False, "[T] Tunes: OFF"),
        ("another terminal on a pty", "stdio", OTHER_REPLY, False, "[T] Tunes: OFF"),
    ]
    for name, mode, reply, splash, row in cases:
        with door(program, MUSIC, mode) as (fx, caller):
            answer_probe(caller, reply)
            if splash:
                caller.wait_for(SPLASH)
                caller.wait_for("ANSI music is ON - enjoy the show. ([T] on the menu toggles it)")
                caller.wait_raw(tune(SYNC, TEST_TUNE))  # the test tune with the splash
            to_menu(caller)
            check_equal(SPLASH in caller.raw.decode("cp437"), splash, "%s: the splash" % name)
            check_equal(tunes_row(caller), row, "%s: the tunes row" % name)
            check_equal(caller.row(19)[7:15], "[Q] Quit", "%s: Quit below the tunes row" % name)
            check_equal(fx.read("vrakpref.txt"), None, "%s: no preference stored before T" % name)
            quit_door(caller)


def test_probe_waits(program):
    """Silence costs 1.5 s, a stream of ESC bytes at most 2 s, and a key typed meanwhile ends
    the probe at once and is used up (the title still waits for a key)."""
    with door(program, MUSIC) as (fx, caller):
        asked = answer_probe(caller, None)
        caller.wait_raw("Press any key...")
        waited = time.monotonic() - asked
        check(1.4 <= waited <= 2.5, "silence: the title after %.2f s" % waited)
        to_menu(caller)
        check_equal(tunes_row(caller), "[T] Tunes: OFF", "silence: music off")
        quit_door(caller)

    with door(program, MUSIC) as (fx, caller):
        asked = answer_probe(caller, None)
        title = None
        while time.monotonic() - asked < 3.0:  # an ESC every 20 ms, for 3 s
            caller.type(b"\x1b")
            caller.pump(0.02)
            if title is None and b"Press any key..." in caller.raw:
                title = time.monotonic() - asked
        check(title is not None and title <= 2.5, "ESC every 20 ms: the title after %s s" % title)
        caller.settle()
        caller.wait_for("Your choice: ")  # the ESC bytes after the probe are keys
        quit_door(caller)

    with door(program, MUSIC) as (fx, caller):
        asked = answer_probe(caller, b"x")
        caller.wait_for("Press any key...")
        check(time.monotonic() - asked < 1.0, "a key: the probe ends at once")
        caller.settle(0.5)
        check("Your choice: " not in caller.text(), "the key typed during the probe is used up")
        to_menu(caller)
        check_equal(tunes_row(caller), "[T] Tunes: OFF", "a key: music off")
        quit_door(caller)


def test_styles_and_t(program):
    """MUSICFMT picks the style; T turns music on and off, stores the choice and plays the test
    tune when music comes on."""
    cases = [
        # MUSICFMT, reply, splash, style
        ("SYNC", None, False, SYNC),
        ("SYNC", OTHER_REPLY, False, SYNC),
        ("CLASSIC", CTERM_REPLY, True, CLASSIC),
        ("AUTO", CTERM_REPLY, True, SYNC),
        ("AUTO", OTHER_REPLY, False, CLASSIC),
        ("ANYTHING", CTERM_REPLY, True, SYNC),
    ]
    for fmt, reply, splash, style in cases:
        name = "%s with %r" % (fmt, reply)
        with door(program, dict(MUSIC, MUSICFMT=fmt)) as (fx, caller):
            answer_probe(caller, reply)
            if splash:
                caller.wait_for(SPLASH)
                caller.wait_raw(tune(style, TEST_TUNE))  # the splash's tune in its style
            to_menu(caller)
            on = "[T] Tunes: ON " if splash else "[T] Tunes: OFF"
            check(tunes_row(caller).startswith(on), "%s: the tunes row %r" % (name, tunes_row(caller)))
            for _ in range(2):
                since = caller.mark()
                caller.type("t")
                caller.wait_raw("Your choice: ", since)  # the menu drawn again after T
                now_on = "Tunes: ON " in caller.row(17)
                check_equal(fx.read("vrakpref.txt"), "Tester|%d\n" % now_on, "%s: the stored choice" % name)
                sent = caller.raw[since:]
                check_equal(tune(style, TEST_TUNE) in sent, now_on, "%s: the test tune when music comes on" % name)
                check(tune(SYNC if style == CLASSIC else CLASSIC, TEST_TUNE) not in sent, "%s: one style" % name)
            quit_door(caller)


def test_stored_choice_and_music_off(program):
    """A stored choice wins over the probe, silently; with MUSIC=0 nothing is asked or played."""
    cases = [
        # stored choice, reply, tunes row
        ("Tester|0\n", CTERM_REPLY, "[T] Tunes: OFF (SyncTERM)"),
        ("Tester|1\n", OTHER_REPLY, "[T] Tunes: ON"),
    ]
    for pref, reply, row in cases:
        with door(program, MUSIC, pref=pref) as (fx, caller):
            answer_probe(caller, reply)
            to_menu(caller)
            check(SPLASH not in caller.raw.decode("cp437"), "stored %r: no splash" % pref)
            check_equal(tunes_row(caller), row, "stored %r: the tunes row" % pref)
            check(TEST_TUNE not in caller.raw, "stored %r: no tune" % pref)
            quit_door(caller)

    with door(program, {"MUSIC": "0"}) as (fx, caller):
        caller.wait_for("Press any key...")
        check(QUERY not in caller.raw, "MUSIC=0: no query")
        caller.type("x")
        caller.wait_for("Your choice: ")
        check_equal(caller.row(17)[7:15], "[Q] Quit", "MUSIC=0: Quit on row 17, no tunes row")
        since = caller.mark()
        caller.type("t")
        caller.wait_raw("Your choice: ", since)
        check(b"\x0e" not in caller.raw[since:], "MUSIC=0: T plays nothing")
        check_equal(fx.read("vrakpref.txt"), None, "MUSIC=0: T stores nothing")
        quit_door(caller)


def test_cues_in_a_day(program):
    """Each cue's tune at its moment: the intro while the day loads, the ding with each answer
    found, the strike with a wrong guess and with a Fast Money time-out, the sweep with a
    cleared board, the win when the Fast Money target is reached."""
    config = dict(MUSIC, TIMER="0", FMTIMER="1", FMTIMERSECS="2", FMTARGET="150")
    cue = {
        "intro": tune(SYNC, b"T160O3L8CEGO4C L4E"),
        "ding": tune(SYNC, b"T200O4L16CEG"),
        "strike": tune(SYNC, b"T120O1L8F#F"),
        "sweep": tune(SYNC, b"T170O3L8GGO4L8C L16DEFL4G"),
        "win": tune(SYNC, b"T150O3L8CCGGO4L8AAL4G"),
    }

    with door(program, config) as (fx, caller):

        def expect(since, name, after_text, before_text):
            """The cue arrived once after the mark, between the two texts of its moment."""
            caller.wait_raw(before_text, since)
            sent = caller.raw[since:]
            at = sent.find(cue[name])
            check_equal(sent.count(cue[name]), 1, "%s: played once" % name)
            check(sent.find(after_text.encode("latin-1")) < at < sent.find(before_text.encode("latin-1")),
                  "%s: played after %r and before %r" % (name, after_text, before_text))

        answer_probe(caller, CTERM_REPLY)
        caller.wait_for(SPLASH)
        to_menu(caller)
        since = caller.mark()
        caller.type("p")
        expect(since, "intro", "Loading the survey boards", "Enter Guess: ")
        guesses = [
            # guess, its cue, the texts before and after the cue
            ("zebra", "strike", "zebra", "Sorry, that answer is not on the board."),
            ("dog", "ding", "dog", 'SURVEY SAYS... "Dog"'),
            ("cat", "ding", "cat", 'SURVEY SAYS... "Cat"'),
        ]
        for guess, name, after, before in guesses:
            since = caller.mark()
            caller.line(guess)
            expect(since, name, after, before)
        expect(since, "sweep", 'SURVEY SAYS... "Cat"', "CLEAN SWEEP!")
        caller.wait_for("Press any key...")
        caller.type(" ")
        caller.wait_for("Press any key when ready...")
        caller.type("x")
        for i in range(1, 5):  # four answered in time, the fifth left to the clock
            caller.wait_for("FAST MONEY - QUESTION %d OF 5" % i)
            caller.wait_for("Your answer: ")
            caller.line(answers_of(FAST_MONEY, caller.row(4).strip())[0])
        caller.wait_for("FAST MONEY - QUESTION 5 OF 5")
        since = caller.mark()
        expect(since, "strike", "TIME!", "*** FAST MONEY RESULTS ***")
        # the results screen leaves in one send: its win cue may have come with the strike's
        expect(since, "win", "YOU HIT 150! BONUS +", "Press any key...")
        caller.type("x")
        caller.wait_for("*** FINAL SCORE ***")
        caller.type("x")
        caller.wait_for("Your choice: ")
        for name, c in cue.items():
            check(c in caller.music, "%s: a whole tune to the terminal" % name)
        quit_door(caller)


if __name__ == "__main__":
    run_checks([test_terminals, test_probe_waits, test_styles_and_t, test_stored_choice_and_music_off,
                test_cues_in_a_day])
