#include "platform/clock.h"

#include <chrono>
#include <ctime>
#include <thread>

TDateTime (*ClockNowHook)() = ClockSystemNow;
void (*ClockSleepHook)(int) = ClockSystemSleep;
std::int64_t (*ClockTicksHook)() = ClockSystemTicks;

TDateTime ClockNow() { return ClockNowHook(); }

std::int64_t ClockTicks() { return ClockTicksHook(); }

void ClockSleep(int AMilliseconds) {
  if (AMilliseconds > 0) ClockSleepHook(AMilliseconds);
}

std::int64_t ClockSecondsBetween(TDateTime A, TDateTime B) {
  std::int64_t d = A - B;
  if (d < 0) d = -d;
  return d / 1000;
}

// Days from 1970-01-01 to a civil date (proleptic Gregorian).
static std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, so a leap day falls at the year's end. For 1970-01-01 y becomes
  // 1969, doy 306 and doe 135080, and the result is 0.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

TClockFields ClockDecode(TDateTime ATime) {
  std::int64_t ms = ATime % 1000, secs = ATime / 1000;
  // Division truncates toward zero, so times before 1970 need a borrow: -1 gives ms 999 and secs
  // -1, then rest 86399 on day -1.
  if (ms < 0) { ms += 1000; secs -= 1; }
  std::int64_t days = secs / 86400, rest = secs % 86400;
  if (rest < 0) { rest += 86400; days -= 1; }
  // civil from days
  const std::int64_t z = days + 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  TClockFields f{};
  f.Day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  f.Month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  f.Year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (f.Month <= 2));
  f.Hour = static_cast<int>(rest / 3600);
  f.Minute = static_cast<int>(rest % 3600 / 60);
  f.Second = static_cast<int>(rest % 60);
  f.Millisecond = static_cast<int>(ms);
  std::int64_t wd = (days + 4) % 7;  // 1970-01-01 was a Thursday
  f.DayOfWeek = static_cast<int>(wd < 0 ? wd + 7 : wd);
  return f;
}

TDateTime ClockEncode(int AYear, int AMonth, int ADay, int AHour, int AMinute, int ASecond) {
  std::int64_t days = DaysFromCivil(AYear, static_cast<unsigned>(AMonth), static_cast<unsigned>(ADay));
  return ((days * 86400) + AHour * 3600 + AMinute * 60 + ASecond) * 1000;
}

TDateTime ClockSystemNow() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::int64_t ms = duration_cast<milliseconds>(now.time_since_epoch()).count();
  std::time_t t = static_cast<std::time_t>(ms / 1000);
  const std::tm lt = ClockSystemLocalTime(t);
  return ClockEncode(lt.tm_year + 1900, lt.tm_mon + 1, lt.tm_mday, lt.tm_hour, lt.tm_min, lt.tm_sec) + ms % 1000;
}

void ClockSystemSleep(int AMilliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(AMilliseconds));
}

std::int64_t ClockSystemTicks() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
