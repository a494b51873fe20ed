// Drives the example door as a board would: drop files in a temporary directory, switches, an
// inherited socket, a pipe for stdio mode and a pty for local mode.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "velkor/tests/dropfiles_tempdir.h"

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

// The door program, and the emulator it runs under in a cross build ("," between words).
std::vector<std::string> DoorCommand() {
  std::vector<std::string> cmd;
  std::string emu = DOOR_EXAMPLE_EMULATOR;
  for (std::size_t at; !emu.empty(); emu.erase(0, at == std::string::npos ? emu.size() : at + 1)) {
    at = emu.find(',');
    if (at != 0) cmd.push_back(emu.substr(0, at));
  }
  cmd.push_back(DOOR_EXAMPLE_PATH);
  return cmd;
}

// A running door: its standard input and output as the test sees them.
struct TDoorRun {
  pid_t Pid = -1;
  int In = -1;   // written to the door's standard input
  int Out = -1;  // read from the door's standard output
  Clock::time_point Started;
};

enum class TConsole { Pipes, Pty };

TDoorRun SpawnDoor(const std::vector<std::string> &AArgs, TConsole AConsole = TConsole::Pipes) {
  TDoorRun run;
  int childIn = -1, childOut = -1;
  if (AConsole == TConsole::Pty) {
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    EXPECT_GE(master, 0);
    grantpt(master);
    unlockpt(master);
    childIn = childOut = open(ptsname(master), O_RDWR | O_NOCTTY);
    termios t;  // raw from the start, as the door sets it: keys typed early are not cooked
    tcgetattr(childIn, &t);
    cfmakeraw(&t);
    tcsetattr(childIn, TCSANOW, &t);
    run.In = run.Out = master;
  } else {
    int in[2], out[2];
    EXPECT_EQ(pipe(in), 0);
    EXPECT_EQ(pipe(out), 0);
    childIn = in[0];
    childOut = out[1];
    run.In = in[1];
    run.Out = out[0];
  }
  fcntl(run.In, F_SETFD, FD_CLOEXEC);
  fcntl(run.Out, F_SETFD, FD_CLOEXEC);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, childIn, 0);
  posix_spawn_file_actions_adddup2(&fa, childOut, 1);
  std::vector<std::string> words = DoorCommand();
  words.insert(words.end(), AArgs.begin(), AArgs.end());
  std::vector<char *> argv;
  for (auto &w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  run.Started = Clock::now();
  EXPECT_EQ(posix_spawnp(&run.Pid, argv[0], &fa, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&fa);
  close(childIn);
  if (childOut != childIn) close(childOut);
  return run;
}

// Reads AFd until the text holds AMarker (empty: until end of file), for at most ATimeoutMs.
std::string ReadUntil(int AFd, const std::string &AMarker, int ATimeoutMs = 20000) {
  std::string got;
  const auto end = Clock::now() + std::chrono::milliseconds(ATimeoutMs);
  char buf[4096];
  while (AMarker.empty() || got.find(AMarker) == std::string::npos) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
    if (left <= 0) break;
    pollfd p = {AFd, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left)) <= 0) break;
    const ssize_t n = read(AFd, buf, sizeof buf);
    if (n <= 0) break;  // end of file (or EIO on a pty whose door has gone)
    got.append(buf, static_cast<std::size_t>(n));
  }
  return got;
}

[[maybe_unused]] void Send(int AFd, const std::string &AData) {
  ASSERT_EQ(write(AFd, AData.data(), AData.size()), static_cast<ssize_t>(AData.size()));
}

// Waits for the door to end: its raw wait status (-1 when it had to be killed).
int WaitDoor(TDoorRun &ARun, int ATimeoutMs = 20000) {
  const auto end = Clock::now() + std::chrono::milliseconds(ATimeoutMs);
  int status = 0;
  while (waitpid(ARun.Pid, &status, WNOHANG) == 0) {
    if (Clock::now() > end) {
      kill(ARun.Pid, SIGKILL);
      waitpid(ARun.Pid, &status, 0);
      status = -1;
      break;
    }
    usleep(5000);
  }
  if (ARun.In >= 0) close(ARun.In);
  if (ARun.Out >= 0 && ARun.Out != ARun.In) close(ARun.Out);
  ARun.In = ARun.Out = -1;
  return status;
}

double SecondsSince(const TDoorRun &ARun) {
  return std::chrono::duration<double>(Clock::now() - ARun.Started).count();
}

bool ExitedZero(int AStatus) { return AStatus != -1 && WIFEXITED(AStatus) && WEXITSTATUS(AStatus) == 0; }

const std::string kReset = "\x1b[0;37m\x1b[40m\x1b[40m\x1b[255B\x1b[255D";

class DoorExample : public ::testing::Test {
 protected:
  TTestDir Files;
  std::filesystem::path &Dir = Files.Dir;
  void SetUp() override {
    signal(SIGPIPE, SIG_IGN);
    Files.Make("vrak_door_example_");
  }
  void TearDown() override { Files.Remove(); }
  std::string Write(const std::string &AName, const std::string &AContent) { return Files.Write(AName, AContent); }
};

}  // namespace

#if VRAK_PLATFORM_DOS

// The DOS forms show the kit's messages on the local screen and read the local keyboard, so
// here a board sees only how the door ends: at once for the usage text, after the pause for a
// drop file it cannot use, with status 0 both times.
TEST_F(DoorExample, ExitsEndWithStatusZero) {
  TDoorRun usage = SpawnDoor({"-?"});
  TDoorRun missing = SpawnDoor({"-D" + (Dir / "DOOR32.SYS").string()});
  ReadUntil(usage.Out, "");
  EXPECT_TRUE(ExitedZero(WaitDoor(usage)));
  EXPECT_LT(SecondsSince(usage), 2.4);
  ReadUntil(missing.Out, "");
  EXPECT_TRUE(ExitedZero(WaitDoor(missing)));
  EXPECT_GE(SecondsSince(missing), 2.4);
}

#endif

#if VRAK_PLATFORM_LINUX

// The usage text byte for byte, named after the program's file; it ends the program at once.
TEST_F(DoorExample, UsageText) {
  TDoorRun run = SpawnDoor({"-?"});
  const std::string out = ReadUntil(run.Out, "");
  EXPECT_TRUE(ExitedZero(WaitDoor(run)));
  EXPECT_LT(SecondsSince(run), 2.4);
  const std::string n = std::filesystem::path(DOOR_EXAMPLE_PATH).filename().string();
  EXPECT_EQ(out, "\x1b[2J\x1b[1;1f\r\n USAGE: " + n +
                     " <PARAMETERS>\r\n\r\n Load settings from a dropfile (DOOR32.SYS, DOOR.SYS, DORINFO*.DEF or "
                     "INFO.*)\r\n  -D         PATH\\FILENAME OF DROPFILE\r\n Example: " +
                     n + " -DC:\\BBS\\NODE1\\DOOR32.SYS\r\n\r\n Pass settings on command-line\r\n  -N         NODE "
                         "NUMBER\r\n  -S         SOCKET HANDLE\r\n Example: " +
                     n + " -N1 -S1000\r\n\r\n Run in local mode\r\n  -L         LOCAL MODE\r\n Example: " + n +
                     " -L\r\n\r\n Optional parameters\r\n  -X         DISABLE COMM ROUTINES (STDIO MODE)\r\n\r\n");
}

// The login field drawn with SYSOP in it: 40 columns, cursor back after the text.
const std::string kLoginField = "SYSOP" + std::string(35, ' ') + "\x1b[35D";

// Local mode on a terminal: the login field offers SYSOP; Ctrl-Y and Enter ask again.
TEST_F(DoorExample, LocalLoginOnAPty) {
  TDoorRun run = SpawnDoor({"-N5", "-L"}, TConsole::Pty);
  std::string out = ReadUntil(run.Out, kLoginField);
  EXPECT_NE(out.find("LOCAL LOGIN - FOR NODE 5"), std::string::npos);
  EXPECT_NE(out.find(" /? for command-line usage help"), std::string::npos);
  EXPECT_NE(out.find("Name or handle "), std::string::npos);
  Send(run.In, "\x19\r");  // an empty name: the prompt comes again, with SYSOP again
  out = ReadUntil(run.Out, kLoginField);
  EXPECT_NE(out.find("Name or handle "), std::string::npos);
  Send(run.In, "\x19" "Bob\r");
  out = ReadUntil(run.Out, "Line: ");
  EXPECT_NE(out.find("Hello [Bob] node 5 stdio time 3600"), std::string::npos);
  Send(run.In, "hi there\r");
  out = ReadUntil(run.Out, "Got [hi there]");
  EXPECT_NE(out.find("Got [hi there]"), std::string::npos);
  EXPECT_TRUE(ExitedZero(WaitDoor(run)));
}

TEST_F(DoorExample, LocalLoginEnterTakesSysop) {
  TDoorRun run = SpawnDoor({}, TConsole::Pty);
  ReadUntil(run.Out, kLoginField);
  Send(run.In, "\r");
  const std::string out = ReadUntil(run.Out, "Line: ");
  EXPECT_NE(out.find("Hello [SYSOP] node 0 stdio"), std::string::npos);
  Send(run.In, "\r");
  EXPECT_NE(ReadUntil(run.Out, "Got []").find("Got []"), std::string::npos);
  EXPECT_TRUE(ExitedZero(WaitDoor(run)));
}

// Stdio mode, as a board that connects the caller to the door's standard input and output.
TEST_F(DoorExample, StdioModeOverPipes) {
  struct {
    const char *Name;
    std::vector<std::string> Args;
    const char *Hello;
  } cases[] = {
      {"switches", {"-N2", "-S-1"}, "Hello [] node 2 stdio time 3600"},
      {"DOOR32.SYS type 0", {"-D" + Write("DOOR32.SYS", "0\n-1\n38400\nBBS\n1\nReal\nali\n10\n15\n1\n3\n")},
       "Hello [ali] node 3 stdio time 900"},
      {"DOOR.SYS COM0 with -X", {"-X", "-D" + Write("DOOR.SYS", "COM0:\n\n\n7\n")}, "Hello [] node 7 stdio time 0"},
      {"INFO WC5", {"-D" + Write("INFO.1", "0\n3\n\n\n10\nHero\nJoe\n\n5\n\n\nWC5\n")},
       "Hello [Hero] node 0 stdio time 600"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    TDoorRun run = SpawnDoor(c.Args);
    Send(run.In, "abc\r");
    const std::string out = ReadUntil(run.Out, "");
    EXPECT_TRUE(ExitedZero(WaitDoor(run)));
    EXPECT_NE(out.find(c.Hello), std::string::npos) << out;
    EXPECT_NE(out.find("Got [abc]"), std::string::npos) << out;
  }
}

namespace {

// A socket pair whose door end the child inherits by its number.
struct TCallerLine {
  int Door = -1;
  int Caller = -1;
  TCallerLine() {
    int sv[2];
    EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, sv), 0);
    Door = sv[0];
    Caller = sv[1];
    fcntl(Caller, F_SETFD, FD_CLOEXEC);
  }
  ~TCallerLine() {
    if (Door >= 0) close(Door);
    if (Caller >= 0) close(Caller);
  }
  // After the spawn: only the door holds its end now.
  void HandedOver() {
    close(Door);
    Door = -1;
  }
};

// Talks to the door over the connection: greeting, one line, answer, closing reset, close.
void ExpectConnectionSession(TCallerLine &ALine, TDoorRun &ARun, const std::string &AHello) {
  std::string got = ReadUntil(ALine.Caller, "Line: ");
  EXPECT_EQ(got.rfind("\x1b[2J\x1b[1;1f", 0), 0u) << "the caller's screen is cleared first";
  EXPECT_NE(got.find(AHello), std::string::npos) << got;
  Send(ALine.Caller, "xyz\r");
  got = ReadUntil(ALine.Caller, "");  // to the close
  EXPECT_NE(got.find("Got [xyz]\r\n"), std::string::npos) << got;
  ASSERT_GE(got.size(), kReset.size());
  EXPECT_EQ(got.substr(got.size() - kReset.size()), kReset);
  EXPECT_EQ(got.find(kReset), got.size() - kReset.size()) << "the reset is sent once";
  EXPECT_EQ(ReadUntil(ARun.Out, ""), "");  // nothing on the local console
  EXPECT_TRUE(ExitedZero(WaitDoor(ARun)));
}

}  // namespace

TEST_F(DoorExample, ConnectionModeFromSwitches) {
  TCallerLine line;
  TDoorRun run = SpawnDoor({"-N1", "-S" + std::to_string(line.Door)});
  line.HandedOver();
  ExpectConnectionSession(line, run, "Hello [] node 1 connection time 3600");
}

// Each drop-file kind can hand over the connection.
TEST_F(DoorExample, ConnectionModeFromEachDropFile) {
  struct {
    const char *File;
    std::string (*Content)(int AFd);
    const char *Hello;
  } cases[] = {
      {"DOOR32.SYS",
       [](int fd) { return "2\n" + std::to_string(fd) + "\n38400\nBBS\n1\nJane Doe\njdoe\n10\n30\n1\n4\n"; },
       "Hello [jdoe] node 4 connection time 1800"},
      {"DOOR.SYS",
       [](int fd) {
         std::string s = "COM" + std::to_string(fd) + ":\n\n\n2\n";
         for (int i = 5; i <= 35; ++i) s += i == 18 ? "120\n" : "\n";
         return s + "Smitty\n";
       },
       "Hello [Smitty] node 2 connection time 120"},
      {"DORINFO3.DEF", [](int fd) { return "B\nS\nO\nCOM" + std::to_string(fd) + "\n0 BAUD\n\nJOE\nX\n\n1\n5\n7\n"; },
       "Hello [JOE] node 0 connection time 420"},
      {"INFO.7", [](int fd) { return "0\n3\n\n\n10\nHero\nJoe\n\n" + std::to_string(fd) + "\n\n\nTELNET\n"; },
       "Hello [Hero] node 0 connection time 600"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.File);
    TCallerLine line;
    TDoorRun run = SpawnDoor({"-D" + Write(c.File, c.Content(line.Door))});
    line.HandedOver();
    ExpectConnectionSession(line, run, c.Hello);
  }
}

// Ending the process without DoorShutdown: the exit procedure sends the reset, once.
TEST_F(DoorExample, ExitWithoutShutdown) {
  TCallerLine line;
  TDoorRun run = SpawnDoor({"-N1", "-S" + std::to_string(line.Door), "-E"});
  line.HandedOver();
  ExpectConnectionSession(line, run, "Hello [] node 1 connection");
}

// The exits that pause 2500 ms, run side by side: each shows its message and ends with 0.
TEST_F(DoorExample, PausedExits) {
  struct TSlow {
    const char *Name;
    std::string Message;
    TDoorRun Run;
    TCallerLine Line;
  };
  std::vector<TSlow> slow(6);
  slow[0].Name = "missing drop file";
  slow[0].Message = "\r\n  Drop File Does Not Exist Or Is Not Supported:\r\n  " + (Dir / "DOOR32.SYS").string() + "\r\n\r\n";
  slow[0].Run = SpawnDoor({"-D" + (Dir / "DOOR32.SYS").string()});
  slow[1].Name = "serial port 1 is standard output, not a socket";
  slow[1].Message = "\r\n  No Carrier Detected\r\n\r\n";
  slow[1].Run = SpawnDoor({"-D" + Write("DOOR.SYS", "COM1:\n")});
  slow[2].Name = "caller hangs up";
  slow[2].Message = "\r\n   Caller Dropped Carrier.  Returning To BBS...\r\n";
  slow[2].Run = SpawnDoor({"-N1", "-S" + std::to_string(slow[2].Line.Door), "-K"});
  slow[2].Line.HandedOver();
  ReadUntil(slow[2].Line.Caller, "Key: ");
  close(slow[2].Line.Caller);
  slow[2].Line.Caller = -1;
  slow[3].Name = "standard input ends in stdio mode";
  slow[3].Message = slow[2].Message;
  slow[3].Run = SpawnDoor({"-N2", "-S-1", "-K"});
  close(slow[3].Run.In);
  slow[3].Run.In = -1;
  // A drop file that is no file counts as missing: a FIFO would block start-up at open for ever,
  // a link to /dev/zero grow one line until memory runs out.
  const std::filesystem::path fifo = Dir / "fifo" / "DOOR32.SYS", zero = Dir / "zero" / "DOOR.SYS";
  std::filesystem::create_directories(fifo.parent_path());
  std::filesystem::create_directories(zero.parent_path());
  EXPECT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", zero);
  const std::filesystem::path *notFiles[] = {&fifo, &zero};
  for (int i = 0; i < 2; i++) {
    TSlow &s = slow[4 + i];
    s.Name = i == 0 ? "a FIFO named as the drop file" : "a drop file linked to /dev/zero";
    s.Message = "\r\n  Drop File Does Not Exist Or Is Not Supported:\r\n  " + notFiles[i]->string() + "\r\n\r\n";
    s.Run = SpawnDoor({"-D" + notFiles[i]->string()});
  }
  for (auto &s : slow) {
    SCOPED_TRACE(s.Name);
    const std::string out = ReadUntil(s.Run.Out, "");
    EXPECT_TRUE(ExitedZero(WaitDoor(s.Run)));
    EXPECT_GE(SecondsSince(s.Run), 2.4);
    const std::string tail = "\x1b[2J\x1b[1;1f" + s.Message;
    ASSERT_GE(out.size(), tail.size()) << out;
    EXPECT_EQ(out.substr(out.size() - tail.size()), tail);
  }
}

#endif
