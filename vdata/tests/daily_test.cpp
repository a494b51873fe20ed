/*
 * Pins the arithmetic that gives every board its questions of the day, using fixed inputs and no
 * files. The building blocks come first: the string hash, the greatest common divisor and the day
 * count. PickDailyOrdinals is then checked against worked results, for staying inside the caller's
 * array, and for walking a whole question file over consecutive days. The last test covers a
 * separate scheme that draws ordinals from a seeded generator. Changing any expected number here
 * means that boards would be dealt different questions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <vector>

#include "vdata/vdata.h"

TEST(DailyChoice, HashStr) {
  // These are 32-bit FNV-1a values: an empty string returns the starting basis, and each byte is
  // XORed in before the multiplication by 16777619.
  EXPECT_EQ(HashStr(""), 2166136261u);
  EXPECT_EQ(HashStr("TEST|MAIN"), 665544666u);
  EXPECT_EQ(HashStr("TEST|FM"), 3190857438u);
  EXPECT_EQ(HashStr("a"), 0xE40C292Cu);
  // The byte has to enter as 0xFF; a sign-extended char would XOR 0xFFFFFFFF and change the hash.
  EXPECT_EQ(HashStr("\xFF"), (2166136261u ^ 0xFFu) * 16777619u);
}

TEST(DailyChoice, GcdW) {
  EXPECT_EQ(GcdW(12, 18), 6u);
  EXPECT_EQ(GcdW(7, 0), 7u);
  EXPECT_EQ(GcdW(0, 9), 9u);
  // Numbers without a common factor matter for the schedule: steps of 11 through 50 questions
  // reach all of them before repeating.
  EXPECT_EQ(GcdW(11, 50), 1u);
}

TEST(DailyChoice, DayNumber) {
  struct TCase {
    std::int32_t Y, M, D, Days;
  };
  // Day 0 is 2020-01-01 and earlier dates are negative. 2020-03-01 is 31 + 29 = 60. The years 2000
  // and 2100 test the century rule: the first has a February 29, the second has not.
  const TCase cases[] = {{2019, 12, 31, -1}, {2020, 1, 1, 0},     {2020, 3, 1, 60},   {2024, 2, 29, 1520},
                         {2026, 1, 1, 2192}, {2026, 8, 9, 2412},  {2000, 3, 1, -7245}, {1600, 1, 1, -153402},
                         {2100, 3, 1, 29279}};
  for (const TCase &c : cases) EXPECT_EQ(DayNumber(c.Y, c.M, c.D), c.Days) << c.Y << "-" << c.M << "-" << c.D;
}

// One call of PickDailyOrdinals and the entries it must write.
struct TPickCase {
  const char *Board;
  const char *Tag;
  std::int32_t Y, M, D, Total, Count;
  std::vector<std::int32_t> Expected;
};

TEST(DailyChoice, WorkedExamples) {
  // The first case steps by 11 within 50: 30, 41, then 52 wraps to 2. The next day carries on at
  // 13, 24, 35. Spaces around the board name and its letter case make no difference. The FM case
  // steps by 7 within 20: 20, 7, 14, 1, 8.
  const TPickCase cases[] = {
      {"TEST", "MAIN", 2026, 8, 9, 50, 3, {30, 41, 2}},
      {"TEST", "MAIN", 2026, 8, 10, 50, 3, {13, 24, 35}},
      {" test ", "MAIN", 2026, 8, 9, 50, 3, {30, 41, 2}},
      {"Test", "MAIN", 2026, 8, 9, 50, 3, {30, 41, 2}},
      {"TEST", "FM", 2026, 8, 9, 20, 5, {20, 7, 14, 1, 8}},
      // Before 2020-01-01: positions -3, -2, -1 raised to 47, 48, 49.
      {"TEST", "MAIN", 2019, 12, 31, 50, 3, {1, 12, 23}},
      {"anything", "MAIN", 2026, 8, 9, 1, 1, {1}},
      // More wanted than the file holds: the rest are 0, no question.
      {"TEST", "MAIN", 2026, 8, 9, 3, 5, {3, 1, 2, 0, 0}},
      {"TEST", "FM", 2026, 8, 9, 1, 5, {1, 0, 0, 0, 0}},
  };
  for (const TPickCase &c : cases) {
    SCOPED_TRACE(std::string(c.Board) + "|" + c.Tag + " " + std::to_string(c.D));
    // The filler -7 is never a valid result, so an entry left unwritten cannot pass for a written
    // 0.
    std::vector<std::int32_t> got(c.Expected.size(), -7);
    PickDailyOrdinals(c.Board, c.Tag, c.Y, c.M, c.D, c.Total, c.Count, got);
    EXPECT_EQ(got, c.Expected);
  }
}

TEST(DailyChoice, NothingWrittenWithoutQuestionsOrCount) {
  std::array<std::int32_t, 3> a = {-7, -7, -7};
  PickDailyOrdinals("TEST", "MAIN", 2026, 8, 9, 0, 3, a);
  PickDailyOrdinals("TEST", "MAIN", 2026, 8, 9, 50, 0, a);
  // Negative totals and counts behave like zero: the array is left alone.
  PickDailyOrdinals("TEST", "MAIN", 2026, 8, 9, -4, -1, a);
  EXPECT_EQ(a, (std::array<std::int32_t, 3>{-7, -7, -7}));
}

// Only the entries wanted are written, and never past the array's end.
TEST(DailyChoice, StaysInsideTheArray) {
  std::array<std::int32_t, 5> a = {-7, -7, -7, -7, -7};
  PickDailyOrdinals("TEST", "MAIN", 2026, 8, 9, 50, 3, a);
  EXPECT_EQ(a, (std::array<std::int32_t, 5>{30, 41, 2, -7, -7}));
  // Three are wanted but two fit, so the array's length limits the writing.
  std::array<std::int32_t, 2> small = {-7, -7};
  PickDailyOrdinals("TEST", "MAIN", 2026, 8, 9, 50, 3, small);
  EXPECT_EQ(small, (std::array<std::int32_t, 2>{30, 41}));
}

// Seventeen days of three cover the fifty questions, and each day's are distinct.
TEST(DailyChoice, ConsecutiveDaysWalkTheWholeFile) {
  // A multiset keeps repeats, so the total number of picks can be checked as well as the coverage.
  std::multiset<std::int32_t> seen;
  for (int day = 1; day <= 17; ++day) {
    std::array<std::int32_t, 3> a{};
    PickDailyOrdinals("Some Board", "MAIN", 2026, 3, day, 50, 3, a);
    EXPECT_EQ(std::set<std::int32_t>(a.begin(), a.end()).size(), 3u);
    seen.insert(a.begin(), a.end());
  }
  for (std::int32_t o = 1; o <= 50; ++o) EXPECT_GE(seen.count(o), 1u) << o;
  // 17 days of 3 make 51 picks; with all 50 ordinals present, exactly one of them comes up twice.
  EXPECT_EQ(seen.size(), 51u);
}

// Every small file size, every count up to 5 and two boards: the day's ordinals are
// distinct, within the file, and 0 exactly beyond its size.
TEST(DailyChoice, AlwaysEndsWithDistinctOrdinals) {
  for (const char *board : {"TEST", "", "Another BBS"})
    for (std::int32_t n = 1; n <= 12; ++n)
      for (std::int32_t k = 1; k <= 5; ++k) {
        std::array<std::int32_t, 5> a{};
        PickDailyOrdinals(board, "MAIN", 2026, 8, 9, n, k, a);
        std::set<std::int32_t> distinct;
        for (std::int32_t j = 0; j < k; ++j) {
          // With n = 2 and k = 5, entries 0 and 1 must be 1 and 2 in some order and entries 2 to 4
          // must be 0, which leaves min(2, 5) = 2 distinct ordinals.
          if (j < n) {
            EXPECT_GE(a[j], 1);
            EXPECT_LE(a[j], n);
            distinct.insert(a[j]);
          } else {
            EXPECT_EQ(a[j], 0);
          }
        }
        EXPECT_EQ(static_cast<std::int32_t>(distinct.size()), std::min(n, k)) << board << " " << n << " " << k;
      }
}

TEST(DailyChoice, TagsAndBoardsChangeTheSchedule) {
  std::array<std::int32_t, 5> main{}, lower{}, empty{};
  PickDailyOrdinals("TEST", "MAIN", 2026, 8, 9, 500, 5, main);
  // Unlike the board name, the tag is case-sensitive, so "main" yields another schedule than
  // "MAIN".
  PickDailyOrdinals("TEST", "main", 2026, 8, 9, 500, 5, lower);
  PickDailyOrdinals("", "MAIN", 2026, 8, 9, 500, 5, empty);
  EXPECT_NE(main, lower);
  EXPECT_NE(main, empty);
  EXPECT_EQ(HashStr("|MAIN"), HashStr(std::string("|") + "MAIN"));
}

TEST(DailyChoice, OlderScheme) {
  // The seed hashes the trimmed, upper-cased board name followed by the date as yyyymmdd, with
  // month and day padded to two digits.
  EXPECT_EQ(DailySeed(" test ", 2026, 8, 9), HashStr("TEST20260809"));
  std::uint32_t seed = 1;
  // A range of 0 returns 0 yet still advances the seed, which is passed by reference.
  EXPECT_EQ(NextRand(seed, 0), 0);
  EXPECT_EQ(seed, (1103515245u + 12345u) & 0x7FFFFFFFu);
  std::uint32_t s2 = 0xFFFFFFFFu;
  const std::int32_t r = NextRand(s2, 10);
  // The product wraps at 32 bits and is then cut to 31, giving 1043980748. Dropping the low 8 bits
  // leaves 4078049, so the draw from 10 is 9.
  EXPECT_EQ(s2, (0xFFFFFFFFu * 1103515245u + 12345u) & 0x7FFFFFFFu);
  EXPECT_EQ(r, static_cast<std::int32_t>((s2 >> 8) % 10));
  std::array<std::int32_t, 4> a{};
  PickOrdinals(DailySeed("TEST", 2026, 8, 9), 4, 4, a);
  // Drawing 4 out of 4 must give each ordinal once; the order is left open.
  EXPECT_EQ(std::set<std::int32_t>(a.begin(), a.end()), (std::set<std::int32_t>{1, 2, 3, 4}));
  std::array<std::int32_t, 5> more{};
  PickOrdinals(7, 2, 5, more);  // more wanted than there are: still ends
  EXPECT_EQ(std::set<std::int32_t>(more.begin(), more.begin() + 2), (std::set<std::int32_t>{1, 2}));
}
