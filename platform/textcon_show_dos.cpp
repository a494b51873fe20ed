// The screen model shown in the DOS build's colour text video memory: each changed row is
// copied as it stands (a model row is laid out like a row of video memory); then the hardware
// cursor is put where the model's is, and shown or hidden as it is, through the BIOS video
// service, whenever that changed.
#include "platform/dos/dpmi.h"
#include "platform/textcon.h"

namespace {

constexpr std::uint8_t BIOS_VIDEO = 0x10;
constexpr std::uint8_t VIDEO_SET_SHAPE = 0x01, VIDEO_SET_POSITION = 0x02;
// Cursor shapes: the colour text mode's underline (lines 6 to 7), and start line bit 5 for none.
constexpr std::uint16_t CURSOR_UNDERLINE = 0x0607, CURSOR_HIDDEN = 0x2000;

// The cursor as the video service was last told (none yet at start).
int ShownX = -1, ShownY = -1, ShownVisible = -1;

// One call of the video service with AH and the registers given.
void VideoCall(std::uint8_t AFunction, std::uint16_t ABX, std::uint16_t ACX, std::uint16_t ADX) {
  TRealModeRegs r{};
  SetRegAH(r, AFunction);
  r.EBX = ABX;
  r.ECX = ACX;
  r.EDX = ADX;
  DpmiRealModeInterrupt(BIOS_VIDEO, r);
}

// The hardware cursor at the model's absolute place, on page 0.
void ConPlaceCursor() {
  const int x = ConScreen.WinX1 + ConScreen.CurX - 1, y = ConScreen.WinY1 + ConScreen.CurY - 1;
  if (x != ShownX || y != ShownY)
    VideoCall(VIDEO_SET_POSITION, 0, 0, static_cast<std::uint16_t>(((y - 1) << 8) | (x - 1)));
  ShownX = x;
  ShownY = y;
  if (static_cast<int>(ConScreen.CursorVisible) != ShownVisible)
    VideoCall(VIDEO_SET_SHAPE, 0, ConScreen.CursorVisible ? CURSOR_UNDERLINE : CURSOR_HIDDEN, 0);
  ShownVisible = ConScreen.CursorVisible;
}

}  // namespace

bool ConUpdateScreen() {
  const std::uint32_t rows = ConTakeChangedRows();
  constexpr std::uint32_t ROW_BYTES = sizeof ConScreen.Cells[0];
  bool ok = true;
  for (int y = 1; y <= CON_ROWS; ++y)
    if (rows & (1u << (y - 1)))
      ok = DpmiCopyTo(DpmiConventionalSelector(), VIDEO_TEXT_BASE + (y - 1) * ROW_BYTES, ConScreen.Cells[y - 1], ROW_BYTES) && ok;
  ConPlaceCursor();
  return ok;
}
