// The output path: pipe and backtick codes, the door's screen operations and text files, with
// what the door writes caught where it goes: standard output in stdio mode (Linux), or the
// caller's side of a connection in the builds that draw stdio-mode text on the local console
// (there the mirror renders it too, so the shadow attribute follows the rendering).
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <ios>

#include "platform/textcon.h"
#include "velkor/ansi.h"
#include "velkor/comm.h"
#include "velkor/crt2.h"
#include "velkor/door.h"
#include "velkor/stringutils.h"
#include "velkor/tests/link_up.h"
#include "velkor/tests/stdout_capture.h"

namespace {

const std::string E = "\x1b";  // ESC

// The build's expectation: on Linux, or where the text is rendered locally.
template <typename T>
T ByBuild(const T &ALinux, const T &ARendered) {
  return DoorSysRendersLocally ? ARendered : ALinux;
}

class DoorOutput : public ::testing::Test {
 protected:
  void SetUp() override {
    DoorResetState();
    ConReset();
    AnsiInterpreterReset();
    SetTextAttr(7);
    Stdio = true;
    if (DoorSysRendersLocally) {
      CommResetState();
      CommOpen(TestLinkOffer());
      Stdio = false;
    }
  }
  void TearDown() override {
    if (DoorSysRendersLocally) CommClose(false);
    CommResetState();
    DoorResetState();
  }
  // What the door writes while a piece of code runs.
  static std::string Sent(const std::function<void()> &ARun) {
    if (!DoorSysRendersLocally) return Captured(ARun);
    ARun();
    return TestLinkSent();
  }
  std::string Write(const std::string &AText) {
    return Sent([&] { DoorWrite(AText); });
  }
};

}  // namespace

TEST(PipeToAnsi, Codes) {
  SetTextAttr(0x07);
  // The first hex digit is the background, the second the foreground: |1F gives 44 (blue) and 1;37
  // (bright white). A dim colour such as |07 begins with 0, which clears the background too, hence
  // the 40 after it. Without two hex digits the bar stays text; in ||1F only the second bar opens
  // a code.
  const struct { std::string In, Out; } cases[] = {
      {"|0AHello|07", E + "[1;32m" + E + "[40mHello" + E + "[0;37m" + E + "[40m" + E + "[40m"},
      {"|1F", E + "[1;37m" + E + "[44m"},
      {"|1f", E + "[1;37m" + E + "[44m"},
      {"|8F", E + "[1;37m" + E + "[40m"},
      {"|4e", E + "[1;33m" + E + "[41m"},
      {"||1F", "|" + E + "[1;37m" + E + "[44m"},
      {"|0G", "|0G"}, {"|-1", "|-1"}, {"| 1", "| 1"}, {"ab|1", "ab|1"}, {"|1", "|1"}, {"||", "||"},
      {"x|", "x|"},
  };
  for (auto &c : cases) EXPECT_EQ(PipeToAnsi(c.In), c.Out) << c.In;
  EXPECT_EQ(GetTextAttr(), 0x07);  // pipe codes leave the shadow attribute alone
}

TEST(VeskStrip, Codes) {
  // `r takes one more character even when that is no valid colour: `r9x leaves x, `rx leaves
  // nothing. A doubled backtick is no escape, so both go.
  const struct { const char *In, *Out; } cases[] = {
      {"ab`1cd", "abcd"}, {"`r4x", "x"}, {"`r9x", "x"}, {"`rx", ""}, {"x`", "x"}, {"`", ""},
      {"`x`d`\\a", "a"}, {"`r", ""}, {"a``b", "ab"},
  };
  for (auto &c : cases) EXPECT_EQ(VeskStrip(c.In), c.Out) << c.In;
}

TEST_F(DoorOutput, PipeCodesOnAndOff) {
  EXPECT_EQ(Write("|1Fx"), E + "[1;37m" + E + "[44mx");
  EXPECT_EQ(Write("|"), "|");
  DoorSession.PipeWrite = false;
  EXPECT_EQ(Write("|1Fx"), "|1Fx");
  EXPECT_EQ(Write(""), "");
}

TEST_F(DoorOutput, BacktickCodes) {
  DoorSession.VeskWrite = true;
  // The shadow attribute after the text: the colour operations' (Linux), the rendering's.
  const struct { std::string In, Out; unsigned char Shadow, ShadowRendered; } cases[] = {
      {"ab`1cd", "ab" + E + "[0;34m" + E + "[40m" + E + "[0m" + E + "[40m" + E + "[0;34m" + E + "[40mcd", 0x01, 0x01},
      {"`r4x", E + "[41mx", 0x47, 0x47},
      {"`r9x", "x", 0x07, 0x07},
      {"`rx", "", 0x07, 0x07},
      {"x`", "x", 0x07, 0x07},
      {"`", "`", 0x07, 0x07},
      {"`Z", "", 0x07, 0x07},
      {"`x`d`\\", " \b\r\n", 0x07, 0x07},
      {"`y", E + "[1;33m" + E + "[5m", 0x0E, 0x8E},  // the rendered blink sets bit 7
      {"`c", E + "[0;37m" + E + "[40m" + E + "[40m" + E + "[2J" + E + "[1;1f\r\n\r\n", 0x07, 0x07},
  };
  for (auto &c : cases) {
    SetTextAttr(7);
    EXPECT_EQ(Write(c.In), c.Out) << c.In;
    EXPECT_EQ(GetTextAttr(), ByBuild(c.Shadow, c.ShadowRendered)) << c.In;
  }
  DoorSession.VeskWrite = false;
  EXPECT_EQ(Write("a`1"), "a`1");
}

TEST_F(DoorOutput, WriteLnAndTrailingBacktick) {
  EXPECT_EQ(Sent([] { DoorWriteLn("x"); DoorWriteLn(); }), "x\r\n\r\n");
  DoorSession.VeskWrite = true;
  EXPECT_EQ(Sent([] { DoorWriteLn("x`"); }), "x\n");
}

// Pauses and the spinner take their time (faked here) and write their frames.
TEST_F(DoorOutput, PausesAndSpinner) {
  static int slept;
  slept = 0;
  ClockSleepHook = [](int AMs) { slept += AMs; };
  DoorSession.VeskWrite = true;
  EXPECT_EQ(Write("a`lb`wc"), "abc");
  EXPECT_EQ(slept, 600);
  slept = 0;
  EXPECT_EQ(Write("`|"), "|\b\\\b-\b/\b|\b\\\b-\b/\b|\b \b");
  EXPECT_EQ(slept, 900);
  ClockSleepHook = ClockSystemSleep;
}

TEST_F(DoorOutput, ScreenOperations) {
  const struct { const char *Name; std::function<void()> Call; unsigned char Before, After; std::string Sent; } cases[] = {
      {"colour 14", [] { DoorTextColour(14); }, 0x07, 0x0E, E + "[1;33m"},
      {"colour 7", [] { DoorTextColour(7); }, 0x1E, 0x17, E + "[0;37m" + E + "[44m"},
      {"background 4", [] { DoorTextBackground(4); }, 0x0E, 0x4E, E + "[41m"},
      {"attr 1F", [] { DoorTextAttr(0x1F); }, 0x00, 0x1F, E + "[1;37m" + E + "[44m"},
      {"attr 07", [] { DoorTextAttr(0x07); }, 0x4E, 0x07, E + "[0;37m" + E + "[40m" + E + "[40m"},
      {"blink red", [] { DoorTextColourAndBlink(4, true); }, 0x07, 0x04, E + "[0;31m" + E + "[40m" + E + "[5m"},
      {"no blink", [] { DoorTextColourAndBlink(12, false); }, 0x17, 0x1C,
       E + "[1;31m" + E + "[0m" + E + "[44m" + E + "[1;31m"},
      {"clear", [] { DoorClrScr(); }, 0x07, 0x07, E + "[2J" + E + "[1;1f"},
      {"goto 10,5", [] { DoorGotoXY(10, 5); }, 0x07, 0x07, E + "[5;10f"},
      {"goto x 80", [] { DoorGotoX(80); }, 0x07, 0x07, E + "[255D" + E + "[79C"},
      {"goto y 1", [] { DoorGotoY(1); }, 0x07, 0x07, E + "[255A"},
      {"moves", [] { DoorCursorUp(2); DoorCursorDown(3); DoorCursorRight(4); DoorCursorLeft(5); }, 0x07, 0x07,
       E + "[2A" + E + "[3B" + E + "[4C" + E + "[5D"},
      {"save restore", [] { DoorCursorSave(); DoorCursorRestore(); }, 0x07, 0x07, E + "[s" + E + "[u"},
  };
  // Where the text is rendered locally the colour operations leave the shadow attribute to the
  // rendering: a sequence is built on the background last rendered, and a rendered blink is kept.
  const struct { const char *Name; unsigned char After; std::string Sent; } rendered[] = {
      {"attr 07", 0x07, E + "[0;37m" + E + "[41m" + E + "[40m"},
      {"blink red", 0x84, E + "[0;31m" + E + "[40m" + E + "[5m"},
  };
  for (auto &c : cases) {
    unsigned char after = c.After;
    std::string sent = c.Sent;
    for (const auto &r : rendered)
      if (DoorSysRendersLocally && std::string(r.Name) == c.Name) {
        after = r.After;
        sent = r.Sent;
      }
    SetTextAttr(c.Before);
    EXPECT_EQ(Sent(c.Call), sent) << c.Name;
    EXPECT_EQ(GetTextAttr(), after) << c.Name;
  }
}

TEST_F(DoorOutput, Centered) {
  const struct { size_t Len; std::string Move; } cases[] = {
      {10, E + "[255D" + E + "[34C"}, {79, E + "[255D"}, {80, E + "[255D"}, {81, E + "[255D"},
      {82, E + "[255D" + E + "[254C"},
  };
  for (auto &c : cases) {
    const std::string text(c.Len, 'x');
    EXPECT_EQ(Sent([&] { DoorWriteCentered(text); }), c.Move + text) << c.Len;
  }
  DoorSession.VeskWrite = true;  // codes are not counted
  EXPECT_EQ(Sent([] { DoorWriteCentered("`1abcdefghij`x"); }).substr(0, 11), E + "[255D" + E + "[34C");
}

namespace {

// A file in the working directory, removed at the end.
struct TTempFile {
  std::string Name;
  TTempFile(const std::string &AName, const std::string &AText) : Name(AName) {
    // Binary mode keeps \r and \n as given, and the unnamed stream closes with the statement, so
    // the text is written out before the door reads it.
    std::ofstream(Name, std::ios::binary) << AText;
  }
  ~TTempFile() { std::remove(Name.c_str()); }
};

}  // namespace

TEST_F(DoorOutput, DisplayFile) {
  const struct { const char *Text; std::string Sent; } cases[] = {
      {"", ""},
      {"one\ntwo", "one\r\ntwo"},
      {"one\r\ntwo\r\n", "one\r\ntwo"},
      {"a\rb\n\nc", "a\r\nb\r\n\r\nc"},
      {"|1Fx", E + "[1;37m" + E + "[44mx"},
  };
  for (auto &c : cases) {
    TTempFile f("output_test_file.ans", c.Text);
    EXPECT_EQ(Sent([&] { DoorDisplayFile(f.Name); }), c.Sent) << c.Text;
  }
}

TEST_F(DoorOutput, DisplaySixelExpandsNoCodes) {
  DoorSession.VeskWrite = true;
  TTempFile f("output_test_file.six", "|1F`1\nq");
  EXPECT_EQ(Sent([&] { DoorDisplaySixel(f.Name); }), "|1F`1\r\nq");
  EXPECT_FALSE(DisplayingSixel);
  EXPECT_EQ(Write("|1F"), E + "[1;37m" + E + "[44m");
}

// Held output in connection mode changes only when the bytes leave: a held screen sends the
// colours it sends unheld, the shadow attribute is the screen's own before it leaves (what the
// line editor remembers), and a sixel file is kept off the local screen as unheld.
TEST(DoorHeldOutput, ScreenAsUnheld) {
  const std::string colours = E + "[44m" + E + "[0;36m" + E + "[44m" + E + "[1;33m" + E + "[0m" + E + "[44m" + E + "[1;33mx";
  TTempFile sixel("output_test_held.six", "q#0;2;0;0;0");
  for (const bool held : {false, true}) {
    SCOPED_TRACE(held ? "held" : "not held");
    DoorResetState();
    ConReset();
    AnsiInterpreterReset();
    SetTextAttr(7);
    CommResetState();
    CommOpen(TestLinkOffer());
    Stdio = false;
    DoorHoldOutput = held;
    DoorTextBackground(1);
    DoorTextColour(3);                  // a colour below 8 sends the background in force
    DoorTextColourAndBlink(14, false);  // blink off sends both colours again
    DoorWrite("x");
    EXPECT_EQ(GetTextAttr(), 0x1E);
    DoorFlush();
    EXPECT_EQ(TestLinkSent(), colours);
    DoorWrite("\r\n");
    DoorDisplaySixel(sixel.Name);
    DoorFlush();
    EXPECT_EQ(TestLinkSent(), "\r\nq#0;2;0;0;0");
    EXPECT_EQ(ConGetCell(1, 2).Ch, ' ') << "the sixel file is not drawn";
    CommClose(false);
    CommResetState();
    DoorResetState();
  }
}
