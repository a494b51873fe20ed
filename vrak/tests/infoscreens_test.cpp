// The instructions and about screens as the caller sees them, with the settings filled in.
#include "vrak/tests/screen_fixture.h"

namespace {

class InfoScreens : public TScreenTest {};

}  // namespace

TEST_F(InfoScreens, InstructionsWithTheirSettings) {
  struct TCase {
    int Sweep, Target, Bonus;
  };
  const TCase cases[] = {{25, 200, 100}, {0, 1, 2147483647}, {-5, 1234, 0}};
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.Sweep);
    CfgSweepBonus = c.Sweep;
    CfgFmTarget = c.Target;
    CfgFmBonus = c.Bonus;
    CfgStrikes = 1;         // the text says three strikes whatever the setting
    CfgFastMoney = false;   // and describes Fast Money whether it is on or not
    Keys(" ");
    const TShot s = RunOne(Instructions);
    EXPECT_TRUE(s.Has(24, 1, "*** HOW TO PLAY HOLMAR VRAK 26 ***", 14));
    const std::pair<int, std::string> rows[] = {
        {15, "We surveyed 100 people... and the top answers are on the board!"},
        {15, "Every player on this BBS gets the SAME questions each day, so"},
        {15, "scores are head-to-head. A new game unlocks daily at midnight."},
        {0, ""},
        {11, "THE ROUNDS"},
        {15, "Guess the hidden survey answers. Each one you find scores its"},
        {15, "survey points. Three strikes ends the round. Clear the whole"},
        {15, "board for a clean sweep bonus of " + std::to_string(c.Sweep) + " points!"},
        {0, ""},
        {11, "FAST MONEY"},
        {15, "Five rapid questions, one answer each. Hit " + std::to_string(c.Target) + " total points"},
        {15, "and take home a " + std::to_string(c.Bonus) + " point bonus."},
        {0, ""},
        {11, "MAKE-UP DAYS"},
        {15, "Missed a day this month? Play it from the make-up menu. Every"},
        {15, "point counts toward the monthly crown."},
    };
    EXPECT_EQ(s.Row(2), "");
    for (int i = 0; i < 16; ++i) {
      const auto &[fg, text] = rows[i];
      if (text.empty()) {
        EXPECT_EQ(s.Row(3 + i), "") << "row " << 3 + i;
      } else {
        EXPECT_TRUE(s.Has(8, 3 + i, text, fg));
        EXPECT_EQ(s.Row(3 + i), std::string(7, ' ') + text);
      }
    }
    for (int y = 19; y <= 21; ++y) EXPECT_EQ(s.Row(y), "") << "row " << y;
    EXPECT_TRUE(s.Has(8, 22, "Press any key...", 8));
  }
}

TEST_F(InfoScreens, About) {
  CfgBbsName = "The Long Night Bulletin Board System of the Far North Valley and its Friends (node 7)";
  Keys(" ");
  const TShot s = RunOne(About);
  EXPECT_TRUE(s.Has(27, 1, "*** ABOUT HOLMAR VRAK 26 ***", 14));
  EXPECT_TRUE(s.Has(8, 4, "HOLMAR VRAK 26  version 2026.8.9", 15));
  EXPECT_TRUE(s.Has(8, 5, "A daily survey showdown for your BBS, from the makers of", 15));
  for (int y : {6, 8, 9}) {
    EXPECT_EQ(s.Text(1, y, 7), std::string(7, ' ')) << "row " << y;
    EXPECT_EQ(s.Fg(8, y), 15) << "row " << y;
    EXPECT_LE(s.Row(y).size(), 79u) << "row " << y << " stays off the last column: " << s.Row(y);
  }
  EXPECT_NE(s.Row(6).find(".example"), std::string::npos) << s.Row(6);
  EXPECT_EQ(s.Row(6).back(), '.');
  EXPECT_NE(s.Row(8).find("Velkor"), std::string::npos) << "the door kit the game runs on";
  const std::string thanks = "Thanks to everyone keeping the BBS scene alive.";
  EXPECT_EQ(s.Row(9).substr(s.Row(9).size() - thanks.size()), thanks);
  EXPECT_EQ(s.Row(7), "");
  EXPECT_EQ(s.Row(10), "");
  // The board's name is written whole: past column 80 it runs on into the next row.
  const std::string playing = "Playing on: " + CfgBbsName;
  EXPECT_TRUE(s.Has(8, 11, playing.substr(0, 73), 8));
  EXPECT_TRUE(s.Has(1, 12, playing.substr(73), 8));
  EXPECT_TRUE(s.Has(8, 22, "Press any key...", 8));
}
