/*
 * Checks the leader boards computed from the score ledger, a text file of "date|name|score" lines.
 * The fixture writes a small ledger before each test, and some tests replace or remove it. The
 * functions fill arrays owned by the caller and mostly return how many rows are valid, so the
 * tests look at order, ties and capacity as well as at what happens to the rows beyond that count.
 * Names are matched without regard to case throughout.
 */
#include <algorithm>
#include <array>
#include <map>
#include <vector>

#include "vdata/tests/workdir.h"
#include "vdata/vdata.h"

namespace {

// Rows as "name score" texts, for compact comparisons.
std::vector<std::string> Rows(std::span<const TLeader> ALeaders, std::int32_t ACount) {
  std::vector<std::string> r;
  // Only ACount rows are read. Callers nest the filling call as the second argument, which works
  // because the span refers to the same array and its rows are read after that call has returned.
  for (std::int32_t i = 0; i < ACount; ++i) r.push_back(ALeaders[i].Name + " " + std::to_string(ALeaders[i].Score));
  return r;
}

using TRows = std::vector<std::string>;

// The ledger with every tie rule in it.
class LeadersTest : public WorkDirTest {
 protected:
  void SetUp() override {
    WorkDirTest::SetUp();
    // bob and Cy tie at 80 with bob written first, BOB is bob in another spelling, and Ann also
    // has a game in July. The line without a name carries 999, so it would top every list if it
    // were counted.
    WriteFileBytes(SCORE_FILE,
                   "2026-08-09|Ann|50\n"
                   "2026-08-09|bob|80\n"
                   "2026-08-09|Cy|80\n"
                   "2026-08-10|BOB|30\n"
                   "2026-07-31|Ann|100\n"
                   "2026-08-09||999\n");
  }
};

// A filler that no ledger line produces, used to tell rows left untouched from rows that were
// cleared.
const TLeader MARK{"mark", -7};

}  // namespace

TEST_F(LeadersTest, DailyLeader) {
  const TLeader l = GetDailyLeader(2026, 8, 9);
  // Cy has 80 as well; the earlier line wins the tie.
  EXPECT_EQ(l.Name, "bob");
  EXPECT_EQ(l.Score, 80);
  const TLeader none = GetDailyLeader(2026, 8, 11);
  EXPECT_EQ(none.Name, "NOBODY");
  EXPECT_EQ(none.Score, 0);
}

TEST_F(LeadersTest, DayTop) {
  std::array<TLeader, 2> two{MARK, MARK};
  // The span's size is the number of rows asked for, so Ann's 50 falls off here and returns with
  // five rows.
  EXPECT_EQ(Rows(two, GetDayTop(2026, 8, 9, two)), (TRows{"bob 80", "Cy 80"}));
  std::array<TLeader, 5> five{MARK, MARK, MARK, MARK, MARK};
  const std::int32_t n = GetDayTop(2026, 8, 9, five);
  EXPECT_EQ(Rows(five, n), (TRows{"bob 80", "Cy 80", "Ann 50"}));
  EXPECT_EQ(five[3].Name, "mark");  // rows past the count are left as they were
  EXPECT_EQ(five[4].Score, -7);
}

TEST_F(LeadersTest, MonthlyAndAllTime) {
  std::array<TLeader, 5> five{MARK, MARK, MARK, MARK, MARK};
  // bob's 80 and BOB's 30 add up to 110 under the spelling that came first. Ann's 100 from July
  // stays out of the August sum.
  EXPECT_EQ(Rows(five, GetMonthlyLeaders(2026, 8, five)), (TRows{"bob 110", "Cy 80", "Ann 50"}));
  EXPECT_EQ(five[3].Name, "");  // the summed lists clear their whole capacity
  std::array<TLeader, 1> one{};
  EXPECT_EQ(Rows(one, GetMonthlyLeaders(2026, 8, one)), (TRows{"bob 110"}));
  std::array<TLeader, 2> two{};
  EXPECT_EQ(Rows(two, GetAllTimeLeaders(two)), (TRows{"Ann 150", "bob 110"}));
  // The text is matched against the start of the date, so "2026-07" selects a month.
  EXPECT_EQ(Rows(two, SumLeaders("2026-07", two)), (TRows{"Ann 100"}));
}

TEST_F(LeadersTest, CareerTable) {
  std::array<TLeader, 3> rows{};
  std::array<std::int32_t, 3> games{-1, -1, -1};
  EXPECT_EQ(Rows(rows, GetCareerTable(rows, games)), (TRows{"Ann 150", "bob 110", "Cy 80"}));
  // The games run parallel to the rows: Ann and bob have two lines each, Cy has one.
  EXPECT_EQ(games, (std::array<std::int32_t, 3>{2, 2, 1}));
  std::array<TLeader, 3> wide{MARK, MARK, MARK};
  std::array<std::int32_t, 1> shortGames{-1};
  EXPECT_EQ(GetCareerTable(wide, shortGames), 1);  // never past the shorter array
  EXPECT_EQ(wide[0].Name, "Ann");
  EXPECT_EQ(shortGames[0], 2);
  EXPECT_EQ(wide[1].Name, "mark");
}

TEST_F(LeadersTest, BestGames) {
  std::array<TBestGame, 3> g{};
  ASSERT_EQ(GetBestGames(g), 3);
  // Single games are ranked here, not totals, so Ann shows 100 and not 150. Equal scores again
  // keep ledger order.
  EXPECT_EQ(g[0].Name + " " + std::to_string(g[0].Score) + " " + g[0].Date, "Ann 100 2026-07-31");
  EXPECT_EQ(g[1].Name + " " + std::to_string(g[1].Score) + " " + g[1].Date, "bob 80 2026-08-09");
  EXPECT_EQ(g[2].Name + " " + std::to_string(g[2].Score) + " " + g[2].Date, "Cy 80 2026-08-09");
}

TEST_F(LeadersTest, DailyBests) {
  std::array<std::string, 31> names;
  std::array<std::int32_t, 31> scores;
  // Fillers that differ from an empty day's result prove that days without a game are overwritten
  // with an empty name and 0.
  names.fill("x");
  scores.fill(-5);
  GetDailyBests(2026, 8, names, scores);
  for (int d = 1; d <= 31; ++d) {
    // Index 0 is day 1. The name is spelled as on the winning line, hence BOB on the 10th, where
    // the summed lists say bob.
    const std::string want = d == 9 ? "bob 80" : d == 10 ? "BOB 30" : " 0";
    EXPECT_EQ(names[d - 1] + " " + std::to_string(scores[d - 1]), want) << d;
  }
  std::array<std::string, 9> shortNames;
  std::array<std::int32_t, 31> moreScores{};
  GetDailyBests(2026, 8, shortNames, moreScores);  // only the days both arrays hold
  EXPECT_EQ(shortNames[8], "bob");
  // Names stop at day 9, so the 30 points of the 10th are not stored even though the scores array
  // has room.
  EXPECT_EQ(moreScores[9], 0);
}

TEST_F(LeadersTest, DaysPlayed) {
  std::array<bool, 31> days;
  // Starting from true shows that the function also clears the days without a game.
  days.fill(true);
  GetDaysPlayed("BOB", 2026, 8, days);
  for (int d = 1; d <= 31; ++d) EXPECT_EQ(days[d - 1], d == 9 || d == 10) << d;
  GetDaysPlayed("ann", 2026, 8, days);
  // Ann's line of July 31 must not mark the 31st of August.
  for (int d = 1; d <= 31; ++d) EXPECT_EQ(days[d - 1], d == 9) << d;
  std::array<bool, 9> nine;
  nine.fill(true);
  GetDaysPlayed("bob", 2026, 8, nine);
  for (int d = 1; d <= 9; ++d) EXPECT_EQ(nine[d - 1], d == 9) << d;
}

// A date whose only line scores 0: no daily leader, unclaimed, but listed in the day's top.
TEST_F(LeadersTest, ZeroScoreDay) {
  WriteFileBytes(SCORE_FILE, "2026-08-12|Zed|0\n2026-08-12|Neg|-4\n");
  // A daily leader needs a score above 0, whereas the day's top list takes zero and negative
  // scores too.
  EXPECT_EQ(GetDailyLeader(2026, 8, 12).Name, "NOBODY");
  std::array<std::string, 31> names;
  std::array<std::int32_t, 31> scores{};
  GetDailyBests(2026, 8, names, scores);
  EXPECT_EQ(names[11], "");
  std::array<TLeader, 3> top{};
  EXPECT_EQ(Rows(top, GetDayTop(2026, 8, 12, top)), (TRows{"Zed 0", "Neg -4"}));
}

// Once a list is full, a later line or player that only equals the last row is not taken.
TEST_F(LeadersTest, FullListKeepsTheEarlierTie) {
  // C and D tie at 20 but only three rows fit, so E 40, B 30 and the earlier C remain. The later
  // "a" line adds 0 to A, which keeps A's total at 10 in the summed lists.
  WriteFileBytes(SCORE_FILE,
                 "2026-08-01|A|10\n2026-08-01|B|30\n2026-08-01|C|20\n2026-08-01|D|20\n2026-08-01|E|40\n"
                 "2026-08-02|a|0\n");
  std::array<TLeader, 3> top{};
  EXPECT_EQ(Rows(top, GetDayTop(2026, 8, 1, top)), (TRows{"E 40", "B 30", "C 20"}));
  EXPECT_EQ(Rows(top, GetMonthlyLeaders(2026, 8, top)), (TRows{"E 40", "B 30", "C 20"}));
  std::array<std::int32_t, 3> games{};
  EXPECT_EQ(Rows(top, GetCareerTable(top, games)), (TRows{"E 40", "B 30", "C 20"}));
  std::array<TBestGame, 2> best{};
  ASSERT_EQ(GetBestGames(best), 2);
  EXPECT_EQ(best[1].Name, "B");
}

// Totals are summed wide and clamped to the 32-bit range when returned.
TEST_F(LeadersTest, TotalsDoNotOverflow) {
  // Big sums to 4294967294, which would wrap to -2 in 32 bits and sort below Small. Low sums to
  // -4294967296, which would wrap to 0. Sorting on the wide totals and clamping afterwards keeps
  // the order right.
  WriteFileBytes(SCORE_FILE,
                 "2026-08-01|Big|2147483647\n2026-08-02|Big|2147483647\n2026-08-03|Small|5\n"
                 "2026-08-01|Low|-2147483648\n2026-08-02|Low|-2147483648\n");
  std::array<TLeader, 3> rows{};
  EXPECT_EQ(Rows(rows, GetAllTimeLeaders(rows)), (TRows{"Big 2147483647", "Small 5", "Low -2147483648"}));
  std::array<std::int32_t, 3> games{};
  EXPECT_EQ(Rows(rows, GetCareerTable(rows, games)), (TRows{"Big 2147483647", "Small 5", "Low -2147483648"}));
  EXPECT_EQ(games, (std::array<std::int32_t, 3>{2, 1, 2}));
}

TEST_F(LeadersTest, NoLedgerAndNoCapacity) {
  std::array<TLeader, 2> rows{MARK, MARK};
  std::array<std::int32_t, 2> games{};
  std::array<TBestGame, 2> best{};
  EXPECT_EQ(GetDayTop(2026, 8, 9, std::span<TLeader>()), 0);
  EXPECT_EQ(GetAllTimeLeaders(std::span<TLeader>()), 0);
  EXPECT_EQ(GetCareerTable(std::span<TLeader>(), games), 0);
  // From here on there is no ledger at all, as opposed to the zero-capacity calls above.
  std::filesystem::remove(SCORE_FILE);
  EXPECT_EQ(GetDayTop(2026, 8, 9, rows), 0);
  // The day's list leaves unused rows alone, while the monthly call below blanks them even without
  // a ledger.
  EXPECT_EQ(rows[0].Name, "mark");
  EXPECT_EQ(GetBestGames(best), 0);
  EXPECT_EQ(GetMonthlyLeaders(2026, 8, rows), 0);
  EXPECT_EQ(rows[0].Name, "");
  EXPECT_EQ(GetAllTimeLeaders(rows), 0);
  EXPECT_EQ(GetCareerTable(rows, games), 0);
  EXPECT_EQ(GetDailyLeader(2026, 8, 9).Name, "NOBODY");
  std::array<bool, 31> days;
  days.fill(true);
  GetDaysPlayed("Ann", 2026, 8, days);
  // The value-initialized array is all false, so the days were reset although there was nothing to
  // read.
  EXPECT_EQ(days, (std::array<bool, 31>{}));
}

// Names longer than the index keeps inline still compare whole, without regard to case.
TEST_F(LeadersTest, LongNames) {
  // The names share 40 letters and differ in the 41st, and one is just the first 32 letters.
  // Comparing a shortened prefix would merge them. The x name and its upper-case form do belong
  // together: 10 + 5 = 15.
  const std::string base(40, 'a');
  WriteFileBytes(SCORE_FILE, "2026-08-01|" + base + "x|10\n2026-08-02|" + UpperAscii(base) + "X|5\n2026-08-03|" + base +
                                 "y|12\n2026-08-04|" + base.substr(0, 32) + "|1\n");
  std::array<TLeader, 4> rows{};
  std::array<std::int32_t, 4> games{};
  EXPECT_EQ(Rows(rows, GetCareerTable(rows, games)),
            (TRows{base + "x 15", base + "y 12", base.substr(0, 32) + " 1"}));
  EXPECT_EQ(games[0], 2);
}

// Thousands of players, each written in several spellings, against a plain linear tally.
TEST_F(LeadersTest, ManyPlayersMatchAPlainTally) {
  std::string ledger;
  std::vector<std::pair<std::string, std::int64_t>> expected;  // first spelling and total
  std::map<std::string, std::size_t> byFolded;
  for (int i = 0; i < 6000; ++i) {
    // 1601 is prime and does not divide 7919, so any 1601 consecutive values of i meet each player
    // once. Over 6000 lines every player gets three or four games.
    const int p = (i * 7919) % 1601;
    std::string name = "Pl" + std::to_string(p) + (p % 5 == 0 ? "-with-a-rather-long-alias-name" : "");
    // A player returns after 1601 lines, which shifts i % 3, so any three games in a row include
    // exactly one in upper case.
    if (i % 3 == 1) name = UpperAscii(name);
    const int score = (i * 37) % 101;
    ledger += "2026-08-01|" + name + "|" + std::to_string(score) + "\n";
    // emplace leaves an existing entry alone and returns its index in expected. The first spelling
    // and the order of first appearance are kept that way, as the lists under test must keep them.
    const auto [it, added] = byFolded.emplace(UpperAscii(name), expected.size());
    if (added) expected.emplace_back(name, score);
    else expected[it->second].second += score;
  }
  WriteFileBytes(SCORE_FILE, ledger);
  // The sort has to be stable: players with equal totals stay in order of first appearance, which
  // is the tie rule being compared.
  std::stable_sort(expected.begin(), expected.end(), [](const auto &a, const auto &b) { return a.second > b.second; });
  std::vector<TLeader> rows(50);
  // Stops the test on a wrong count, since the loop below reads all 50 rows.
  ASSERT_EQ(GetAllTimeLeaders(rows), 50);
  for (int i = 0; i < 50; ++i) {
    EXPECT_EQ(rows[i].Name, expected[i].first) << i;
    EXPECT_EQ(rows[i].Score, expected[i].second) << i;
  }
}
