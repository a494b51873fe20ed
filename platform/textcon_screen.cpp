#include "platform/textcon.h"

#include <cstring>

#include "platform/clock.h"

// The screen at start: blank cells in light grey, the whole screen as the window.
static constexpr TConScreen ConInitialScreen() {
  TConScreen s{};
  for (auto &row : s.Cells)
    for (auto &c : row) c = {32, 7};
  s.WinX1 = 1; s.WinY1 = 1; s.WinX2 = CON_COLS; s.WinY2 = CON_ROWS;
  s.CurX = 1; s.CurY = 1; s.Attr = 7; s.CursorVisible = true;
  s.ChangedRows = 0;
  return s;
}

// Constant-initialised, so it is ready before any module starts.
constinit TConScreen ConScreen = ConInitialScreen();

// ---- Text attribute ----------------------------------------------------------------------

unsigned char ConGetTextAttr() { return ConScreen.Attr; }

void ConSetTextAttr(unsigned char AAttr) { ConScreen.Attr = AAttr; }

void ConTextColour(unsigned char AColour) {
  ConScreen.Attr = static_cast<unsigned char>((ConScreen.Attr & 0x70) | (AColour & 0x8F));
}

void ConTextBackground(unsigned char AColour) {
  ConScreen.Attr = static_cast<unsigned char>((ConScreen.Attr & 0x8F) | ((AColour << 4) & 0x70));
}

// ---- Cells and rows (absolute rows and columns, 1-based) ---------------------------------

// Records that absolute row AY changed.
static void ConMarkRows(int AFirst, int ALast) {
  for (int y = AFirst; y <= ALast; ++y) ConScreen.ChangedRows |= 1u << (y - 1);
}

// Fills columns AX1 to AX2 of absolute row AY with blanks in the current attribute.
static void ConBlankCells(int AY, int AX1, int AX2) {
  for (int x = AX1; x <= AX2; ++x) ConScreen.Cells[AY - 1][x - 1] = {32, ConScreen.Attr};
  ConMarkRows(AY, AY);
}

// Copies the window's part of absolute row AFrom onto absolute row ATo.
static void ConCopyRowPart(int AFrom, int ATo) {
  const int x1 = ConScreen.WinX1;
  const int n = ConScreen.WinX2 - x1 + 1;
  std::memmove(&ConScreen.Cells[ATo - 1][x1 - 1], &ConScreen.Cells[AFrom - 1][x1 - 1], n * sizeof(TConCell));
  ConMarkRows(ATo, ATo);
}

// Moves window rows AY+1 .. bottom up by one and blanks the bottom row (AY absolute).
static void ConScrollUpFrom(int AY) {
  for (int y = AY; y < ConScreen.WinY2; ++y) ConCopyRowPart(y + 1, y);
  ConBlankCells(ConScreen.WinY2, ConScreen.WinX1, ConScreen.WinX2);
}

// Moves window rows AY .. bottom - 1 down by one and blanks row AY (AY absolute).
static void ConScrollDownFrom(int AY) {
  for (int y = ConScreen.WinY2; y > AY; --y) ConCopyRowPart(y - 1, y);
  ConBlankCells(AY, ConScreen.WinX1, ConScreen.WinX2);
}

TConCell ConGetCell(int AX, int AY) {
  if (AX < 1 || AX > CON_COLS || AY < 1 || AY > CON_ROWS) return {32, 7};
  return ConScreen.Cells[AY - 1][AX - 1];
}

void ConPutCell(int AX, int AY, TConCell ACell) {
  if (AX < 1 || AX > CON_COLS || AY < 1 || AY > CON_ROWS) return;
  ConScreen.Cells[AY - 1][AX - 1] = ACell;
  ConMarkRows(AY, AY);
}

std::uint32_t ConTakeChangedRows() {
  const std::uint32_t rows = ConScreen.ChangedRows;
  ConScreen.ChangedRows = 0;
  return rows;
}

// ---- Window and cursor -------------------------------------------------------------------

int ConWindowWidth() { return ConScreen.WinX2 - ConScreen.WinX1 + 1; }

int ConWindowHeight() { return ConScreen.WinY2 - ConScreen.WinY1 + 1; }

void ConReset() { ConScreen = ConInitialScreen(); }

void ConWindow(int AX1, int AY1, int AX2, int AY2) {
  if (AX1 < 1 || AY1 < 1 || AX2 > CON_COLS || AY2 > CON_ROWS || AX1 > AX2 || AY1 > AY2) return;
  ConScreen.WinX1 = AX1; ConScreen.WinY1 = AY1;
  ConScreen.WinX2 = AX2; ConScreen.WinY2 = AY2;
  ConScreen.CurX = 1; ConScreen.CurY = 1;
}

void ConGotoXY(int AX, int AY) {
  if (AX < 1 || AY < 1 || AX > ConWindowWidth() || AY > ConWindowHeight()) return;
  ConScreen.CurX = AX;
  ConScreen.CurY = AY;
}

int ConWhereX() { return ConScreen.CurX; }

int ConWhereY() { return ConScreen.CurY; }

void ConCursorShow(bool AVisible) { ConScreen.CursorVisible = AVisible; }

void ConClrScr() {
  for (int y = ConScreen.WinY1; y <= ConScreen.WinY2; ++y) ConBlankCells(y, ConScreen.WinX1, ConScreen.WinX2);
  ConScreen.CurX = 1;
  ConScreen.CurY = 1;
}

void ConClrEol() {
  ConBlankCells(ConScreen.WinY1 + ConScreen.CurY - 1, ConScreen.WinX1 + ConScreen.CurX - 1, ConScreen.WinX2);
}

void ConInsLine() { ConScrollDownFrom(ConScreen.WinY1 + ConScreen.CurY - 1); }

void ConDelLine() { ConScrollUpFrom(ConScreen.WinY1 + ConScreen.CurY - 1); }

// ---- Text output ---------------------------------------------------------------------------

// LF: the next row, same column; past the window's bottom row the window scrolls up.
static void ConLineFeed() {
  if (ConScreen.CurY < ConWindowHeight()) {
    ++ConScreen.CurY;
  } else {
    ConScrollUpFrom(ConScreen.WinY1);
  }
}

// A glyph at the cursor in the current attribute; past the right edge the cursor wraps.
static void ConPutGlyph(unsigned char ACh) {
  const int y = ConScreen.WinY1 + ConScreen.CurY - 1;
  ConScreen.Cells[y - 1][ConScreen.WinX1 + ConScreen.CurX - 2] = {ACh, ConScreen.Attr};
  ConMarkRows(y, y);
  if (ConScreen.CurX < ConWindowWidth()) {
    ++ConScreen.CurX;
  } else {
    ConScreen.CurX = 1;
    ConLineFeed();
  }
}

void ConWriteChar(unsigned char ACh) {
  switch (ACh) {
    case 7:  // BEL: the model has no sound
      break;
    case 8:  // BS: one column left, never past the window's left edge; nothing erased
      if (ConScreen.CurX > 1) --ConScreen.CurX;
      break;
    case 10:  // LF
      ConLineFeed();
      break;
    case 13:  // CR
      ConScreen.CurX = 1;
      break;
    default:  // every other byte is a glyph of the PC character set
      ConPutGlyph(ACh);
      break;
  }
}

void ConWrite(std::string_view AText) {
  for (const char c : AText) ConWriteChar(static_cast<unsigned char>(c));
}

void ConDelay(int AMilliseconds) { ClockSleep(AMilliseconds); }
