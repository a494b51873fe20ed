// Held output in connection mode: what a screen writes leaves together at the next wait for a
// key, pause or close, in the order written.
#include <gtest/gtest.h>

#include "velkor/tests/comm_test_pair.h"

namespace {

using HeldOutput = TDoorOnPair;

}  // namespace

TEST_F(HeldOutput, LeavesAtTheNextWait) {
  DoorHoldOutput = true;
  DoorWrite("one");
  DoorGotoXY(2, 3);
  EXPECT_EQ(TestPeerDrain(Pair, 50), "");  // nothing has left yet
  EXPECT_FALSE(DoorKeyPressed());          // looking for a key sends what is held first
  EXPECT_EQ(TestPeerDrain(Pair), "one\x1b[3;2f");
  DoorWrite("\xff");
  DoorDelay(0);  // a pause too, with byte 255 doubled as it leaves
  EXPECT_EQ(TestPeerDrain(Pair), "\xff\xff");
  DoorWrite("two");
  DoorHoldOutput = false;
  DoorWrite("three");  // the held text goes first
  EXPECT_EQ(TestPeerDrain(Pair), "twothree");
}

TEST_F(HeldOutput, LeavesBeforeTheClose) {
  DoorDropInfo.ComNum = static_cast<std::int32_t>(Pair.Door);
  ASSERT_TRUE(DoorOpenComm());
  DoorHoldOutput = true;
  DoorWrite("bye");
  DoorShutdown();
  Pair.Door = -1;  // closed by the door
  EXPECT_EQ(TestPeerDrain(Pair), "bye\x1b[0;37m\x1b[40m\x1b[40m\x1b[255B\x1b[255D");
}

TEST_F(HeldOutput, OffAtStartAndAfterAReset) {
  EXPECT_FALSE(DoorHoldOutput);
  DoorHoldOutput = true;
  DoorWrite("stale");
  DoorResetState();
  EXPECT_FALSE(DoorHoldOutput);
  CommOpen(static_cast<std::int32_t>(Pair.Door));
  Stdio = false;
  DoorWrite("fresh");
  EXPECT_EQ(TestPeerDrain(Pair), "fresh");  // nothing held from before the reset
}
