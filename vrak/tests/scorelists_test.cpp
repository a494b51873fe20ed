// The daily bests with one day's full list, the best games and the all-time points, as the
// caller sees them over small fixture ledgers.
#include "vrak/tests/screen_fixture.h"

namespace {

class ScoreLists : public TScreenTest {};

// "%2d. " of a place.
std::string Place(int P) { return Num(P, 2) + ". "; }

// Lines of one date: player 1 to N, scores falling from ATop by 3 (the caller, Ann, among them).
std::vector<std::string> DayOf(const std::string &ADate, int N, int ATop) {
  std::vector<std::string> lines;
  for (int i = 1; i <= N; ++i)
    lines.push_back(ADate + "|" + (i == 2 ? std::string("ANN") : "Player" + std::to_string(i)) + "|" +
                    std::to_string(ATop - 3 * i));
  return lines;
}

}  // namespace

TEST_F(ScoreLists, DailyBestsColumnGeometry) {
  struct TCase {
    const char *Name;
    std::vector<std::string> Lines;
    int LeftX;          // the right column starts at 45 in every case
    std::string Day1;   // day 1's line after its number and blank
  };
  const std::vector<TCase> cases = {
      {"no score this month", {"2026-07-09|Old|50", "2026-08-04|Zero|0"}, 31, "---"},
      {"short names", {"2026-08-01|Al|50", "2026-08-02|Bo|7"}, 25, "Al     50"},
      {"a five-letter name", {"2026-08-01|Alice|50", "2026-08-20|Bo|7"}, 23, "Alice    50"},
      {"a name of 18", {"2026-08-01|" + std::string(18, 'e') + "|5"}, 10, std::string(18, 'e') + "     5"},
      {"a longer name is cut to 18", {"2026-08-01|" + std::string(30, 'l') + "|5"}, 10, std::string(18, 'l') + "     5"},
      {"a long name of a day that scored 0 counts for nothing",
       {"2026-08-01|" + std::string(30, 'z') + "|0", "2026-08-02|Al|9"}, 25, "---"},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.Name);
    Ledger(c.Lines);
    Keys("\r");
    const TShot s = RunOne(ScoreDailyBests);
    EXPECT_TRUE(s.Has(c.LeftX, 3, " 1 ", 3)) << s.Row(3);
    EXPECT_EQ(s.Text(c.LeftX - 1, 3, 1), " ");
    EXPECT_TRUE(s.Has(c.LeftX + 3, 3, c.Day1, c.Day1 == "---" ? 8 : 15));
    EXPECT_TRUE(s.Has(45, 3, "17", 3)) << s.Row(3);
    EXPECT_TRUE(s.Has(48, 3, ".", 8)) << s.Row(3);
    EXPECT_EQ(s.Text(44, 3, 1), " ");
  }
}

TEST_F(ScoreLists, DailyBestsDays) {
  SetToday(2026, 9, 12);  // a 30-day month
  Ledger({"2026-09-01|Bo|40", "2026-09-01|Cy|45", "2026-09-03|ann|20", "2026-09-12|Dee|33",
          "2026-09-20|Eve|15", "2026-09-31|Odd|99", "2026-08-05|Old|70", "2026-09-07||500"});
  Keys("\r");
  const TShot s = RunOne(ScoreDailyBests);
  // Longest scoring name of a shown day is 3 ("Dee", "ann", "Eve"): columns at 25 and 45.
  EXPECT_TRUE(s.Has(25, 3, " 1", 3));
  EXPECT_TRUE(s.Has(28, 3, "Cy     45", 15)) << "the day's best line";
  EXPECT_TRUE(s.Has(28, 5, "ann    20", 14)) << "the caller's own day in yellow";
  EXPECT_TRUE(s.Has(28, 4, "---", 8)) << "an unclaimed day up to today";
  EXPECT_TRUE(s.Has(28, 9, "---", 8)) << "a day whose only line has no name";
  EXPECT_TRUE(s.Has(25, 14, "12", 15));
  EXPECT_EQ(s.Bg(25, 14), 1) << "today's number on blue";
  EXPECT_EQ(s.Bg(26, 14), 1);
  EXPECT_EQ(s.Bg(27, 14), 0);
  EXPECT_TRUE(s.Has(28, 14, "Dee    33", 15));
  EXPECT_TRUE(s.Has(25, 15, "13", 3));
  EXPECT_TRUE(s.Has(28, 15, ".", 8)) << "a day after today";
  EXPECT_TRUE(s.Has(25, 18, "16", 3));
  EXPECT_EQ(s.Text(1, 19, 80), std::string(80, ' ')) << "no 17th in the left column";
  EXPECT_TRUE(s.Has(45, 3, "17", 3));
  EXPECT_TRUE(s.Has(48, 6, "Eve    15", 15)) << "a day after today that someone played ahead";
  EXPECT_TRUE(s.Has(45, 16, "30", 3));
  EXPECT_EQ(s.Text(41, 17, 40), std::string(40, ' ')) << "no 31st in a 30-day month";
  EXPECT_TRUE(s.Has(24, 1, "   DAILY BESTS - September 2026   ", 14));
  EXPECT_EQ(s.Bg(24, 1), 1);
  EXPECT_TRUE(s.Has(18, 21, "yellow", 14));
  EXPECT_TRUE(s.Has(24, 21, " = you   ", 7));
  EXPECT_TRUE(s.Has(33, 21, "--- = unclaimed (make-up day!)", 8));
  EXPECT_TRUE(s.Has(18, 22, "Day # for ALL that day's scores, Enter = back: ", 14));
}

TEST_F(ScoreLists, DailyBestsPrompt) {
  struct TCase {
    const char *Name;
    std::string Keys;
    std::vector<std::string> Titles;  // the screens in order, blanks around them dropped
  };
  const std::string bests = "DAILY BESTS - August 2026";
  const std::vector<TCase> cases = {
      {"Enter returns", "\r", {bests}},
      {"07 opens the 7th", "07\r \r", {bests, "ALL SCORES - August 7, 2026", bests}},
      {"0007 opens the 7th", "0007\r \r", {bests, "ALL SCORES - August 7, 2026", bests}},
      {"a day ahead of today", "31\r \r", {bests, "ALL SCORES - August 31, 2026", bests}},
      {"0 redraws", "0\r\r", {bests, bests}},
      {"32 redraws", "32\r\r", {bests, bests}},
      {"ESC gives the empty default: back", "5\x1b", {bests}},
      {"a fifth digit is not typed", "00012\r \r", {bests, "ALL SCORES - August 1, 2026", bests}},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.Name);
    Keys(c.Keys);
    const std::vector<TShot> shots = Run(ScoreDailyBests);
    ASSERT_EQ(shots.size(), c.Titles.size());
    for (size_t i = 0; i < shots.size(); ++i) {
      std::string t = shots[i].Row(1);
      t = t.substr(t.find_first_not_of(' '));
      EXPECT_EQ(t, c.Titles[i]) << "screen " << i;
    }
  }
}

TEST_F(ScoreLists, DayScoresNobody) {
  Keys(" ");
  const TShot s = RunOne([] { ShowDayScores(2026, 8, 7); });
  EXPECT_TRUE(s.Has(24, 1, "   ALL SCORES - August 7, 2026   ", 14));
  EXPECT_EQ(s.Bg(24, 1), 1);
  EXPECT_EQ(s.Bg(23, 1), 0);
  EXPECT_TRUE(s.Has(17, 10, "Nobody played this day yet - it's up for grabs!", 8));
  EXPECT_EQ(s.Row(3), "");
  EXPECT_TRUE(s.Has(24, 22, "Press any key...", 8));
}

TEST_F(ScoreLists, DayScoresListLengths) {
  struct TCase {
    int Players;
    int Shown;    // rows on rows 5 onward
    int CountY;   // the count line's row
    int Counted;  // the number it names
  };
  // Up to 15 rows the count line is two rows below the list; longer lists show their first 15
  // and the count on row 21, so nothing reaches the key prompt on row 22.
  const TCase cases[] = {{1, 1, 7, 1}, {3, 3, 9, 3}, {15, 15, 21, 15}, {16, 15, 21, 16}, {20, 15, 21, 20}, {24, 15, 21, 20}};
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.Players);
    Ledger(DayOf("2026-08-07", c.Players, 400));
    Keys(" ");
    const TShot s = RunOne([] { ShowDayScores(2026, 8, 7); });
    EXPECT_TRUE(s.Has(24, 3, "#   PLAYER                 SCORE", 11));
    EXPECT_TRUE(s.Has(24, 4, std::string(34, '\xC4'), 4));
    for (int i = 1; i <= c.Shown; ++i) {
      const std::string name = i == 2 ? "ANN" : "Player" + std::to_string(i);
      EXPECT_TRUE(s.Has(24, i + 4, Place(i) + Pad(name, 22) + Num(400 - 3 * i, 5), i == 2 ? 14 : 15)) << "place " << i;
    }
    for (int y = c.Shown + 5; y <= 21; ++y)
      if (y != c.CountY) {
        EXPECT_EQ(s.Row(y), "") << "row " << y;
      }
    EXPECT_TRUE(s.Has(24, c.CountY, std::to_string(c.Counted) + " player(s) that day", 8));
    EXPECT_EQ(s.Row(22), std::string(23, ' ') + "Press any key...");
    EXPECT_EQ(s.Row(23), "");
    EXPECT_EQ(s.Row(24), "");
  }
}

TEST_F(ScoreLists, DayScoresCutAndTies) {
  Ledger({"2026-08-07|" + std::string(30, 'n') + "|50", "2026-08-07|Tie|50", "2026-08-07|Neg|-3",
          "2026-08-07|Zero|0", "2026-08-08|Other|90"});
  Keys(" ");
  const TShot s = RunOne([] { ShowDayScores(2026, 8, 7); });
  EXPECT_TRUE(s.Has(24, 5, Place(1) + std::string(22, 'n') + "   50", 15)) << "names cut to 22";
  EXPECT_TRUE(s.Has(24, 6, Place(2) + Pad("Tie", 22) + "   50", 15)) << "equal scores in ledger order";
  EXPECT_TRUE(s.Has(24, 7, Place(3) + Pad("Zero", 22) + "    0", 15));
  EXPECT_TRUE(s.Has(24, 8, Place(4) + Pad("Neg", 22) + "   -3", 15));
  EXPECT_TRUE(s.Has(24, 10, "4 player(s) that day", 8));
}

TEST_F(ScoreLists, BestGames) {
  std::vector<std::string> lines = {"2026-07-31|Ann|100", "2026-08-09|bob|80", "2026-08-09|Cy|80",
                                    "2026-08-10|" + std::string(25, 'L') + "|60", "2026-08-11|ann|95"};
  Ledger(lines);
  Keys(" ");
  const TShot s = RunOne(ScoreBestGames);
  EXPECT_TRUE(s.Has(30, 1, "   BEST GAMES EVER   ", 14));
  EXPECT_EQ(s.Bg(30, 1), 1);
  EXPECT_TRUE(s.Has(20, 3, "#   PLAYER                 SCORE  DATE", 11));
  EXPECT_TRUE(s.Has(20, 4, std::string(42, '\xC4'), 4));
  EXPECT_TRUE(s.Has(20, 5, Place(1) + Pad("Ann", 22) + "  100  2026-07-31", 14));
  EXPECT_TRUE(s.Has(20, 6, Place(2) + Pad("ann", 22) + "   95  2026-08-11", 14)) << "one row per game";
  EXPECT_TRUE(s.Has(20, 7, Place(3) + Pad("bob", 22) + "   80  2026-08-09", 15));
  EXPECT_TRUE(s.Has(20, 8, Place(4) + Pad("Cy", 22) + "   80  2026-08-09", 15));
  EXPECT_TRUE(s.Has(20, 9, Place(5) + std::string(22, 'L') + "   60  2026-08-10", 15));
  for (int p = 6; p <= 10; ++p) EXPECT_TRUE(s.Has(20, p + 4, Place(p) + Pad("---", 22), 8)) << "place " << p;
  EXPECT_EQ(s.Row(15), "");
  EXPECT_TRUE(s.Has(20, 17, "Press any key...", 8));
}

TEST_F(ScoreLists, BestGamesOfAnEmptyLedgerAndAFullOne) {
  Keys(" ");
  const TShot empty = RunOne(ScoreBestGames);
  for (int p = 1; p <= 10; ++p) EXPECT_TRUE(empty.Has(20, p + 4, Place(p) + Pad("---", 22), 8)) << "place " << p;
  std::vector<std::string> lines;
  for (int i = 1; i <= 14; ++i) lines.push_back("2026-08-01|P" + std::to_string(i) + "|" + std::to_string(i * 10));
  Ledger(lines);
  Keys(" ");
  const TShot full = RunOne(ScoreBestGames);
  EXPECT_TRUE(full.Has(20, 5, Place(1) + Pad("P14", 22) + "  140  2026-08-01", 15));
  EXPECT_TRUE(full.Has(20, 14, Place(10) + Pad("P5", 22) + "   50  2026-08-01", 15));
  EXPECT_EQ(full.Row(15), "");
}

TEST_F(ScoreLists, AllTimePoints) {
  Ledger({"2026-08-09|Ann|50", "2026-08-09|bob|80", "2026-08-09|Cy|80", "2026-08-10|BOB|30",
          "2026-07-31|Ann|100", "2026-08-09||999", "2026-08-01|Zed|0", "2026-08-02|Zed|0",
          "2026-08-01|Odd|7", "2026-08-02|odd|0", "2026-08-03|Minus|-7", "2026-08-04|minus|0"});
  Keys(" ");
  const TShot s = RunOne(ScoreAllTimePoints);
  EXPECT_TRUE(s.Has(30, 1, "   ALL-TIME POINTS   ", 14));
  EXPECT_TRUE(s.Has(18, 3, "#   PLAYER                 POINTS  GAMES   AVG", 11));
  EXPECT_TRUE(s.Has(18, 4, std::string(46, '\xC4'), 4));
  const struct {
    std::string Name;
    long long Points, Games, Avg;
    int Fg;
  } rows[] = {
      {"Ann", 150, 2, 75, 14}, {"bob", 110, 2, 55, 15}, {"Cy", 80, 1, 80, 15},
      {"Odd", 7, 2, 3, 15},    {"Zed", 0, 2, 0, 15},    {"Minus", -7, 2, -3, 15},
  };
  int p = 1;
  for (const auto &r : rows) {
    EXPECT_TRUE(s.Has(18, p + 4, Place(p) + Pad(r.Name, 22) + Num(r.Points, 6) + "  " + Num(r.Games, 5) + "  " + Num(r.Avg, 4), r.Fg))
        << r.Name;
    ++p;
  }
  for (; p <= 10; ++p) EXPECT_TRUE(s.Has(18, p + 4, Place(p) + Pad("---", 22), 8)) << "place " << p;
  EXPECT_TRUE(s.Has(18, 17, "Press any key...", 8));
}
