// Fast Money as the caller plays it: five answers, judged at the end, the results screen, the
// target and its bonus, the countdown and the untimed prompt.
#include <gtest/gtest.h>

#include "vrak/tests/game_session.h"

namespace {

using FastMoney = TGameSession;

void SetFiveQuestions() {
  FmQuestions[0] = TGameSession::Question("Name a fruit", {{"Apple", 35, false}, {"Banana", 20, false}});
  FmQuestions[1] = TGameSession::Question("Name something people say when they meet a friend after many years apart",
                            {{"Long time no see at all", 25, false}});
  FmQuestions[2] = TGameSession::Question("Name a number", {{"Zero", 0, false}});
  FmQuestions[3] = TGameSession::Question("Name a colour", {{"Red", 30, false}});
  FmQuestions[4] = TGameSession::Question("Name a pet", {{"Cat", 40, false}, {"Dog", 10, false}});
}

}  // namespace

TEST_F(FastMoney, ResultsScreen) {
  CfgFmTimer = false;
  CfgFmTarget = 100;
  CfgFmBonus = 50;
  SetFiveQuestions();
  const std::string longAnswer = "|1Fa rather long answer that matches nothing at all";
  TotalScore = 7;
  Type({"x", "apple\r", "long time no see at all\r", "zero\r", longAnswer + "\r", "cat\r", "x"});
  PlayFastMoney();
  EXPECT_TRUE(ScriptDone());
  EXPECT_EQ(TotalScore, 7 + 100 + 50);  // exactly the target earns the bonus
  const TScreenShot &intro = ScreenAt(0);
  EXPECT_EQ(intro.Line(1), CentredLine("*** FAST MONEY ***"));
  EXPECT_EQ(intro.Line(3), CentredLine("5 quick questions. One answer each. Top answers score big."));
  EXPECT_EQ(intro.Line(5), CentredLine("Score 100+ and win a 50 point bonus!"));
  EXPECT_EQ(intro.Line(22), "    Press any key when ready...");
  const TScreenShot &second = ScreenAt(2);
  EXPECT_EQ(second.Line(1), CentredLine("FAST MONEY - QUESTION 2 OF 5"));
  EXPECT_EQ(second.Line(4), CentredLine("Name something people say when they meet a friend after many years apart"));
  EXPECT_EQ(second.Row(8, 18, 30), "Your answer: ");
  const TScreenShot &r = ScreenAt(6);
  EXPECT_NE(Sent.find("\x1B[0;28f*** FAST MONEY RESULTS ***"), std::string::npos);  // centred on row 0
  EXPECT_EQ(r.Line(2), "  Name a fruit");
  EXPECT_EQ(r.Attr(3, 2), 0x0B);
  EXPECT_EQ(r.Line(3), "    You said: apple" + std::string(30, ' ') + "\"Apple\" = 35");
  EXPECT_EQ(r.Attr(5, 3), 0x07);
  EXPECT_EQ(r.Attr(50, 3), 0x0A);
  EXPECT_EQ(r.Line(6), "  Name something people say when they meet a friend after many years apart");
  EXPECT_EQ(r.Row(7, 50, 74), "\"Long time no see a\" = 25");  // the matched text cut to 18
  EXPECT_EQ(r.Row(11, 50, 56), "XXX = 0");                       // a match worth nothing
  EXPECT_EQ(r.Attr(50, 11), 0x0C);
  EXPECT_EQ(r.Row(15, 5, 49), "You said: " + longAnswer.substr(0, 35));  // as typed, the end covered
  EXPECT_EQ(r.Row(15, 50, 56), "XXX = 0");
  EXPECT_EQ(r.Line(19), "    You said: cat" + std::string(32, ' ') + "\"Cat\" = 40");
  EXPECT_EQ(r.Line(22), "  FAST MONEY TOTAL: 100  YOU HIT 100! BONUS +50!");
  EXPECT_EQ(r.Attr(21, 22), 0x0F);
  EXPECT_EQ(r.Attr(26, 22), 0x0A);
  EXPECT_EQ(r.Line(24), "  Press any key...");
}

TEST_F(FastMoney, TargetAndBonus) {
  const struct {
    std::int32_t Target;
    std::int64_t Gained;
  } cases[] = {{100, 100 + 50}, {101, 100}, {0, 100 + 50}};
  for (const auto &c : cases) {
    CfgFmTimer = false;
    CfgFmTarget = c.Target;
    CfgFmBonus = 50;
    SetFiveQuestions();
    TotalScore = 0;
    Sent.clear();
    Type({"x", "apple\r", "long time no see at all\r", "zero\r", "nothing\r", "cat\r", "x"});
    PlayFastMoney();
    EXPECT_TRUE(ScriptDone());
    EXPECT_EQ(TotalScore, c.Gained) << c.Target;
    EXPECT_EQ(Sent.find("YOU HIT") != std::string::npos, c.Gained > 100) << c.Target;
  }
}

TEST_F(FastMoney, CountdownOfNothing) {
  CfgFmTimer = true;
  CfgFmTimerSecs = 0;
  CfgFmTarget = -1;
  CfgFmBonus = 100;
  SetFiveQuestions();
  Type({"x", "x"});
  PlayFastMoney();
  EXPECT_TRUE(ScriptDone());
  EXPECT_EQ(SleptMs, 5 * 900);
  EXPECT_EQ(TotalScore, 100);  // no answer, yet a target below zero is reached
  std::size_t notices = 0;
  for (std::size_t at = Sent.find("\x1B[10;18f\x1B[1;31mTIME!"); at != std::string::npos;
       at = Sent.find("\x1B[10;18f\x1B[1;31mTIME!", at + 1))
    notices++;
  EXPECT_EQ(notices, 5u);
  const TScreenShot &r = ScreenAt(1);
  for (int i = 0; i < 5; i++) EXPECT_EQ(r.Row(3 + 4 * i, 5, 23), "You said: (nothing)") << i;
  EXPECT_EQ(r.Line(22), "  FAST MONEY TOTAL: 0  YOU HIT -1! BONUS +100!");
}

TEST_F(FastMoney, UntimedAnswerIsRequired) {
  CfgFmTimer = false;
  FmQuestions[0] = Question("Name a pet", {{"Dog", 10, false}, {"Dog", 30, false}});  // the first of equals
  Type({"x", "\r", "   \r", "dog\r", "x"});
  PlayFastMoney();
  EXPECT_TRUE(ScriptDone());
  EXPECT_EQ(ScreenAt(2).Row(10, 18, 41), "You must give an answer!");
  EXPECT_EQ(ScreenAt(2).Attr(18, 10), 0x0C);
  const std::size_t cleared = Sent.rfind("\x1B[10;18f" + std::string(40, ' '));
  ASSERT_NE(cleared, std::string::npos);
  EXPECT_GT(cleared, Sent.rfind("You must give an answer!"));
  EXPECT_EQ(TotalScore, 10);
  EXPECT_EQ(Sent.find("FAST MONEY - QUESTION 2"), std::string::npos);  // the empty records are not asked
}
