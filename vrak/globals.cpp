#include "platform/clock.h"
#include "vrak/vrak.h"

std::array<TVrakQuestion, MAX_ROUNDS> Questions;
std::array<TVrakQuestion, MAX_FM> FmQuestions;
std::int64_t TotalScore = 0;
std::int32_t QFileTotal = 0;
std::int32_t FmFileTotal = 0;
std::int32_t TodayY = 0, TodayM = 0, TodayD = 0;
std::int32_t Year = 0, Month = 0, Day = 0;
bool UpdateAvail = false;
std::string UpdateVer;
bool SyncTermDetected = false;
std::string SyncTermVer;
bool HasMusicPref = false;
bool PrefMusicOn = false;

void GetToday() {
  const TClockFields now = ClockDecode(ClockNow());
  TodayY = now.Year;
  TodayM = now.Month;
  TodayD = now.Day;
}
