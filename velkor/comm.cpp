#include "velkor/comm.h"

void CommOpen(std::int32_t) {}
bool CommCarrier() { return true; }
bool CommCharAvail() { return false; }
unsigned char CommPeekChar() { return 0; }
unsigned char CommReadChar() { return 0; }
void CommWrite(const std::string &) {}
void CommWriteRaw(const std::string &) {}
void CommWriteBlock(const void *, std::int32_t) {}
void CommClose(bool) {}
void CommFlushOutBuffer() {}
void CommPurgeOutBuffer() {}
void CommSetBaud(std::int32_t) {}
void CommResetState() {}
std::string StripTelnetIAC(TCommFilter &, const std::string &AData) { return AData; }
std::string FoldLineEnds(TCommFilter &, const std::string &AData) { return AData; }
std::string CommDoubleIAC(const std::string &AText) { return AText; }
