// The connection's link over a stream socket (Linux and Windows): the socket calls are in
// comm_posix.cpp and comm_winsock.cpp.
#include "velkor/comm.h"

#include "platform/clock.h"

static constexpr int RECEIVE_BLOCK = 1024;
// One wait for a caller who takes nothing, between two looks at the session (ms).
static constexpr int SEND_WAIT_SLICE = 50;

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

// The socket takes nothing now: one short wait for room, then the stall hook; false when the
// send is given up (the caller has gone, or the hook says so), with the carrier lost.
static bool CommSendStalled(std::int64_t AStalledSince) {
  if (!FCarrier) return false;  // nobody waits for a caller who has gone
  if (CommSysWaitWritable(FCommNumber, SEND_WAIT_SLICE) < 0 ||
      (CommOnSendStall && !CommOnSendStall(ClockTicks() - AStalledSince))) {
    FCarrier = false;
    return false;
  }
  return true;
}

void CommWriteBlock(const void *Block, std::int32_t BlockLen) {
  const unsigned char *p = static_cast<const unsigned char *>(Block);
  std::int64_t stalledSince = 0;
  bool stalled = false;
  while (BlockLen > 0) {
    const int sent = CommSysSend(FCommNumber, p, BlockLen);
    if (sent < 0) { FCarrier = false; return; }
    if (sent > 0) {
      p += sent;
      BlockLen -= sent;
      stalled = false;
      continue;
    }
    if (!stalled) stalledSince = ClockTicks();
    stalled = true;
    if (!CommSendStalled(stalledSince)) return;
  }
}

void CommClose(bool ADisconnect) {
  if (ADisconnect) CommSysShutdown(FCommNumber);
  CommSysClose(FCommNumber);
}
