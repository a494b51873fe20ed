/*
 * A queue of typed keys is filled by BiosKeyboardPush and drained, oldest first, by the interrupt
 * service, which answers through AX and the zero flag.
 */
#include "platform/dos/bios.h"

#include <deque>

#include "platform/dos/dpmi.h"

namespace {

constexpr std::uint16_t ZERO_FLAG = 0x0040;
std::deque<std::uint16_t> KeyBuffer;  // scan code in the high byte, character in the low byte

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
