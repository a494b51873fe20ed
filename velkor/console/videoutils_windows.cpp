// FastWrite, the Windows form: one row of cells written straight into the console's screen
// buffer through StdOut, without moving the cursor, the screen's last cell included. The same
// cells go into the console model, so every reader of the screen's cells sees what is shown.
// Characters of the PC character set go through the wide-character call, so they show as such
// whatever the console's code page.
#include <windows.h>

#include <algorithm>

#include "platform/textcon.h"
#include "velkor/videoutils.h"

static constexpr int SCREEN_COLS = 80;
static constexpr int SCREEN_ROWS = 25;
// Cells of one row: room for more than the 80 a row can take.
static constexpr int ROW_CELLS = 256;

// Module start: the console's output handle.
void *StdOut = GetStdHandle(STD_OUTPUT_HANDLE);

void FastWrite(const std::string &ALine, unsigned char AX, unsigned char AY, unsigned char AAttr) {
  if (AX < 1 || AX > SCREEN_COLS || AY < 1 || AY > SCREEN_ROWS || ALine.empty()) return;
  const int n = static_cast<int>(std::min<std::size_t>(ALine.size(), SCREEN_COLS + 1 - AX));
  CHAR_INFO cells[ROW_CELLS];
  for (int i = 0; i < n; ++i) {
    const unsigned char ch = static_cast<unsigned char>(ALine[i]);
    ConPutCell(AX + i, AY, {ch, AAttr});
    cells[i].Char.UnicodeChar = ConCharsetUnicode[ch];
    cells[i].Attributes = AAttr;
  }
  SMALL_RECT region = {static_cast<SHORT>(AX - 1), static_cast<SHORT>(AY - 1), static_cast<SHORT>(AX + n - 2),
                       static_cast<SHORT>(AY - 1)};
  WriteConsoleOutputW(StdOut, cells, {static_cast<SHORT>(n), 1}, {0, 0}, &region);  // a failure is ignored
}
