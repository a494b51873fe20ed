#include "velkor/comm.h"

const bool CommSysTelnet = true;
bool CommSysOpen(std::int32_t) { return true; }
int CommSysReadable(std::int32_t) { return 0; }
int CommSysReceive(std::int32_t, unsigned char *, int) { return -1; }
int CommSysSend(std::int32_t, const unsigned char *, int) { return -1; }
void CommSysShutdown(std::int32_t) {}
void CommSysClose(std::int32_t) {}
