// Dates and list text of the screens: month lengths, weekdays, ordinal suffixes, month names and
// dated titles, months back across a new year, and the padding of list rows.
#include <gtest/gtest.h>

#include "velkor/door.h"
#include "vrak/vrak.h"

TEST(Dates, DaysInMonth) {
  const struct {
    int Year, Month, Days;
  } cases[] = {
      {2026, 1, 31}, {2026, 2, 28}, {2026, 4, 30}, {2026, 12, 31}, {2028, 2, 29}, {2024, 2, 29},
      {2000, 2, 29}, {1900, 2, 28}, {2100, 2, 28}, {2400, 2, 29}, {2026, 0, 0},  {2026, 13, 0},
  };
  for (const auto &c : cases) EXPECT_EQ(DaysInMonth(c.Year, c.Month), c.Days) << c.Year << "-" << c.Month;
}

TEST(Dates, WeekdayOf) {
  // From printed calendars; 0 is Sunday.
  const struct {
    int Year, Month, Day, Weekday;
  } cases[] = {
      {2026, 8, 1, 6},  {2026, 2, 1, 0},  {2028, 2, 1, 2},  {2028, 2, 29, 2}, {2028, 3, 1, 3}, {2020, 1, 1, 3},
      {2019, 12, 31, 2}, {2000, 1, 1, 6}, {1970, 1, 1, 4},  {1900, 3, 1, 4},  {2100, 3, 1, 1}, {2027, 1, 1, 5},
  };
  for (const auto &c : cases)
    EXPECT_EQ(WeekdayOf(c.Year, c.Month, c.Day), c.Weekday) << c.Year << "-" << c.Month << "-" << c.Day;
}

TEST(Dates, OrdSuffix) {
  const std::pair<int, const char *> cases[] = {
      {1, "st"},   {2, "nd"},   {3, "rd"},   {4, "th"},  {11, "th"}, {12, "th"}, {13, "th"}, {21, "st"},
      {22, "nd"},  {23, "rd"},  {31, "st"},  {111, "th"}, {101, "st"}, {112, "th"}, {0, "th"}, {-5, "th"},
  };
  for (const auto &[n, suffix] : cases) EXPECT_EQ(OrdSuffix(n), suffix) << n;
}

TEST(Dates, MonthNamesAndTitles) {
  // English here; the Windows builds take the regional settings', English on an English system.
  const char *full[] = {"January", "February", "March",     "April",   "May",      "June",
                        "July",    "August",   "September", "October", "November", "December"};
  for (int m = 1; m <= 12; ++m) {
    EXPECT_EQ(MonthName(m), full[m - 1]);
    EXPECT_EQ(MonthShortName(m), std::string(full[m - 1]).substr(0, 3));
  }
  EXPECT_EQ(MonthName(0), "");
  EXPECT_EQ(MonthShortName(13), "");
  EXPECT_EQ(MonthShortYearText(2026, 8), "Aug 2026");
  EXPECT_EQ(MonthYearText(2025, 12), "December 2025");
  EXPECT_EQ(LongDateText(2026, 8, 7), "August 7, 2026");
  EXPECT_EQ(LongDateText(2026, 10, 31), "October 31, 2026");
  EXPECT_EQ(MonthYearText(999, 1), "January 0999");
}

TEST(Dates, MonthsBack) {
  const struct {
    int Year, Month, Back, WantYear, WantMonth;
  } cases[] = {
      {2026, 8, 0, 2026, 8}, {2026, 8, 1, 2026, 7}, {2026, 1, 1, 2025, 12}, {2026, 2, 2, 2025, 12},
      {2026, 1, 2, 2025, 11}, {2026, 3, 2, 2026, 1}, {2026, 1, 13, 2024, 12},
  };
  for (const auto &c : cases) {
    int y = 0, m = 0;
    MonthsBack(c.Year, c.Month, c.Back, y, m);
    EXPECT_EQ(y, c.WantYear) << c.Year << "-" << c.Month << " back " << c.Back;
    EXPECT_EQ(m, c.WantMonth) << c.Year << "-" << c.Month << " back " << c.Back;
  }
}

TEST(ListText, PaddingAndCutting) {
  EXPECT_EQ(PadRight("Ann", 6), "Ann   ");
  EXPECT_EQ(PadRight("Annabel", 4), "Annabel");
  EXPECT_EQ(PadLeft("SCORE", 6), " SCORE");
  EXPECT_EQ(IntRight(42, 5), "   42");
  EXPECT_EQ(IntRight(-3, 5), "   -3");
  EXPECT_EQ(IntRight(123456, 5), "123456");
  EXPECT_EQ(IntRight(-2147483648LL, 6), "-2147483648");
  EXPECT_EQ(CutText("Annabel", 3), "Ann");
  EXPECT_EQ(CutText("An", 3), "An");
  EXPECT_EQ(CutText("An", 0), "");
  EXPECT_EQ(CutText(std::string("a\0b", 3), 2), std::string("a\0", 2));
}

TEST(ListText, TypedNumbersAndKeys) {
  const std::pair<const char *, int> numbers[] = {{"7", 7},  {"07", 7}, {"0007", 7}, {" 12 ", 12}, {"", 0},
                                                  {"x", 0},  {"1x", 0}, {"0", 0},    {"31", 31}};
  for (const auto &[text, n] : numbers) EXPECT_EQ(TypedNumber(text), n) << text;
  EXPECT_EQ(UpKey('q'), 'Q');
  EXPECT_EQ(UpKey('Q'), 'Q');
  EXPECT_EQ(UpKey('1'), '1');
  EXPECT_EQ(UpKey(0xE4), 0xE4);
}

TEST(ListText, OwnNames) {
  DoorDropInfo.Alias = "Ann";
  EXPECT_TRUE(IsOwnName("ANN"));
  EXPECT_FALSE(IsOwnName("Ann "));
  EXPECT_EQ(OwnColour("ann"), 14);
  EXPECT_EQ(OwnColour("Bob"), 15);
  DoorDropInfo.Alias = "a|b\x01";  // the ledger holds it as "a_b_"
  EXPECT_TRUE(IsOwnName("A_B_"));
  EXPECT_FALSE(IsOwnName("a|b\x01"));
  DoorDropInfo.Alias.clear();
}
