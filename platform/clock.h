// Clock: local wall-clock time, whole seconds between two times, sleeping.
#pragma once
#include <cstdint>
#include <ctime>

// A point in local wall-clock time: milliseconds since 1970-01-01 00:00 local time.
using TDateTime = std::int64_t;

// Broken-down local date and time.
struct TClockFields {
  int Year, Month, Day, Hour, Minute, Second, Millisecond;
  int DayOfWeek;  // 0 Sunday to 6 Saturday
};

// Replaceable sources of the time and of sleeping (tests set these).
extern TDateTime (*ClockNowHook)();
extern void (*ClockSleepHook)(int AMilliseconds);
// A monotonic count of milliseconds from an arbitrary origin, never set back (tests set it).
extern std::int64_t (*ClockTicksHook)();

// The current local date and time.
TDateTime ClockNow();
// Milliseconds of the monotonic clock: for measuring how long something took.
std::int64_t ClockTicks();
// Sleeps for the given number of milliseconds (0 or less returns at once).
void ClockSleep(int AMilliseconds);
// The whole number of seconds between two times: size of the difference, fraction dropped.
std::int64_t ClockSecondsBetween(TDateTime A, TDateTime B);
// The fields of a local date-time.
TClockFields ClockDecode(TDateTime ATime);
// A local date-time from its fields.
TDateTime ClockEncode(int AYear, int AMonth, int ADay, int AHour = 0, int AMinute = 0, int ASecond = 0);

// The platform's own forms behind the hooks.
TDateTime ClockSystemNow();
void ClockSystemSleep(int AMilliseconds);
std::int64_t ClockSystemTicks();
// The local date and time of a system time (one form per build).
std::tm ClockSystemLocalTime(std::time_t ATime);
