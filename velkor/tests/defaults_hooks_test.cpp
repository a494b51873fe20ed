// The ending hooks in a real session: the door runs in a forked child on one end of a socket
// pair, the test is the caller on the other end and watches the child's standard output.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "tests/support/test_child.h"
#include "velkor/door.h"

namespace {

// What the child's session does before it waits for keys.
// SendStall: the caller keeps typing but never reads while the door sends a long text.
enum class TLimit { Hangup, IdleTime, TimeAllowance, SendStall };

TDateTime FakeNow = 1'700'000'000'000;
int PauseNotify = -1;  // child: tells the test about each pause
int PauseGo = -1;      // child: waits here until the test has looked at the caller's bytes

TDateTime FakeClockNow() { return FakeNow; }

// Reports the pause to the test and holds it until the test lets it go.
void HeldSleep(int AMilliseconds) {
  const std::int32_t ms = AMilliseconds;
  if (write(PauseNotify, &ms, sizeof ms) != sizeof ms) _exit(90);
  char go;
  if (read(PauseGo, &go, 1) != 1) _exit(91);
}

// The child: a connection-mode start on ASocket, then waits for keys until a hook ends it.
[[noreturn]] void RunDoor(int ASocket, TLimit ALimit) {
  signal(SIGPIPE, SIG_DFL);  // as in a freshly started door
  ClockNowHook = FakeClockNow;
  ClockTicksHook = ALimit == TLimit::SendStall ? ClockSystemTicks : FakeClockNow;  // the send waits in real time
  ClockSleepHook = HeldSleep;
  const std::string sock = "-S" + std::to_string(ASocket);
  char a0[] = "door", a1[] = "-N1";
  std::vector<char> a2(sock.begin(), sock.end());
  a2.push_back(0);
  char *argv[] = {a0, a1, a2.data(), nullptr};
  DoorStartup(3, argv);
  if (ALimit == TLimit::TimeAllowance) DoorDropInfo.MaxSeconds = 0;
  if (ALimit == TLimit::IdleTime) FakeNow += 301'000;
  if (ALimit == TLimit::SendStall) {
    DoorSession.MaxIdle = 2;
    DoorWrite(std::string(8 << 20, 'x'));
    _exit(93);  // the send came back: wrong, the caller never read it
  }
  for (int pass = 0; pass < 10; ++pass) {
    DoorKeyPressed();
    FakeNow += 1000;
  }
  _exit(92);  // no hook ended the session
}

// Everything readable on AFd within ATimeoutMs (until end of file when AToEof).
std::string ReadAll(int AFd, int ATimeoutMs, bool AToEof) {
  std::string got;
  char buf[4096];
  for (;;) {
    pollfd p{AFd, POLLIN, 0};
    if (poll(&p, 1, ATimeoutMs) <= 0) break;
    const ssize_t n = read(AFd, buf, sizeof buf);
    if (n <= 0) break;
    got.append(buf, static_cast<std::size_t>(n));
    if (!AToEof) ATimeoutMs = 50;
  }
  return got;
}

struct TSessionEnd {
  std::string CallerBeforePause;  // what the caller had received when the pause began
  std::string CallerAfterPause;   // what came after it, up to the close
  std::string Console;            // the child's standard output
  std::vector<std::int32_t> Pauses;
  int Status = -1;
};

// Runs one session to its end and collects what the caller and the console saw; with
// AConsoleGone the reader of the door's standard output has gone before the session ends.
TSessionEnd RunSession(TLimit ALimit, bool AConsoleGone = false) {
  int sv[2], notify[2], go[2], out[2];
  EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, sv), 0);
  EXPECT_EQ(pipe(notify), 0);
  EXPECT_EQ(pipe(go), 0);
  EXPECT_EQ(pipe(out), 0);
  std::fflush(nullptr);
  const pid_t pid = TestFork();
  if (pid == 0) {
    close(sv[0]); close(notify[0]); close(go[1]); close(out[0]);
    dup2(out[1], 1);
    PauseNotify = notify[1];
    PauseGo = go[0];
    RunDoor(sv[1], ALimit);
  }
  close(sv[1]); close(notify[1]); close(go[0]); close(out[1]);
  if (AConsoleGone) close(out[0]);
  if (ALimit == TLimit::Hangup) shutdown(sv[0], SHUT_WR);  // the caller hangs up
  if (ALimit == TLimit::SendStall) {
    const std::string keys(64 * 1024, 'k');
    while (send(sv[0], keys.data(), keys.size(), MSG_DONTWAIT) > 0) {
    }
  }
  TSessionEnd r;
  std::int32_t ms;
  for (pollfd p{notify[0], POLLIN, 0}; poll(&p, 1, 20'000) == 1;) {  // a session that never ends is killed
    if (read(notify[0], &ms, sizeof ms) != sizeof ms) break;
    r.Pauses.push_back(ms);
    r.CallerBeforePause += ReadAll(sv[0], 200, false);
    if (write(go[1], "g", 1) != 1) break;
  }
  r.CallerAfterPause = ReadAll(sv[0], 5000, true);
  if (!AConsoleGone) r.Console = ReadAll(out[0], 5000, true);
  int status = 0;
  if (waitpid(pid, &status, WNOHANG) == 0) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  r.Status = WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + status;
  close(sv[0]); close(notify[0]); close(go[1]);
  if (!AConsoleGone) close(out[0]);
  return r;
}

const std::string E = "\x1b";
const std::string ClosingReset = E + "[0;37m" + E + "[40m" + E + "[40m" + E + "[255B" + E + "[255D";

// The caller's screen: bright white on black, cleared, an empty line and the message.
std::string CallerMessage(const std::string &ALine) {
  return E + "[1;37m" + E + "[40m" + E + "[2J" + E + "[1;1f" + "\r\n" + ALine + "\r\n";
}

bool EndsWith(const std::string &AText, const std::string &AEnd) {
  return AText.size() >= AEnd.size() && AText.compare(AText.size() - AEnd.size(), AEnd.size(), AEnd) == 0;
}

TEST(DefaultHooks, LimitsEndTheSessionForTheCaller) {
  const struct {
    TLimit Limit;
    const char *Line;
  } cases[] = {
      {TLimit::IdleTime, "  Idle Time Limit Exceeded.  Returning To BBS..."},
      {TLimit::TimeAllowance, "  Your Time Has Expired.  Returning To BBS..."},
  };
  for (const auto &c : cases) {
    const TSessionEnd r = RunSession(c.Limit);
    EXPECT_EQ(r.Status, 0) << c.Line;
    EXPECT_EQ(r.Pauses, std::vector<std::int32_t>{2500}) << c.Line;
    EXPECT_TRUE(EndsWith(r.CallerBeforePause, CallerMessage(c.Line))) << r.CallerBeforePause;
    EXPECT_EQ(r.CallerAfterPause, ClosingReset) << c.Line;
    EXPECT_EQ(r.Console, "") << c.Line;
  }
}

TEST(DefaultHooks, DroppedCarrierIsToldOnTheLocalConsole) {
  const TSessionEnd r = RunSession(TLimit::Hangup);
  EXPECT_EQ(r.Status, 0);
  EXPECT_EQ(r.Pauses, std::vector<std::int32_t>{2500});
  EXPECT_EQ(r.Console, E + "[2J" + E + "[1;1f" + "\r\n   Caller Dropped Carrier.  Returning To BBS...\r\n");
  EXPECT_EQ(r.CallerBeforePause, E + "[2J" + E + "[1;1f");  // start-up's clear, nothing from the hook
  EXPECT_EQ(r.CallerAfterPause, ClosingReset);
}

// A caller who keeps typing but never reads holds no node: the send that makes no progress for
// the idle limit ends the session as a dropped carrier, the checks going on meanwhile.
TEST(DefaultHooks, CallerWhoNeverReadsIsADroppedCarrier) {
  const TSessionEnd r = RunSession(TLimit::SendStall);
  EXPECT_EQ(r.Status, 0);
  EXPECT_EQ(r.Pauses, std::vector<std::int32_t>{2500});
  EXPECT_EQ(r.Console, E + "[2J" + E + "[1;1f" + "\r\n   Caller Dropped Carrier.  Returning To BBS...\r\n");
  EXPECT_EQ(r.CallerAfterPause.size(), ClosingReset.size());  // not the megabytes sent before
  EXPECT_TRUE(EndsWith(r.CallerAfterPause, ClosingReset));
}

// A board that no longer reads the door's standard output: the notice is lost, but the process
// still pauses, sends the closing reset and ends with status 0 instead of dying of SIGPIPE.
TEST(DefaultHooks, DroppedCarrierWithTheConsoleGone) {
  const TSessionEnd r = RunSession(TLimit::Hangup, true);
  EXPECT_EQ(r.Status, 0);
  EXPECT_EQ(r.Pauses, std::vector<std::int32_t>{2500});
  EXPECT_EQ(r.CallerAfterPause, ClosingReset);
}

}  // namespace
