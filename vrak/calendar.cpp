// The make-up calendar: this month's days marked done, PLAY, ahead or ".", and one day number.
#include <array>

#include "velkor/door.h"
#include "vrak/vrak.h"

namespace {

// Six weeks of seven days; a cell holds its day of the month, or 0.
constexpr std::int32_t CALENDAR_CELLS = 42;
using TCalendarCells = std::array<std::int32_t, CALENDAR_CELLS>;
using TPlayedDays = std::array<bool, 31>;

// Where the calendar stands: first column and row, and the steps between days.
constexpr std::int32_t CAL_X = 12, CAL_Y = 5, CAL_STEP_X = 9, CAL_STEP_Y = 3;
constexpr std::int32_t LEGEND_Y = 22, PROMPT_Y = 23;

// A day's status word and its colour.
struct TDayStatus {
  const char *Word;
  unsigned char Colour;
};

constexpr TDayStatus STATUS_DONE = {"done", 10};
constexpr TDayStatus STATUS_PLAY = {"PLAY", 14};
constexpr TDayStatus STATUS_AHEAD = {"ahead", 11};
constexpr TDayStatus STATUS_LATER = {".", 8};

// Play-ahead is open from the configured day of the month on (a setting below 1 never opens).
bool PlayAheadOpen() { return CfgPlayAhead >= 1 && TodayD >= CfgPlayAhead; }

// The highest day the caller may pick now.
std::int32_t MakeUpLimit(bool AAheadOpen) { return AAheadOpen ? DaysInMonth(TodayY, TodayM) : TodayD; }

// Day d in cell (weekday of the 1st) + d; the other cells 0.
TCalendarCells CalendarCells(std::int32_t AYear, std::int32_t AMonth) {
  TCalendarCells cells{};
  const std::int32_t start = WeekdayOf(AYear, AMonth, 1);
  const std::int32_t days = DaysInMonth(AYear, AMonth);
  for (std::int32_t d = 1; d <= days; ++d) cells[static_cast<std::size_t>(start + d - 1)] = d;
  return cells;
}

// A day's status: played, may be made up, may be played ahead, or not yet.
TDayStatus DayStatus(std::int32_t ADay, bool APlayed, bool AAheadOpen) {
  if (APlayed) return STATUS_DONE;
  if (ADay <= TodayD) return STATUS_PLAY;
  return AAheadOpen ? STATUS_AHEAD : STATUS_LATER;
}

// The blue title bar with the month as "MMM YYYY".
void DrawCalendarTitle() {
  DrawTitleBar("   MAKE-UP DAYS - " + MonthShortYearText(TodayY, TodayM) + "   ");
  DoorGotoXY(CAL_X, 3);
  WriteIn(11, "Sun      Mon      Tue      Wed      Thu      Fri      Sat");
}

// The day's number (today's on blue) and its status word below it.
void DrawCalendarDay(std::int32_t ACell, std::int32_t ADay, bool APlayed, bool AAheadOpen) {
  const std::int32_t x = ((ACell - 1) % 7) * CAL_STEP_X + CAL_X;
  const std::int32_t y = ((ACell - 1) / 7) * CAL_STEP_Y + CAL_Y;
  DoorGotoXY(x, y);
  WriteDayNumber(ADay);
  const TDayStatus status = DayStatus(ADay, APlayed, AAheadOpen);
  DoorGotoXY(x, y + 1);
  WriteIn(status.Colour, status.Word);
}

// The legend, with the play-ahead entry or the day it opens on.
void DrawCalendarLegend(bool AAheadOpen) {
  DoorGotoXY(CAL_X, LEGEND_Y);
  WriteIn(14, "PLAY");
  WriteIn(7, " = make up   ");
  WriteIn(10, "done");
  WriteIn(7, " = played");
  if (AAheadOpen) {
    DoorWrite("   ");
    WriteIn(11, "ahead");
    WriteIn(7, " = play early!");
  } else if (CfgPlayAhead > 0) {
    DoorWrite("   ");
    WriteIn(8, "(play-ahead opens on the " + std::to_string(CfgPlayAhead) + OrdSuffix(CfgPlayAhead) + ")");
  }
}

// The prompt and the typed day: the day when it lies from 1 to the limit, else 0.
std::int32_t AskCalendarDay(std::int32_t ALimit) {
  DoorGotoXY(CAL_X, PROMPT_Y);
  WriteIn(14, "Play which day (1-" + std::to_string(ALimit) + ", 0 to cancel): ");
  DoorTextColour(15);
  const std::int32_t day = TypedNumber(DoorInput("", DOOR_INPUT_CHARS_NUMERIC, 0, 2, 2, 15));
  return day >= 1 && day <= ALimit ? day : 0;
}

}  // namespace

std::int32_t PickMakeUpDay() {
  GetToday();
  const bool aheadOpen = PlayAheadOpen();
  TPlayedDays played{};
  GetDaysPlayed(DoorDropInfo.Alias, TodayY, TodayM, played);
  const TCalendarCells cells = CalendarCells(TodayY, TodayM);
  DoorClrScr();
  DrawCalendarTitle();
  for (std::int32_t k = 1; k <= CALENDAR_CELLS; ++k) {
    const std::int32_t d = cells[static_cast<std::size_t>(k - 1)];
    if (d > 0) DrawCalendarDay(k, d, played[static_cast<std::size_t>(d - 1)], aheadOpen);
  }
  DrawCalendarLegend(aheadOpen);
  return AskCalendarDay(MakeUpLimit(aheadOpen));
}
