#include "platform/dos/fossil.h"

#include <cstring>
#include <deque>

#include "platform/dos/dpmi.h"

namespace {

// One serial port behind the driver.
struct TFossilPort {
  bool Initialised = false;
  bool Carrier = true;
  int TransmitRoom = -1;
  int Inits = 0, Deinits = 0;
  std::deque<unsigned char> Receive;
  std::string Sent;
};

TFossilPort Ports[FOSSIL_PORTS];

// The port named by DX, or null.
TFossilPort *PortOf(const TRealModeRegs &R) {
  const std::uint16_t dx = static_cast<std::uint16_t>(R.EDX);
  return dx < FOSSIL_PORTS ? &Ports[dx] : nullptr;
}

// Linear address of ES:DI.
std::uint32_t EsDi(const TRealModeRegs &R) {
  return static_cast<std::uint32_t>(R.ES) * 16 + static_cast<std::uint16_t>(R.EDI);
}

// AH=03h: line status in AH (bit 0 data ready, bits 5 and 6 transmitter empty), modem status in AL.
void FossilStatus(TRealModeRegs &R, TFossilPort &P) {
  SetRegAH(R, static_cast<std::uint8_t>(0x60 | (P.Receive.empty() ? 0 : 1)));
  SetRegAL(R, static_cast<std::uint8_t>(0x08 | (P.Carrier ? 0x80 : 0)));
}

// AH=04h: initialise; answers 1954h when BX holds 4F50h.
void FossilInit(TRealModeRegs &R, TFossilPort &P) {
  P.Initialised = true;
  ++P.Inits;
  SetRegAX(R, 0x1954);
  R.EBX = (R.EBX & 0xFFFF0000u) | 0x1B05;  // highest function, revision
}

// AH=05h: de-initialise.
void FossilDeinit(TRealModeRegs &, TFossilPort &P) {
  P.Initialised = false;
  ++P.Deinits;
}

// AH=18h: read block of at most CX bytes to ES:DI; AX = bytes placed.
void FossilReadBlock(TRealModeRegs &R, TFossilPort &P) {
  const std::uint32_t want = static_cast<std::uint16_t>(R.ECX), at = EsDi(R);
  std::uint32_t n = 0;
  while (n < want && !P.Receive.empty() && at + n < DOS_MEMORY_SIZE) {
    DosMemory[at + n++] = P.Receive.front();
    P.Receive.pop_front();
  }
  SetRegAX(R, static_cast<std::uint16_t>(n));
}

// AH=19h: write block of CX bytes from ES:DI; AX = bytes accepted.
void FossilWriteBlock(TRealModeRegs &R, TFossilPort &P) {
  std::uint32_t n = static_cast<std::uint16_t>(R.ECX);
  const std::uint32_t at = EsDi(R);
  if (P.TransmitRoom >= 0 && n > static_cast<std::uint32_t>(P.TransmitRoom)) n = static_cast<std::uint32_t>(P.TransmitRoom);
  if (at + n > DOS_MEMORY_SIZE) n = at < DOS_MEMORY_SIZE ? DOS_MEMORY_SIZE - at : 0;
  P.Sent.append(reinterpret_cast<const char *>(DosMemory + at), n);
  SetRegAX(R, static_cast<std::uint16_t>(n));
}

}  // namespace

void FossilInterrupt(TRealModeRegs &R) {
  TFossilPort *p = PortOf(R);
  const std::uint8_t ah = RegAH(R);
  if (!p) {
    SetRegAX(R, 0);
    return;
  }
  switch (ah) {
    case 0x03: FossilStatus(R, *p); break;
    case 0x04:
      if (static_cast<std::uint16_t>(R.EBX) == 0x4F50) FossilInit(R, *p); else SetRegAX(R, 0);
      break;
    case 0x05: FossilDeinit(R, *p); break;
    case 0x18: FossilReadBlock(R, *p); break;
    case 0x19: FossilWriteBlock(R, *p); break;
    default: break;
  }
}

void FossilReset() {
  for (auto &p : Ports) p = TFossilPort{};
}

void FossilLineReceive(int APort, const std::string &ABytes) {
  for (unsigned char c : ABytes) Ports[APort].Receive.push_back(c);
}

std::string FossilLineTakeSent(int APort) {
  std::string s;
  s.swap(Ports[APort].Sent);
  return s;
}

void FossilSetCarrier(int APort, bool ACarrier) { Ports[APort].Carrier = ACarrier; }

void FossilSetTransmitRoom(int APort, int ABytes) { Ports[APort].TransmitRoom = ABytes; }

bool FossilPortInitialised(int APort) { return Ports[APort].Initialised; }

int FossilInitCount(int APort) { return Ports[APort].Inits; }

int FossilDeinitCount(int APort) { return Ports[APort].Deinits; }
