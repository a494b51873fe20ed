// Music framing (the two styles, the prefix stripping, the cues that MusicOn silences) and the
// terminal probe over the connection.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

#include "velkor/tests/comm_test_pair.h"
#include "vrak/amusic.h"

namespace {

class Music : public TDoorOnPair {
 protected:
  void TearDown() override {
    MusicOn = false;
    AnsiMusicStyle = msClassic;
    TDoorOnPair::TearDown();
  }
  std::string Sent() { return TestPeerDrain(Pair, 100); }
};

}  // namespace

TEST_F(Music, PrefixStripping) {
  AnsiMusicStyle = msClassic;
  const std::pair<std::string, std::string> cases[] = {
      {"MFT120C", "T120C"}, {"mfT120C", "T120C"}, {"MT120C", "T120C"},
      {"MXC", "XC"},        {"M", ""},            {"T120C", "T120C"},
      {"mbA", "A"},         {"MLC", "C"},         {"MNC", "C"},
      {"MSC", "C"},
  };
  for (const auto &[tune, plain] : cases) {
    EmitAnsiMusicSequence(tune);
    EXPECT_EQ(Sent(), "\x1B[MF" + plain + "\x0E") << tune;
  }
}

TEST_F(Music, StylesAndSilence) {
  AnsiMusicStyle = msSyncTerm;
  MusicOn = false;
  SoundDing();
  SoundTest();
  EXPECT_EQ(Sent(), "\x1B[|T180O3L16CDEFGAB O4C\x0E");  // only the test tune plays while off
  MusicOn = true;
  SoundStrike();
  EXPECT_EQ(Sent(), "\x1B[|T120O1L8F#F\x0E");
  AnsiMusicStyle = msClassic;
  SoundIntro();
  SoundSweep();
  SoundFmWin();
  EXPECT_EQ(Sent(), "\x1B[MFT160O3L8CEGO4C L4E\x0E\x1B[MFT170O3L8GGO4L8C L16DEFL4G\x0E"
                    "\x1B[MFT150O3L8CCGGO4L8AAL4G\x0E");
}

// ---- The terminal probe -------------------------------------------------------------------

TEST(Probe, ParseCTermDA) {
  struct TCase {
    const char *Params;
    bool Result;
    const char *Ver;
  };
  const TCase cases[] = {
      {"=67;84;101;114;109;1;316", true, "1.316"},
      {"=67;84;101;114;109;1;316;7", true, "1.316.7"},
      {"=67;84;101;114;109", true, ""},      // the signature alone
      {"=67;84;101;114;109;", true, ""},
      {"=67;84;101;114;109X2;5", true, "2.5"},  // the separator is skipped unchecked
      {"=67;84;101;114;10", false, ""},
      {"=73;99;121;84;101;114;109;1", false, ""},
      {"?1;2", false, ""},
      {"", false, ""},
      {"[=67;84;101;114;109;1;316", false, ""},  // the probe strips the bracket, not the parser
  };
  for (const TCase &c : cases) {
    std::string ver = "unset";
    EXPECT_EQ(ParseCTermDA(c.Params, ver), c.Result) << c.Params;
    EXPECT_EQ(ver, c.Ver) << c.Params;
  }
}

namespace {

const std::string CTERM_REPLY = "\x1B[=67;84;101;114;109;1;316c";

// The probe's result, version and time; the caller's side of the connection.
struct TProbeRun {
  bool Result;
  std::string Ver;
  long long Ms;
};

class ProbeOnPair : public TDoorOnPair {
 protected:
  TProbeRun Probe() {
    TProbeRun r = {false, "unset", 0};
    const auto start = std::chrono::steady_clock::now();
    r.Result = DetectSyncTerm(r.Ver);
    r.Ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    return r;
  }
  // What the probe left for the game's later input.
  std::string Left() {
    ClockSystemSleep(50);
    std::string left;
    while (CommCharAvail()) left += static_cast<char>(CommReadChar());
    return left;
  }
  // Takes in what a sender beside the test sends until its time is up, then waits for it.
  int StopBeside(TTestBeside &ABeside, std::chrono::steady_clock::time_point AUntil) {
    while (std::chrono::steady_clock::now() < AUntil)
      if (!CommCharAvail()) ClockSystemSleep(5); else CommReadChar();
    return TestBesideJoin(ABeside);
  }
};

}  // namespace

TEST_F(ProbeOnPair, RepliesWaitingAtOnce) {
  struct TCase {
    const char *Name;
    std::string Reply;
    bool Result;
    const char *Ver;
    std::string Left;
    long long MinMs, MaxMs;
  };
  const std::string over60 = "\x1B[" + std::string(60, '9');  // the bracket is the 61st
  const std::string sig = "\x1B[=67;84;101;114;109;";            // 20 collected with the bracket
  const TCase cases[] = {
      {"CTerm", CTERM_REPLY, true, "1.316", "", 0, 300},
      {"CTerm without bracket", "\x1B=67;84;101;114;109;1;316c", true, "1.316", "", 0, 300},
      {"bytes after the reply stay", CTERM_REPLY + "PQ", true, "1.316", "PQ", 0, 300},
      {"ESC restarts the reply", "\x1B[?1\x1B" + CTERM_REPLY.substr(1), true, "1.316", "", 0, 300},
      {"another terminal", "\x1B[?1;2c", false, "", "", 0, 300},
      {"a key first", "x" + CTERM_REPLY, false, "", CTERM_REPLY, 0, 300},
      {"over 60 then a byte", over60 + "zQ", false, "", "Q", 0, 300},
      {"over 60 then ESC and the reply", over60 + CTERM_REPLY, true, "1.316", "", 0, 300},
      {"a reply of 60 characters", sig + std::string(40, '7') + "c", true, "7777777777777777777777777777777777777777", "", 0, 300},
      {"a reply of 61 characters", sig + std::string(41, '7') + "cQ", false, "", "Q", 0, 300},
      {"silence", "", false, "", "", 1400, 2100},
      {"a reply cut short", "\x1B[=67;84", false, "", "", 1400, 2100},
  };
  for (const TCase &c : cases) {
    TestPeerSendSettled(Pair, c.Reply);
    const TProbeRun r = Probe();
    std::printf("  %-32s %-5s %-7s %5lld ms\n", c.Name, r.Result ? "true" : "false", ("\"" + r.Ver + "\"").c_str(), r.Ms);
    EXPECT_EQ(TestPeerDrain(Pair, 100), "\x1B[c") << c.Name;
    EXPECT_EQ(r.Result, c.Result) << c.Name;
    EXPECT_EQ(r.Ver, c.Ver) << c.Name;
    EXPECT_EQ(Left(), c.Left) << c.Name;
    EXPECT_GE(r.Ms, c.MinMs) << c.Name;
    EXPECT_LE(r.Ms, c.MaxMs) << c.Name;
  }
}

// A terminal that answers late, or in two parts, is still heard.
TEST_F(ProbeOnPair, SlowReply) {
  TTestBeside beside;
  TestBesideStart(beside, [this] {
    ClockSystemSleep(700);
    TestPeerSend(Pair, CTERM_REPLY.substr(0, 9));
    ClockSystemSleep(400);
    TestPeerSend(Pair, CTERM_REPLY.substr(9));
    return 0;
  });
  const TProbeRun r = Probe();
  EXPECT_TRUE(r.Result);
  EXPECT_EQ(r.Ver, "1.316");
  EXPECT_GE(r.Ms, 1000);
  EXPECT_EQ(TestBesideJoin(beside), 0);
}

// A key typed while the probe waits ends it at once and is used up.
TEST_F(ProbeOnPair, KeyTypedDuringTheProbe) {
  TTestBeside beside;
  TestBesideStart(beside, [this] {
    ClockSystemSleep(300);
    TestPeerSend(Pair, "x");
    return 0;
  });
  const TProbeRun r = Probe();
  EXPECT_FALSE(r.Result);
  EXPECT_GE(r.Ms, 250);
  EXPECT_LE(r.Ms, 700);
  EXPECT_EQ(Left(), "");
  EXPECT_EQ(TestBesideJoin(beside), 0);
}

// Bytes that keep coming cannot hold the probe past its 2 s of wall time: an ESC every 20 ms
// (each restarts the reply), and a flood that leaves the probe never idle.
TEST_F(ProbeOnPair, StreamsEndWithinTwoSeconds) {
  using TClock = std::chrono::steady_clock;
  struct TSender {
    const char *Name;
    std::string Block;
    int PauseMs;
  };
  const TSender senders[] = {{"ESC every 20 ms", "\x1B", 20}, {"flood", std::string(4096, '\x1B'), 0}};
  for (const TSender &s : senders) {
    const TClock::time_point until = TClock::now() + std::chrono::milliseconds(2500);
    TTestBeside beside;
    TestBesideStart(beside, [this, &s, until] {
      while (TClock::now() < until) {
        TestPeerSend(Pair, s.Block);
        ClockSystemSleep(s.PauseMs);
      }
      return 0;
    });
    const TProbeRun r = Probe();
    std::printf("  %-16s %-5s %5lld ms\n", s.Name, r.Result ? "true" : "false", r.Ms);
    EXPECT_FALSE(r.Result) << s.Name;
    EXPECT_LE(r.Ms, 2150) << s.Name;
    EXPECT_EQ(StopBeside(beside, until + std::chrono::milliseconds(300)), 0) << s.Name;
  }
}
