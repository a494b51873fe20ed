// The serial link asks the driver for the carrier: a fresh driver's port 0 has it on. A
// connection to hand over is port 1 (FOSSIL port 0) of a fresh driver.
#include "platform/dos/fossil.h"
#include "velkor/comm.h"
#include "velkor/tests/link_up.h"

void TestLinkUp() {
  CommResetState();
  FossilReset();
  CommOpen(1);
}

std::int32_t TestLinkOffer() {
  FossilReset();
  return 1;
}

std::string TestLinkSent() { return FossilLineTakeSent(0); }
