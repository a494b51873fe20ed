// FastWrite, the Linux form: into the console model, cut at column 80, the screen's last cell
// (column 80, row 25) left alone.
#include <algorithm>

#include "platform/textcon.h"
#include "velkor/videoutils.h"

static constexpr int SCREEN_COLS = 80;
static constexpr int SCREEN_ROWS = 25;

void FastWrite(const std::string &ALine, unsigned char AX, unsigned char AY, unsigned char AAttr) {
  if (AX < 1 || AX > SCREEN_COLS || AY < 1 || AY > SCREEN_ROWS) return;
  std::size_t n = std::min<std::size_t>(ALine.size(), SCREEN_COLS + 1 - AX);
  if (AY == SCREEN_ROWS) n = std::min<std::size_t>(n, SCREEN_COLS - AX);
  for (std::size_t i = 0; i < n; ++i)
    ConPutCell(AX + static_cast<int>(i), AY, {static_cast<unsigned char>(ALine[i]), AAttr});
}
