#include "platform/dos/dpmi.h"
#include "platform/textcon.h"

// The scan code still owed after an extended key's 0 has been read.
static int PendingScan = -1;

// BIOS keyboard service call with AH set.
static TRealModeRegs KeyboardCall(std::uint8_t AFunction) {
  TRealModeRegs r{};
  SetRegAH(r, AFunction);
  DpmiRealModeInterrupt(0x16, r);
  return r;
}

bool ConKeyPressed() {
  if (PendingScan >= 0) return true;
  return (KeyboardCall(0x01).Flags & 0x0040) == 0;
}

// An extended key (character 0 or E0h with a scan code) reads as 0, then its scan code.
unsigned char ConReadKey() {
  if (PendingScan >= 0) {
    const unsigned char s = static_cast<unsigned char>(PendingScan);
    PendingScan = -1;
    return s;
  }
  const TRealModeRegs r = KeyboardCall(0x00);
  const std::uint8_t ch = RegAL(r), scan = RegAH(r);
  if ((ch == 0 || ch == 0xE0) && scan != 0) {
    PendingScan = scan;
    return 0;
  }
  return ch;
}

// The BIOS keyboard never ends.
bool ConInputEnded() { return false; }

// Forgets the scan code still owed.
void ConKeyboardReset() { PendingScan = -1; }
