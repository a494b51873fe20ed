// Console text library: the local text screen, its window, cursor and attribute, and the keyboard.
//
// The screen is an in-memory model of 25 rows by 80 columns of (character, attribute) cells.
// It prints nothing by itself: the Windows and DOS builds copy its cells to the real console
// or to video memory; the Linux build never renders through it.
#pragma once
#include <cstdint>
#include <string>

constexpr int CON_COLS = 80;
constexpr int CON_ROWS = 25;

// One screen cell.
struct TConCell {
  unsigned char Ch;
  unsigned char Attr;
};

// The whole screen model, window and cursor included.
struct TConScreen {
  TConCell Cells[CON_ROWS][CON_COLS];
  int WinX1, WinY1, WinX2, WinY2;  // text window, 1-based absolute, inclusive
  int CurX, CurY;                  // cursor, 1-based, relative to the window
  unsigned char Attr;              // current text attribute
  bool CursorVisible;
};

extern TConScreen ConScreen;

// Text attribute.
unsigned char ConGetTextAttr();
void ConSetTextAttr(unsigned char AAttr);
// Foreground setter: bits 0 to 3 and 7 from the argument, 4 to 6 kept.
void ConTextColour(unsigned char AColour);
// Background setter: bits 4 to 6 from the argument, 0 to 3 and 7 kept.
void ConTextBackground(unsigned char AColour);

// Screen, window and cursor.
void ConReset();
void ConClrScr();
void ConClrEol();
void ConGotoXY(int AX, int AY);
int ConWhereX();
int ConWhereY();
void ConWindow(int AX1, int AY1, int AX2, int AY2);
void ConInsLine();
void ConDelLine();
void ConWriteChar(unsigned char ACh);
void ConWrite(const std::string &AText);
void ConCursorShow(bool AVisible);

// Keyboard: an extended key reads as 0 followed by its scan code.
bool ConKeyPressed();
unsigned char ConReadKey();

// Pause in milliseconds.
void ConDelay(int AMilliseconds);
