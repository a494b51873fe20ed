#include <gtest/gtest.h>

#include <string>

#include "platform/textcon.h"
#include "velkor/crt2.h"
#include "velkor/tests/status_row.h"
#include "velkor/videoutils.h"

namespace {

// The characters of absolute row AY, columns AX1 to AX2.
std::string RowText(int AY, int AX1, int AX2) {
  std::string s;
  for (int x = AX1; x <= AX2; ++x) s += static_cast<char>(GetCharAt(static_cast<unsigned char>(x), static_cast<unsigned char>(AY)));
  return s;
}

// A screen model where every cell differs from a blank: character by position, attribute 1Eh.
void FillScreen() {
  // The characters run from 33 to 122, so none equals the blank, 32; cell (5, 3) gets 33 + 8 = 41.
  for (int y = 1; y <= 25; ++y)
    for (int x = 1; x <= 80; ++x) ConPutCell(x, y, {static_cast<unsigned char>('!' + (x + y) % 90), 0x1E});
}

class VideoUtils : public ::testing::Test {
 protected:
  void SetUp() override {
    ConReset();
    Crt2Init();
  }
};

struct TFastCase {
  const char *Name;
  std::string Line;
  int X, Y;
  int Written;     // cells written from column X, the screen's last cell not counted
  bool LastCell;   // the text reaches the screen's last cell
};

TEST_F(VideoUtils, FastWriteCuts) {
  const TFastCase cases[] = {
      {"column 0", "abc", 0, 1, 0, false},         {"column 81", "abc", 81, 1, 0, false},
      {"row 0", "abc", 1, 0, 0, false},            {"row 26", "abc", 1, 26, 0, false},
      {"100 characters", std::string(100, 'x'), 1, 1, 80, false},
      {"to the edge", "abcdef", 78, 3, 3, false},  {"last row to its end", "0123456789", 75, 25, 5, true},
      {"last cell alone", "Z", 80, 25, 0, true},   {"whole last row", std::string(80, 'y'), 1, 25, 79, true},
  };
  for (const auto &c : cases) {
    SetUp();
    const TConScreen before = ConScreen;
    FastWrite(c.Line, static_cast<unsigned char>(c.X), static_cast<unsigned char>(c.Y), 0x4F);
    int changed = 0;
    for (int y = 1; y <= 25; ++y)
      for (int x = 1; x <= 80; ++x)
        if (ConGetCell(x, y).Ch != before.Cells[y - 1][x - 1].Ch) ++changed;
    const int written = c.Written + (kLastCellWritten && c.LastCell ? 1 : 0);
    EXPECT_EQ(changed, written) << c.Name;
    if (written > 0) {
      EXPECT_EQ(RowText(c.Y, c.X, c.X + written - 1), c.Line.substr(0, written)) << c.Name;
      EXPECT_EQ(GetAttrAt(static_cast<unsigned char>(c.X), static_cast<unsigned char>(c.Y)), 0x4F) << c.Name;
    }
    if (!(kLastCellWritten && c.LastCell)) {
      EXPECT_EQ(GetCharAt(80, 25), ' ') << c.Name;
    }
  }
}

TEST_F(VideoUtils, FastWriteLeavesCursorWindowAndAttributeAsTheyWere) {
  ConWindow(1, 1, 80, 24);
  // The cursor waits on the window's bottom row, where ordinary output could scroll.
  ConGotoXY(10, 24);
  SetTextAttr(0x2A);
  // The attribute is set through both interfaces because both getters are checked below.
  ConSetTextAttr(0x2A);
  // Row 25 lies outside the window; FastWrite still reaches it because its positions are absolute.
  FastWrite("status", 1, 25, 0x1F);
  FastWrite("top", 70, 1, 0x1F);
  EXPECT_EQ(ConScreen.WinX1, 1);
  EXPECT_EQ(ConScreen.WinY1, 1);
  EXPECT_EQ(ConScreen.WinX2, 80);
  EXPECT_EQ(ConScreen.WinY2, 24);
  EXPECT_EQ(ConWhereX(), 10);
  EXPECT_EQ(ConWhereY(), 24);
  EXPECT_EQ(GetTextAttr(), 0x2A);
  EXPECT_EQ(ConGetTextAttr(), 0x2A);
  EXPECT_EQ(RowText(25, 1, 6), "status");
  EXPECT_EQ(RowText(1, 70, 72), "top");
  EXPECT_EQ(GetCharAt(1, 24), ' ');  // nothing scrolled
}

TEST_F(VideoUtils, RawBytesLandInTheirCells) {
  ConGotoXY(5, 5);
  FastWrite(std::string("\r\n\b\a\x1b", 5), 1, 2, 0x07);
  EXPECT_EQ(RowText(2, 1, 5), std::string("\r\n\b\a\x1b", 5));
  // 10 is LF, which ConWrite would obey as a cursor move; here it must be stored as a character.
  SetCharAt(10, 80, 25);
  EXPECT_EQ(GetCharAt(80, 25), 10);
  SetAttrAt(0x1F, 80, 25);
  EXPECT_EQ(GetAttrAt(80, 25), 0x1F);
  EXPECT_EQ(GetCharAt(80, 25), 10);
  EXPECT_EQ(GetCharAt(80, 24), ' ');  // writing the last cell never scrolls
  EXPECT_EQ(ConWhereX(), 5);
  EXPECT_EQ(ConWhereY(), 5);
}

TEST_F(VideoUtils, SetCharAndAttrKeepTheOtherHalf) {
  ConPutCell(3, 4, {'q', 0x35});
  SetCharAt('Q', 3, 4);
  EXPECT_EQ(GetAttrAt(3, 4), 0x35);
  SetAttrAt(0x71, 3, 4);
  EXPECT_EQ(GetCharAt(3, 4), 'Q');
  EXPECT_EQ(GetAttrAt(3, 4), 0x71);
  SetCharAt('x', 0, 4);
  SetAttrAt(0x11, 81, 4);
  SetCharAt('x', 1, 26);
  // Only row 4, bit 3, is marked: the three writes off the screen changed nothing.
  EXPECT_EQ(ConTakeChangedRows(), 1u << 3);
}

TEST_F(VideoUtils, ReadersOffTheScreen) {
  FillScreen();
  const int cases[][2] = {{0, 1}, {81, 1}, {1, 0}, {1, 26}, {0, 0}, {255, 255}};
  for (const auto &c : cases) {
    EXPECT_EQ(GetCharAt(static_cast<unsigned char>(c[0]), static_cast<unsigned char>(c[1])), ' ');
    EXPECT_EQ(GetAttrAt(static_cast<unsigned char>(c[0]), static_cast<unsigned char>(c[1])), 7);
  }
  // The corner cell reads 1Eh, so the 7s above come from the bounds check and not from the
  // screen's contents.
  EXPECT_EQ(GetAttrAt(80, 25), 0x1E);
}

TEST_F(VideoUtils, SaveAndRestore) {
  FillScreen();
  TScreenBuffer saved;
  ScreenSave(saved);
  EXPECT_EQ(saved[2][4].Ch, ConGetCell(5, 3).Ch);
  EXPECT_EQ(saved[24][79].Attr, 0x1E);
  ConClrScr();
  ConGotoXY(7, 8);
  ScreenRestore(saved);
  for (int y = 1; y <= 25; ++y)
    for (int x = 1; x <= 80; ++x) {
      if (x == 80 && y == 25) continue;
      ASSERT_EQ(GetCharAt(x, y), saved[y - 1][x - 1].Ch) << x << "," << y;
      ASSERT_EQ(GetAttrAt(x, y), saved[y - 1][x - 1].Attr) << x << "," << y;
    }
  EXPECT_EQ(GetCharAt(80, 25), kLastCellWritten ? saved[24][79].Ch : ' ');  // restored where FastWrite writes it
  EXPECT_EQ(ConWhereX(), 7);
  EXPECT_EQ(ConWhereY(), 8);
}

TEST_F(VideoUtils, PackedPositions) {
  EXPECT_EQ(WhereXYAbs(), 0);
  // Low byte 2 is column 3, high byte 1 is row 2.
  GotoXYAbs(0x0102);
  EXPECT_EQ(ConWhereX(), 3);
  EXPECT_EQ(ConWhereY(), 2);
  EXPECT_EQ(WhereXYAbs(), 0x0102);
  ConWindow(11, 6, 40, 20);  // counted within the window
  // Column 4, row 3 of the window, which is column 14, row 8 of the screen.
  GotoXYAbs(0x0203);
  EXPECT_EQ(ConWhereX(), 4);
  EXPECT_EQ(ConWhereY(), 3);
  EXPECT_EQ(WhereXYAbs(), 0x0203);
  // The window has 15 rows, so the move is ignored and the old position stays.
  GotoXYAbs(0x2000);  // row 33 lies beyond the window
  EXPECT_EQ(WhereXYAbs(), 0x0203);
}

TEST_F(VideoUtils, SizesAndCursor) {
  EXPECT_EQ(ScreenSizeX(), 80);
  EXPECT_EQ(ScreenSizeY(), 25);
  CursorHide();
  EXPECT_FALSE(ConScreen.CursorVisible);
  CursorShow();
  EXPECT_TRUE(ConScreen.CursorVisible);
}

}  // namespace
