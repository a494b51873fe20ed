#include "platform/dos/bios.h"

#include <deque>

#include "platform/dos/dpmi.h"

namespace {

constexpr std::uint16_t ZERO_FLAG = 0x0040;
std::deque<std::uint16_t> KeyBuffer;  // scan code in the high byte, character in the low byte
// The text cursor of page 0: row, column and shape as the video service holds them.
constexpr std::uint16_t CURSOR_SHAPE_AT_START = 0x0607;
int CursorRow = 0, CursorColumn = 0;
std::uint16_t CursorShape = CURSOR_SHAPE_AT_START;
int VideoCalls = 0;

}  // namespace

void BiosKeyboardInterrupt(TRealModeRegs &R) {
  switch (RegAH(R)) {
    case 0x00:
    case 0x10:
      if (KeyBuffer.empty()) {
        // An empty buffer answers 0 at once; the call does not wait for a key.
        SetRegAX(R, 0);
      } else {
        SetRegAX(R, KeyBuffer.front());
        KeyBuffer.pop_front();
      }
      break;
    case 0x01:
    case 0x11:
      if (KeyBuffer.empty()) {
        R.Flags = static_cast<std::uint16_t>(R.Flags | ZERO_FLAG);
      } else {
        R.Flags = static_cast<std::uint16_t>(R.Flags & ~ZERO_FLAG);
        // The key stays queued here, so a later read call still gets it.
        SetRegAX(R, KeyBuffer.front());
      }
      break;
    default:
      break;
  }
}

void BiosKeyboardReset() { KeyBuffer.clear(); }

void BiosKeyboardPush(std::uint8_t AChar, std::uint8_t AScan) {
  KeyBuffer.push_back(static_cast<std::uint16_t>((AScan << 8) | AChar));
}

void BiosVideoInterrupt(TRealModeRegs &R) {
  switch (RegAH(R)) {
    case 0x01:
      CursorShape = static_cast<std::uint16_t>(R.ECX);
      ++VideoCalls;
      break;
    case 0x02:
      if (static_cast<std::uint8_t>(R.EBX >> 8) != 0) break;  // only page 0 is shown
      CursorRow = static_cast<std::uint8_t>(R.EDX >> 8);
      CursorColumn = static_cast<std::uint8_t>(R.EDX);
      ++VideoCalls;
      break;
    default:
      break;
  }
}

int BiosCursorRow() { return CursorRow; }

int BiosCursorColumn() { return CursorColumn; }

std::uint16_t BiosCursorShape() { return CursorShape; }

void BiosVideoReset() {
  CursorRow = CursorColumn = 0;
  CursorShape = CURSOR_SHAPE_AT_START;
  VideoCalls = 0;
}

int BiosVideoCalls() { return VideoCalls; }
