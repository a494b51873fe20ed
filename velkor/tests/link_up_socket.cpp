// The socket link holds its carrier as a flag: a fresh module has it on. A connection to hand
// over is one end of a fresh socket pair (a loopback pair on Windows).
#include "velkor/comm.h"
#include "velkor/tests/comm_test_pair.h"
#include "velkor/tests/link_up.h"

// The pair last offered; its door end belongs to the door once offered.
static TTestPair OfferedPair;

void TestLinkUp() { CommResetState(); }

std::int32_t TestLinkOffer() {
  TestPeerClose(OfferedPair);
  OfferedPair = TTestPair{};
  EXPECT_TRUE(TestPairOpen(OfferedPair));
  return static_cast<std::int32_t>(OfferedPair.Door);
}

std::string TestLinkSent() { return TestPeerDrain(OfferedPair); }
