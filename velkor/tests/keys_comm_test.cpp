// Key reading in connection mode over a real socket pair: cursor keys, ESC and its wait.
#include <gtest/gtest.h>

#include <string>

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
  const std::int64_t beforeTicks = ClockTicks();
  EXPECT_EQ(DoorReadKey(), 'a');
  EXPECT_FALSE(DoorLastKey.Extended);
  EXPECT_GE(DoorLastKey.Time, before);
  EXPECT_GE(DoorLastKey.TimeTicks, beforeTicks);  // the idle count restarts
}

TEST_F(KeysComm, EscFollowedByOtherByteLeavesIt) {
  TestPeerSendSettled(Pair, "\x1bx");
  EXPECT_EQ(DoorReadKey(), 27);
  EXPECT_FALSE(DoorLastKey.Extended);
  EXPECT_EQ(DoorReadKey(), 'x');
}

// Control sequences other than the four cursor keys are read through their final byte and
// swallowed whole; a byte that cannot belong to a sequence breaks it off and is a key itself.
TEST_F(KeysComm, ControlSequencesSwallowedWhole) {
  const struct { const char *Name; std::string Sent, Keys; } cases[] = {
      {"unknown final", "\x1b[Zq", "q"},
      {"Home, End, Delete, PgDn", "\x1b[1~\x1b[4~\x1b[3~\x1b[6~q", "q"},
      {"a cursor key with a modifier", "\x1b[1;5Aq", "q"},
      {"private parameters", "\x1b[?25hq", "q"},
      {"a mouse report", "\x1b[<0;12;5Mq", "q"},
      {"an intermediate byte", "\x1b[ Aq", "q"},
      {"broken off by CR", "\x1b[1\rq", "\rq"},
      {"broken off by another sequence", "\x1b[12\x1b[Bq", "Pq"},
      {"a high byte", "\x1b[1\xe9q", "\xe9q"},
  };
  for (const auto &c : cases) {
    TestPeerSendSettled(Pair, c.Sent);
    std::string got;
    while (got.size() < c.Keys.size()) got += static_cast<char>(DoorReadKey());
    EXPECT_EQ(got, c.Keys) << c.Name;
    EXPECT_FALSE(CommCharAvail()) << c.Name;
  }
}

// A control sequence that makes no key, standing whole in the buffer, is no key waiting: a loop
// that polls DoorKeyPressed between other work (a countdown) is not held in DoorReadKey by it.
TEST_F(KeysComm, SwallowedSequenceIsNoKeyWaiting) {
  const struct { const char *Name; std::string Sent; bool Waiting; unsigned char Key; } cases[] = {
      {"Delete alone", "\x1b[3~", false, 0},
      {"two editing keys, then a letter", "\x1b[4~\x1b[Zq", true, 'q'},
      {"a cursor key", "\x1b[B", true, 'P'},
      {"ESC and a letter", "\x1bx", true, 27},
      {"broken off by CR", "\x1b[1\r", true, 13},
  };
  for (const auto &c : cases) {
    TestPeerSendSettled(Pair, c.Sent);
    EXPECT_EQ(DoorKeyPressed(), c.Waiting) << c.Name;
    if (c.Waiting) {
      EXPECT_EQ(DoorReadKey(), c.Key) << c.Name;
    }
    while (CommCharAvail()) CommReadChar();
  }
}

// The bytes of one sequence may arrive in separate receives, each within the wait.
TEST_F(KeysComm, SequenceSplitOverReceives) {
  TestPeerSendSettled(Pair, "\x1b[1");
  TTestBeside late;
  TestBesideStart(late, [&] {
    ClockSystemSleep(200);
    TestPeerSend(Pair, ";5");
    ClockSystemSleep(200);
    TestPeerSend(Pair, "~z");
    return 0;
  });
  EXPECT_EQ(DoorReadKey(), 'z');
  EXPECT_EQ(TestBesideJoin(late), 0);
}

// A sequence that never ends is broken off after 32 bytes: the reader returns to its loop
// (and the session checks) and the bytes after that are keys again.
TEST_F(KeysComm, EndlessSequenceBrokenOff) {
  TestPeerSendSettled(Pair, "\x1b[" + std::string(100, '1') + "q");
  std::string got;
  for (unsigned char k = 0; k != 'q' && got.size() < 100;) got += static_cast<char>(k = DoorReadKey());
  EXPECT_EQ(got, std::string(68, '1') + "q");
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
