// The connection over a real socket pair: receive buffer, carrier, sends.
#include <gtest/gtest.h>

#include "comm_test_pair.h"
#include "velkor/comm.h"

#if !VRAK_PLATFORM_WINDOWS
#include <fcntl.h>
#include <sys/resource.h>
#endif

namespace {

std::string B(std::initializer_list<int> ABytes) {
  std::string s;
  for (int b : ABytes) s += static_cast<char>(b);
  return s;
}

class CommSocket : public TDoorOnPair {
 protected:
  // Every byte the door can take now.
  std::string Take() {
    // CommReadChar waits for a byte while the carrier is up, so each read is asked for first; the
    // loop stops as soon as nothing is ready.
    std::string got;
    while (CommCharAvail()) got += static_cast<char>(CommReadChar());
    return got;
  }
};

}  // namespace

TEST_F(CommSocket, ReceivedBytesAreCleaned) {
  TestPeerSendSettled(Pair, "A" + B({255, 255}) + "B" + B({255, 251, 1}) + "x\r\n");
  EXPECT_EQ(Take(), "A" + B({255}) + "Bx\r");
  EXPECT_TRUE(CommCarrier());
}

TEST_F(CommSocket, CommandOnlyLeavesNothing) {
  // 255 253 still lacks its option byte, so there is no key to read. The 1 that opens the next
  // send belongs to it, and only the k comes through.
  TestPeerSendSettled(Pair, B({255, 253}));
  EXPECT_FALSE(CommCharAvail());
  TestPeerSendSettled(Pair, B({1}) + "k");  // the option byte of the split command
  EXPECT_EQ(Take(), "k");
}

TEST_F(CommSocket, LineEndSplitOverTwoReceivesIsOneKey) {
  // The CR is handed over at once instead of being held back to see what follows. The LF that
  // opens the next receive is then dropped as its second half.
  TestPeerSendSettled(Pair, "a\r");
  EXPECT_EQ(Take(), "a\r");
  TestPeerSendSettled(Pair, "\nb");
  EXPECT_EQ(Take(), "b");
}

TEST_F(CommSocket, PeekLeavesTheByte) {
  TestPeerSendSettled(Pair, "pq");
  ASSERT_TRUE(CommCharAvail());
  EXPECT_EQ(CommPeekChar(), 'p');
  EXPECT_EQ(CommReadChar(), 'p');
  EXPECT_EQ(CommReadChar(), 'q');
}

TEST_F(CommSocket, PeerCloseDropsCarrierAfterEarlierBytes) {
  TestPeerSendSettled(Pair, "bye");
  TestPeerClose(Pair);
  EXPECT_EQ(Take(), "bye");
  EXPECT_FALSE(CommCharAvail());
  EXPECT_FALSE(CommCarrier());
  EXPECT_EQ(CommReadChar(), 0);  // the wait ends once the carrier is gone
}

TEST_F(CommSocket, WriteDoublesIACAndRawDoesNot) {
  CommWrite("a" + B({255}) + "b");
  EXPECT_EQ(TestPeerDrain(Pair), "a" + B({255, 255}) + "b");
  CommWriteRaw("a" + B({255}) + "b");
  EXPECT_EQ(TestPeerDrain(Pair), "a" + B({255}) + "b");
  // An empty block puts nothing on the line. The drain has to wait out its whole timeout here,
  // hence the short 50 ms.
  CommWrite("");
  EXPECT_EQ(TestPeerDrain(Pair, 50), "");
}

// A send to a peer that has gone neither ends the process nor goes unnoticed.
TEST_F(CommSocket, SendToGonePeerMarksCarrierLost) {
  TestPeerClose(Pair);
  // Over TCP the first send after the peer's close can still succeed, so up to 20 blocks of 4096
  // bytes are tried, stopping once the carrier is marked lost.
  for (int i = 0; i < 20 && CommCarrier(); i++) CommWrite(std::string(4096, 'x'));
  EXPECT_FALSE(CommCarrier());
}

// A block larger than the socket's buffer goes out whole, in order.
TEST_F(CommSocket, LargeBlockIsSentWhole) {
  std::string block;
  for (int i = 0; i < 3 * 1024 * 1024; i++) block += static_cast<char>('a' + i % 26);
  TestDoorSendTimeout(Pair, 20);
  TTestBeside reader;
  // CommWriteRaw would block with the socket's buffer full if nobody read, so the reading runs
  // beside it. A forked child cannot pass its string back, so it compares the bytes itself and
  // reports 0 for equal, 1 for different.
  TestBesideStart(reader, [&]() -> int {
    std::string got;
    static char buf[65536];
    while (got.size() < block.size() && TestPeerReadable(Pair, 10000) > 0) {
      const int n = TestPeerRecv(Pair, buf, sizeof buf);
      if (n <= 0) break;
      got.append(buf, static_cast<size_t>(n));
    }
    return got == block ? 0 : 1;
  });
  CommWriteRaw(block);
  EXPECT_EQ(TestBesideJoin(reader), 0);
  EXPECT_TRUE(CommCarrier());
}

TEST(CommOpenState, BadNumberGoesUnnoticedUntilSent) {
  CommResetState();
  // Opening takes the number without trying it, and asking for a character does not drop the
  // carrier either; only the failed send does.
  CommOpen(987654);
  EXPECT_TRUE(CommCarrier());
  EXPECT_FALSE(CommCharAvail());
  CommWriteRaw("x");
  EXPECT_FALSE(CommCarrier());
  CommResetState();
}

#if !VRAK_PLATFORM_WINDOWS
// The board may hand over any descriptor number, 1024 and above included.
TEST(CommHighDescriptor, ReceivesAndSends) {
  rlimit lim{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &lim), 0);
  // Enough for descriptor 2050 used below. Only the soft limit is raised, and a lower hard limit
  // skips the test.
  const rlim_t want = 2100;
  if (lim.rlim_cur < want) {
    if (lim.rlim_max != RLIM_INFINITY && lim.rlim_max < want) GTEST_SKIP() << "descriptor limit too low";
    lim.rlim_cur = want;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &lim), 0);
  }
  TTestPair pair;
  ASSERT_TRUE(TestPairOpen(pair));
  const int high = 2050;
  ASSERT_EQ(dup2(static_cast<int>(pair.Door), high), high);
  close(static_cast<int>(pair.Door));
  pair.Door = high;
  // Set to non-blocking before CommOpen, so that the check below proves the switch.
  fcntl(high, F_SETFL, fcntl(high, F_GETFL) | O_NONBLOCK);
  CommResetState();
  CommOpen(high);
  EXPECT_EQ(fcntl(high, F_GETFL) & O_NONBLOCK, 0);  // switched to blocking
  TestPeerSendSettled(pair, "hi");
  ASSERT_TRUE(CommCharAvail());
  EXPECT_EQ(CommReadChar(), 'h');
  CommWrite("ok");
  EXPECT_EQ(TestPeerDrain(pair), "ok");
  CommClose(false);
  // CommClose has closed the descriptor, so the pair gives up its number.
  pair.Door = -1;
  EXPECT_EQ(fcntl(high, F_GETFD), -1);  // closed
  TestPeerClose(pair);
  CommResetState();
}
#endif
