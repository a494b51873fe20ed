// Key reading in connection mode over a real socket pair: cursor keys, ESC and its wait.
#include <gtest/gtest.h>


#include "comm_test_pair.h"
#include "velkor/comm.h"
#include "velkor/door.h"

namespace {

class KeysComm : public TDoorOnPair {};

}  // namespace

TEST_F(KeysComm, CursorKeysAreExtended) {
  const struct { const char *Seq; unsigned char Key; } cases[] = {
      {"\x1b[A", 'H'}, {"\x1b[B", 'P'}, {"\x1b[C", 'M'}, {"\x1b[D", 'K'}};
  for (auto &c : cases) {
    TestPeerSendSettled(Pair, c.Seq);
    EXPECT_EQ(DoorReadKey(), c.Key) << c.Seq + 1;
    EXPECT_TRUE(DoorLastKey.Extended);
    EXPECT_EQ(DoorLastKey.Location, lkUser);
    EXPECT_EQ(DoorLastKey.Ch, c.Key);
  }
}

TEST_F(KeysComm, PlainKeyAndTime) {
  TestPeerSendSettled(Pair, "a");
  const TDateTime before = ClockNow();
  EXPECT_EQ(DoorReadKey(), 'a');
  EXPECT_FALSE(DoorLastKey.Extended);
  EXPECT_GE(DoorLastKey.Time, before);
}

TEST_F(KeysComm, EscFollowedByOtherByteLeavesIt) {
  TestPeerSendSettled(Pair, "\x1bx");
  EXPECT_EQ(DoorReadKey(), 27);
  EXPECT_FALSE(DoorLastKey.Extended);
  EXPECT_EQ(DoorReadKey(), 'x');
}

TEST_F(KeysComm, UnknownSequencesAreSwallowed) {
  TestPeerSendSettled(Pair, "\x1b[Zq");
  EXPECT_EQ(DoorReadKey(), 'q');
  TestPeerSendSettled(Pair, "\x1b[1~");
  EXPECT_EQ(DoorReadKey(), '~');  // only the "1" is taken as the final byte
}

// A lone ESC is returned after the 500 ms wait; the bounds are generous.
TEST_F(KeysComm, LoneEscAfterItsWait) {
  TestPeerSendSettled(Pair, "\x1b");
  const TDateTime t0 = ClockSystemNow();
  EXPECT_EQ(DoorReadKey(), 27);
  const TDateTime waited = ClockSystemNow() - t0;
  EXPECT_GE(waited, 450);
  EXPECT_LT(waited, 5000);
}

// ESC [ with nothing after it within the wait is swallowed; the call goes on to the next key.
TEST_F(KeysComm, CutSequenceSwallowed) {
  TestPeerSendSettled(Pair, "\x1b[");
  TTestBeside late;
  TestBesideStart(late, [&] {
    ClockSystemSleep(1500);
    TestPeerSend(Pair, "z");
    return 0;
  });
  EXPECT_EQ(DoorReadKey(), 'z');
  EXPECT_EQ(TestBesideJoin(late), 0);
}
