// The scoreboards as the caller sees them, over small fixture ledgers: the menu and its keys,
// the leaders overview, the hall of champions, best games and all-time points.
#include "vrak/tests/screen_fixture.h"

namespace {

class Scoreboards : public TScreenTest {};

std::string Leader(const std::string &AName, long long AScore) { return Pad(AName, 20) + " " + Num(AScore, 6); }

// The ledger of the leaderboard examples: ties, a case variant and a line without a name.
const std::vector<std::string> SAMPLE = {
    "2026-08-09|Ann|50", "2026-08-09|bob|80",   "2026-08-09|Cy|80",
    "2026-08-10|BOB|30", "2026-07-31|Ann|100", "2026-08-09||999",
};

// The title of a shot: the text of row 1 without its blanks.
std::string Title(const TShot &AShot) {
  const std::string r = AShot.Row(1);
  const size_t b = r.find_first_not_of(' ');
  return b == std::string::npos ? "" : r.substr(b);
}

}  // namespace

TEST_F(Scoreboards, MenuLayout) {
  Keys("xq");
  const std::vector<TShot> shots = Run(ShowScores);
  ASSERT_EQ(shots.size(), 2u) << "a stray key redraws the menu; q leaves";
  const TShot &s = shots[1];
  EXPECT_TRUE(s.Has(27, 1, "   S C O R E B O A R D S   ", 14));
  EXPECT_EQ(s.Bg(27, 1), 1);
  for (int y : {3, 18}) {
    EXPECT_TRUE(s.Has(11, y, std::string(60, '\xC4'), 4)) << "rule on row " << y;
    EXPECT_EQ(s.Text(10, y, 1), " ");
    EXPECT_EQ(s.Text(71, y, 1), " ");
  }
  const struct {
    int Y;
    std::string Key, Title, Note;
  } items[] = {
      {5, "[1] ", "Leaders Overview", "today + month + all-time at a glance"},
      {7, "[2] ", "Daily Bests", "who owns every day this month"},
      {9, "[3] ", "Hall of Champions", "monthly podiums and the greats"},
      {11, "[4] ", "Best Games Ever", "the ten biggest single days"},
      {13, "[5] ", "All-Time Points", "career totals, games and averages"},
      {16, "[Q] ", "Back", ""},
  };
  for (const auto &i : items) {
    EXPECT_TRUE(s.Has(12, i.Y, i.Key, 14));
    EXPECT_TRUE(s.Has(16, i.Y, i.Title, 15));
    EXPECT_TRUE(s.Has(35, i.Y, i.Note, 8));
    if (!i.Note.empty()) {
      EXPECT_EQ(s.Row(i.Y), Pad(std::string(11, ' ') + i.Key + i.Title, 34) + i.Note);
    }
  }
  EXPECT_TRUE(s.Has(12, 20, "Your choice: ", 14));
}

TEST_F(Scoreboards, MenuKeysOpenEachScreen) {
  // 1 to 5 open their screens (each left with a key, the daily bests with Enter); Q leaves.
  Keys("1 2\r3 4 5 Q");
  const std::vector<TShot> shots = Run(ShowScores);
  const std::vector<std::string> titles = {
      "S C O R E B O A R D S", "*** HOLMAR VRAK 26 LEADERS ***", "S C O R E B O A R D S",
      "DAILY BESTS - August 2026", "S C O R E B O A R D S", "*** HALL OF CHAMPIONS ***",
      "S C O R E B O A R D S", "BEST GAMES EVER", "S C O R E B O A R D S",
      "ALL-TIME POINTS", "S C O R E B O A R D S"};
  ASSERT_EQ(shots.size(), titles.size());
  for (size_t i = 0; i < titles.size(); ++i) EXPECT_EQ(Title(shots[i]), titles[i]) << "screen " << i;
}

TEST_F(Scoreboards, OverviewOfTheSampleLedger) {
  Ledger(SAMPLE);
  Keys(" ");
  const TShot s = RunOne(ScoreOverview);
  EXPECT_TRUE(s.Has(26, 1, "*** HOLMAR VRAK 26 LEADERS ***", 14));
  EXPECT_EQ(s.Bg(26, 1), 0);
  EXPECT_TRUE(s.Has(8, 4, "Today's Leader", 11));
  EXPECT_TRUE(s.Has(8, 5, Leader("bob", 80), 15)) << "the first of two equal scores";
  EXPECT_TRUE(s.Has(8, 8, "This Month", 11));
  EXPECT_TRUE(s.Has(8, 9, Leader("bob", 110), 15)) << "spelt as his first line";
  EXPECT_TRUE(s.Has(8, 10, Leader("Cy", 80), 15));
  EXPECT_TRUE(s.Has(8, 11, Leader("Ann", 50), 14)) << "the caller's own row in yellow";
  EXPECT_TRUE(s.Has(48, 4, "Last Month's Champ", 11));
  EXPECT_TRUE(s.Has(48, 5, Leader("Ann", 100), 15)) << "last month's champion is always white";
  EXPECT_TRUE(s.Has(48, 8, "All-Time", 11));
  EXPECT_TRUE(s.Has(48, 9, Leader("Ann", 150), 14));
  EXPECT_TRUE(s.Has(48, 10, Leader("bob", 110), 15));
  EXPECT_TRUE(s.Has(48, 11, Leader("Cy", 80), 15));
  EXPECT_EQ(s.Row(12), "");
  EXPECT_TRUE(s.Has(8, 22, "Press any key...", 8));
}

TEST_F(Scoreboards, OverviewOfAnEmptyLedger) {
  Keys(" ");
  const TShot s = RunOne(ScoreOverview);
  EXPECT_TRUE(s.Has(8, 5, Leader("NOBODY", 0), 15));
  EXPECT_EQ(s.Row(5).substr(47), "NOBODY");
  for (int y = 9; y <= 13; ++y) EXPECT_EQ(s.Row(y), "") << "row " << y;
}

TEST_F(Scoreboards, OverviewInJanuaryLongNamesCaseAndZeroTotals) {
  SetToday(2027, 1, 5);
  DoorDropInfo.Alias = "a|NN";  // stored in the ledger as "a_NN"
  Ledger({"2026-12-03|Zed|40", "2026-12-04|Yu|45", "2026-11-30|Old|500", "2027-01-02|Nil|0",
          "2027-01-05|A_nn|10", "2027-01-03|Averyveryverylongplayername|30"});
  Keys(" ");
  const TShot s = RunOne(ScoreOverview);
  EXPECT_TRUE(s.Has(8, 5, Leader("A_nn", 10), 15));
  EXPECT_TRUE(s.Has(8, 9, Leader("Averyveryverylongpla", 30), 15)) << "names cut to 20";
  EXPECT_TRUE(s.Has(8, 10, Leader("A_nn", 10), 14)) << "the stored form of the alias, case aside";
  EXPECT_TRUE(s.Has(8, 11, Leader("Nil", 0), 15)) << "a total of 0 still fills its row";
  EXPECT_TRUE(s.Has(48, 5, Leader("Yu", 45), 15)) << "January's last month is December of the year before";
  EXPECT_TRUE(s.Has(48, 9, Leader("Old", 500), 15));
}

TEST_F(Scoreboards, HallOfChampions) {
  SetToday(2026, 2, 10);
  Ledger({"2026-02-01|Ann|90", "2026-02-02|Bob|120", "2026-01-15|Zero|0", "2025-12-01|Cy|70",
          "2025-12-02|Dee|70", "2025-12-03|Eve|60", "2025-12-04|Fay|50", "2025-11-30|Old|900",
          "2026-02-03|ann|15", "2026-03-01|Later|5000"});
  Keys(" ");
  const TShot s = RunOne(ScoreChampions);
  auto podium = [](int APlace, const std::string &AName, long long AScore) {
    return std::to_string(APlace) + ". " + Leader(AName, AScore);
  };
  auto none = [](int APlace) { return std::to_string(APlace) + ". " + Pad("---", 20); };
  EXPECT_TRUE(s.Has(28, 1, "*** HALL OF CHAMPIONS ***", 14));
  // This month at (7, 4), last month at (45, 4), two months back (December) at (7, 11).
  EXPECT_TRUE(s.Has(7, 4, "February 2026", 11));
  EXPECT_TRUE(s.Has(7, 5, podium(1, "Bob", 120), 15));
  EXPECT_TRUE(s.Has(7, 6, podium(2, "Ann", 105), 14)) << "the caller's total over both spellings, in yellow";
  EXPECT_TRUE(s.Has(7, 7, none(3), 8)) << "a place nobody took";
  EXPECT_TRUE(s.Has(45, 4, "January 2026", 11));
  EXPECT_TRUE(s.Has(45, 5, none(1), 8)) << "a total of 0 shows as unclaimed here";
  EXPECT_TRUE(s.Has(45, 6, none(2), 8));
  EXPECT_TRUE(s.Has(45, 7, none(3), 8));
  EXPECT_TRUE(s.Has(7, 11, "December 2025", 11));
  EXPECT_TRUE(s.Has(7, 12, podium(1, "Cy", 70), 15)) << "the first of equal totals stays ahead";
  EXPECT_TRUE(s.Has(7, 13, podium(2, "Dee", 70), 15));
  EXPECT_TRUE(s.Has(7, 14, podium(3, "Eve", 60), 15));
  EXPECT_EQ(s.Row(15), "");
  EXPECT_TRUE(s.Has(45, 11, "All-Time Greats", 11));
  EXPECT_TRUE(s.Has(45, 12, podium(1, "Later", 5000), 15));
  EXPECT_TRUE(s.Has(45, 13, podium(2, "Old", 900), 15));
  EXPECT_TRUE(s.Has(45, 14, podium(3, "Bob", 120), 15));
  EXPECT_TRUE(s.Has(7, 22, "Press any key...", 8));
}
