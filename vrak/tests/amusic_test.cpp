// Music framing: the two styles, the prefix stripping and the cues that MusicOn silences.
#include <gtest/gtest.h>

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
