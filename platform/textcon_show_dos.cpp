// The screen model shown in the DOS build's colour text video memory: each changed row is
// copied as it stands (a model row is laid out like a row of video memory).
#include "platform/dos/dpmi.h"
#include "platform/textcon.h"

bool ConUpdateScreen() {
  const std::uint32_t rows = ConTakeChangedRows();
  constexpr std::uint32_t ROW_BYTES = sizeof ConScreen.Cells[0];
  bool ok = true;
  for (int y = 1; y <= CON_ROWS; ++y)
    if (rows & (1u << (y - 1)))
      ok = DpmiCopyTo(DpmiConventionalSelector(), VIDEO_TEXT_BASE + (y - 1) * ROW_BYTES, ConScreen.Cells[y - 1], ROW_BYTES) && ok;
  return ok;
}
