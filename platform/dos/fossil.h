// The FOSSIL serial driver of the DOS build, on real-mode interrupt 14h: our stand-in,
// installed before the program starts, with controls for tests playing the line's far end.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/dos/dpmi.h"

constexpr int FOSSIL_PORTS = 4;
constexpr std::uint8_t FOSSIL_INTERRUPT = 0x14;

// One call of the interrupt 14h service: the register set on entry and on return.
struct TFossilCall {
  TRealModeRegs In, Out;
};

// The interrupt 14h service. Initialise (AH=04h) answers 1954h with or without BX=4F50h; with
// it, ES:CX is kept as the address of the port's control-C flag byte.
void FossilInterrupt(TRealModeRegs &ARegs);
// Puts every port back to its power-on state (not initialised, carrier on, queues empty) and
// forgets the calls recorded so far.
void FossilReset();
// Every call made since the last take (or reset), in order.
std::vector<TFossilCall> FossilTakeCalls();
// Bytes arriving from the caller's side of the line.
void FossilLineReceive(int APort, const std::string &ABytes);
// Everything the program has sent on the port so far, taken from the transmit queue.
std::string FossilLineTakeSent(int APort);
// The carrier-detect line of the port.
void FossilSetCarrier(int APort, bool ACarrier);
// Whether the driver takes the port at initialise (answering 1954h); a port it does not take
// still answers the status call, as the BIOS serial service behind a missing driver does.
void FossilSetTakesPort(int APort, bool ATakes);
// How many bytes the transmit buffer takes per write block call (negative: no limit); the
// status call reports room in it (AH bit 5) unless that is 0.
void FossilSetTransmitRoom(int APort, int ABytes);
// Whether the port has been initialised (and not de-initialised since).
bool FossilPortInitialised(int APort);
// The linear address of the control-C flag byte given at the port's last initialise; -1 for none.
std::int32_t FossilControlCFlag(int APort);
// How many times the port has been initialised and de-initialised.
int FossilInitCount(int APort);
int FossilDeinitCount(int APort);
