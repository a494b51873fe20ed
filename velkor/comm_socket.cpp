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

// One send that never waits: the bytes from AAt of the block.
static int CommSocketStep(const void *ABlock, std::int32_t AAt, std::int32_t ALen) {
  return CommSysSend(FCommNumber, static_cast<const unsigned char *>(ABlock) + AAt, ALen);
}

// A wait for room in the socket.
static int CommSocketWait(const void *, int AMilliseconds) { return CommSysWaitWritable(FCommNumber, AMilliseconds); }

void CommWriteBlock(const void *Block, std::int32_t BlockLen) {
  if (BlockLen > 0) CommHandOver(BlockLen, CommSocketStep, CommSocketWait, Block);
}

void CommClose(bool ADisconnect) {
  if (ADisconnect) CommSysShutdown(FCommNumber);
  CommSysClose(FCommNumber);
}
