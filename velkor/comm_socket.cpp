// The connection's link over a stream socket (Linux and Windows): the socket calls are in
// comm_posix.cpp and comm_winsock.cpp.
#include "velkor/comm.h"

static constexpr int RECEIVE_BLOCK = 1024;

void CommOpen(std::int32_t ACommNumber) {
  FCommNumber = ACommNumber;
  if (!CommSysOpen(ACommNumber)) FCarrier = false;
}

bool CommCarrier() { return FCarrier; }

// Readiness poll, then one receive; a failed receive or the peer's close drops the carrier.
void ReceiveData() {
  if (!FBuffer.empty() || CommSysReadable(FCommNumber) != 1) return;
  unsigned char block[RECEIVE_BLOCK];
  const int n = CommSysReceive(FCommNumber, block, RECEIVE_BLOCK);
  if (n <= 0) { FCarrier = false; return; }
  const std::string data(reinterpret_cast<const char *>(block), static_cast<std::size_t>(n));
  FBuffer = FoldLineEnds(FFilter, StripTelnetIAC(FFilter, data));
}

void CommWriteBlock(const void *Block, std::int32_t BlockLen) {
  const unsigned char *p = static_cast<const unsigned char *>(Block);
  while (BlockLen > 0) {
    const int sent = CommSysSend(FCommNumber, p, BlockLen);
    if (sent <= 0) { FCarrier = false; return; }
    p += sent;
    BlockLen -= sent;
  }
}

void CommClose(bool ADisconnect) {
  if (ADisconnect) CommSysShutdown(FCommNumber);
  CommSysClose(FCommNumber);
}
