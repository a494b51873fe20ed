// The make-up calendar as the caller sees it: the month laid out in its cells, each day's status
// word, the legend and prompt with play-ahead open or closed, and the typed day number.
#include "vrak/tests/screen_fixture.h"

namespace {

class Calendar : public TScreenTest {};

// Where day d of a month stands: weekday column and week row from the weekday of the 1st.
int DayX(int AFirstWeekday, int ADay) { return ((AFirstWeekday + ADay - 1) % 7) * 9 + 12; }
int DayY(int AFirstWeekday, int ADay) { return ((AFirstWeekday + ADay - 1) / 7) * 3 + 5; }

struct TMonthCase {
  const char *Name;
  int Year, Month, Today;
  const char *Title;  // the month as the title shows it
  int FirstWeekday;   // of the 1st, 0 Sunday (from a printed calendar)
  int Days;
  int LastRow;  // the row of the last week's numbers
};

}  // namespace

TEST_F(Calendar, MonthsLaidOutInTheirCells) {
  const TMonthCase cases[] = {
      {"31 days from a Saturday: six week rows", 2026, 8, 9, "Aug 2026", 6, 31, 20},
      {"28-day February from a Sunday: four rows", 2026, 2, 14, "Feb 2026", 0, 28, 14},
      {"February of a leap year", 2028, 2, 29, "Feb 2028", 2, 29, 17},
      {"30 days from a Wednesday", 2026, 4, 1, "Apr 2026", 3, 30, 17},
      {"January, the 1st on a Friday", 2027, 1, 31, "Jan 2027", 5, 31, 20},
  };
  for (const TMonthCase &c : cases) {
    SCOPED_TRACE(c.Name);
    SetToday(c.Year, c.Month, c.Today);
    Keys("\r");
    std::int32_t day = -1;
    const TShot s = RunOne([&] { day = PickMakeUpDay(); });
    EXPECT_EQ(day, 0);
    const std::string title = std::string("   MAKE-UP DAYS - ") + c.Title + "   ";
    const int titleX = (80 - static_cast<int>(title.size())) / 2 + 1;
    EXPECT_TRUE(s.Has(titleX, 1, title, 14));
    EXPECT_EQ(s.Bg(titleX, 1), 1);
    EXPECT_EQ(s.Bg(titleX - 1, 1), 0);
    EXPECT_TRUE(s.Has(12, 3, "Sun      Mon      Tue      Wed      Thu      Fri      Sat", 11));
    std::string seen;
    for (int y = 5; y <= 21; y += 3)
      for (int x = 12; x <= 66; x += 9) {
        const std::string cell = s.Text(x, y, 2);
        if (cell != "  ") seen += cell + ",";
      }
    std::string wanted;
    for (int d = 1; d <= c.Days; ++d) {
      char num[16];
      std::snprintf(num, sizeof num, "%2d", d);
      EXPECT_EQ(s.Text(DayX(c.FirstWeekday, d), DayY(c.FirstWeekday, d), 2), num) << "day " << d;
      wanted += std::string(num) + ",";
    }
    EXPECT_EQ(seen, wanted) << "the cells hold the month's days in order and nothing else";
    EXPECT_EQ(DayY(c.FirstWeekday, c.Days), c.LastRow);
    for (int y = c.LastRow + 3; y <= 20; ++y) EXPECT_EQ(s.Row(y), "") << "row " << y << " beyond the last week";
    if (c.LastRow < 20) {
      EXPECT_EQ(s.Row(c.LastRow + 2), "") << "the row below the last week's words";
    }
  }
}

// One calendar drawn over a small ledger: which status word each listed day shows.
struct TStatusCase {
  const char *Name;
  int Year, Month, Today, PlayAhead;
  std::vector<std::pair<int, std::string>> Words;  // day, status word (colour follows from it)
  std::string Legend;                              // row 22 from column 12
  int Limit;                                       // the prompt's highest day
};

TEST_F(Calendar, StatusWordsLegendAndLimit) {
  const std::string base = "PLAY = make up   done = played";
  const std::vector<TStatusCase> cases = {
      {"play-ahead never: later days are dots",
       2026, 8, 9, 0,
       {{1, "PLAY"}, {3, "done"}, {9, "PLAY"}, {10, "."}, {12, "done"}, {31, "."}},
       base, 9},
      {"play-ahead on the 23rd, today the 22nd",
       2026, 8, 22, 23,
       {{22, "PLAY"}, {23, "."}, {24, "."}, {12, "done"}},
       base + "   (play-ahead opens on the 23rd)", 22},
      {"play-ahead open on the 23rd itself",
       2026, 8, 23, 23,
       {{23, "PLAY"}, {24, "ahead"}, {31, "ahead"}, {12, "done"}},
       base + "   ahead = play early!", 31},
      {"a play-ahead day past a 30-day month never opens",
       2026, 9, 30, 31,
       {{30, "PLAY"}, {29, "PLAY"}},
       base + "   (play-ahead opens on the 31st)", 30},
      {"negative play-ahead: no note",
       2026, 8, 9, -5,
       {{10, "."}},
       base, 9},
      {"play-ahead on the 1st is open all month",
       2026, 8, 1, 1,
       {{1, "PLAY"}, {2, "ahead"}},
       base + "   ahead = play early!", 31},
  };
  for (const TStatusCase &c : cases) {
    SCOPED_TRACE(c.Name);
    SetToday(c.Year, c.Month, c.Today);
    CfgPlayAhead = c.PlayAhead;
    // Ann played the 3rd and, ahead of time, the 12th (as "ann"); Bob's days are not hers.
    const std::string m = c.Month < 10 ? "0" + std::to_string(c.Month) : std::to_string(c.Month);
    const std::string ym = std::to_string(c.Year) + "-" + m + "-";
    Ledger({ym + "03|Ann|50", ym + "12|ann|70", ym + "05|Bob|90", ym + "10|Bob|90", "2026-07-01|Ann|10"});
    Keys("\r");
    std::int32_t day = -1;
    const TShot s = RunOne([&] { day = PickMakeUpDay(); });
    EXPECT_EQ(day, 0);
    const int first = WeekdayOf(c.Year, c.Month, 1);
    const std::pair<std::string, int> colours[] = {{"done", 10}, {"PLAY", 14}, {"ahead", 11}, {".", 8}};
    for (const auto &[day, word] : c.Words) {
      const int x = DayX(first, day), y = DayY(first, day);
      int colour = 0;
      for (const auto &[w, col] : colours)
        if (w == word) colour = col;
      EXPECT_TRUE(s.Has(x, y + 1, word, colour)) << "day " << day;
      EXPECT_EQ(s.Text(x + static_cast<int>(word.size()), y + 1, 1), " ") << "day " << day;
      // The day's number: today's alone white on blue.
      EXPECT_EQ(s.Fg(x + 1, y), day == c.Today ? 15 : 3) << "day " << day;
      EXPECT_EQ(s.Bg(x + 1, y), day == c.Today ? 1 : 0) << "day " << day;
    }
    EXPECT_EQ(s.Row(22), std::string(11, ' ') + c.Legend);
    const std::string prompt = "Play which day (1-" + std::to_string(c.Limit) + ", 0 to cancel): ";
    EXPECT_TRUE(s.Has(12, 23, prompt, 14));
  }
}

TEST_F(Calendar, LegendColours) {
  CfgPlayAhead = 23;
  SetToday(2026, 8, 23);
  Keys("\r");
  const TShot s = RunOne([] { PickMakeUpDay(); });
  EXPECT_TRUE(s.Has(12, 22, "PLAY", 14));
  EXPECT_TRUE(s.Has(16, 22, " = make up   ", 7));
  EXPECT_TRUE(s.Has(29, 22, "done", 10));
  EXPECT_TRUE(s.Has(33, 22, " = played", 7));
  EXPECT_TRUE(s.Has(45, 22, "ahead", 11));
  EXPECT_TRUE(s.Has(50, 22, " = play early!", 7));
  SetToday(2026, 8, 22);
  Keys("\r");
  EXPECT_TRUE(RunOne([] { PickMakeUpDay(); }).Has(45, 22, "(play-ahead opens on the 23rd)", 8));
}

TEST_F(Calendar, TypedDayNumbers) {
  struct TCase {
    const char *Name;
    int Today, PlayAhead;
    std::string Keys;
    int Day;
    std::string Field;  // what the field shows after the typing
  };
  const TCase cases[] = {
      {"a day up to today", 9, 0, "5\r", 5, "5 "},
      {"today", 9, 0, "9\r", 9, "9 "},
      {"a leading zero", 9, 0, "07\r", 7, "07"},
      {"0 cancels", 9, 0, "0\r", 0, "0 "},
      {"Enter on an empty field cancels", 9, 0, "\r", 0, "  "},
      {"ESC cancels", 9, 0, "4\x1b", 0, "4 "},
      {"above the limit cancels", 9, 0, "10\r", 0, "10"},
      {"beyond the month", 23, 23, "32\r", 0, "32"},
      {"ahead once play-ahead is open", 23, 23, "31\r", 31, "31"},
      {"only two digits are taken", 23, 23, "123\r", 12, "12"},
      {"letters and blanks are not typed", 9, 0, "a x3\r", 3, "3 "},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.Name);
    SetToday(2026, 8, c.Today);
    CfgPlayAhead = c.PlayAhead;
    Keys(c.Keys);
    std::int32_t day = -1;
    const TShot s = RunOne([&] { day = PickMakeUpDay(); });
    EXPECT_EQ(day, c.Day);
    const int fieldX = 12 + static_cast<int>(s.Text(12, 23, 60).find(": ")) + 2;
    EXPECT_EQ(s.Text(fieldX, 23, 2), c.Field);
    EXPECT_EQ(s.Fg(fieldX, 23), 15);
  }
}

TEST_F(Calendar, MissingLedgerLeavesEveryDayOpen) {
  SetToday(2026, 8, 9);
  CfgPlayAhead = 0;
  Keys("\r");
  const TShot s = RunOne([] { PickMakeUpDay(); });
  for (int d = 1; d <= 9; ++d) EXPECT_TRUE(s.Has(DayX(6, d), DayY(6, d) + 1, "PLAY", 14)) << "day " << d;
}
