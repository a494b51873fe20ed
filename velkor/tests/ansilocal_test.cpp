/*
 * Drives the local ANSI interpreter with escape sequences and checks the text console it draws on.
 * Text goes in through AnsiWrite; the results are read back as cells, cursor position, shadow
 * attribute and parser state. Parser, saved cursor, window and attribute are shared state that
 * outlives a call, so the fixture resets them before each test, and the table-driven tests call
 * SetUp again for each case. The tests cover cursor limits, colours, erasing, line insertion and
 * deletion, oversized input, malformed sequences and sequences cut between calls.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>

#include "platform/textcon.h"
#include "velkor/ansi.h"
#include "velkor/crt2.h"

namespace {

const std::string E = "\x1b";

// The characters of absolute row AY, columns AX1 to AX2.
std::string RowText(int AY, int AX1 = 1, int AX2 = CON_COLS) {
  std::string s;
  for (int x = AX1; x <= AX2; ++x) s += static_cast<char>(ConGetCell(x, AY).Ch);
  return s;
}

// Puts the letter of each row (A for row 1) into column 1 of the whole screen.
void LetterRows() {
  // With 25 rows the letters run from A to Y, so a row that moves or disappears shows up in column
  // 1.
  for (int y = 1; y <= CON_ROWS; ++y) ConPutCell(1, y, {static_cast<unsigned char>('A' + y - 1), 7});
}

// Column 1 of rows AFirst to ALast.
std::string FirstColumn(int AFirst, int ALast) {
  std::string s;
  for (int y = AFirst; y <= ALast; ++y) s += static_cast<char>(ConGetCell(1, y).Ch);
  return s;
}

class AnsiLocal : public ::testing::Test {
 protected:
  void SetUp() override {
    ConReset();
    Crt2Init();
    AnsiInterpreterReset();
  }
};

struct TMoveCase {
  const char *Name;
  int WinBottom;  // the window is columns 1 to 80, rows 1 to WinBottom
  int StartX, StartY;
  std::string Text;
  int X, Y;
};

TEST_F(AnsiLocal, CursorMovesAndTheirLimits) {
  // Relative moves stop at the window edge, but an absolute position outside the window is ignored
  // as a whole: "[2;99H" leaves the cursor at 10,10 and does not even take the row. 2147483648 is
  // one above the 32-bit maximum, so it reads as 0, and a count of 0 moves by one, from column 10
  // to 11.
  const TMoveCase cases[] = {
      {"H alone", 25, 10, 10, E + "[H", 1, 1},
      {"H row only", 25, 10, 10, E + "[5H", 1, 5},
      {"H column only", 25, 10, 10, E + "[;5H", 5, 1},
      {"f row and column", 25, 10, 10, E + "[5;10f", 10, 5},
      {"H zeros", 25, 10, 10, E + "[0;0H", 1, 1},
      {"H column past the window", 25, 10, 10, E + "[2;99H", 10, 10},
      {"H row past the window", 24, 10, 10, E + "[25;1H", 10, 10},
      {"A stops on row 1", 25, 10, 10, E + "[99A", 10, 1},
      {"B stops on the last row", 24, 10, 10, E + "[99B", 10, 24},
      {"C zero is one", 25, 10, 10, E + "[0C", 11, 10},
      {"C stops at the edge", 25, 10, 10, E + "[200C", 80, 10},
      {"D", 25, 10, 10, E + "[3D", 7, 10},
      {"D stops at column 1", 25, 10, 10, E + "[99D", 1, 10},
      {"E", 25, 10, 10, E + "[E", 1, 11},
      {"E stops on the last row", 24, 10, 10, E + "[50E", 1, 24},
      {"F", 25, 10, 10, E + "[2F", 1, 8},
      {"F stops on row 1", 25, 10, 10, E + "[50F", 1, 1},
      {"G", 25, 10, 10, E + "[40G", 40, 10},
      {"G zero is one", 25, 10, 10, E + "[G", 1, 10},
      {"G past the window", 25, 10, 10, E + "[81G", 10, 10},
      {"save, move, restore", 25, 7, 3, E + "[s" + E + "[20;30H" + E + "[u", 7, 3},
      {"restore with nothing saved", 25, 7, 3, E + "[u", 1, 1},
      {"huge up", 25, 10, 10, E + "[2000000000A", 10, 1},
      {"huge down", 25, 10, 10, E + "[2147483647B", 10, 25},
      {"huge right", 25, 10, 10, E + "[2147483647C", 80, 10},
      {"huge left", 25, 10, 10, E + "[2147483647D", 1, 10},
      {"huge next line", 25, 10, 10, E + "[2147483647E", 1, 25},
      {"huge previous line", 25, 10, 10, E + "[2147483647F", 1, 1},
      {"too many digits read as 0", 25, 10, 10, E + "[2147483648C", 11, 10},
      {"private marks skipped", 25, 10, 10, E + "[?=> <3C", 13, 10},
  };
  for (const auto &c : cases) {
    // A fresh state per case matters here: "restore with nothing saved" expects 1,1 and would
    // otherwise find the position saved by the case before it.
    SetUp();
    // A window of 24 rows leaves row 25 outside, which separates the window's limit from the
    // screen's.
    ConWindow(1, 1, 80, c.WinBottom);
    ConGotoXY(c.StartX, c.StartY);
    AnsiWrite(c.Text);
    EXPECT_EQ(ConWhereX(), c.X) << c.Name;
    EXPECT_EQ(ConWhereY(), c.Y) << c.Name;
  }
}

struct TSgrCase {
  const char *Name;
  unsigned char Before;
  std::string Text;
  unsigned char After;
};

TEST_F(AnsiLocal, GraphicRenditionThroughTheShadowAttribute) {
  // Reverse swaps the colours without the bright bit: 1Eh has background 1 and foreground 14,
  // which become foreground 1 and background 6, so 61h. A second reverse therefore gives 16h and
  // not 1Eh. The codes of one sequence apply from left to right: "1;44;31;5" takes 07h through
  // 0Fh, 1Fh and 1Ch to 9Ch.
  const TSgrCase cases[] = {
      {"empty is 0", 0x1E, E + "[m", 0x07},
      {"0 then 1", 0x1E, E + "[;1m", 0x0F},
      {"bright yellow", 0x07, E + "[1;33m", 0x0E},
      {"brown", 0x0F, E + "[0;33m", 0x06},
      {"yellow after bright", 0x07, E + "[1m" + E + "[33m", 0x0E},
      {"foreground clears blink", 0x07, E + "[5;31m", 0x04},
      {"blink", 0x07, E + "[5m", 0x87},
      {"rapid blink", 0x07, E + "[6m", 0x87},
      {"reverse", 0x1E, E + "[7m", 0x61},
      {"reverse twice", 0x9E, E + "[7m" + E + "[7m", 0x16},
      {"27 reverses too", 0x1E, E + "[27m", 0x61},
      {"conceal", 0x1E, E + "[8m", 0x00},
      {"conceal then reveal", 0x1E, E + "[8;28m", 0x1E},
      {"22 normal intensity", 0x9F, E + "[22m", 0x97},
      {"25 blink off", 0x9F, E + "[25m", 0x1F},
      {"background keeps foreground", 0x8E, E + "[44m", 0x9E},
      {"dim foreground keeps background", 0x17, E + "[32m", 0x12},
      {"bright foreground stays bright", 0x0F, E + "[34m", 0x09},
      {"every ANSI colour", 0x00, E + "[31m", 0x04},
      {"cyan", 0x00, E + "[36m", 0x03},
      {"blue background", 0x00, E + "[44m", 0x10},
      {"brown background", 0x00, E + "[43m", 0x60},
      {"ignored codes", 0x1E, E + "[2;3;4;21;24;38;39;48;49;90;100m", 0x1E},
      {"a value that does not fit reads 0", 0x1E, E + "[4294967297m", 0x07},
      {"leading zeros", 0x07, E + "[000000000000000000000000000031m", 0x04},
      {"codes in order", 0x07, E + "[1;44;31;5m", 0x9C},
  };
  for (const auto &c : cases) {
    SetUp();
    // Sets the shadow and the console together; both are checked afterwards, since a rendition
    // that changed just one would let them drift apart.
    SetTextAttr(c.Before);
    AnsiWrite(c.Text);
    EXPECT_EQ(GetTextAttr(), c.After) << c.Name;
    EXPECT_EQ(ConGetTextAttr(), c.After) << c.Name;
  }
}

TEST_F(AnsiLocal, TextTakesTheRenderedAttribute) {
  AnsiWrite(E + "[1;31mRed" + E + "[0m " + E + "[8mhid" + E + "[28mden");
  EXPECT_EQ(RowText(1, 1, 10), "Red hidden");
  EXPECT_EQ(ConGetCell(1, 1).Attr, 0x0C);
  EXPECT_EQ(ConGetCell(4, 1).Attr, 0x07);
  // Concealed letters are still stored in their cells; only their attribute is 00h. "den" starts
  // at column 8, where the reveal has brought 07h back.
  EXPECT_EQ(ConGetCell(5, 1).Attr, 0x00);
  EXPECT_EQ(ConGetCell(8, 1).Attr, 0x07);
}

TEST_F(AnsiLocal, Clears) {
  ConWindow(1, 1, 80, 24);
  // This cell lies below the window and must survive the full clear further down.
  ConPutCell(1, 25, {'S', 0x1E});
  AnsiWrite("Hello world");
  // Erase-display codes other than 2 are expected to change nothing.
  AnsiWrite(E + "[J" + E + "[1J" + E + "[0J");
  EXPECT_EQ(RowText(1, 1, 11), "Hello world");
  // The cursor stands at column 12 after the text, so six to the left is column 6, the blank after
  // "Hello". "[2K" must erase nothing; the plain "[K" below clears from there on.
  AnsiWrite(E + "[6D" + E + "[2K");
  EXPECT_EQ(RowText(1, 1, 11), "Hello world");
  AnsiWrite(E + "[K");
  EXPECT_EQ(RowText(1, 1, 11), "Hello      ");
  AnsiWrite(E + "[44m" + E + "[2J");
  EXPECT_EQ(RowText(1, 1, 11), std::string(11, ' '));
  // Cleared cells take the current attribute: 07h with a blue background is 17h.
  EXPECT_EQ(ConGetCell(80, 24).Attr, 0x17);
  EXPECT_EQ(ConGetCell(1, 25).Ch, 'S');
  EXPECT_EQ(ConWhereX(), 1);
  EXPECT_EQ(ConWhereY(), 1);
}

TEST_F(AnsiLocal, InsertAndDeleteLines) {
  LetterRows();
  ConGotoXY(5, 3);
  AnsiWrite(E + "[2L");
  EXPECT_EQ(FirstColumn(1, 6), "AB  CD");
  // Two rows inserted at row 3 push the old row 23, W, to the bottom, and X and Y are lost.
  EXPECT_EQ(FirstColumn(25, 25), "W");
  AnsiWrite(E + "[M");
  EXPECT_EQ(FirstColumn(1, 6), "AB CDE");
  AnsiWrite(E + "[0M");
  EXPECT_EQ(FirstColumn(1, 6), "ABCDEF");
  // The two deletions pull blank rows in at the bottom; X and Y do not come back.
  EXPECT_EQ(FirstColumn(24, 25), "  ");
}

TEST_F(AnsiLocal, HugeLineCountsAreHeldToTheWindow) {
  LetterRows();
  ConWindow(1, 1, 80, 24);
  ConGotoXY(1, 2);
  const auto start = std::chrono::steady_clock::now();
  // Far more rows than the window holds: rows 2 to 24 go blank, while A above the cursor and Y in
  // row 25 outside the window stay. The time limit fails an interpreter that scrolls once per
  // requested line.
  AnsiWrite(E + "[2000000000L");
  AnsiWrite(E + "[2147483647M");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_EQ(FirstColumn(1, 3), "A  ");
  EXPECT_EQ(FirstColumn(24, 25), " Y");
}

TEST_F(AnsiLocal, ParameterListAndDigitsAreCapped) {
  std::string many = E + "[";
  for (int i = 0; i < 100000; ++i) many += "1;";
  many += "31m";
  AnsiWrite(many);
  EXPECT_LE(AnsiParams.size(), ANSI_MAX_PARAMS + 1);
  // Had the 31 been applied, the result would be 0Ch.
  EXPECT_EQ(GetTextAttr(), 0x0F);  // the trailing 31 fell past the cap
  // No final byte yet, so the sequence stays open and its digit buffer can be measured before the
  // next call ends it.
  AnsiWrite(E + "[" + std::string(100000, '9'));
  EXPECT_LE(AnsiBuffer.size(), 16u);
  AnsiWrite("mX");
  EXPECT_EQ(GetTextAttr(), 0x07);  // read as 0
  EXPECT_EQ(RowText(1, 1, 1), "X");
}

TEST_F(AnsiLocal, CursorShowAndHide) {
  AnsiWrite(E + "[?25l");
  EXPECT_FALSE(ConScreen.CursorVisible);
  // The closing 7l must not hide the cursor again: the number 25 decides, not the letter alone.
  AnsiWrite(E + "[?7h" + E + "[25h" + E + "[7l");
  EXPECT_TRUE(ConScreen.CursorVisible);
  AnsiWrite(E + "[?7l");
  EXPECT_TRUE(ConScreen.CursorVisible);
}

struct TTextCase {
  const char *Name;
  std::string Text;
  std::string Shown;  // row 1 from column 1
  unsigned char Attr;
};

TEST_F(AnsiLocal, WhatIsShownAsText) {
  // A byte that cannot continue a sequence ends it and is swallowed, and what follows is plain
  // text: in "[-5m" the minus disappears and "5m" is shown. The same holds for a second ESC, so
  // the "[0m" after it appears on the screen and changes no colour.
  const TTextCase cases[] = {
      {"status query answers nothing", E + "[6nok", "ok", 0x07},
      {"scroll codes do nothing", E + "[2S" + E + "[Tok", "ok", 0x07},
      {"ESC ESC drops both", E + E + "[2J", "[2J", 0x07},
      {"ESC then another byte", E + "x[1mok", "[1mok", 0x07},
      {"second ESC ends a sequence", E + "[1;31" + E + "[0m", "[0m", 0x07},
      {"unknown final byte", E + "[5zok", "ok", 0x07},
      {"minus ends a sequence", E + "[-5m", "5m", 0x07},
      {"high byte ends a sequence", E + "[1\xb0ok", "ok", 0x07},
      {"SyncTERM music", E + "[|T120CDE\x0e", "T120CDE\x0e", 0x07},
      {"plain text with glyphs", "\x01\xdb\xb0", "\x01\xdb\xb0", 0x07},
  };
  for (const auto &c : cases) {
    SetUp();
    AnsiWrite(c.Text);
    EXPECT_EQ(RowText(1, 1, static_cast<int>(c.Shown.size())), c.Shown) << c.Name;
    // The cursor must stand just past the expected text, which catches extra characters that the
    // row comparison would not see.
    EXPECT_EQ(ConWhereX(), static_cast<int>(c.Shown.size()) + 1) << c.Name;
    EXPECT_EQ(GetTextAttr(), c.Attr) << c.Name;
  }
}

TEST_F(AnsiLocal, ClassicMusicIntroducerDeletesTheRow) {
  LetterRows();
  ConGotoXY(2, 2);
  // "[M" is complete as a delete-line sequence, so row 2 (B) goes and C moves up. The rest is text
  // from column 2 on, with the closing 0Eh stored as a character.
  AnsiWrite(E + "[MFT120L4CDE\x0e");
  EXPECT_EQ(FirstColumn(1, 3), "ACD");
  EXPECT_EQ(RowText(2, 2, 13), "FT120L4CDE\x0e ");
}

TEST_F(AnsiLocal, SequencesSplitAcrossCalls) {
  AnsiWrite(E + "[1;");
  // The unfinished sequence, with its first parameter, waits in the parser between the calls; the
  // "31m" then completes it as bright red, 0Ch.
  EXPECT_EQ(AnsiParserState, TAnsiParserState::HaveBracket);
  AnsiWrite("31mWord");
  EXPECT_EQ(RowText(1, 1, 4), "Word");
  EXPECT_EQ(ConGetCell(1, 1).Attr, 0x0C);
  EXPECT_EQ(AnsiParserState, TAnsiParserState::None);
}

// Rendering a text in one call or cut in two anywhere gives the same screen.
TEST_F(AnsiLocal, AnyCutGivesTheSameScreen) {
  const std::string text = "Go" + E + "[1;33;44mYel" + E + "[5;10Hlow" + E + "[s" + E + "[2A" + E + "[K!" + E + "[u" +
                           E + "[0;36mdone" + E + "[1L" + E + "x" + E + "[?25l\r\n";
  AnsiWrite(text);
  // A copy is needed because SetUp clears the console before every cut.
  const TConScreen whole = ConScreen;
  // Both ends are included, so one of the two calls gets an empty text at the first and last cut.
  for (std::size_t cut = 0; cut <= text.size(); ++cut) {
    SetUp();
    AnsiWrite(text.substr(0, cut));
    AnsiWrite(text.substr(cut));
    EXPECT_EQ(std::memcmp(ConScreen.Cells, whole.Cells, sizeof whole.Cells), 0) << "cut at " << cut;
    EXPECT_EQ(ConWhereX(), whole.CurX) << "cut at " << cut;
    EXPECT_EQ(ConWhereY(), whole.CurY) << "cut at " << cut;
    EXPECT_EQ(GetTextAttr(), whole.Attr) << "cut at " << cut;
  }
}

TEST_F(AnsiLocal, WriteLnEndsTheLine) {
  ConGotoXY(5, 5);
  AnsiWriteLn("ab");
  EXPECT_EQ(RowText(5, 5, 6), "ab");
  EXPECT_EQ(ConWhereX(), 1);
  EXPECT_EQ(ConWhereY(), 6);
}

TEST_F(AnsiLocal, BuiltSequencesRenderAsTheirColours) {
  for (unsigned char c = 0; c < 16; ++c) {
    SetUp();
    // Background 1 is set before the sequence is built: dim colours resend it and bright ones
    // leave it alone, so it must still be 1 afterwards.
    SetTextAttr(0x10);
    AnsiWrite(AnsiTextColour(c));
    EXPECT_EQ(GetTextAttr() & 0x0F, c) << int(c);
    EXPECT_EQ(GetTextAttr() >> 4, 1) << int(c);
  }
  // All values are below 80h, because AnsiTextAttr does not send the blink bit and a blinking
  // attribute would not come back whole.
  for (unsigned char a : {0x07, 0x1F, 0x4E, 0x70}) {
    SetUp();
    AnsiWrite(AnsiTextAttr(a));
    EXPECT_EQ(GetTextAttr(), a) << int(a);
  }
}

}  // namespace
