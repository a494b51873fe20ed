// The screen model shown on the Windows console: changed rows written as cells of the PC
// character set (through the wide-character call, so no code page can change them), then the
// cursor's place and visibility. Nothing is written through the console's text output, so
// nothing there scrolls.
#include <windows.h>

#include "platform/textcon.h"

void *ConOutputHandle = GetStdHandle(STD_OUTPUT_HANDLE);

// The console cell of a model cell: the character's glyph and the text attribute as it stands.
static CHAR_INFO ConConsoleCell(TConCell ACell) {
  CHAR_INFO c;
  c.Char.UnicodeChar = ConCharsetUnicode[ACell.Ch];
  c.Attributes = ACell.Attr;
  return c;
}

// Writes absolute rows AFirst to ALast of the model in one call.
static bool ConWriteRows(HANDLE AOut, int AFirst, int ALast) {
  CHAR_INFO cells[CON_ROWS * CON_COLS];
  const int rows = ALast - AFirst + 1;
  for (int r = 0; r < rows; ++r)
    for (int x = 0; x < CON_COLS; ++x) cells[r * CON_COLS + x] = ConConsoleCell(ConScreen.Cells[AFirst - 1 + r][x]);
  SMALL_RECT region = {0, static_cast<SHORT>(AFirst - 1), CON_COLS - 1, static_cast<SHORT>(ALast - 1)};
  return WriteConsoleOutputW(AOut, cells, {CON_COLS, static_cast<SHORT>(rows)}, {0, 0}, &region) != 0;
}

// The console's cursor at the model's, shown or hidden as the model's.
static bool ConPlaceCursor(HANDLE AOut) {
  const COORD at = {static_cast<SHORT>(ConScreen.WinX1 + ConScreen.CurX - 2),
                    static_cast<SHORT>(ConScreen.WinY1 + ConScreen.CurY - 2)};
  if (!SetConsoleCursorPosition(AOut, at)) return false;
  CONSOLE_CURSOR_INFO info;
  if (!GetConsoleCursorInfo(AOut, &info)) return false;
  if ((info.bVisible != 0) == ConScreen.CursorVisible) return true;
  info.bVisible = ConScreen.CursorVisible;
  return SetConsoleCursorInfo(AOut, &info) != 0;
}

bool ConUpdateScreen() {
  const std::uint32_t rows = ConTakeChangedRows();
  bool ok = true;
  if (rows != 0) {
    int first = 1, last = CON_ROWS;
    while (!(rows & (1u << (first - 1)))) ++first;
    while (!(rows & (1u << (last - 1)))) --last;
    ok = ConWriteRows(ConOutputHandle, first, last);
  }
  return ConPlaceCursor(ConOutputHandle) && ok;
}
