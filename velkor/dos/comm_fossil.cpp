// The connection's link in the DOS build: the caller's serial port behind the FOSSIL driver on
// real-mode interrupt 14h, called through the DPMI host. Every block of bytes travels through a
// buffer in DOS memory that the driver can address. Bytes pass as they are (no telnet); line
// ends are folded as on every link. The port's speed and line settings are the board's. While
// the driver's transmit buffer takes nothing a send waits as on every link (CommHandOver).
#include <algorithm>
#include <string>

#include "platform/clock.h"
#include "platform/dos/dpmi.h"
#include "velkor/comm.h"

namespace {

constexpr std::uint8_t FOSSIL_VECTOR = 0x14;
// Driver functions, in AH.
constexpr std::uint8_t FOSSIL_STATUS = 0x03, FOSSIL_INIT = 0x04, FOSSIL_DEINIT = 0x05;
constexpr std::uint8_t FOSSIL_READ_BLOCK = 0x18, FOSSIL_WRITE_BLOCK = 0x19;
// AX after an initialise that the driver took.
constexpr std::uint16_t FOSSIL_SIGNATURE = 0x1954;
// BX at the initialise: ES:CX names the control-C flag byte.
constexpr std::uint16_t FOSSIL_CONTROL_C_FLAG = 0x4F50;
// Status: AH bit 0, received data ready; AH bit 5, room in the transmit buffer; AL bit 7,
// carrier detect.
constexpr std::uint8_t LINE_DATA_READY = 0x01, LINE_TRANSMIT_ROOM = 0x20, MODEM_CARRIER_DETECT = 0x80;

constexpr std::uint32_t RECEIVE_BLOCK = 1024;
// The driver's count register is 16 bits.
constexpr std::int32_t MOST_PER_CALL = 0xFFFF;
constexpr std::uint32_t PARAGRAPH = 16;

// The register set of every driver call, kept for the run: a call sets only what it names.
TRealModeRegs FossilRegs{};
// Whether the driver took the port at the open (answered 1954h).
bool PortTaken = false;
// The DOS-memory block of the driver's control-C flag byte, held while the port is initialised.
bool ControlCHeld = false;
std::uint16_t ControlCSelector = 0, ControlCSegment = 0;

}  // namespace

const bool CommSysTelnet = false;

// ---- DOS memory and driver calls ----------------------------------------------------------

// A DOS-memory block of ASize bytes, taken up to whole paragraphs; false when the host refuses.
static bool AllocDosBlock(std::uint16_t &ASelector, std::uint16_t &ASegment, std::uint32_t ASize) {
  const std::uint32_t paragraphs = ASize / PARAGRAPH + (ASize % PARAGRAPH != 0);
  if (paragraphs == 0 || paragraphs > 0xFFFF) return false;
  return DpmiAllocDosMemory(static_cast<std::uint16_t>(paragraphs), ASegment, ASelector);
}

// Gives a DOS-memory block back; the answer is not examined.
static void FreeDosBlock(std::uint16_t ASelector) { DpmiFreeDosMemory(ASelector); }

// Sets the low 16 bits of a 32-bit register.
static void SetLow16(std::uint32_t &AReg, std::uint16_t AValue) { AReg = (AReg & 0xFFFF0000u) | AValue; }

// One driver call for the port: the function in AH, the port in DX, SS:SP 0 so the host gives
// the real-mode stack; false when the host could not make the call.
static bool FossilCall(std::uint8_t AFunction) {
  SetRegAH(FossilRegs, AFunction);
  SetLow16(FossilRegs.EDX, static_cast<std::uint16_t>(FCommNumber));
  FossilRegs.SP = 0;
  FossilRegs.SS = 0;
  return DpmiRealModeInterrupt(FOSSIL_VECTOR, FossilRegs);
}

// CX and ES:DI of the block calls: the count and where in DOS memory the bytes are.
static void FossilBlockRegs(std::uint16_t ASegment, std::uint16_t AOffset, std::uint16_t ACount) {
  SetLow16(FossilRegs.ECX, ACount);
  FossilRegs.ES = ASegment;
  SetLow16(FossilRegs.EDI, AOffset);
}

// The control-C flag block, taken at the first open and kept from then on; false when refused.
static bool HoldControlCFlag() {
  if (ControlCHeld) return true;
  if (!AllocDosBlock(ControlCSelector, ControlCSegment, 1)) return false;
  const unsigned char clear = 0;
  DpmiCopyTo(ControlCSelector, 0, &clear, 1);
  ControlCHeld = true;
  return true;
}

// ---- The link ---------------------------------------------------------------------------

// The port, connection number less one, goes into DX: a number whose port would be cut to
// another port's 16 bits is none (0 gives FFFFh, as -1 is in 16 bits).
bool CommSysUsable(std::int32_t AHandle) { return AHandle >= 0 && AHandle <= 0x10000; }

// Initialise; without a flag block the driver is told of no flag byte (BX not 4F50h).
void CommOpen(std::int32_t ACommNumber) {
  FCommNumber = static_cast<std::int32_t>(static_cast<std::uint32_t>(ACommNumber) - 1u);
  if (HoldControlCFlag()) {
    SetLow16(FossilRegs.EBX, FOSSIL_CONTROL_C_FLAG);
    FossilRegs.ES = ControlCSegment;
    SetLow16(FossilRegs.ECX, 0);
  } else {
    SetLow16(FossilRegs.EBX, 0);
  }
  PortTaken = FossilCall(FOSSIL_INIT) && RegAX(FossilRegs) == FOSSIL_SIGNATURE;
  FCarrier = PortTaken;
}

// A status call, and its carrier-detect bit; a port the driver did not take has no carrier,
// whatever a status call would say.
static bool FossilStatusCarrier() {
  return PortTaken && FossilCall(FOSSIL_STATUS) && (RegAL(FossilRegs) & MODEM_CARRIER_DETECT) != 0;
}

bool CommCarrier() {
  FCarrier = FossilStatusCarrier();
  return FCarrier;
}

// Status, and only when data is ready a block read; a refused block leaves it for next time.
void ReceiveData() {
  if (!FBuffer.empty()) return;
  if (!FossilCall(FOSSIL_STATUS) || (RegAH(FossilRegs) & LINE_DATA_READY) == 0) return;
  std::uint16_t selector = 0, segment = 0;
  if (!AllocDosBlock(selector, segment, RECEIVE_BLOCK)) return;
  FossilBlockRegs(segment, 0, RECEIVE_BLOCK);
  const std::uint32_t n = FossilCall(FOSSIL_READ_BLOCK) ? std::min<std::uint32_t>(RegAX(FossilRegs), RECEIVE_BLOCK) : 0;
  std::string data(n, '\0');
  const bool copied = DpmiCopyFrom(selector, 0, data.data(), n);
  FreeDosBlock(selector);
  if (copied && n > 0) FBuffer = FoldLineEnds(FFilter, data);
}

// One write block call: the bytes from AAt of the DOS-memory block at the segment AContext names.
static int FossilHandStep(const void *AContext, std::int32_t AAt, std::int32_t ALen) {
  FossilBlockRegs(*static_cast<const std::uint16_t *>(AContext), static_cast<std::uint16_t>(AAt),
                  static_cast<std::uint16_t>(ALen));
  if (!FossilCall(FOSSIL_WRITE_BLOCK)) return -1;
  return std::min<std::int32_t>(RegAX(FossilRegs), ALen);
}

// Up to AMilliseconds, a status call each millisecond until the transmit buffer has room; -1
// once the carrier is gone (the driver's answer is the carrier from then on).
static int FossilRoomWait(const void *, int AMilliseconds) {
  for (int waited = 0; waited < AMilliseconds; ++waited) {
    ClockSleep(1);
    if (!CommCarrier()) return -1;
    if ((RegAH(FossilRegs) & LINE_TRANSMIT_ROOM) != 0) return 1;
  }
  return 0;
}

// One piece of a send through a DOS-memory block of its own; false when it could not all go out.
static bool FossilWritePiece(const unsigned char *AData, std::int32_t ALen) {
  std::uint16_t selector = 0, segment = 0;
  if (!AllocDosBlock(selector, segment, static_cast<std::uint32_t>(ALen))) return false;
  const bool sent = DpmiCopyTo(selector, 0, AData, static_cast<std::size_t>(ALen)) &&
                    CommHandOver(ALen, FossilHandStep, FossilRoomWait, &segment);
  FreeDosBlock(selector);
  return sent;
}

// Pieces of at most 65,535 bytes; a piece that cannot go out drops the rest of the send.
void CommWriteBlock(const void *Block, std::int32_t BlockLen) {
  const unsigned char *p = static_cast<const unsigned char *>(Block);
  for (std::int32_t left = BlockLen; left > 0;) {
    const std::int32_t piece = std::min(left, MOST_PER_CALL);
    if (!FossilWritePiece(p, piece)) return;
    p += piece;
    left -= piece;
  }
}

// The kit always leaves the port initialised for the board; a disconnect de-initialises it.
void CommClose(bool ADisconnect) {
  if (!ADisconnect) return;
  FossilCall(FOSSIL_DEINIT);
  PortTaken = false;
  if (ControlCHeld) FreeDosBlock(ControlCSelector);
  ControlCHeld = false;
}
