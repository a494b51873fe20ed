// Dates of the screens: month lengths, weekdays, ordinal suffixes and the dated titles.
#include <array>
#include <cstdio>

#include "vrak/vrak.h"

namespace {

// Days of each month in a common year.
constexpr std::array<std::int32_t, 12> MONTH_DAYS = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

constexpr std::array<const char *, 12> ENGLISH_MONTHS = {"January", "February", "March",     "April",
                                                         "May",     "June",     "July",      "August",
                                                         "September", "October", "November", "December"};

constexpr std::array<const char *, 12> ENGLISH_SHORT_MONTHS = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// 2020-01-01, day 0 of DayNumber, was a Wednesday.
constexpr std::int32_t DAY_ZERO_WEEKDAY = 3;

bool ValidMonth(std::int32_t AMonth) { return AMonth >= 1 && AMonth <= 12; }

bool IsLeapYear(std::int32_t AYear) { return (AYear % 4 == 0 && AYear % 100 != 0) || AYear % 400 == 0; }

// The year as four digits ("YYYY").
std::string YearText(std::int32_t AYear) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%.4d", static_cast<int>(AYear));
  return buf;
}

}  // namespace

std::int32_t DaysInMonth(std::int32_t AYear, std::int32_t AMonth) {
  if (!ValidMonth(AMonth)) return 0;
  return MONTH_DAYS[static_cast<std::size_t>(AMonth - 1)] + (AMonth == 2 && IsLeapYear(AYear) ? 1 : 0);
}

std::int32_t WeekdayOf(std::int32_t AYear, std::int32_t AMonth, std::int32_t ADay) {
  const std::int64_t w = (static_cast<std::int64_t>(DayNumber(AYear, AMonth, ADay)) + DAY_ZERO_WEEKDAY) % 7;
  return static_cast<std::int32_t>(w < 0 ? w + 7 : w);
}

std::string OrdSuffix(std::int32_t N) {
  const std::int32_t hundred = N % 100;
  if (hundred >= 11 && hundred <= 13) return "th";
  switch (N % 10) {
    case 1: return "st";
    case 2: return "nd";
    case 3: return "rd";
    default: return "th";
  }
}

std::string EnglishMonthName(std::int32_t AMonth) {
  return ValidMonth(AMonth) ? ENGLISH_MONTHS[static_cast<std::size_t>(AMonth - 1)] : "";
}

std::string EnglishMonthShortName(std::int32_t AMonth) {
  return ValidMonth(AMonth) ? ENGLISH_SHORT_MONTHS[static_cast<std::size_t>(AMonth - 1)] : "";
}

std::string MonthShortYearText(std::int32_t AYear, std::int32_t AMonth) {
  return MonthShortName(AMonth) + " " + YearText(AYear);
}

std::string MonthYearText(std::int32_t AYear, std::int32_t AMonth) {
  return MonthName(AMonth) + " " + YearText(AYear);
}

std::string LongDateText(std::int32_t AYear, std::int32_t AMonth, std::int32_t ADay) {
  return MonthName(AMonth) + " " + std::to_string(ADay) + ", " + YearText(AYear);
}

void MonthsBack(std::int32_t AYear, std::int32_t AMonth, std::int32_t ABack, std::int32_t &AOutYear,
                std::int32_t &AOutMonth) {
  AOutYear = AYear;
  AOutMonth = AMonth - ABack;
  while (AOutMonth < 1) {
    AOutMonth += 12;
    --AOutYear;
  }
}
