// Console text library: the local text screen, its window, cursor and attribute, and the keyboard.
//
// The screen is an in-memory model of 25 rows by 80 columns of (character, attribute) cells.
// It prints nothing by itself. The Windows and DOS console layers show it: a row of the model
// is laid out like a row of colour text video memory (character then attribute, 160 bytes a
// row), so a layer copies changed rows as they stand, found through ConTakeChangedRows.
// The Linux build never renders through it.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

constexpr int CON_COLS = 80;
constexpr int CON_ROWS = 25;

// One screen cell: the character, then its text attribute.
struct TConCell {
  unsigned char Ch;
  unsigned char Attr;
};
static_assert(sizeof(TConCell) == 2, "a cell is two bytes, as in video memory");

// The whole screen model, window and cursor included.
struct TConScreen {
  TConCell Cells[CON_ROWS][CON_COLS];  // [row - 1][column - 1], absolute
  int WinX1, WinY1, WinX2, WinY2;      // text window, 1-based absolute, inclusive
  int CurX, CurY;                      // cursor, 1-based, relative to the window
  unsigned char Attr;                  // current text attribute
  bool CursorVisible;
  std::uint32_t ChangedRows;           // bit r - 1 set: row r changed since the last take
};
static_assert(sizeof(TConCell[CON_COLS]) == 160, "a row is 160 bytes, as in video memory");

extern TConScreen ConScreen;

// ---- Text attribute ----------------------------------------------------------------------

unsigned char ConGetTextAttr();
void ConSetTextAttr(unsigned char AAttr);
// Foreground setter: bits 0 to 3 and 7 from the argument, 4 to 6 kept.
void ConTextColour(unsigned char AColour);
// Background setter: bits 4 to 6 from the argument, 0 to 3 and 7 kept.
void ConTextBackground(unsigned char AColour);

// ---- Screen, window and cursor -----------------------------------------------------------

// Blank screen in light grey, whole-screen window, cursor home and shown (the start state).
void ConReset();
// Clears the window with the current attribute; cursor to its top-left corner.
void ConClrScr();
// Clears from the cursor to the window's right edge with the current attribute.
void ConClrEol();
// Moves within the window; a column or row of 0 or beyond the window leaves the cursor.
void ConGotoXY(int AX, int AY);
int ConWhereX();
int ConWhereY();
// Sets the window (absolute corners) and homes the cursor; corners off the screen are ignored.
void ConWindow(int AX1, int AY1, int AX2, int AY2);
int ConWindowWidth();
int ConWindowHeight();
// Inserts a blank row at the cursor's row; the window's bottom row is lost.
void ConInsLine();
// Deletes the cursor's row; a blank row comes in at the window's bottom.
void ConDelLine();
// Writes at the cursor: CR, LF, BS and BEL act, other bytes are glyphs; wraps and scrolls.
void ConWriteChar(unsigned char ACh);
void ConWrite(std::string_view AText);
void ConCursorShow(bool AVisible);

// ---- Direct cell access (absolute, 1-based; nothing happens off the screen) ---------------

// The cell at a position, or a blank in attribute 7 off the screen.
TConCell ConGetCell(int AX, int AY);
// Stores a cell as it stands: control bytes included, no cursor move, never a scroll.
void ConPutCell(int AX, int AY, TConCell ACell);
// The rows changed since the last call (bit r - 1 for row r); clears the record.
std::uint32_t ConTakeChangedRows();

// ---- The real screen (Windows and DOS builds) ---------------------------------------------

// Copies the rows changed since the last call, and the cursor, onto the real screen: the
// Windows console (its cells, cursor place and visibility) or the DOS build's colour text video
// memory. False when the console could not be written.
bool ConUpdateScreen();
// Windows: the console output handle ConUpdateScreen writes through, the standard output
// device's at start (a test may point it at a screen buffer of its own).
extern void *ConOutputHandle;
// Windows: each byte of the PC character set as the Unicode character the console shows;
// bytes below 32 and 127 are their glyphs (the face, the arrows, the house...), 0 a blank.
extern const wchar_t ConCharsetUnicode[256];
// Windows: the byte of the PC character set that a console character stands for ('?' for none).
unsigned char ConCharsetByte(wchar_t AChar);

// ---- Local console messages --------------------------------------------------------------
// The kit's own messages to the person at the machine: start-up errors, the usage text and
// the dropped-carrier notice. Linux: standard output, as a terminal reads it (see the source
// for how clearing is written there). Windows and DOS: the screen model, which their console
// layers show.

void ConMessageClrScr();
void ConMessageWrite(std::string_view AText);
// The text, then CR LF.
void ConMessageWriteLn(std::string_view AText);

// ---- Standard output as a raw byte stream ---------------------------------------------------

// Once per process, before the first write: a gone reader gives a write error, never SIGPIPE
// (Linux and DOS); bytes go out unchanged, with no LF to CR LF translation (Windows).
void ConStdoutPrepare();
// Whether standard output is a terminal device.
bool ConStdoutIsTerminal();

// ---- Keyboard: an extended key reads as 0 followed by its scan code ------------------------

bool ConKeyPressed();
unsigned char ConReadKey();
// True once the keyboard's input has ended (end of standard input): no key will come.
bool ConInputEnded();
// Puts the terminal back as it was and forgets buffered input (tests start afresh with it).
void ConKeyboardReset();

// Pause in milliseconds.
void ConDelay(int AMilliseconds);
