// A day's game as the caller plays it: rounds with hits, repeats, strikes, countdowns and the
// sweep bonus; the day from the refusal to the ledger line; records that are empty or gone.
#include <gtest/gtest.h>

#include "vmatch/vmatch.h"
#include "vrak/tests/game_session.h"

namespace {

using Round = TGameSession;
using WholeDay = TGameSession;

std::size_t Count(const std::string &AText, const std::string &APart) {
  std::size_t n = 0;
  for (std::size_t at = AText.find(APart); at != std::string::npos; at = AText.find(APart, at + 1)) n++;
  return n;
}

// Writes the question files and counts them, as start-up does.
void SetQuestionFiles(const std::string &ARounds, const std::string &AFastMoney) {
  TGameSession::WriteFile(QUESTION_FILE, ARounds);
  TGameSession::WriteFile(FASTMONEY_FILE, AFastMoney);
  QFileTotal = CountQuestions(QUESTION_FILE);
  FmFileTotal = CountQuestions(FASTMONEY_FILE);
}

}  // namespace

TEST_F(Round, HitsRepeatMissAndSweep) {
  CfgTimer = false;
  TVrakQuestion q = Question("Name a pet", {{"Dog", 40, false}, {"Cat", 30, false}, {"Fish", 20, false}});
  Type({"dog\r", "DOG\r", "zebra\r", "cat\r", "fish\r", "x"});
  PlayRound(q, 1);
  EXPECT_TRUE(ScriptDone());
  EXPECT_EQ(TotalScore, 40 + 30 + 20 + 25);
  EXPECT_EQ(ScreenAt(0).Row(21, 5, 17), "Enter Guess: ");
  EXPECT_EQ(ScreenAt(0).Attr(5, 21), 0x0E);
  EXPECT_EQ(ScreenAt(1).Line(22), "    SURVEY SAYS... \"Dog\" for 40 points!");
  EXPECT_EQ(ScreenAt(1).Attr(5, 22), 0x0A);
  EXPECT_EQ(ScreenAt(1).Row(6, 6, 38), "\xDB  Dog" + std::string(20, ' ') + "\xDB\xDB 40 \xDB");
  EXPECT_EQ(ScreenAt(1).Line(23), "    SCORE: 40" + std::string(46, ' ') + "STRIKES: X X X");
  EXPECT_EQ(ScreenAt(2).Line(22), "    That answer is already on the board!");
  EXPECT_EQ(ScreenAt(2).Attr(5, 22), 0x0B);
  EXPECT_EQ(ScreenAt(3).Line(22), "    XXX  Sorry, that answer is not on the board.");
  EXPECT_EQ(ScreenAt(3).Attr(69, 23), 0x0C);  // one strike used, the board drawn again over the X
  EXPECT_EQ(ScreenAt(3).Attr(71, 23), 0x08);
  EXPECT_EQ(ScreenAt(3).Row(6, 6, 13), "\xDB  Dog  ");
  EXPECT_EQ(SleptMs, 1500);
  const TScreenShot &end = ScreenAt(5);
  EXPECT_EQ(end.Line(22), "    CLEAN SWEEP! You cleared the board: +25 bonus points!");
  EXPECT_EQ(end.Line(23), "    SCORE: 115" + std::string(45, ' ') + "STRIKES: X X X");
  for (int x : {69, 71, 73}) EXPECT_EQ(end.Attr(x, 23), 0x0C) << x;  // a sweep lights every mark
  EXPECT_EQ(end.Line(21), "");
  EXPECT_EQ(end.Line(24), "    Press any key...");
  EXPECT_EQ(end.Attr(5, 24), 0x08);
}

TEST_F(Round, StrikesOutShowingTheMisses) {
  const struct {
    std::int32_t Strikes;
    std::vector<std::string> Keys;
    std::int64_t Before, After;
    std::string Message;
  } cases[] = {
      {1, {"zebra\r", "x"}, 0, 0, "Three strikes! Here's what you missed... (+0 this round)"},
      {3, {"dog\r", "zebra\r", "lion\r", "wolf\r", "x"}, 500, 540,
       "Three strikes! Here's what you missed... (+40 this round)"},
  };
  for (const auto &c : cases) {
    CfgTimer = false;
    CfgStrikes = c.Strikes;
    TotalScore = c.Before;
    Shots.clear();
    TVrakQuestion q = Question("Name a pet", {{"Dog", 40, false}, {"Cat", 30, false}});
    for (const std::string &k : c.Keys) Type({k});
    PlayRound(q, 2);
    EXPECT_TRUE(ScriptDone());
    EXPECT_EQ(TotalScore, c.After);
    const TScreenShot &end = Shots.back();
    EXPECT_EQ(end.Line(22), "    " + c.Message);
    EXPECT_EQ(end.Attr(5, 22), 0x0E);
    EXPECT_EQ(end.Row(10, 6, 13), "\xDB  Cat  ");  // the missed answer, shown grey and not revealed
    EXPECT_EQ(end.Attr(9, 10), 0x08);
    EXPECT_FALSE(q.Answers[1].Revealed);
    EXPECT_EQ(end.Attr(69 + 2 * (c.Strikes - 1), 23), 0x0C);
  }
}

TEST_F(Round, CountdownStrikes) {
  CfgTimer = true;
  CfgTimerSecs = 5;
  TVrakQuestion q = Question("Name a fish", {{"Trout", 50, false}});
  TypeAfter(0, "tro");         // typed, then the time runs out: dropped, and a strike
  TypeAfter(6000, "trout\r");  // the next guess has the full five seconds again
  Type({"x"});
  PlayRound(q, 1);
  EXPECT_TRUE(ScriptDone());
  EXPECT_EQ(TotalScore, 50 + 25);
  EXPECT_EQ(Count(Sent, "TIME'S UP!  That's a strike."), 1u);
  EXPECT_EQ(ScreenAt(1).Line(22), "    TIME'S UP!  That's a strike.");
  EXPECT_EQ(ScreenAt(1).Row(21, 70, 77), "TIME  5 ");

  // No time at all: every guess times out at once and the round ends without a key but the last.
  CfgTimerSecs = 0;
  CfgStrikes = 2;
  Sent.clear();
  SleptMs = 0;
  TVrakQuestion r = Question("Name a bird", {{"Robin", 30, false}});
  Type({"x"});
  PlayRound(r, 2);
  EXPECT_TRUE(ScriptDone());
  EXPECT_EQ(Count(Sent, "TIME'S UP!  That's a strike."), 2u);
  EXPECT_EQ(SleptMs, 2 * 1500);
  EXPECT_EQ(Shots.back().Line(22), "    Three strikes! Here's what you missed... (+0 this round)");
}

TEST_F(Round, EqualScoresAndRevealedAnswers) {
  CfgTimer = false;
  // Two answers match "car" equally: the first, then the second, then neither.
  TVrakQuestion twins = Question("Name a vehicle", {{"Car", 30, false}, {"Car", 20, false}, {"Bus", 10, false}});
  Type({"car\r", "car\r", "car\r", "bus\r", "x"});
  PlayRound(twins, 1);
  EXPECT_TRUE(ScriptDone());
  EXPECT_EQ(ScreenAt(1).Line(22), "    SURVEY SAYS... \"Car\" for 30 points!");
  EXPECT_EQ(ScreenAt(2).Line(22), "    SURVEY SAYS... \"Car\" for 20 points!");
  EXPECT_EQ(ScreenAt(3).Line(22), "    That answer is already on the board!");
  EXPECT_EQ(TotalScore, 60 + 25);

  // A better match already on the board hides a weaker unrevealed one.
  std::int32_t exact = 0, loose = 0;
  ASSERT_TRUE(IsAnswerMatch("Car", "car", exact));
  ASSERT_TRUE(IsAnswerMatch("Sports car", "car", loose));
  ASSERT_GT(exact, loose);
  TotalScore = 0;
  Shots.clear();
  TVrakQuestion kinds = Question("Name a vehicle", {{"Car", 30, false}, {"Sports car", 20, false}});
  Type({"car\r", "car\r", "sports car\r", "x"});
  PlayRound(kinds, 1);
  EXPECT_TRUE(ScriptDone());
  EXPECT_EQ(ScreenAt(2).Line(22), "    That answer is already on the board!");
  EXPECT_NE(Sent.find("SURVEY SAYS... \"Sports car\" for 20 points!"), std::string::npos);
}

TEST_F(Round, EmptyGuessesCostNothing) {
  CfgTimer = false;
  TVrakQuestion q = Question("Name a pet", {{"Dog", 40, false}});
  Type({"\r", "   \r", "\x1B", "dog\r", "x"});  // Enter, blanks and Esc give empty guesses
  PlayRound(q, 1);
  EXPECT_TRUE(ScriptDone());
  EXPECT_EQ(TotalScore, 65);
  EXPECT_EQ(Count(Sent, "Sorry"), 0u);
}

TEST_F(WholeDay, PlayedOnceThenRefused) {
  CfgTimer = false;
  CfgFmTimer = false;
  CfgRounds = 1;
  std::string fm;
  for (int i = 1; i <= 5; i++) fm += QuestionBlock("Name a fruit, take " + std::to_string(i), {"Apple|35", "Pear|5"});
  SetQuestionFiles(QuestionBlock("Name a pet", {"Dog|40", "Cat|30"}), fm);
  Type({"dog\r", "cat\r", "x", "x", "apple\r", "apple\r", "apple\r", "apple\r", "apple\r", "x", "x"});
  PlayDate(2026, 12, 5);
  EXPECT_TRUE(ScriptDone());
  EXPECT_EQ(ReadFile(SCORE_FILE), "2026-12-05|Tester|270" + std::string(LINE_END));
  const TScreenShot &final = Shots.back();
  EXPECT_EQ(final.Line(9), CentredLine("*** FINAL SCORE ***"));
  EXPECT_EQ(final.Line(11), CentredLine("Tester scored 270 points on 2026-12-05!"));
  EXPECT_EQ(final.Attr(21, 11), 0x0F);
  EXPECT_EQ(final.Line(14), CentredLine("Press any key..."));
  EXPECT_NE(Sent.find("Loading the survey boards for 2026-12-05..."), std::string::npos);

  Shots.clear();
  Type({"x"});
  PlayDate(2026, 12, 5);
  EXPECT_TRUE(ScriptDone());
  EXPECT_EQ(Shots[0].Line(10), CentredLine("You already played 2026-12-05!"));
  EXPECT_EQ(Shots[0].Line(12), CentredLine("Your score that day: 270"));
  EXPECT_EQ(Shots[0].Line(14), CentredLine("Press any key..."));
  EXPECT_EQ(Shots[0].Attr(33, 14), 0x0E);
  EXPECT_EQ(ReadFile(SCORE_FILE), "2026-12-05|Tester|270" + std::string(LINE_END));
}

TEST_F(WholeDay, NothingOfAnEarlierGameIsPlayedAgain) {
  CfgTimer = false;
  CfgRounds = 1;
  CfgFastMoney = false;
  SetQuestionFiles(QuestionBlock("Name a pet", {"Dog|40"}), "");
  Type({"dog\r", "x", "x"});
  PlayDate(2026, 12, 4);
  ASSERT_TRUE(ScriptDone());
  std::filesystem::remove(QUESTION_FILE);  // gone since start-up
  Sent.clear();
  Shots.clear();
  Type({"x"});
  PlayDate(2026, 12, 5);
  EXPECT_TRUE(ScriptDone());
  EXPECT_EQ(Shots[0].Line(11), CentredLine("No survey boards could be loaded for 2026-12-05."));
  EXPECT_EQ(Count(Sent, "ROUND"), 0u);
  EXPECT_EQ(Count(Sent, "FAST MONEY"), 0u);
  EXPECT_EQ(ReadFile(SCORE_FILE), "2026-12-04|Tester|65" + std::string(LINE_END));
  EXPECT_EQ(Questions[0].AnswerCount, 0);
}

TEST_F(WholeDay, EmptyRecordsAreNotPlayed) {
  CfgTimer = false;
  CfgFmTimer = false;
  CfgRounds = 3;  // the file has two blocks, one of them without answers: one round is played
  SetQuestionFiles(QuestionBlock("Name a pet", {"Dog|40"}) + "#QUESTION\nName nothing\n#ANSWERS\n#END\n",
                   QuestionBlock("Name a fruit", {"Apple|35", "Red|30"}) + QuestionBlock("Name a colour", {"Apple|35", "Red|30"}));
  Type({"dog\r", "x", "x", "apple\r", "red\r", "x", "x"});
  PlayDate(2026, 12, 5);
  EXPECT_TRUE(ScriptDone());
  EXPECT_EQ(Count(Sent, "ROUND 1"), 1u);
  EXPECT_EQ(Count(Sent, "ROUND 2"), 0u);
  EXPECT_EQ(Count(Sent, "CLEAN SWEEP"), 1u);  // no bonus for an empty board
  for (const char *n : {"QUESTION 1 OF 5", "QUESTION 2 OF 5"}) EXPECT_EQ(Count(Sent, n), 1u) << n;
  for (const char *n : {"QUESTION 3 OF 5", "QUESTION 4 OF 5", "QUESTION 5 OF 5"}) EXPECT_EQ(Count(Sent, n), 0u) << n;
  const TScreenShot &results = ScreenAt(5);
  EXPECT_TRUE(results.Shows("FAST MONEY TOTAL: 65")) << results.Text();
  for (int y = 10; y <= 19; y++) EXPECT_EQ(results.Line(y), "") << y;  // the blocks of questions 3 to 5
  EXPECT_EQ(ReadFile(SCORE_FILE), "2026-12-05|Tester|130" + std::string(LINE_END));
}

TEST_F(WholeDay, ScoresBeyondThirtyTwoBitsAndTheCallersOwnName) {
  CfgTimer = false;
  CfgRounds = 1;
  CfgFastMoney = false;
  DoorDropInfo.Alias = "|0CBob`c";
  SetQuestionFiles(QuestionBlock("Name a letter", {"Alpha|2147483647", "Bravo|2147483647"}), "");
  Type({"alpha\r", "bravo\r", "x", "x"});
  PlayDate(2026, 12, 5);
  EXPECT_TRUE(ScriptDone());
  EXPECT_EQ(TotalScore, 2 * std::int64_t{INT32_MAX} + 25);
  EXPECT_EQ(ReadFile(SCORE_FILE), "2026-12-05|_0CBob`c|2147483647" + std::string(LINE_END));
  EXPECT_TRUE(ScreenAt(2).Shows("SCORE: 2147483647")) << ScreenAt(2).Text();
  EXPECT_TRUE(ScreenAt(3).Shows("|0CBob`c scored 2147483647 points on 2026-12-05!")) << ScreenAt(3).Text();
}
