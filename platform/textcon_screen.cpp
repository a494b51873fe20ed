#include "platform/textcon.h"

#include "platform/clock.h"

// The screen at start: blank cells in light grey, the whole screen as the window.
static constexpr TConScreen ConInitialScreen() {
  TConScreen s{};
  for (auto &row : s.Cells)
    for (auto &c : row) c = {32, 7};
  s.WinX1 = 1; s.WinY1 = 1; s.WinX2 = CON_COLS; s.WinY2 = CON_ROWS;
  s.CurX = 1; s.CurY = 1; s.Attr = 7; s.CursorVisible = true;
  return s;
}

// Constant-initialised, so it is ready before any module starts.
constinit TConScreen ConScreen = ConInitialScreen();

unsigned char ConGetTextAttr() { return ConScreen.Attr; }

void ConSetTextAttr(unsigned char AAttr) { ConScreen.Attr = AAttr; }

void ConTextColour(unsigned char AColour) {
  ConScreen.Attr = static_cast<unsigned char>((ConScreen.Attr & 0x70) | (AColour & 0x8F));
}

void ConTextBackground(unsigned char AColour) {
  ConScreen.Attr = static_cast<unsigned char>((ConScreen.Attr & 0x8F) | ((AColour << 4) & 0x70));
}

void ConDelay(int AMilliseconds) { ClockSleep(AMilliseconds); }
