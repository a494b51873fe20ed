/*
 * Exercises the text console model through its Con calls, with ConReset before each test because
 * the model in ConScreen is shared by them all. A test places the window, cursor and attribute,
 * writes or edits, then reads cells back with ConGetCell and the cursor with ConWhereX and
 * ConWhereY. Two coordinate systems meet here, both counted from 1: the cursor calls are relative
 * to the current window, while ConPutCell, ConGetCell and ConWindow use absolute screen positions.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/textcon.h"

namespace {

// The characters of absolute row AY, columns AX1 to AX2.
std::string RowText(int AY, int AX1 = 1, int AX2 = CON_COLS) {
  std::string s;
  for (int x = AX1; x <= AX2; ++x) s += static_cast<char>(ConGetCell(x, AY).Ch);
  return s;
}

class TextConScreen : public ::testing::Test {
 protected:
  void SetUp() override { ConReset(); }
};

TEST_F(TextConScreen, StartState) {
  EXPECT_EQ(ConWhereX(), 1);
  EXPECT_EQ(ConWhereY(), 1);
  EXPECT_EQ(ConGetTextAttr(), 7);
  EXPECT_TRUE(ConScreen.CursorVisible);
  EXPECT_EQ(ConWindowWidth(), 80);
  EXPECT_EQ(ConWindowHeight(), 25);
  EXPECT_EQ(ConGetCell(80, 25).Ch, ' ');
  EXPECT_EQ(ConGetCell(80, 25).Attr, 7);
}

TEST_F(TextConScreen, AttributeSettersKeepTheirBits) {
  ConSetTextAttr(0x17);
  // Only the background bits 0x10 of 0x17 survive; 0x8C supplies bit 7 and the low nibble, giving
  // 0x9C.
  ConTextColour(0x8C);
  EXPECT_EQ(ConGetTextAttr(), 0x9C);
  // The low nibble C stays and bit 7 is still set afterwards, so 0x9C becomes 0xCC.
  ConTextBackground(12);
  EXPECT_EQ(ConGetTextAttr(), 0xCC);
}

TEST_F(TextConScreen, WriteUsesAttributeAndWrapsAtTheWindowEdge) {
  ConWindow(11, 3, 20, 6);
  ConSetTextAttr(0x1E);
  // Twelve characters in a ten-column window: ten fill absolute row 3, then "AB" wraps to absolute
  // row 4, which leaves the cursor at column 3, row 2 of the window.
  ConWrite("0123456789AB");
  EXPECT_EQ(RowText(3, 11, 20), "0123456789");
  EXPECT_EQ(RowText(4, 11, 12), "AB");
  EXPECT_EQ(ConGetCell(11, 3).Attr, 0x1E);
  EXPECT_EQ(ConGetCell(10, 3).Ch, ' ');  // left of the window untouched
  EXPECT_EQ(ConGetCell(21, 3).Ch, ' ');  // right of the window untouched
  EXPECT_EQ(ConWhereX(), 3);
  EXPECT_EQ(ConWhereY(), 2);
}

TEST_F(TextConScreen, ScrollsOnlyTheWindowPastItsBottomRow) {
  ConPutCell(1, 25, {'S', 0x1E});  // a status cell below the window
  ConWindow(1, 1, 80, 24);
  for (int i = 1; i <= 24; ++i) {
    ConWrite(std::string(1, static_cast<char>('a' + i - 1)));
    // No line break after the 24th letter, since on the bottom row it would already scroll "a"
    // away.
    if (i < 24) ConWrite("\r\n");
  }
  EXPECT_EQ(RowText(1, 1, 1), "a");
  // The LF on row 24 moves the window up one row: "b" reaches row 1, "x" row 23, and "z" lands on
  // the emptied row 24.
  ConWrite("\r\nz");
  EXPECT_EQ(RowText(1, 1, 1), "b");
  EXPECT_EQ(RowText(23, 1, 1), "x");
  EXPECT_EQ(RowText(24, 1, 1), "z");
  EXPECT_EQ(ConGetCell(1, 25).Ch, 'S');
  EXPECT_EQ(ConWhereY(), 24);
}

TEST_F(TextConScreen, WritingTheLastCellOfTheWindowScrolls) {
  ConGotoXY(80, 25);
  // Filling column 80 wraps at once to a row below the window, so the screen scrolls and the X
  // ends up on row 24.
  ConWrite("X");
  EXPECT_EQ(ConGetCell(80, 24).Ch, 'X');
  EXPECT_EQ(ConWhereX(), 1);
  EXPECT_EQ(ConWhereY(), 25);
}

TEST_F(TextConScreen, ControlBytes) {
  ConGotoXY(5, 3);
  ConWrite("\n");  // LF: next row, same column
  EXPECT_EQ(ConWhereX(), 5);
  EXPECT_EQ(ConWhereY(), 4);
  ConWrite("\r");
  EXPECT_EQ(ConWhereX(), 1);
  ConWrite("\b\b");  // BS stops at the left edge
  EXPECT_EQ(ConWhereX(), 1);
  ConWrite("ab\bc");  // BS does not erase; the next glyph overwrites
  EXPECT_EQ(RowText(4, 1, 2), "ac");
  ConWrite("\a");  // BEL leaves no cell
  EXPECT_EQ(ConWhereX(), 3);
  // The explicit length 4 is needed because the second byte is NUL, which would otherwise end the
  // string after the tab. The four glyphs take columns 3 to 6.
  ConWrite(std::string("\t\x00\x1b\x0c", 4));  // other control bytes are glyphs
  EXPECT_EQ(ConGetCell(3, 4).Ch, 9);
  EXPECT_EQ(ConGetCell(4, 4).Ch, 0);
  EXPECT_EQ(ConGetCell(5, 4).Ch, 27);
  EXPECT_EQ(ConGetCell(6, 4).Ch, 12);
  EXPECT_EQ(ConWhereX(), 7);
}

TEST_F(TextConScreen, GotoOutsideTheWindowLeavesTheCursor) {
  ConWindow(1, 1, 80, 24);
  ConGotoXY(7, 9);
  // Each pair misses the 80 by 24 window on one side; {5, 25} is on the screen but below the
  // window.
  const int cases[][2] = {{0, 5}, {5, 0}, {81, 5}, {5, 25}, {-1, 1}};
  for (const auto &c : cases) {
    ConGotoXY(c[0], c[1]);
    EXPECT_EQ(ConWhereX(), 7) << c[0] << "," << c[1];
    EXPECT_EQ(ConWhereY(), 9) << c[0] << "," << c[1];
  }
  ConGotoXY(80, 24);
  EXPECT_EQ(ConWhereX(), 80);
  EXPECT_EQ(ConWhereY(), 24);
}

TEST_F(TextConScreen, BadWindowIsIgnored) {
  ConWindow(3, 3, 10, 10);
  ConGotoXY(2, 2);
  // The first four reach past a screen edge; the last two have their right or bottom edge before
  // the left or top one.
  const int cases[][4] = {{0, 1, 80, 25}, {1, 0, 80, 25}, {1, 1, 81, 25}, {1, 1, 80, 26}, {10, 1, 9, 25}, {1, 10, 80, 9}};
  for (const auto &c : cases) {
    ConWindow(c[0], c[1], c[2], c[3]);
    EXPECT_EQ(ConScreen.WinX1, 3);
    EXPECT_EQ(ConScreen.WinY2, 10);
    EXPECT_EQ(ConWhereX(), 2);
  }
}

TEST_F(TextConScreen, ClearsStayInTheWindowAndUseTheAttribute) {
  // Marks in columns 1 and 40 of every row show on which side of column 30 the clear to end of
  // line works, and whether row 25 is spared.
  for (int y = 1; y <= 25; ++y) ConPutCell(1, y, {'#', 7}), ConPutCell(40, y, {'#', 7});
  ConWindow(1, 1, 80, 24);
  ConSetTextAttr(0x4F);
  ConGotoXY(30, 5);
  ConClrEol();
  EXPECT_EQ(ConGetCell(1, 5).Ch, '#');
  EXPECT_EQ(ConGetCell(40, 5).Ch, ' ');
  EXPECT_EQ(ConGetCell(80, 5).Attr, 0x4F);
  EXPECT_EQ(ConGetCell(29, 5).Attr, 7);
  ConClrScr();
  EXPECT_EQ(ConGetCell(1, 24).Ch, ' ');
  EXPECT_EQ(ConGetCell(1, 24).Attr, 0x4F);
  EXPECT_EQ(ConGetCell(1, 25).Ch, '#');
  EXPECT_EQ(ConWhereX(), 1);
  EXPECT_EQ(ConWhereY(), 1);
}

TEST_F(TextConScreen, InsertAndDeleteLineInsideTheWindow) {
  for (int y = 1; y <= 25; ++y) ConPutCell(1, y, {static_cast<unsigned char>('A' + y - 1), 7});
  ConWindow(1, 2, 80, 5);  // rows B to E
  // Window row 2 is absolute row 3, as the window starts on row 2.
  ConGotoXY(1, 2);         // row C
  ConSetTextAttr(0x20);
  // C and D move down one row and E drops off the window's bottom; F on row 6 lies outside and
  // stays.
  ConInsLine();
  EXPECT_EQ(RowText(1, 1, 1) + RowText(2, 1, 1) + RowText(3, 1, 1) + RowText(4, 1, 1) + RowText(5, 1, 1) +
                RowText(6, 1, 1),
            "AB CDF");
  EXPECT_EQ(ConGetCell(1, 3).Attr, 0x20);
  // The first call removes the inserted blank row, the second removes C; blank rows enter at row
  // 5, still above F.
  ConDelLine();
  ConDelLine();
  EXPECT_EQ(RowText(1, 1, 1) + RowText(2, 1, 1) + RowText(3, 1, 1) + RowText(4, 1, 1) + RowText(5, 1, 1) +
                RowText(6, 1, 1),
            "ABD  F");
}

TEST_F(TextConScreen, CellAccessIsRawAndBounded) {
  ConGotoXY(3, 4);
  ConPutCell(80, 25, {13, 0x1F});
  ConPutCell(0, 1, {'x', 1});
  ConPutCell(81, 1, {'x', 1});
  EXPECT_EQ(ConGetCell(80, 25).Ch, 13);
  EXPECT_EQ(ConGetCell(80, 25).Attr, 0x1F);
  EXPECT_EQ(ConGetCell(80, 24).Ch, ' ');  // no scroll
  EXPECT_EQ(ConWhereX(), 3);
  EXPECT_EQ(ConWhereY(), 4);
  EXPECT_EQ(ConGetCell(0, 1).Ch, ' ');
  EXPECT_EQ(ConGetCell(1, 26).Attr, 7);
}

TEST_F(TextConScreen, ChangedRowsTellALayerWhatToCopy) {
  EXPECT_EQ(ConTakeChangedRows(), 0u);
  ConGotoXY(1, 3);
  ConWrite("hi");
  ConPutCell(5, 25, {'x', 7});
  // Row r is bit r - 1, so rows 3 and 25 give bits 2 and 24. Taking the set also empties it, as
  // the next call shows.
  EXPECT_EQ(ConTakeChangedRows(), (1u << 2) | (1u << 24));
  EXPECT_EQ(ConTakeChangedRows(), 0u);
  ConWindow(1, 1, 80, 24);
  ConClrScr();
  EXPECT_EQ(ConTakeChangedRows(), (1u << 24) - 1);
}

}  // namespace
