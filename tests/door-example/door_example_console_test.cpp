// Drives the example door on the Windows builds as a board would: started as a process of its
// own on this console, its console output in a screen buffer of the test's own (read back when
// it has ended), keys typed into the console's input when it asks for them.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "velkor/tests/console_screen.h"
#include "velkor/tests/dropfiles_tempdir.h"

namespace {

// The door program as Windows names it (a path of the build host is on drive Z: under wine).
std::string DoorProgram() {
  std::string path = DOOR_EXAMPLE_PATH;
  if (!path.empty() && path[0] == '/') {
    for (char &c : path)
      if (c == '/') c = '\\';
    path = "Z:" + path;
  }
  return path;
}

// A running door: its process and the screen buffer it draws in.
struct TDoorRun {
  PROCESS_INFORMATION Process = {};
  HANDLE Screen = INVALID_HANDLE_VALUE;
  DWORD Started = 0;
};

// An inheritable handle on the console's input, or on the NUL device for a door without keys.
HANDLE InputForChild(bool AKeyboard) {
  SECURITY_ATTRIBUTES sa = {sizeof sa, nullptr, TRUE};
  return CreateFileA(AKeyboard ? "CONIN$" : "NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &sa,
                     OPEN_EXISTING, 0, nullptr);
}

// Starts the door with the arguments, on a fresh 80 by 25 screen buffer of its own.
TDoorRun StartDoor(const std::vector<std::string> &AArgs, bool AKeyboard = true) {
  TDoorRun run;
  SECURITY_ATTRIBUTES sa = {sizeof sa, nullptr, TRUE};
  run.Screen = CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &sa,
                                         CONSOLE_TEXTMODE_BUFFER, nullptr);
  EXPECT_NE(run.Screen, INVALID_HANDLE_VALUE) << "no console: run under tools/wine-console";
  EXPECT_TRUE(SetConsoleScreenBufferSize(run.Screen, {80, 25}));
  std::string command = "\"" + DoorProgram() + "\"";
  for (const std::string &a : AArgs) command += " \"" + a + "\"";
  STARTUPINFOA si = {};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdInput = InputForChild(AKeyboard);
  si.hStdOutput = run.Screen;
  si.hStdError = run.Screen;
  std::vector<char> line(command.begin(), command.end());
  line.push_back('\0');
  run.Started = GetTickCount();
  EXPECT_TRUE(CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &run.Process))
      << command;
  CloseHandle(si.hStdInput);
  return run;
}

// Waits until the door's screen shows the text (true), or the time is up or the door has ended.
bool WaitForText(const TDoorRun &ARun, const std::string &AText, DWORD ATimeoutMs = 20000) {
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < ATimeoutMs) {
    if (TestScreenText(ARun.Screen).find(AText) != std::string::npos) return true;
    if (WaitForSingleObject(ARun.Process.hProcess, 0) == WAIT_OBJECT_0)
      return TestScreenText(ARun.Screen).find(AText) != std::string::npos;
    Sleep(20);
  }
  return false;
}

// Waits for the door to end: its exit status (-1 when it had to be ended), and the seconds it ran.
int WaitDoor(TDoorRun &ARun, double &ASeconds) {
  DWORD code = static_cast<DWORD>(-1);
  if (WaitForSingleObject(ARun.Process.hProcess, 20000) != WAIT_OBJECT_0) {
    TerminateProcess(ARun.Process.hProcess, 99);
    WaitForSingleObject(ARun.Process.hProcess, 5000);
  } else {
    GetExitCodeProcess(ARun.Process.hProcess, &code);
  }
  ASeconds = (GetTickCount() - ARun.Started) / 1000.0;
  CloseHandle(ARun.Process.hThread);
  CloseHandle(ARun.Process.hProcess);
  return static_cast<int>(code);
}

std::string ReadFile(const std::string &APath) {
  std::ifstream in(APath, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class DoorExampleConsole : public ::testing::Test {
 protected:
  TTestDir Files;
  void SetUp() override {
    ConKeyboardReset();
    Files.Make("vrak_door_console_");
  }
  void TearDown() override {
    ConKeyboardReset();
    Files.Remove();
  }
  std::string Write(const std::string &AName, const std::string &AContent) { return Files.Write(AName, AContent); }
  std::string Path(const std::string &AName) { return (Files.Dir / AName).string(); }
};

// A DOOR32.SYS: connection type, handle, alias, minutes, node.
std::string Door32(int AType, int AHandle, const std::string &AAlias = "ali", int AMinutes = 15, int ANode = 3) {
  return std::to_string(AType) + "\r\n" + std::to_string(AHandle) + "\r\n38400\r\nBBS\r\n1\r\nReal Name\r\n" + AAlias +
         "\r\n10\r\n" + std::to_string(AMinutes) + "\r\n1\r\n" + std::to_string(ANode) + "\r\n";
}

const char *const kUsage[] = {
    "",
    " USAGE: door_example.exe <PARAMETERS>",
    "",
    " Load settings from a dropfile (DOOR32.SYS, DOOR.SYS, DORINFO*.DEF or INFO.*)",
    "  -D         PATH\\FILENAME OF DROPFILE",
    " Example: door_example.exe -DC:\\BBS\\NODE1\\DOOR32.SYS",
    "",
    " Pass settings on command-line",
    "  -N         NODE NUMBER",
    "  -S         SOCKET HANDLE",
    " Example: door_example.exe -N1 -S1000",
    "",
    " Run in local mode",
    "  -L         LOCAL MODE",
    " Example: door_example.exe -L",
    "",
    " Optional parameters",
    "  -X         DISABLE COMM ROUTINES (STDIO MODE)",
    "",
};

// The text of a screen row without its trailing blanks.
std::string Trimmed(HANDLE AScreen, int AY) {
  std::string s = TestRowOf(AScreen, AY);
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

}  // namespace

// The start-ups that end the door by themselves, side by side: what each shows on the console,
// how long it takes and its exit status.
TEST_F(DoorExampleConsole, StartUpsThatEndTheDoor) {
  struct TCase {
    const char *Name;
    std::vector<std::string> Args;
    bool Keyboard;
    std::vector<std::string> Rows;  // rows 1 onward as the door leaves them
    bool Paused;                    // the 2500 ms pause before the end
    TDoorRun Run;
  };
  std::vector<TCase> cases = {
      {"-S-1 with a node is no stdio mode here: the usage text", {"-S-1", "-N1"}, true, {}, false, {}},
      {"DOOR32.SYS of type 2 with handle -1", {"-D" + Write("DOOR32.SYS", Door32(2, -1))}, true,
       {"", "  Invalid comm number: -1", ""}, true, {}},
      {"DOOR32.SYS of type 1 with handle -2", {"-D" + Write("NODE2.DOOR32.SYS", Door32(1, -2))}, true,
       {"", "  Invalid comm number: -2", ""}, true, {}},
      {"a socket handle that is no socket", {"-N1", "-S4000"}, true, {"", "  No Carrier Detected", ""}, true, {}},
      {"local mode without a keyboard: the caller has gone", {"-N4"}, false,
       {"", "   Caller Dropped Carrier.  Returning To BBS..."}, true, {}},
  };
  for (const char *line : kUsage) cases[0].Rows.push_back(line);
  for (TCase &c : cases) c.Run = StartDoor(c.Args, c.Keyboard);
  for (TCase &c : cases) {
    SCOPED_TRACE(c.Name);
    double seconds = 0;
    EXPECT_EQ(WaitDoor(c.Run, seconds), 0);
    if (c.Paused)
      EXPECT_GE(seconds, 2.4);
    else
      EXPECT_LT(seconds, 2.4);
    for (std::size_t y = 0; y < c.Rows.size(); ++y)
      EXPECT_EQ(Trimmed(c.Run.Screen, static_cast<int>(y) + 1), c.Rows[y]) << "row " << y + 1;
    for (int y = static_cast<int>(c.Rows.size()) + 1; y <= 25; ++y)
      EXPECT_EQ(Trimmed(c.Run.Screen, y), "") << "row " << y << "\n" << TestScreenText(c.Run.Screen);
    CloseHandle(c.Run.Screen);
  }
}

// "-X" makes the same drop file's connection a stdio session, drawn on the console and keyed there.
TEST_F(DoorExampleConsole, StdioModeFromADropFileWithX) {
  TDoorRun run = StartDoor({"-X", "-D" + Write("DOOR32.SYS", Door32(2, -1)), "-R" + Path("record.txt")});
  ASSERT_TRUE(WaitForText(run, "Line: ")) << TestScreenText(run.Screen);
  EXPECT_EQ(Trimmed(run.Screen, 1), "Hello [ali] node 3 stdio time 900");
  TestTypeText("ok\r");
  EXPECT_TRUE(WaitForText(run, "Got [ok]")) << TestScreenText(run.Screen);
  double seconds = 0;
  EXPECT_EQ(WaitDoor(run, seconds), 0);
  EXPECT_EQ(ReadFile(Path("record.txt")), "ComNum=-1 ComType=2 Node=3 Stdio=1 Alias=[ali] Switches=[R]\n");
  CloseHandle(run.Screen);
}

#if defined(_WIN64)

// The 64-bit build knows no W: the letter goes to the door's own switches and local mode stays.
TEST_F(DoorExampleConsole, WIsTheDoorsOwnLetter) {
  TDoorRun run = StartDoor({"-W", "-R" + Path("record.txt")});
  ASSERT_TRUE(WaitForText(run, "Name or handle")) << TestScreenText(run.Screen);
  EXPECT_NE(TestScreenText(run.Screen).find("LOCAL LOGIN - FOR NODE 0"), std::string::npos);
  TestTypeText("\r");
  ASSERT_TRUE(WaitForText(run, "Line: ")) << TestScreenText(run.Screen);
  EXPECT_NE(TestScreenText(run.Screen).find("Hello [SYSOP] node 0 stdio"), std::string::npos);
  TestTypeText("\r");
  double seconds = 0;
  EXPECT_EQ(WaitDoor(run, seconds), 0);
  EXPECT_EQ(ReadFile(Path("record.txt")), "ComNum=0 ComType=0 Node=0 Stdio=1 Alias=[SYSOP] Switches=[WR]\n");
  CloseHandle(run.Screen);
}

#else

// The 32-bit build opens connection 1 of type 3 for W, the node unchanged and no drop file read,
// whatever else the command line says. Handle 1 is no socket, so the door ends there.
TEST_F(DoorExampleConsole, WOpensConnectionOneOfTypeThree) {
  const std::string drop = Write("DOOR32.SYS", Door32(0, -1, "fromfile"));
  const struct {
    const char *Name;
    std::vector<std::string> Args;
  } cases[] = {
      {"W alone", {"-W", "-R" + Path("alone.txt")}},
      {"W with a drop file, a node and a socket", {"-D" + drop, "-N5", "-S9", "/wanything", "-R" + Path("more.txt")}},
  };
  std::vector<TDoorRun> runs;
  for (const auto &c : cases) runs.push_back(StartDoor(c.Args));
  for (std::size_t i = 0; i < runs.size(); ++i) {
    SCOPED_TRACE(cases[i].Name);
    double seconds = 0;
    EXPECT_EQ(WaitDoor(runs[i], seconds), 0);
    EXPECT_GE(seconds, 2.4);
    EXPECT_EQ(Trimmed(runs[i].Screen, 2), "  No Carrier Detected");
    CloseHandle(runs[i].Screen);
  }
  EXPECT_EQ(ReadFile(Path("alone.txt")), "ComNum=1 ComType=3 Node=0 Stdio=0 Alias=[] Switches=[R]\n");
  EXPECT_EQ(ReadFile(Path("more.txt")), "ComNum=1 ComType=3 Node=0 Stdio=0 Alias=[] Switches=[R]\n");
}

#endif
