// Output path, the Windows form of the send: over the socket, with every byte 255 doubled.
#include "velkor/comm.h"
#include "velkor/door.h"

void DoorSysSend(const std::string &AText) { CommWrite(AText); }
