// Output path, the DOS form of the send: the bytes as they are onto the serial line (byte 255
// is not doubled there).
#include "velkor/comm.h"
#include "velkor/door.h"

void DoorSysSend(const std::string &AText) { CommWriteRaw(AText); }
