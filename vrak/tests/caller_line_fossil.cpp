// The caller on the DOS build's serial line: the stand-in driver's queues are the far end, and
// its transmit queue keeps everything the screen sends.
#include "platform/dos/fossil.h"
#include "vrak/tests/screen_fixture.h"

namespace {

// Connection 1 is the driver's port 0.
constexpr int PORT = 0;

}  // namespace

void CallerLineOpen() {
  CommResetState();
  FossilReset();
  CommOpen(PORT + 1);
}

void CallerLineType(const std::string &AKeys) { FossilLineReceive(PORT, AKeys); }

std::string CallerLineRun(const std::function<void()> &AScreen, const std::string &) {
  FossilLineTakeSent(PORT);
  AScreen();
  return FossilLineTakeSent(PORT);
}

void CallerLineClose() {
  CommClose(false);
  CommResetState();
}
