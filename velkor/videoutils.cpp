// Screen operations every build shares: the cursor, the screen's size, and saving and restoring
// the whole screen through the build's cell readers and FastWrite.
#include "velkor/videoutils.h"

#include "platform/textcon.h"

// These must agree with the 80 by 25 dimensions of TScreenBuffer, which ScreenSave and
// ScreenRestore index up to these limits.
static constexpr int SCREEN_COLS = 80;
static constexpr int SCREEN_ROWS = 25;

void CursorHide() { ConCursorShow(false); }

void CursorShow() { ConCursorShow(true); }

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
