// Screen cells of the DOS build: straight in colour text video memory at B8000h.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/dos/dpmi.h"
#include "platform/textcon.h"
#include "velkor/crt2.h"
#include "velkor/videoutils.h"

namespace {

constexpr std::uint32_t kScreenBytes = 80 * 25 * 2;

// Video memory as a test sees it: the 4000 bytes of the text screen.
std::string VideoMemory() { return std::string(reinterpret_cast<const char *>(DosMemory + VIDEO_TEXT_BASE), kScreenBytes); }

// The byte offset of a cell's character in video memory.
std::size_t Cell(int AX, int AY) { return static_cast<std::size_t>((AY - 1) * 160 + (AX - 1) * 2); }

class DosVideo : public ::testing::Test {
 protected:
  void SetUp() override {
    // A screen of dots in attribute 07h, so that every written cell shows.
    for (std::uint32_t i = 0; i < kScreenBytes; i += 2) {
      DosMemory[VIDEO_TEXT_BASE + i] = '.';
      DosMemory[VIDEO_TEXT_BASE + i + 1] = 0x07;
    }
    ConReset();
    Crt2Init();
  }
};

TEST_F(DosVideo, TwoLettersAtTheTopLeft) {
  FastWrite("AB", 1, 1, 0x1F);
  const unsigned char expect[] = {0x41, 0x1F, 0x42, 0x1F, '.', 0x07};
  EXPECT_EQ(std::memcmp(DosMemory + 0xB8000, expect, sizeof(expect)), 0);
}

struct TCellCase {
  const char *Name;
  std::string Line;
  int X, Y;
  int Written;  // cells written from column X
};

// Each case on a fresh screen: exactly the cells from (X, Y) on change, in order, in the attribute.
TEST_F(DosVideo, FastWriteCells) {
  const TCellCase cases[] = {
      {"five at column 79 of row 25 give two", "12345", 79, 25, 2},
      {"the screen's last cell", "Z", 80, 25, 1},
      {"a whole last row", std::string(80, 'y'), 1, 25, 80},
      {"100 characters cut at column 80", std::string(100, 'x'), 1, 1, 80},
      {"to the edge of row 3", "abcdef", 78, 3, 3},
      {"control bytes land as they are", std::string("\r\n\b\a\x1b\0", 6), 10, 12, 6},
      {"an empty text", "", 5, 5, 0},
      {"column 0", "abc", 0, 1, 0},
      {"column 81", "abc", 81, 1, 0},
      {"row 0", "abc", 1, 0, 0},
      {"row 26", "abc", 1, 26, 0},
      {"column 255, row 255", "abc", 255, 255, 0},
  };
  for (const auto &c : cases) {
    SetUp();
    std::string expect = VideoMemory();
    for (int i = 0; i < c.Written; ++i) {
      expect[Cell(c.X + i, c.Y)] = c.Line[static_cast<std::size_t>(i)];
      expect[Cell(c.X + i, c.Y) + 1] = '\x4E';
    }
    FastWrite(c.Line, static_cast<unsigned char>(c.X), static_cast<unsigned char>(c.Y), 0x4E);
    EXPECT_EQ(VideoMemory(), expect) << c.Name;
  }
}

// The console's cursor, window and attribute stay, and the model is not written.
TEST_F(DosVideo, FastWriteTouchesNothingButVideoMemory) {
  ConWindow(1, 1, 80, 24);
  ConGotoXY(10, 24);
  SetTextAttr(0x2A);
  const TConScreen before = ConScreen;
  FastWrite("status", 1, 25, 0x1F);
  EXPECT_EQ(std::memcmp(before.Cells, ConScreen.Cells, sizeof(ConScreen.Cells)), 0);
  EXPECT_EQ(ConScreen.ChangedRows, before.ChangedRows);
  EXPECT_EQ(ConScreen.WinY2, 24);
  EXPECT_EQ(ConWhereX(), 10);
  EXPECT_EQ(ConWhereY(), 24);
  EXPECT_EQ(ConGetTextAttr(), before.Attr);
  EXPECT_EQ(GetTextAttr(), 0x2A);
  EXPECT_EQ(DosMemory[VIDEO_TEXT_BASE + Cell(1, 25)], 's');
  EXPECT_EQ(DosMemory[VIDEO_TEXT_BASE + Cell(1, 24)], '.');
}

// The cell readers and writers work on the same video memory, last cell included.
TEST_F(DosVideo, CellsReadAndWrittenInVideoMemory) {
  FastWrite("q", 80, 25, 0x35);
  EXPECT_EQ(GetCharAt(80, 25), 'q');
  EXPECT_EQ(GetAttrAt(80, 25), 0x35);
  SetCharAt('Q', 80, 25);
  EXPECT_EQ(GetAttrAt(80, 25), 0x35);
  SetAttrAt(0x71, 80, 25);
  EXPECT_EQ(DosMemory[VIDEO_TEXT_BASE + Cell(80, 25)], 'Q');
  EXPECT_EQ(DosMemory[VIDEO_TEXT_BASE + Cell(80, 25) + 1], 0x71);
  const std::string before = VideoMemory();
  const int off[][2] = {{0, 1}, {81, 1}, {1, 0}, {1, 26}, {255, 255}};
  for (const auto &o : off) {
    const unsigned char x = static_cast<unsigned char>(o[0]), y = static_cast<unsigned char>(o[1]);
    EXPECT_EQ(GetCharAt(x, y), ' ');
    EXPECT_EQ(GetAttrAt(x, y), 7);
    SetCharAt('x', x, y);
    SetAttrAt(0x11, x, y);
  }
  EXPECT_EQ(VideoMemory(), before);
}

TEST_F(DosVideo, SaveAndRestoreEveryCell) {
  for (std::uint32_t i = 0; i < kScreenBytes; ++i) DosMemory[VIDEO_TEXT_BASE + i] = static_cast<unsigned char>(i * 7 + i / 160);
  const std::string screen = VideoMemory();
  TScreenBuffer saved;
  ScreenSave(saved);
  EXPECT_EQ(saved[24][79].Ch, static_cast<unsigned char>(screen[kScreenBytes - 2]));
  std::memset(DosMemory + VIDEO_TEXT_BASE, 0, kScreenBytes);
  ScreenRestore(saved);
  EXPECT_EQ(VideoMemory(), screen);
}

}  // namespace
