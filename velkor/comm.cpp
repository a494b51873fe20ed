// The parts of comm every build shares: the receive filters, the receive buffer and sending.
#include "velkor/comm.h"

#include "platform/clock.h"

namespace {

constexpr unsigned char IAC = 255, SB = 250, SE = 240, WILL = 251, DONT = 254;
constexpr unsigned char CR = 13, LF = 10, NUL = 0;
// One wait for a caller who takes nothing, between two looks at the session (ms).
constexpr int SEND_WAIT_SLICE = 50;

}  // namespace

std::string FBuffer;
bool FCarrier = true;
std::int32_t FCommNumber = -1;
TCommFilter FFilter = {tsData, fsNone};
bool (*CommOnSendStall)(std::int64_t) = nullptr;

void CommResetState() {
  FBuffer.clear();
  FCarrier = true;
  FCommNumber = -1;
  FFilter = {tsData, fsNone};
}

void CommDropCarrier() { FCarrier = false; }

// ---- Receive filters --------------------------------------------------------------------

// Telnet filter: one byte in the given step; appends data bytes to AOut.
static TTelnetStep TelnetStep(TTelnetStep AStep, unsigned char AByte, std::string &AOut) {
  switch (AStep) {
    case tsData:
      if (AByte == IAC) return tsIAC;
      AOut += static_cast<char>(AByte);
      return tsData;
    case tsIAC:
      if (AByte == IAC) { AOut += static_cast<char>(IAC); return tsData; }
      if (AByte >= WILL && AByte <= DONT) return tsOption;
      if (AByte == SB) return tsSub;
      return tsData;  // a two-byte command (IP, AYT, NOP, a stray SE...)
    case tsOption:
      return tsData;  // the option byte of WILL, WONT, DO or DONT
    case tsSub:
      return AByte == IAC ? tsSubIAC : tsSub;
    case tsSubIAC:
      return AByte == SE ? tsData : tsSub;  // IAC IAC inside is stepped over as a pair
  }
  return tsData;
}

std::string StripTelnetIAC(TCommFilter &AFilter, const std::string &AData) {
  std::string clean;
  clean.reserve(AData.size());
  for (unsigned char b : AData) AFilter.Telnet = TelnetStep(AFilter.Telnet, b, clean);
  return clean;
}

// Line-end folding: CR takes one LF after it, then one NUL; any other LF becomes CR.
std::string FoldLineEnds(TCommFilter &AFilter, const std::string &AData) {
  std::string out;
  out.reserve(AData.size());
  for (unsigned char b : AData) {
    if (b == LF && AFilter.Fold == fsAfterCR) { AFilter.Fold = fsAfterCRLF; continue; }
    if (b == NUL && AFilter.Fold != fsNone) { AFilter.Fold = fsNone; continue; }
    out += static_cast<char>(b == LF ? CR : b);
    AFilter.Fold = b == CR ? fsAfterCR : fsNone;
  }
  return out;
}

std::string CommDoubleIAC(const std::string &AText) {
  std::string out;
  out.reserve(AText.size() + 8);
  for (unsigned char b : AText) {
    out += static_cast<char>(b);
    if (b == IAC) out += static_cast<char>(IAC);
  }
  return out;
}

// ---- Receive buffer and sending ----------------------------------------------------------

bool CommCharAvail() {
  ReceiveData();
  return !FBuffer.empty();
}

// Waits until a byte is buffered or the carrier is gone; true when a byte is there.
static bool CommWaitChar() {
  while (FBuffer.empty()) {
    if (!CommCarrier()) return false;
    ClockSleep(1);
    ReceiveData();
  }
  return true;
}

unsigned char CommPeekChar() {
  return CommWaitChar() ? static_cast<unsigned char>(FBuffer[0]) : 0;
}

unsigned char CommReadChar() {
  if (!CommWaitChar()) return 0;
  const unsigned char ch = static_cast<unsigned char>(FBuffer[0]);
  FBuffer.erase(0, 1);
  return ch;
}

// The link takes nothing now: one short wait for room, then the stall hook; false when the send
// is given up (the caller has gone, or the hook says so), with the carrier lost.
static bool CommSendStalled(TCommRoomWait AWait, const void *AContext, std::int64_t AStalledSince) {
  if (!FCarrier) return false;  // nobody waits for a caller who has gone
  if (AWait(AContext, SEND_WAIT_SLICE) < 0 ||
      (CommOnSendStall && !CommOnSendStall(ClockTicks() - AStalledSince))) {
    FCarrier = false;
    return false;
  }
  return true;
}

bool CommHandOver(std::int32_t ALen, TCommHandStep AStep, TCommRoomWait AWait, const void *AContext) {
  std::int32_t done = 0;
  std::int64_t stalledSince = 0;
  bool stalled = false;
  while (done < ALen) {
    const int taken = AStep(AContext, done, ALen - done);
    if (taken < 0) { FCarrier = false; return false; }
    if (taken > 0) {
      done += taken;
      stalled = false;
      continue;
    }
    if (!stalled) stalledSince = ClockTicks();
    stalled = true;
    if (!CommSendStalled(AWait, AContext, stalledSince)) return false;
  }
  return true;
}

void CommWrite(const std::string &AText) {
  const std::string out = CommSysTelnet ? CommDoubleIAC(AText) : AText;
  CommWriteBlock(out.data(), static_cast<std::int32_t>(out.size()));
}

void CommWriteRaw(const std::string &AText) {
  CommWriteBlock(AText.data(), static_cast<std::int32_t>(AText.size()));
}

void CommFlushOutBuffer() {}

void CommPurgeOutBuffer() {}

void CommSetBaud(std::int32_t) {}
