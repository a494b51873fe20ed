// Door start-up and shutdown in the test process: switches and drop files decide the mode; the
// exits (usage text, bad drop file, no carrier) run in a child whose standard output is kept.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "velkor/ansi.h"
#include "velkor/comm.h"
#include "velkor/crt2.h"
#include "velkor/door.h"
#include "velkor/tests/comm_test_pair.h"
#include "velkor/tests/dropfiles_tempdir.h"

namespace {

constexpr TDateTime kNow = 1'800'000'000'000;
TDateTime FakeNow() { return kNow; }
constexpr std::int64_t kTicks = 123'456;
std::int64_t FakeTicks() { return kTicks; }
// Each pause is written to standard output, where the child's messages go too.
void LoggedSleep(int AMilliseconds) { std::printf("<pause %d>", AMilliseconds); }

int LoginCalls = 0;
void CountingLogin() { ++LoginCalls; }
std::vector<std::string> ClpSeen;
void RecordClp(char AKey, const std::string &AValue) { ClpSeen.push_back(std::string(1, AKey) + "=" + AValue); }

// Runs ABody in a child process, which must end with exit status 0. Under the Arm emulator the
// child of glibc's fork() crashes, so the bare clone system call stands in for it there.
void ExpectExitZero(const std::function<void()> &ABody) {
  std::fflush(stdout);
  const pid_t pid = TestFork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ABody();
    std::_Exit(4);  // the body went on: not expected here
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << (WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status))
                              : "status " + std::to_string(WEXITSTATUS(status)));
}

class Startup : public ::testing::Test {
 protected:
  TTestDir Files;
  std::filesystem::path &Dir = Files.Dir;
  TTestPair Pair;

  void SetUp() override {
    DoorResetState();
    CommResetState();
    SetTextAttr(7);
    ClockNowHook = FakeNow;
    ClockTicksHook = FakeTicks;
    ClockSleepHook = LoggedSleep;
    LoginCalls = 0;
    ClpSeen.clear();
    DoorOnLocalLogin = CountingLogin;
    DoorOnCLP = RecordClp;
    Files.Make("vrak_startup_");
  }
  void TearDown() override {
    if (DoorCommIsOpen()) {
      DoorClose(false);
      Pair.Door = -1;
    }
    TestDoorClose(Pair);
    TestPeerClose(Pair);
    ClockNowHook = ClockSystemNow;
    ClockTicksHook = ClockSystemTicks;
    ClockSleepHook = ClockSystemSleep;
    Files.Remove();
    DoorResetState();
    CommResetState();
  }
  std::string Write(const std::string &AName, const std::string &AContent) { return Files.Write(AName, AContent); }
  std::string Door() {
    if (Pair.Door < 0) {
      EXPECT_TRUE(TestPairOpen(Pair));
    }
    return std::to_string(Pair.Door);
  }
  // Starts with these arguments after the program's path.
  static void Start(const std::vector<std::string> &AArgs) {
    DoorCommandLine = {"/opt/bbs/doors/vrakdoor"};
    DoorCommandLine.insert(DoorCommandLine.end(), AArgs.begin(), AArgs.end());
    DoorStartup();
  }
  // Runs the start in a child that must exit with status 0; gives its standard output.
  std::string StartExpectingExit(const std::vector<std::string> &AArgs) {
    const std::string out = (Dir / "stdout.txt").string();
    ExpectExitZero([&] {
      if (std::freopen(out.c_str(), "wb", stdout) == nullptr) std::_Exit(3);
      Start(AArgs);
    });
    std::ifstream in(out, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
};

const std::string kClear = "\x1b[2J\x1b[1;1f";

// The local console message of a failed start: empty line, text, empty line, then the pause.
std::string Failure(const std::string &ALines) { return kClear + "\r\n" + ALines + "\r\n<pause 2500>"; }

}  // namespace

// ---- Mode choice ------------------------------------------------------------------------

TEST_F(Startup, LocalModeWithoutModeSwitches) {
  struct {
    std::vector<std::string> Args;
    std::int32_t Node;
    std::vector<std::string> Clp;
  } cases[] = {
      {{}, 0, {}},
      {{"-N5"}, 5, {}},
      {{"-X"}, 0, {}},
      {{"-L"}, 0, {"L="}},
      {{"/n7", "-lx"}, 7, {"L=x"}},
      {{"-N1", "-N3"}, 3, {}},
      {{"-Nfive"}, 0, {}},
      {{"door32.sys", "-", "/"}, 0, {}},              // not switches
      {{"/bbs/door32.sys"}, 0, {"B=bs/door32.sys"}},  // a bare absolute path is a switch
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.Args));
    DoorResetState();
    DoorOnLocalLogin = CountingLogin;
    DoorOnCLP = RecordClp;
    LoginCalls = 0;
    ClpSeen.clear();
    Start(c.Args);
    EXPECT_TRUE(Stdio);
    EXPECT_EQ(DoorDropInfo.Node, c.Node);
    EXPECT_EQ(LoginCalls, 1);
    EXPECT_EQ(ClpSeen, c.Clp);
    EXPECT_FALSE(DoorSession.Events);
    EXPECT_FALSE(DoorCommIsOpen());
    EXPECT_EQ(DoorSession.TimeOn, kNow);
    EXPECT_EQ(DoorLastKey.Time, kNow);
    EXPECT_EQ(DoorSession.TimeOnTicks, kTicks);
    EXPECT_EQ(DoorLastKey.TimeTicks, kTicks);
  }
}

TEST_F(Startup, StdioModeFromSocketMinusOne) {
  for (const char *sock : {"-S-1", "-Sabc", "/s-1", "-S"}) {
    SCOPED_TRACE(sock);
    DoorResetState();
    Start({"-N2", sock});
    EXPECT_TRUE(Stdio);
    EXPECT_EQ(DoorDropInfo.ComNum, -1);
    EXPECT_EQ(DoorDropInfo.ComType, 2);
    EXPECT_EQ(DoorDropInfo.Node, 2);
    EXPECT_EQ(DoorDropInfo.MaxSeconds, 3600);
    EXPECT_FALSE(DoorSession.Events);
  }
}

// -N with -S wins over everything; "-?" only clears local mode.
TEST_F(Startup, ConnectionModeFromSwitches) {
  const std::string drop = Write("DOOR32.SYS", "0\n-1\n38400\nx\n1\nReal\nAlias\n");
  const std::string fd = Door();
  Start({"-?", "-D" + drop, "-N1", "-S" + fd});
  EXPECT_FALSE(Stdio);
  EXPECT_EQ(DoorDropInfo.ComNum, Pair.Door);
  EXPECT_EQ(DoorDropInfo.ComType, 2);
  EXPECT_EQ(DoorDropInfo.Node, 1);
  EXPECT_TRUE(DoorDropInfo.Alias.empty());  // the drop file was not read
  EXPECT_EQ(DoorDropInfo.MaxSeconds, 3600);
  EXPECT_TRUE(DoorSession.Events);
  EXPECT_EQ(DoorSession.EventsTime, 0);
  EXPECT_EQ(DoorSession.EventsTicks, DOOR_TICKS_NEVER);
  EXPECT_TRUE(DoorCommIsOpen());
  EXPECT_EQ(LoginCalls, 0);
  EXPECT_EQ(TestPeerDrain(Pair), AnsiClrScr());  // the caller's screen is cleared
}

// The drop file's connection type and number decide the mode.
TEST_F(Startup, ModeFromDropFile) {
  struct {
    const char *Name;
    const char *File;
    std::string Content;
    bool ForceStdio;
    bool Stdio;
    std::int32_t ComNum;
  } cases[] = {
      {"type 0", "DOOR32.SYS", "0\n5\n", false, true, 5},
      {"type 2 on -1", "DOOR32.SYS", "2\n-1\n", false, true, -1},
      {"type 2 with -X", "door32.sys", "2\n9\n", true, true, 9},
      {"type 3", "DOOR32.SYS", "3\n9\n", false, true, 9},
      {"type 255", "DOOR32.SYS", "-1\n9\n", false, true, 9},
      {"INFO WC5", "INFO.1", "0\n3\n\n\n10\nA\nB\n\n9\n\n\nWC5\n", false, true, 9},
      {"DOOR.SYS COM0", "DOOR.SYS", "COM0:\n", false, true, 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    DoorResetState();
    std::vector<std::string> args = {"-D" + Write(c.File, c.Content)};
    if (c.ForceStdio) args.push_back("-X");
    Start(args);
    EXPECT_EQ(Stdio, c.Stdio);
    EXPECT_EQ(DoorDropInfo.ComNum, c.ComNum);
    EXPECT_FALSE(DoorSession.Events);
    EXPECT_EQ(DoorDropInfo.Node, 0);  // -N is not used with a drop file
  }
}

// The reader is chosen by the path's text, in the order DOOR32.SYS, DOOR.SYS, DORINFO, INFO.
TEST_F(Startup, ReaderChosenByPath) {
  std::filesystem::create_directories(Dir / "DOOR.SYS");
  // Line 7 and 8: DOOR32.SYS alias and access; DORINFO alias and last name; INFO first and last name.
  const std::string lines = "0\n-1\n\n\n\n\nSeven\nEight\n";
  struct {
    const char *File;
    const char *Alias;
    const char *RealName;
  } cases[] = {
      {"x.door32.sys", "Seven", ""},
      {"DORINFO.DEF", "Seven", "Seven Eight"},   // not INFO.
      {"DOOR.SYS.BAK", "", ""},                  // DOOR.SYS: alias on line 36
      {"DOOR.SYS/INFO.3", "", ""},               // a directory named DOOR.SYS counts
      {"dorinfo1.def", "Seven", "Seven Eight"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.File);
    DoorResetState();
    Start({"-d" + Write(c.File, lines), "-N4"});
    EXPECT_EQ(DoorDropInfo.Alias, c.Alias);
    EXPECT_EQ(DoorDropInfo.RealName, c.RealName);
  }
}

// The two derived names fall back on each other.
TEST_F(Startup, DerivedNames) {
  struct {
    const char *Alias, *Real, *AliasOrReal, *RealOrAlias;
  } cases[] = {
      {"ali", "Real Name", "ali", "Real Name"},
      {"", "Real Name", "Real Name", "Real Name"},
      {"ali", "", "ali", "ali"},
      {"", "", "", ""},
  };
  for (const auto &c : cases) {
    DoorResetState();
    Start({"-D" + Write("DOOR32.SYS", std::string("0\n-1\n\n\n\n") + c.Real + "\n" + c.Alias + "\n")});
    EXPECT_EQ(DoorDropInfo.AliasOrRealName, c.AliasOrReal);
    EXPECT_EQ(DoorDropInfo.RealNameOrAlias, c.RealOrAlias);
  }
}

// A drop file that names the connection's socket gives connection mode on it.
TEST_F(Startup, ConnectionModeFromDropFile) {
  const std::string fd = Door();
  Start({"-D" + Write("DOOR32.SYS", "2\n" + fd + "\n38400\nBBS\n3\nJane Doe\njdoe\n10\n30\n1\n6\n")});
  EXPECT_FALSE(Stdio);
  EXPECT_TRUE(DoorCommIsOpen());
  EXPECT_EQ(DoorDropInfo.Node, 6);
  EXPECT_EQ(DoorDropInfo.MaxSeconds, 1800);
  EXPECT_EQ(DoorDropInfo.Alias, "jdoe");
}

// ---- Closing ----------------------------------------------------------------------------

// The closing reset: light grey, cursor down 255 and left 255.
std::string ClosingReset() {
  SetTextAttr(7);
  return AnsiTextAttr(7) + AnsiCursorDown(255) + AnsiCursorLeft(255);
}

TEST_F(Startup, ShutdownSendsTheResetOnceAndCloses) {
  Start({"-N1", "-S" + Door()});
  TestPeerDrain(Pair);
  DoorLiteBarOptions = {"a", "b"};
  DoorShutdown();
  EXPECT_FALSE(DoorCommIsOpen());
  EXPECT_TRUE(DoorLiteBarOptions.empty());
  EXPECT_EQ(TestPeerDrain(Pair), ClosingReset());
  char c;
  EXPECT_EQ(TestPeerRecv(Pair, &c, 1), 0);  // closed: end of file
  DoorShutdown();
  NewExitProc();
  DoorClose(false);
  Pair.Door = -1;  // closed by the door
}

// An application's own DoorClose sends no reset, and nothing is sent after it.
TEST_F(Startup, ApplicationCloseSendsNoReset) {
  Start({"-N1", "-S" + Door()});
  TestPeerDrain(Pair);
  DoorClose(false);
  DoorShutdown();
  EXPECT_EQ(TestPeerDrain(Pair), "");
  Pair.Door = -1;
}

// Local and stdio modes have no connection to open or close.
TEST_F(Startup, NoConnectionOutsideConnectionMode) {
  Start({"-N2", "-S-1"});
  EXPECT_TRUE(DoorOpenComm());
  EXPECT_FALSE(DoorCommIsOpen());
  DoorClose(true);
  DoorShutdown();
}

// ---- Exits ------------------------------------------------------------------------------

using StartupExit = Startup;

// The usage text, byte for byte, with the program's file name; no pause.
TEST_F(StartupExit, UsageText) {
  const std::string name = "vrakdoor";
  const std::string expected =
      kClear +
      "\r\n"
      " USAGE: " + name + " <PARAMETERS>\r\n"
      "\r\n"
      " Load settings from a dropfile (DOOR32.SYS, DOOR.SYS, DORINFO*.DEF or INFO.*)\r\n"
      "  -D         PATH\\FILENAME OF DROPFILE\r\n"
      " Example: " + name + " -DC:\\BBS\\NODE1\\DOOR32.SYS\r\n"
      "\r\n"
      " Pass settings on command-line\r\n"
      "  -N         NODE NUMBER\r\n"
      "  -S         SOCKET HANDLE\r\n"
      " Example: " + name + " -N1 -S1000\r\n"
      "\r\n"
      " Run in local mode\r\n"
      "  -L         LOCAL MODE\r\n"
      " Example: " + name + " -L\r\n"
      "\r\n"
      " Optional parameters\r\n"
      "  -X         DISABLE COMM ROUTINES (STDIO MODE)\r\n"
      "\r\n";
  DoorOnCLP = nullptr;
  for (const auto &args : std::vector<std::vector<std::string>>{
           {"-?"}, {"/?"}, {"-S1000"}, {"-S5", "-N0"}, {"-N3", "-S-7"}, {"-D", "/bbs/node1/door32.sys"}, {"-D"}}) {
    SCOPED_TRACE(::testing::PrintToString(args));
    EXPECT_EQ(StartExpectingExit(args), expected);
  }
}

// Without a usage hook the process still ends there.
TEST_F(StartupExit, NoUsageHook) {
  DoorOnUsage = nullptr;
  EXPECT_EQ(StartExpectingExit({"-?"}), "");
}

TEST_F(StartupExit, DropFileMissingOrNotSupported) {
  const std::string other = Write("CHAIN.TXT", "0\n");
  std::filesystem::create_directories(Dir / "DOOR32.SYS");
  for (const std::string &path : {(Dir / "nothere" / "DOOR32.SYS").string(), other, (Dir / "DOOR32.SYS").string()}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(StartExpectingExit({"-D" + path}),
              Failure("  Drop File Does Not Exist Or Is Not Supported:\r\n  " + path + "\r\n"));
  }
}

TEST_F(StartupExit, InvalidCommNumber) {
  EXPECT_EQ(StartExpectingExit({"-D" + Write("DOOR32.SYS", "2\n-2\n")}), Failure("  Invalid comm number: -2\r\n"));
  EXPECT_EQ(StartExpectingExit({"-D" + Write("INFO.2", "\n\n\n\n\n\n\n\n-9\n\n\nTELNET\n")}),
            Failure("  Invalid comm number: -9\r\n"));
}

// A descriptor that is not an open stream socket is refused: "COM1:" would be standard output.
TEST_F(StartupExit, NoCarrierForWhatIsNoStreamSocket) {
  int dgram[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_DGRAM, 0, dgram), 0);
  const std::string noCarrier = Failure("  No Carrier Detected\r\n");
  EXPECT_EQ(StartExpectingExit({"-D" + Write("DOOR.SYS", "COM1:\n")}), noCarrier);
  EXPECT_EQ(StartExpectingExit({"-D" + Write("DORINFO1.DEF", "\n\n\nCOM1\n")}), noCarrier);
  EXPECT_EQ(StartExpectingExit({"-N1", "-S" + std::to_string(dgram[0])}), noCarrier);
  EXPECT_EQ(StartExpectingExit({"-N1", "-S987654"}), noCarrier);
  close(dgram[0]);
  close(dgram[1]);
}

// Ending the process after start-up, by exit from deep inside the kit, sends the reset once.
TEST_F(StartupExit, ExitProcedureSendsTheResetOnce) {
  const std::string fd = Door();
  ExpectExitZero([&] {
    Start({"-N1", "-S" + fd});
    DoorWrite("bye");
    std::exit(0);
  });
  TestDoorClose(Pair);
  EXPECT_EQ(TestPeerDrain(Pair), AnsiClrScr() + "bye" + ClosingReset());
}

// Shutdown first, then the process ends: still only one reset.
TEST_F(StartupExit, ShutdownThenExitSendsOneReset) {
  const std::string fd = Door();
  ExpectExitZero([&] {
    Start({"-N1", "-S" + fd});
    DoorShutdown();
    std::exit(0);
  });
  TestDoorClose(Pair);
  EXPECT_EQ(TestPeerDrain(Pair), AnsiClrScr() + ClosingReset());
}

// An exit procedure installed before the door's still runs, after it.
static void EarlierExitProc() { std::printf("<earlier>"); }

TEST_F(StartupExit, EarlierExitProcedureRunsAfter) {
  const std::string fd = Door();
  const std::string out = (Dir / "stdout.txt").string();
  ExpectExitZero([&] {
    if (std::freopen(out.c_str(), "wb", stdout) == nullptr) std::_Exit(3);
    DoorExitProc = EarlierExitProc;
    Start({"-N1", "-S" + fd});
    if (OldExitProc != EarlierExitProc) std::_Exit(5);
    std::exit(0);
  });
  TestDoorClose(Pair);
  EXPECT_EQ(TestPeerDrain(Pair), AnsiClrScr() + ClosingReset());
  std::ifstream in(out);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "<earlier>");
}

// A caller who has hung up: the closing reset goes nowhere, and the process still ends with 0.
TEST_F(StartupExit, ResetToAGoneCallerEndsWithStatusZero) {
  const std::string fd = Door();
  TestPeerClose(Pair);
  ExpectExitZero([&] {
    Start({"-N1", "-S" + fd});
    for (int i = 0; i < 50; ++i) DoorWrite(std::string(4096, 'x'));
    DoorShutdown();
    std::exit(0);
  });
  ExpectExitZero([&] {
    Start({"-N1", "-S" + fd});
    std::exit(0);
  });
}

// ---- Local login ------------------------------------------------------------------------

// The login screen over a connection, so the test can type and read it.
class LocalLogin : public Startup {
 protected:
  void SetUp() override {
    Startup::SetUp();
    Stdio = false;
    DoorCommandLine = {"/usr/games/vrak"};
    DoorDropInfo.Node = 4;
    Door();
    CommOpen(static_cast<std::int32_t>(Pair.Door));
    ClockSleepHook = [](int) {};  // the keys are all waiting
  }
};

TEST_F(LocalLogin, EnterTakesSysop) {
  TestPeerSendSettled(Pair, "\r");
  DefaultOnLocalLogin();
  EXPECT_EQ(DoorDropInfo.Alias, "SYSOP");
  EXPECT_EQ(DoorDropInfo.RealName, "SYSOP");
  const std::string got = TestPeerDrain(Pair);
  EXPECT_NE(got.find("  LOCAL LOGIN - FOR NODE 4"), std::string::npos);
  EXPECT_NE(got.find("Run vrak /? for command-line usage help"), std::string::npos);
  EXPECT_NE(got.find("Name or handle "), std::string::npos);
  EXPECT_NE(got.find("SYSOP" + std::string(35, ' ')), std::string::npos);  // the field of 40
}

TEST_F(LocalLogin, CtrlYThenEnterAsksAgain) {
  TestPeerSendSettled(Pair, "\x19\r\x19" "Bob 2\r");
  DefaultOnLocalLogin();
  EXPECT_EQ(DoorDropInfo.Alias, "Bob ");
  const std::string got = TestPeerDrain(Pair);
  std::size_t prompts = 0;
  for (std::size_t at = got.find("Name or handle "); at != std::string::npos; at = got.find("Name or handle ", at + 1))
    ++prompts;
  EXPECT_EQ(prompts, 2u);
}

TEST_F(LocalLogin, EscTakesSysop) {
  TestPeerSendSettled(Pair, "Zed\x1b");
  DefaultOnLocalLogin();
  EXPECT_EQ(DoorDropInfo.Alias, "SYSOP");
}
