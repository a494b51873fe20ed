// The Windows console layer on a real console: what the door writes rendered into a console
// screen buffer and read back cell by cell, the status line's cells, the mirror of a connected
// caller's screen over a loopback socket pair, and keys typed at the console.
#include <gtest/gtest.h>

#include <ios>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/textcon.h"
#include "velkor/ansi.h"
#include "velkor/comm.h"
#include "velkor/crt2.h"
#include "velkor/door.h"
#include "velkor/tests/comm_test_pair.h"
#include "velkor/tests/console_screen.h"
#include "velkor/tests/stdout_capture.h"
#include "velkor/videoutils.h"

namespace {

const std::string E = "\x1b";  // ESC

// An expected cell: column, row, byte of the PC character set, attribute.
struct TCell {
  int X, Y;
  unsigned char Ch;
  WORD Attr;
};

// Compares cells of the screen buffer with a table.
void ExpectCells(HANDLE ABuffer, const std::vector<TCell> &ACells) {
  for (const TCell &c : ACells) {
    const CHAR_INFO got = TestCellOf(ABuffer, c.X, c.Y);
    EXPECT_EQ(got.Char.UnicodeChar, ConCharsetUnicode[c.Ch]) << "column " << c.X << ", row " << c.Y;
    EXPECT_EQ(got.Attributes, c.Attr) << "column " << c.X << ", row " << c.Y;
  }
}

// The kit fresh, on a console screen buffer of the test's own.
class ConsoleTest : public ::testing::Test {
 protected:
  TTestScreen Screen;
  void SetUp() override {
    TestScreenOpen(Screen);
    DoorResetState();
    CommResetState();
    ConReset();
    ConKeyboardReset();
    AnsiInterpreterReset();
    SetTextAttr(7);
  }
  void TearDown() override {
    ClockTicksHook = ClockSystemTicks;
    ConKeyboardReset();
    DoorResetState();
    CommResetState();
    ConReset();
    AnsiInterpreterReset();
    TestScreenClose(Screen);
  }
  std::string Row(int AY, int AX1 = 1, int AX2 = 80) { return TestRowOf(Screen.Buffer, AY, AX1, AX2); }
};

// Local and stdio modes: the door's output is drawn on the console and nothing else.
class ConsoleStdio : public ConsoleTest {};

}  // namespace

// A stream like the game's own screens: clear, colours, moves, a frame of the PC character set,
// a sequence split between two writes, byte 255, a wrap at the right edge.
TEST_F(ConsoleStdio, GameOutputDrawnCellByCell) {
  const std::string out = Captured([] {
    DoorTextAttr(0x07);
    DoorClrScr();
    DoorGotoXY(3, 2);
    DoorTextColour(14);
    DoorWrite("\xC9\xCD\xBB");
    DoorTextBackground(1);
    DoorWrite("Hi");
    DoorGotoXY(10, 4);
    DoorWrite(E + "[1;3");
    DoorWrite("1mR" + E + "[0;33mb\xFF|1FP");
    DoorGotoXY(79, 6);
    DoorTextAttr(0x4E);
    DoorWrite("wrap");
  });
  EXPECT_EQ(out, "") << "nothing goes to standard output";
  ExpectCells(Screen.Buffer, {
      {1, 1, ' ', 0x07}, {2, 2, ' ', 0x07},
      {3, 2, 0xC9, 0x0E}, {4, 2, 0xCD, 0x0E}, {5, 2, 0xBB, 0x0E}, {6, 2, 'H', 0x1E}, {7, 2, 'i', 0x1E},
      {8, 2, ' ', 0x07},
      {10, 4, 'R', 0x1C},                     // bright red on blue from the split sequence
      {11, 4, 'b', 0x06},                     // brown: colour 3 without bright
      {12, 4, 0xFF, 0x06},                    // byte 255 shown once, as its glyph
      {13, 4, 'P', 0x1F},                     // a pipe code
      {79, 6, 'w', 0x4E}, {80, 6, 'r', 0x4E}, {1, 7, 'a', 0x4E}, {2, 7, 'p', 0x4E},
  });
  EXPECT_EQ(Row(25), std::string(80, ' '));
  const COORD cursor = TestCursorOf(Screen.Buffer);
  EXPECT_EQ(cursor.X, 3);
  EXPECT_EQ(cursor.Y, 7);
  EXPECT_EQ(GetTextAttr(), 0x4E) << "the shadow attribute follows what was rendered";
}

// The colour operations send their sequences without setting the shadow attribute first: the
// builders see the background last rendered, and the rendering sets the shadow.
TEST_F(ConsoleStdio, ColourOperationsLeaveTheShadowToTheRendering) {
  TTestPair pair;
  ASSERT_TRUE(TestPairOpen(pair));
  CommOpen(static_cast<std::int32_t>(pair.Door));
  Stdio = false;
  const struct {
    const char *Name;
    std::function<void()> Call;
    unsigned char Before, After;
    std::string Sent;
  } cases[] = {
      {"attr 07 after a red background", [] { DoorTextAttr(0x07); }, 0x4E, 0x07, E + "[0;37m" + E + "[41m" + E + "[40m"},
      {"blink red", [] { DoorTextColourAndBlink(4, true); }, 0x07, 0x84, E + "[0;31m" + E + "[40m" + E + "[5m"},
      {"colour 7 on blue", [] { DoorTextColour(7); }, 0x1E, 0x17, E + "[0;37m" + E + "[44m"},
  };
  for (const auto &c : cases) {
    SetTextAttr(c.Before);
    c.Call();
    EXPECT_EQ(TestPeerDrain(pair), c.Sent) << c.Name;
    EXPECT_EQ(GetTextAttr(), c.After) << c.Name;
    EXPECT_EQ(ConGetTextAttr(), c.After) << c.Name;
  }
  DisplayingSixel = true;  // nothing rendered: the shadow stays
  SetTextAttr(0x07);
  DoorTextColour(12);
  DisplayingSixel = false;
  EXPECT_EQ(TestPeerDrain(pair), E + "[1;31m");
  EXPECT_EQ(GetTextAttr(), 0x07);
  TestPeerClose(pair);
  TestDoorClose(pair);
}

// The game's frames and art show as the PC character set whatever the console's code page.
TEST_F(ConsoleStdio, PcCharacterSetWhateverTheCodePage) {
  const UINT saved = GetConsoleOutputCP();
  const std::string art = "\x01\x0E\x1A\xB0\xB1\xB2\xDB\xC4\xB3\xCE\xFE\xF9\x7F";
  const UINT pages[] = {437, 1252, 850};
  for (const UINT page : pages) {
    if (!SetConsoleOutputCP(page)) continue;  // pages the console lacks are passed over
    ConReset();
    DoorWrite(E + "[2J" + art);
    FastWrite(art, 1, 25, 0x1F);
    for (std::size_t i = 0; i < art.size(); ++i) {
      const unsigned char b = static_cast<unsigned char>(art[i]);
      EXPECT_EQ(TestCellOf(Screen.Buffer, static_cast<int>(i) + 1, 1).Char.UnicodeChar, ConCharsetUnicode[b])
          << "code page " << page << ", byte " << int(b);
      EXPECT_EQ(TestCellOf(Screen.Buffer, static_cast<int>(i) + 1, 25).Char.UnicodeChar, ConCharsetUnicode[b])
          << "code page " << page << ", byte " << int(b);
    }
  }
  SetConsoleOutputCP(saved);
  ASSERT_TRUE(SetConsoleOutputCP(437));
  DoorWrite("\r\xC9\xBA\xDB");  // read back through the single-byte call on code page 437
  CHAR_INFO cells[3];
  SMALL_RECT r = {0, 0, 2, 0};
  ASSERT_TRUE(ReadConsoleOutputA(Screen.Buffer, cells, {3, 1}, {0, 0}, &r));
  EXPECT_EQ(static_cast<unsigned char>(cells[0].Char.AsciiChar), 0xC9);
  EXPECT_EQ(static_cast<unsigned char>(cells[1].Char.AsciiChar), 0xBA);
  EXPECT_EQ(static_cast<unsigned char>(cells[2].Char.AsciiChar), 0xDB);
  SetConsoleOutputCP(saved);
}

// Local and stdio modes have no other output: a console that cannot be written is an
// input/output error to the writer. In connection mode the caller still gets every byte.
TEST_F(ConsoleStdio, ConsoleThatCannotBeWritten) {
  ConOutputHandle = INVALID_HANDLE_VALUE;
  EXPECT_THROW(DoorWrite("x"), std::ios_base::failure);
  TTestPair pair;
  ASSERT_TRUE(TestPairOpen(pair));
  CommOpen(static_cast<std::int32_t>(pair.Door));
  Stdio = false;
  EXPECT_NO_THROW(DoorWrite("still there"));
  EXPECT_EQ(TestPeerDrain(pair), "still there");
  TestPeerClose(pair);
  TestDoorClose(pair);
}

// ---- FastWrite ------------------------------------------------------------------------------

namespace {

struct TFastCase {
  const char *Name;
  std::string Line;
  int X, Y;
  int Written;  // cells written from column X
};

}  // namespace

TEST_F(ConsoleTest, FastWriteCellsOnTheConsole) {
  const TFastCase cases[] = {
      {"column 0", "abc", 0, 1, 0},          {"column 81", "abc", 81, 1, 0},
      {"row 0", "abc", 1, 0, 0},             {"row 26", "abc", 1, 26, 0},
      {"two letters", "AB", 1, 1, 2},        {"100 characters", std::string(100, 'x'), 1, 1, 80},
      {"at column 79 of row 25", "12345", 79, 25, 2},
      {"whole last row, last cell too", std::string(79, 'y') + "Z", 1, 25, 80},
      {"frame characters", "\xC9\xCD\xCD\xBB", 40, 12, 4},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    TestScreenClose(Screen);
    TestScreenOpen(Screen);
    ConReset();
    ConWindow(1, 1, 80, 24);
    ConGotoXY(10, 7);
    SetTextAttr(0x2A);
    ConUpdateScreen();
    const COORD before = TestCursorOf(Screen.Buffer);
    FastWrite(c.Line, static_cast<unsigned char>(c.X), static_cast<unsigned char>(c.Y), 0x1F);
    int written = 0;
    for (int y = 1; y <= 25; ++y)
      for (int x = 1; x <= 80; ++x) {
        const CHAR_INFO cell = TestCellOf(Screen.Buffer, x, y);
        if (cell.Attributes == 0x07 && cell.Char.UnicodeChar == L' ') continue;
        ++written;
        const std::size_t i = static_cast<std::size_t>(x - c.X);
        ASSERT_EQ(y, c.Y);
        ASSERT_LT(i, c.Line.size());
        EXPECT_EQ(cell.Char.UnicodeChar, ConCharsetUnicode[static_cast<unsigned char>(c.Line[i])]);
        EXPECT_EQ(cell.Attributes, 0x1F);
        EXPECT_EQ(GetCharAt(static_cast<unsigned char>(x), static_cast<unsigned char>(y)), static_cast<unsigned char>(c.Line[i]))
            << "the cell readers see what is shown";
      }
    EXPECT_EQ(written, c.Written);
    const COORD after = TestCursorOf(Screen.Buffer);
    EXPECT_EQ(after.X, before.X);
    EXPECT_EQ(after.Y, before.Y);
    EXPECT_EQ(ConWhereX(), 10);
    EXPECT_EQ(ConWhereY(), 7);
    EXPECT_EQ(ConScreen.WinY2, 24);
    EXPECT_EQ(GetTextAttr(), 0x2A);
  }
}

// ---- Connection mode: the mirror and the status line ------------------------------------------

namespace {

std::int64_t FakeTicks;
std::int64_t FakeTicksNow() { return FakeTicks; }

// A door started by switches on the door's end of a loopback pair; the test is the caller.
class ConsoleConnected : public ConsoleTest {
 protected:
  TTestPair Pair;
  void SetUp() override {
    ConsoleTest::SetUp();
    ASSERT_TRUE(TestPairOpen(Pair));
    Start({"-N1", "-S" + std::to_string(Pair.Door)});
    ASSERT_FALSE(DoorStdio());
    ASSERT_EQ(TestPeerDrain(Pair), E + "[2J" + E + "[1;1f") << "the caller's screen is cleared at start";
  }
  void TearDown() override {
    DoorShutdown();
    TestPeerClose(Pair);
    ConsoleTest::TearDown();
  }
  static void Start(std::vector<std::string> AArgs) {
    AArgs.insert(AArgs.begin(), "door.exe");
    std::vector<char *> argv;
    for (auto &a : AArgs) argv.push_back(a.data());
    argv.push_back(nullptr);
    DoorStartup(static_cast<int>(AArgs.size()), argv.data());
  }
};

}  // namespace

TEST_F(ConsoleConnected, CallerGetsEveryByteTheConsoleShowsItOnce) {
  DoorWrite("a\xFF" "b");
  EXPECT_EQ(TestPeerDrain(Pair), "a\xFF\xFF" "b");
  EXPECT_EQ(Row(1, 1, 4), "a\xFF" "b ");
  DisplayingSixel = true;  // sent, not drawn
  DoorWrite("sixel");
  DisplayingSixel = false;
  EXPECT_EQ(TestPeerDrain(Pair), "sixel");
  EXPECT_EQ(Row(1, 1, 8), "a\xFF" "b     ");
  // A tune of the music cues reaches the console too, where it is text.
  DoorWrite("\r\n" + E + "[|T120L8CDE\x0E");
  EXPECT_EQ(Row(2, 1, 11), "T120L8CDE\x0E ");
}

TEST_F(ConsoleConnected, StatusLineFromTheFirstCheckOnRow25) {
  ClockTicksHook = FakeTicksNow;
  FakeTicks = 9'000'000;
  DoorSession.TimeOnTicks = FakeTicks - 100'000;
  DoorLastKey.TimeTicks = FakeTicks - 75'000;
  DoorDropInfo.RealName = "Ann Example";
  EXPECT_EQ(Row(25), std::string(80, ' ')) << "nothing before the first check";
  EXPECT_FALSE(DoorKeyPressed());
  const std::string sep(1, static_cast<char>(254));
  const std::string status = sep + " Ann Example" + std::string(11, ' ') + "    " + sep + " Velkor v13.09.02  " + sep +
                             " Idle: 01:15 " + sep + " Left: 00:58:20 " + sep;
  EXPECT_EQ(Row(25), status);
  ExpectCells(Screen.Buffer, {{1, 25, 254, 0x1E}, {3, 25, 'A', 0x1F}, {31, 25, 'V', 0x1F}, {80, 25, 254, 0x1E}});
  // The session's text stays in rows 1 to 24: a clear leaves row 25, a scroll never reaches it.
  DoorWrite(E + "[2J");
  EXPECT_EQ(Row(25), status);
  for (int i = 1; i <= 30; ++i) DoorWriteLn("line " + std::to_string(i));
  EXPECT_EQ(Row(23, 1, 7), "line 30");
  EXPECT_EQ(Row(24), std::string(80, ' '));
  EXPECT_EQ(Row(25), status);
  // Repainted at the next check, a second later, not before.
  FakeTicks += 500;
  DoorKeyPressed();
  EXPECT_EQ(Row(25, 51, 61), "Idle: 01:15");
  FakeTicks += 700;
  DoorKeyPressed();
  EXPECT_EQ(Row(25, 51, 61), "Idle: 01:16");
}

// The closing reset sent at the end is also drawn, inside rows 1 to 24.
TEST_F(ConsoleConnected, ClosingResetDrawnInsideTheWindow) {
  DoorTextAttr(0x1F);
  DoorShutdown();
  // The reset's colour is built on the background last rendered (blue), then set to black.
  EXPECT_EQ(TestPeerDrain(Pair), E + "[1;37m" + E + "[44m" + E + "[0;37m" + E + "[44m" + E + "[40m" + E + "[255B" + E + "[255D");
  const COORD cursor = TestCursorOf(Screen.Buffer);
  EXPECT_EQ(cursor.X, 1);
  EXPECT_EQ(cursor.Y, 24);
  EXPECT_EQ(GetTextAttr(), 0x07);
}

// In local and stdio modes the checks never run, so no status line is painted.
TEST_F(ConsoleTest, NoStatusLineInLocalOrStdioMode) {
  ClockTicksHook = FakeTicksNow;
  FakeTicks = 9'000'000;
  DoorOnLocalLogin = nullptr;
  std::vector<std::string> args = {"door.exe", "-N3"};
  std::vector<char *> argv;
  for (auto &a : args) argv.push_back(a.data());
  DoorStartup(static_cast<int>(argv.size()), argv.data());
  ASSERT_TRUE(DoorStdio());
  for (int i = 0; i < 5; ++i) {
    FakeTicks += 1500;
    EXPECT_FALSE(DoorKeyPressed());
  }
  EXPECT_EQ(Row(25), std::string(80, ' '));
  EXPECT_EQ(ConScreen.WinY2, 25) << "the whole screen is the window";
}

// ---- Keys typed at the console ----------------------------------------------------------------

namespace {

std::vector<char> SysOpHookKeys;
bool SysOpHookTakesH(char AKey) {
  SysOpHookKeys.push_back(AKey);
  return AKey == 'H';
}

}  // namespace

TEST_F(ConsoleConnected, ConsoleKeysAreSysOpKeys) {
  const TDateTime before = ClockNow();
  TestTypeChar('x');
  EXPECT_EQ(DoorReadKey(), 'x');
  EXPECT_EQ(DoorLastKey.Location, lkSysOp);
  EXPECT_FALSE(DoorLastKey.Extended);
  EXPECT_GE(DoorLastKey.Time, before) << "a sysop key restarts the idle count";
  TestTypeExtended(VK_UP, 0x48);
  EXPECT_EQ(DoorReadKey(), 'H');
  EXPECT_EQ(DoorLastKey.Location, lkSysOp);
  EXPECT_TRUE(DoorLastKey.Extended);
  // Shift pressed alone and a released key are no keys.
  TestTypeEvents({TestKeyEvent(true, 0, VK_SHIFT, 0x2A), TestKeyEvent(false, 'z', 'Z', 0x2C)});
  TestTypeChar('k');
  EXPECT_EQ(DoorReadKey(), 'k');
  EXPECT_EQ(TestPeerDrain(Pair, 50), "") << "the caller is sent nothing";
}

TEST_F(ConsoleConnected, SysOpHookSwallowsExtendedKeys) {
  SysOpHookKeys.clear();
  DoorOnSysOpKey = SysOpHookTakesH;
  TestTypeExtended(VK_UP, 0x48);
  TestTypeExtended(VK_DOWN, 0x50);
  TestTypeChar('H');  // a plain key never reaches the hook
  EXPECT_EQ(DoorReadKey(), 'P');
  EXPECT_TRUE(DoorLastKey.Extended);
  EXPECT_EQ(DoorLastKey.Location, lkSysOp);
  EXPECT_EQ(DoorReadKey(), 'H');
  EXPECT_FALSE(DoorLastKey.Extended);
  EXPECT_EQ(SysOpHookKeys, (std::vector<char>{'H', 'P'}));
}

TEST_F(ConsoleConnected, CallersByteFirstWhenBothWait) {
  TestTypeChar('s');
  TestPeerSendSettled(Pair, "c" + E + "[A");
  EXPECT_EQ(DoorReadKey(), 'c');
  EXPECT_EQ(DoorLastKey.Location, lkUser);
  EXPECT_EQ(DoorReadKey(), 'H');
  EXPECT_EQ(DoorLastKey.Location, lkUser);
  EXPECT_TRUE(DoorLastKey.Extended);
  EXPECT_EQ(DoorReadKey(), 's');
  EXPECT_EQ(DoorLastKey.Location, lkSysOp);
  // A caller's escape sequence that makes no key is swallowed; the console key waiting is read.
  TestPeerSendSettled(Pair, E + "[Z");
  TestTypeChar('t');
  EXPECT_EQ(DoorReadKey(), 't');
  EXPECT_EQ(DoorLastKey.Location, lkSysOp);
}

TEST_F(ConsoleStdio, ConsoleKeysAreTheUsers) {
  Stdio = true;
  const struct {
    const char *Name;
    std::function<void()> Type;
    unsigned char Key;
    bool Extended;
  } cases[] = {
      {"letter", [] { TestTypeChar('a'); }, 'a', false},
      {"Enter", [] { TestTypeEvents({TestKeyEvent(true, '\r', VK_RETURN, 0x1C)}); }, 13, false},
      {"Backspace", [] { TestTypeEvents({TestKeyEvent(true, '\b', VK_BACK, 0x0E)}); }, 8, false},
      {"Esc at once", [] { TestTypeEvents({TestKeyEvent(true, 27, VK_ESCAPE, 0x01)}); }, 27, false},
      {"Up", [] { TestTypeExtended(VK_UP, 0x48); }, 'H', true},
      {"Left", [] { TestTypeExtended(VK_LEFT, 0x4B); }, 'K', true},
      {"F1", [] { TestTypeExtended(VK_F1, 0x3B); }, 0x3B, true},
      {"a character from the PC character set", [] { TestTypeChar('\x81'); }, 0x81, false},
  };
  for (const auto &c : cases) {
    c.Type();
    const TDateTime t0 = ClockSystemNow();
    EXPECT_EQ(DoorReadKey(), c.Key) << c.Name;
    EXPECT_LT(ClockSystemNow() - t0, 400) << c.Name;
    EXPECT_EQ(DoorLastKey.Extended, c.Extended) << c.Name;
    EXPECT_EQ(DoorLastKey.Location, lkUser) << c.Name;
  }
  TestTypeEvents({TestKeyEvent(true, 'r', 'R', 0x13)});  // held: repeated three times
  INPUT_RECORD held = TestKeyEvent(true, 'r', 'R', 0x13);
  held.Event.KeyEvent.wRepeatCount = 2;
  TestTypeEvents({held});
  EXPECT_EQ(DoorReadKey(), 'r');
  EXPECT_EQ(DoorReadKey(), 'r');
  EXPECT_EQ(DoorReadKey(), 'r');
  EXPECT_FALSE(DoorKeyPressed());
}
