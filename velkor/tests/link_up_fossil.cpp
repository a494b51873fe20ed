// The serial link asks the driver for the carrier: a fresh driver's port 0 has it on.
#include "platform/dos/fossil.h"
#include "velkor/comm.h"
#include "velkor/tests/link_up.h"

void TestLinkUp() {
  CommResetState();
  FossilReset();
  CommOpen(1);
}
