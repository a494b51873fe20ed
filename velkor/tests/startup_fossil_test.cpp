// A door session of the DOS build on the stand-in FOSSIL driver, started as a board starts it:
// the port each start names, the carrier at start and later, the caller's bytes both ways, and
// the port left initialised at the end. The exits run in a child process, which reports what it
// saw through a pipe when it ends.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/dos/fossil.h"
#include "platform/textcon.h"
#include "velkor/ansi.h"
#include "velkor/comm.h"
#include "velkor/crt2.h"
#include "velkor/door.h"
#include "velkor/tests/dropfiles_tempdir.h"
#include "velkor/videoutils.h"

namespace {

TDateTime FakeNow = 1'800'000'000'000;
TDateTime FakeClock() { return FakeNow; }
std::string Pauses;  // every pause, as "<pause N>"
void LoggedSleep(int AMilliseconds) { Pauses += "<pause " + std::to_string(AMilliseconds) + ">"; }

int Hangups = 0;
void CountHangup() { ++Hangups; }

// The local screen's text, rows joined by "|" with trailing blanks dropped.
std::string LocalScreen() {
  std::string all;
  for (int y = 1; y <= 25; ++y) {
    std::string row;
    for (int x = 1; x <= 80; ++x) row += static_cast<char>(ConGetCell(x, y).Ch);
    row.erase(row.find_last_not_of(' ') + 1);
    all += row + "|";
  }
  return all;
}

// What the child reports at its very end. The kit's exit procedures run first: the handler
// that runs them may have been registered by an earlier test, before this one.
int ReportPipe = -1;
void ReportAtExit() {
  while (DoorExitProc != nullptr) {
    void (*proc)() = DoorExitProc;
    DoorExitProc = nullptr;
    proc();
  }
  std::string r = "screen=" + LocalScreen() + "\npauses=" + Pauses + "\nsent=" + FossilLineTakeSent(0) +
                  "\ninitialised=" + std::to_string(FossilPortInitialised(0)) +
                  "\ndeinits=" + std::to_string(FossilDeinitCount(0)) + "\ncalls=";
  for (const auto &c : FossilTakeCalls()) r += std::to_string(RegAH(c.In)) + ",";
  r += "\n";
  if (write(ReportPipe, r.data(), r.size()) < 0) std::_Exit(5);
}

// How a child ended and what it reported.
struct TChildEnd {
  int Status = -1;
  std::string Report;
};

// Runs ABody in a child that must end by exit; the report comes back through a pipe.
TChildEnd RunChild(void (*ABody)()) {
  TChildEnd end;
  int fds[2];
  if (pipe(fds) != 0) return end;
  std::fflush(stdout);
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    ReportPipe = fds[1];
    std::atexit(ReportAtExit);
    ABody();
    std::_Exit(4);  // the body went on: not expected
  }
  close(fds[1]);
  char buf[4096];
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) end.Report.append(buf, static_cast<std::size_t>(n));
  close(fds[0]);
  int status = 0;
  if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) end.Status = WEXITSTATUS(status);
  return end;
}

// The value of one "name=" line of a child's report.
std::string ReportLine(const std::string &AReport, const std::string &AName) {
  const std::size_t at = AReport.find(AName + "=");
  if (at == std::string::npos) return "<missing>";
  const std::size_t from = at + AName.size() + 1;
  return AReport.substr(from, AReport.find('\n', from) - from);
}

// Starts the door with the given switches, after the program's name.
void Start(const std::vector<std::string> &AArgs) {
  std::vector<std::string> args = {"vrak-dos"};
  args.insert(args.end(), AArgs.begin(), AArgs.end());
  std::vector<char *> argv;
  for (auto &a : args) argv.push_back(a.data());
  DoorStartup(static_cast<int>(argv.size()), argv.data());
}

class FossilSession : public ::testing::Test {
 protected:
  TTestDir Files;
  void SetUp() override {
    DoorResetState();
    CommClose(true);
    CommResetState();
    FossilReset();
    ConReset();
    Crt2Init();
    SetTextAttr(7);
    ClockNowHook = FakeClock;
    ClockTicksHook = FakeClock;
    ClockSleepHook = LoggedSleep;
    Pauses.clear();
    Hangups = 0;
    Files.Make("vrak_fossil_session_");
  }
  void TearDown() override {
    if (DoorCommIsOpen()) DoorClose(false);
    ClockNowHook = ClockSystemNow;
    ClockTicksHook = ClockSystemTicks;
    ClockSleepHook = ClockSystemSleep;
    Files.Remove();
  }
};

}  // namespace

TEST_F(FossilSession, EachStartOpensThePortItNames) {
  const struct {
    const char *Name;
    std::vector<std::string> Args;
    int Port;
  } cases[] = {
      {"-S1 -N1", {"-S1", "-N1"}, 0},
      {"-N1 -S2", {"-N1", "-S2"}, 1},
      {"DOOR.SYS naming COM2", {"-D" + (Files.Dir / "DOOR.SYS").string()}, 1},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    SetUp();
    Files.Write("DOOR.SYS", "COM2:\r\n38400\r\n8\r\n1\r\nN\r\nY\r\nY\r\nY\r\nAnn Example\r\n");
    Start(c.Args);
    ASSERT_FALSE(Stdio);
    ASSERT_TRUE(DoorCommIsOpen());
    const std::vector<TFossilCall> calls = FossilTakeCalls();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(RegAH(calls[0].In), 0x04);
    EXPECT_EQ(static_cast<std::uint16_t>(calls[0].In.EDX), c.Port);
    EXPECT_EQ(static_cast<std::uint16_t>(calls[0].In.EBX), 0x4F50);
    EXPECT_EQ(RegAH(calls[1].In), 0x03) << "the carrier asked at once";
    EXPECT_TRUE(FossilPortInitialised(c.Port));
    EXPECT_EQ(FossilLineTakeSent(c.Port), AnsiClrScr()) << "the screen cleared for the caller";

    DoorClose(false);
    EXPECT_TRUE(FossilPortInitialised(c.Port)) << "the board gets the port back initialised";
    EXPECT_EQ(FossilDeinitCount(c.Port), 0);
  }
}

TEST_F(FossilSession, CallersBytesBothWays) {
  Start({"-N1", "-S1"});
  FossilLineTakeSent(0);
  DoorWrite(std::string("a\xff" "b", 3));
  EXPECT_EQ(FossilLineTakeSent(0), std::string("a\xff" "b", 3)) << "byte 255 goes out once";

  FossilLineReceive(0, std::string("\xff\xfb\x01x\r\n", 6));
  std::string keys;
  for (int i = 0; i < 5; ++i) keys += static_cast<char>(DoorReadKey());
  EXPECT_EQ(keys, std::string("\xff\xfb\x01x\r", 5)) << "nothing is taken for telnet, CR LF is one CR";
  EXPECT_FALSE(DoorKeyPressed());
}

TEST_F(FossilSession, CarrierLostLaterCallsTheHangupHookAtTheNextCheck) {
  DoorOnHangup = CountHangup;
  Start({"-N1", "-S1"});
  EXPECT_FALSE(DoorKeyPressed());
  EXPECT_EQ(Hangups, 0);
  FossilSetCarrier(0, false);
  FakeNow += 400;
  DoorKeyPressed();
  EXPECT_EQ(Hangups, 0) << "at most one check a second";
  FakeNow += 600;
  DoorKeyPressed();
  EXPECT_EQ(Hangups, 1);
  FossilSetCarrier(0, true);
  FakeNow += 1000;
  DoorKeyPressed();
  EXPECT_EQ(Hangups, 1) << "the carrier follows the driver";
}

TEST_F(FossilSession, NoCarrierAtStart) {
  const TChildEnd end = RunChild([] {
    FossilSetCarrier(0, false);
    Start({"-N1", "-S1"});
  });
  EXPECT_EQ(end.Status, 0);
  EXPECT_NE(ReportLine(end.Report, "screen").find("|  No Carrier Detected|"), std::string::npos) << end.Report;
  EXPECT_EQ(ReportLine(end.Report, "pauses"), "<pause 2500>");
  EXPECT_EQ(ReportLine(end.Report, "calls"), "4,3,");
  EXPECT_EQ(ReportLine(end.Report, "sent"), "") << "nothing for a caller who is not there";
  EXPECT_EQ(ReportLine(end.Report, "initialised"), "1");
}

// The default hang-up hook ends the process; the exit leaves the port initialised.
TEST_F(FossilSession, HangupEndsWithThePortInitialised) {
  const TChildEnd end = RunChild([] {
    Start({"-N1", "-S1"});
    FossilTakeCalls();
    FossilLineTakeSent(0);
    FossilSetCarrier(0, false);
    DoorReadKey();
  });
  EXPECT_EQ(end.Status, 0);
  EXPECT_NE(ReportLine(end.Report, "screen").find("Caller Dropped Carrier"), std::string::npos) << end.Report;
  EXPECT_EQ(ReportLine(end.Report, "pauses"), "<pause 2500>");
  const std::string sent = ReportLine(end.Report, "sent");
  EXPECT_NE(sent.find(AnsiCursorDown(255) + AnsiCursorLeft(255)), std::string::npos) << "the closing reset";
  EXPECT_EQ(ReportLine(end.Report, "initialised"), "1");
  EXPECT_EQ(ReportLine(end.Report, "deinits"), "0");
  EXPECT_EQ(("," + ReportLine(end.Report, "calls")).find(",5,"), std::string::npos) << "no de-initialise";
}

namespace {

// A sleep that moves the fake clock on: the waits of a stalled send take game time.
void MovingSleep(int AMilliseconds) { FakeNow += AMilliseconds; }

}  // namespace

// A caller whose line takes nothing (the driver's transmit buffer stays full): the session
// checks go on while the send waits, painting the status line, and once it has made no progress
// for the idle limit the caller counts as gone: the hang-up hook, once; later sends wait for
// nobody.
TEST_F(FossilSession, LineThatTakesNothingForTheIdleLimitIsAHangup) {
  DoorOnHangup = CountHangup;
  Start({"-N1", "-S1"});
  DoorDropInfo.RealName = "Stalled Caller";
  DoorSession.MaxIdle = 2;
  DoorSession.DoIdleCheck = false;  // only the send's own limit
  ClockSleepHook = MovingSleep;
  FossilLineTakeSent(0);
  FossilSetTransmitRoom(0, 0);
  const TDateTime start = FakeNow;
  DoorWrite("a screenful");
  EXPECT_EQ(Hangups, 1);
  EXPECT_GE(FakeNow - start, 2000);
  EXPECT_LT(FakeNow - start, 2100);
  std::string status;
  for (int x = 3; x <= 16; ++x) status += static_cast<char>(GetCharAt(static_cast<unsigned char>(x), 25));
  EXPECT_EQ(status, "Stalled Caller") << "the status line was painted while the send waited";
  const TDateTime second = FakeNow;
  DoorWrite("more");
  EXPECT_EQ(FakeNow, second) << "no wait for a caller who has gone";
  EXPECT_EQ(Hangups, 1);
  EXPECT_EQ(FossilLineTakeSent(0), "");
}
