#include "platform/dos/fossil.h"

#include <cstring>
#include <deque>

#include "platform/dos/dpmi.h"

namespace {

// One serial port behind the driver.
struct TFossilPort {
  bool Initialised = false;
  bool Carrier = true;
  bool Takes = true;
  int TransmitRoom = -1;
  int Inits = 0, Deinits = 0;
  std::int32_t ControlCFlag = -1;
  std::deque<unsigned char> Receive;
  std::string Sent;
};

TFossilPort Ports[FOSSIL_PORTS];
std::vector<TFossilCall> Calls;

// The port named by DX, or null.
TFossilPort *PortOf(const TRealModeRegs &R) {
  const std::uint16_t dx = static_cast<std::uint16_t>(R.EDX);
  return dx < FOSSIL_PORTS ? &Ports[dx] : nullptr;
}

// Linear address of ES:DI.
std::uint32_t EsDi(const TRealModeRegs &R) {
  return static_cast<std::uint32_t>(R.ES) * 16 + static_cast<std::uint16_t>(R.EDI);
}

// AH=03h: line status in AH (bit 0 data ready, bit 5 room in the transmit buffer, bit 6 the
// transmit buffer empty: what the line has taken has gone), modem status in AL.
void FossilStatus(TRealModeRegs &R, TFossilPort &P) {
  SetRegAH(R, static_cast<std::uint8_t>(0x40 | (P.TransmitRoom != 0 ? 0x20 : 0) | (P.Receive.empty() ? 0 : 1)));
  SetRegAL(R, static_cast<std::uint8_t>(0x08 | (P.Carrier ? 0x80 : 0)));
}

// AH=04h: initialise; with BX=4F50h, ES:CX names the control-C flag byte.
void FossilInit(TRealModeRegs &R, TFossilPort &P) {
  P.Initialised = true;
  ++P.Inits;
  P.ControlCFlag = static_cast<std::uint16_t>(R.EBX) == 0x4F50
                       ? static_cast<std::int32_t>(R.ES) * 16 + static_cast<std::uint16_t>(R.ECX)
                       : -1;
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

// The service proper, for a port the driver has or none.
void FossilService(TRealModeRegs &R) {
  TFossilPort *p = PortOf(R);
  if (!p) {
    SetRegAX(R, 0);
    return;
  }
  switch (RegAH(R)) {
    case 0x03: FossilStatus(R, *p); break;
    case 0x04:
      if (p->Takes) FossilInit(R, *p); else SetRegAX(R, 0);
      break;
    case 0x05: FossilDeinit(R, *p); break;
    case 0x18: FossilReadBlock(R, *p); break;
    case 0x19: FossilWriteBlock(R, *p); break;
    default: break;
  }
}

}  // namespace

void FossilInterrupt(TRealModeRegs &R) {
  TFossilCall call{R, R};
  FossilService(R);
  call.Out = R;
  Calls.push_back(call);
}

void FossilReset() {
  for (auto &p : Ports) p = TFossilPort{};
  Calls.clear();
}

std::vector<TFossilCall> FossilTakeCalls() {
  std::vector<TFossilCall> c;
  c.swap(Calls);
  return c;
}

std::int32_t FossilControlCFlag(int APort) { return Ports[APort].ControlCFlag; }

void FossilLineReceive(int APort, const std::string &ABytes) {
  for (unsigned char c : ABytes) Ports[APort].Receive.push_back(c);
}

std::string FossilLineTakeSent(int APort) {
  std::string s;
  s.swap(Ports[APort].Sent);
  return s;
}

void FossilSetCarrier(int APort, bool ACarrier) { Ports[APort].Carrier = ACarrier; }

void FossilSetTakesPort(int APort, bool ATakes) { Ports[APort].Takes = ATakes; }

void FossilSetTransmitRoom(int APort, int ABytes) { Ports[APort].TransmitRoom = ABytes; }

bool FossilPortInitialised(int APort) { return Ports[APort].Initialised; }

int FossilInitCount(int APort) { return Ports[APort].Inits; }

int FossilDeinitCount(int APort) { return Ports[APort].Deinits; }
