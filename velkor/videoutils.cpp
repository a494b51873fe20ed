// Screen cells written straight into the console model: bytes land in their cells as they
// stand (control bytes included), and no write moves the cursor or scrolls the screen.
#include "velkor/videoutils.h"

#include <algorithm>

#include "platform/textcon.h"

// These must agree with the 80 by 25 dimensions of TScreenBuffer, which ScreenSave and
// ScreenRestore index up to these limits.
static constexpr int SCREEN_COLS = 80;
static constexpr int SCREEN_ROWS = 25;

// True for a position on the 80 by 25 screen.
static bool OnScreen(int AX, int AY) { return AX >= 1 && AX <= SCREEN_COLS && AY >= 1 && AY <= SCREEN_ROWS; }

void CursorHide() { ConCursorShow(false); }

void CursorShow() { ConCursorShow(true); }

void FastWrite(const std::string &ALine, unsigned char AX, unsigned char AY, unsigned char AAttr) {
  if (!OnScreen(AX, AY)) return;
  // The cells from AX to column 80: from column 78 that is 81 - 78 = 3. The check above keeps AX
  // within 1 to 80, so the difference cannot go below 1.
  std::size_t n = std::min<std::size_t>(ALine.size(), SCREEN_COLS + 1 - AX);
  // One cell fewer on the last row; from column 80 this gives 0 and nothing is written.
  if (AY == SCREEN_ROWS) n = std::min<std::size_t>(n, SCREEN_COLS - AX);
  for (std::size_t i = 0; i < n; ++i)
    ConPutCell(AX + static_cast<int>(i), AY, {static_cast<unsigned char>(ALine[i]), AAttr});
}

unsigned char GetAttrAt(unsigned char AX, unsigned char AY) { return OnScreen(AX, AY) ? ConGetCell(AX, AY).Attr : 7; }

unsigned char GetCharAt(unsigned char AX, unsigned char AY) { return OnScreen(AX, AY) ? ConGetCell(AX, AY).Ch : ' '; }

// Both bytes count from 0 and the console from 1. Whether the position fits the window is left to
// ConGotoXY, which ignores one that does not.
void GotoXYAbs(std::uint16_t AXY) { ConGotoXY((AXY & 0xFF) + 1, (AXY >> 8) + 1); }

// The inverse of GotoXYAbs; column - 1 is at most 79, so it never spills into the row byte.
std::uint16_t WhereXYAbs() { return static_cast<std::uint16_t>((ConWhereX() - 1) | ((ConWhereY() - 1) << 8)); }

void ScreenSave(TScreenBuffer &AScreenBuffer) {
  for (int y = 1; y <= SCREEN_ROWS; ++y)
    for (int x = 1; x <= SCREEN_COLS; ++x)
      AScreenBuffer[y - 1][x - 1] = {GetCharAt(static_cast<unsigned char>(x), static_cast<unsigned char>(y)),
                                     GetAttrAt(static_cast<unsigned char>(x), static_cast<unsigned char>(y))};
}

void ScreenRestore(const TScreenBuffer &AScreenBuffer) {
  for (int y = 1; y <= SCREEN_ROWS; ++y)
    for (int x = 1; x <= SCREEN_COLS; ++x) {
      const TCharInfo c = AScreenBuffer[y - 1][x - 1];
      // A string built by count and character keeps even a NUL as one cell. Writing cell by cell
      // loses only column 80 of row 25, where FastWrite's limit is 0.
      FastWrite(std::string(1, static_cast<char>(c.Ch)), static_cast<unsigned char>(x), static_cast<unsigned char>(y),
                c.Attr);
    }
}

std::uint16_t ScreenSizeX() { return SCREEN_COLS; }

std::uint16_t ScreenSizeY() { return SCREEN_ROWS; }

void SetAttrAt(unsigned char AAttr, unsigned char AX, unsigned char AY) {
  // ConPutCell replaces the whole cell, so the current character is read first and written back.
  if (OnScreen(AX, AY)) ConPutCell(AX, AY, {GetCharAt(AX, AY), AAttr});
}

void SetCharAt(unsigned char ACh, unsigned char AX, unsigned char AY) {
  if (OnScreen(AX, AY)) ConPutCell(AX, AY, {ACh, GetAttrAt(AX, AY)});
}
