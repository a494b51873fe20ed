// The FOSSIL serial driver of the DOS build, on real-mode interrupt 14h: our stand-in,
// installed before the program starts, with controls for tests playing the line's far end.
#pragma once
#include <cstdint>
#include <string>

constexpr int FOSSIL_PORTS = 4;
constexpr std::uint8_t FOSSIL_INTERRUPT = 0x14;

// The interrupt 14h service.
void FossilInterrupt(struct TRealModeRegs &ARegs);
// Puts every port back to its power-on state: not initialised, carrier on, queues empty.
void FossilReset();
// Bytes arriving from the caller's side of the line.
void FossilLineReceive(int APort, const std::string &ABytes);
// Everything the program has sent on the port so far, taken from the transmit queue.
std::string FossilLineTakeSent(int APort);
// The carrier-detect line of the port.
void FossilSetCarrier(int APort, bool ACarrier);
// How many bytes the transmit buffer takes per write block call (negative: no limit).
void FossilSetTransmitRoom(int APort, int ABytes);
// Whether the port has been initialised (and not de-initialised since).
bool FossilPortInitialised(int APort);
// How many times the port has been initialised and de-initialised.
int FossilInitCount(int APort);
int FossilDeinitCount(int APort);
