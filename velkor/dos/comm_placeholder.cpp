// Placeholder serial link of the DOS build until the FOSSIL form lands: it never opens.
#include "velkor/comm.h"

const bool CommSysTelnet = false;
bool CommSysUsable(std::int32_t) { return true; }  // a serial port: the driver decides at open
bool CommSysOpen(std::int32_t) { return false; }
int CommSysReadable(std::int32_t) { return 0; }
int CommSysReceive(std::int32_t, unsigned char *, int) { return -1; }
int CommSysSend(std::int32_t, const unsigned char *, int) { return -1; }
void CommSysShutdown(std::int32_t) {}
void CommSysClose(std::int32_t) {}
