"""The update check with the built game against a real HTTPS server on 127.0.0.1 whose test CA
the door trusts through SSL_CERT_FILE: the notice on the main menu when the server names a newer
version, none for the same version or with the check off, and a silent server that only delays
the title."""

import contextlib
import os
import subprocess
import tempfile
import time

from vrakcaller import Fixture, check, check_equal, run_checks, start_door

ROUNDS = [("Name a pet people keep at home", ["Dog|40", "Cat|30"])]
SITE = os.environ.get("VRAK_UPDATE_SITE", "")


class Server:
    """The update check's test servers (vrak/tests/https_server.py), which make the test CA."""

    def __enter__(self):
        source = os.environ.get("VRAK_SOURCE_DIR")
        if not source:
            raise AssertionError("VRAK_SOURCE_DIR must name the source tree")
        self.dir = tempfile.mkdtemp(prefix="vrak-e2e-https-")
        script = os.path.join(source, "vrak", "tests", "https_server.py")
        self.proc = subprocess.Popen(["/usr/bin/python3", script, self.dir], stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE, text=True)
        line = self.proc.stdout.readline()
        try:
            self.ports = dict(kv.split("=") for kv in line.split())
            self.ports = {k: int(v) for k, v in self.ports.items()}
        except ValueError:
            raise AssertionError("the test server did not start: %r" % line)
        os.environ["SSL_CERT_FILE"] = os.path.join(self.dir, "ca.pem")
        os.environ["SSL_CERT_DIR"] = self.dir
        return self

    def url(self, server, path):
        return "https://localhost:%d%s" % (self.ports[server], path)

    def __exit__(self, *exc):
        self.proc.stdin.close()
        self.proc.wait(timeout=10)
        for name in os.listdir(self.dir):
            os.remove(os.path.join(self.dir, name))
        os.rmdir(self.dir)


@contextlib.contextmanager
def menu_after_title(program, config):
    """A door started with the settings: the caller at the menu, and the seconds to the title."""
    with Fixture(questions=ROUNDS, fast_money=ROUNDS, config=config) as fx:
        start = time.monotonic()
        caller = start_door(program, fx, "door32")
        try:
            caller.wait_for("Press any key...")
            took = time.monotonic() - start
            caller.type("x")
            caller.wait_for("Your choice: ")
            yield caller, took
        finally:
            caller.kill()


def test_notice(program):
    check(SITE != "", "VRAK_UPDATE_SITE names the site the build shows")
    with Server() as server:
        cases = [
            # name, update check, server and path, notice version (None: no notice)
            ("newer", "1", ("main", "/new"), "2026.9.1"),
            ("newer with codes in the line", "1", ("main", "/codes"), "2026.9.1"),
            ("after redirects", "1", ("main", "/rel/3"), "2026.9.1"),
            ("the same version", "1", ("main", "/equal"), None),
            ("older", "1", ("main", "/older"), None),
            ("check off", "0", ("main", "/new"), None),
            ("self-signed", "1", ("self", "/new"), None),
        ]
        for name, on, (host, path), version in cases:
            with menu_after_title(program, {"UPDATECHECK": on, "UPDATEURL": server.url(host, path)}) as (caller, took):
                check(took < 8, "%s: the title after %.1f s" % (name, took))
                want = "" if version is None else "* Update %s available at %s *" % (version, SITE)
                for visit in ("first", "redrawn"):
                    check_equal(caller.row(22)[7:].rstrip(), want, "%s: row 22, %s" % (name, visit))
                    if version is not None:
                        check_equal(caller.colour_at(8, 22), 14, "%s: the notice in yellow" % name)
                        check_equal(caller.row(21)[7:20], "Your choice: ", "%s: the prompt above it" % name)
                    since = caller.mark()
                    caller.type("z")  # no menu key: the menu is drawn again
                    caller.wait_raw("Your choice: ", since)
                check(b"\x1b[2J\x07" not in caller.raw and b"evil" not in caller.raw, "%s: nothing of the line but the version" % name)
                caller.type("q")
                check_equal(caller.wait_exit(), 0, "%s: the exit status" % name)


def test_silent_server_delays_only(program):
    with Server() as server:
        with menu_after_title(program, {"UPDATECHECK": "1", "UPDATEURL": server.url("silent", "/new")}) as (caller, took):
            check(2.8 <= took <= 8, "a silent server: the title after %.1f s" % took)
            check_equal(caller.row(22).strip(), "", "no notice")
            caller.type("q")
            check_equal(caller.wait_exit(), 0, "the exit status")


if __name__ == "__main__":
    run_checks([test_notice, test_silent_server_delays_only])
