// The daily bests of the month, and the full list of one day's scores.
#include <algorithm>
#include <array>

#include "velkor/door.h"
#include "vrak/vrak.h"

namespace {

constexpr std::int32_t DAY_TOP_ROWS = 20;
constexpr std::int32_t DAY_LIST_X = 24, DAY_LIST_Y = 5, DAY_COUNT_LAST_Y = 21;
constexpr std::int32_t NAME_WIDTH_MIN = 3, NAME_WIDTH_MAX = 18;
constexpr std::int32_t LEFT_COLUMN_DAYS = 16;

// The month's best line per day: entry d - 1 for day d.
struct TDailyBests {
  std::array<std::string, 31> Names;
  std::array<std::int32_t, 31> Scores{};
};

// Columns of the daily bests: the name field's width and where each column starts.
struct TBestsGeometry {
  std::int32_t NameWidth, LeftX, RightX;
};

// The name field fits the longest name of a day that scored (3 to 18); the columns centre on 80.
TBestsGeometry BestsGeometry(const TDailyBests &ABests, std::int32_t ADays) {
  std::int32_t nameWidth = NAME_WIDTH_MIN;
  bool anyScore = false;
  for (std::int32_t d = 1; d <= ADays; ++d) {
    const auto i = static_cast<std::size_t>(d - 1);
    if (ABests.Scores[i] <= 0) continue;
    anyScore = true;
    nameWidth = std::max(nameWidth, static_cast<std::int32_t>(std::min<std::size_t>(ABests.Names[i].size(), NAME_WIDTH_MAX)));
  }
  const std::int32_t columnWidth = nameWidth + 3 + (anyScore ? 6 : 0);
  const std::int32_t left = std::max((80 - (2 * columnWidth + 8)) / 2 + 1, 2);
  return {nameWidth, left, left + columnWidth + 8};
}

// One day's line: the number (today's on blue), a blank, then the best or "---" or ".".
void DrawBestsDay(const TDailyBests &ABests, const TBestsGeometry &AGeo, std::int32_t ADay) {
  const bool left = ADay <= LEFT_COLUMN_DAYS;
  DoorGotoXY(left ? AGeo.LeftX : AGeo.RightX, left ? ADay + 2 : ADay - 14);
  WriteDayNumber(ADay);
  DoorWrite(" ");
  const auto i = static_cast<std::size_t>(ADay - 1);
  if (ABests.Scores[i] > 0)
    WritePlainIn(OwnColour(ABests.Names[i]), PadRight(CutText(ABests.Names[i], AGeo.NameWidth), AGeo.NameWidth) + " " +
                                                 IntRight(ABests.Scores[i], 5));
  else
    WriteIn(8, ADay <= TodayD ? "---" : ".");
}

void DrawDailyBests(const TDailyBests &ABests, std::int32_t ADays) {
  const TBestsGeometry geo = BestsGeometry(ABests, ADays);
  DoorClrScr();
  DrawTitleBar("   DAILY BESTS - " + MonthYearText(TodayY, TodayM) + "   ");
  for (std::int32_t d = 1; d <= ADays; ++d) DrawBestsDay(ABests, geo, d);
  DoorGotoXY(18, 21);
  WriteIn(14, "yellow");
  WriteIn(7, " = you   ");
  WriteIn(8, "--- = unclaimed (make-up day!)");
  DoorGotoXY(18, 22);
  WriteIn(14, "Day # for ALL that day's scores, Enter = back: ");
  DoorTextColour(15);
}

// Row i of a day's list: "%2d. %-22s%5d" in the own-row colour.
void DrawDayScoreRow(std::int32_t AIndex, const TLeader &ALeader) {
  DoorGotoXY(DAY_LIST_X, DAY_LIST_Y + AIndex);
  WritePlainIn(OwnColour(ALeader.Name),
               IntRight(AIndex + 1, 2) + ". " + PadRight(CutText(ALeader.Name, 22), 22) + IntRight(ALeader.Score, 5));
}

// The rows of the list that fit, and the count line two rows below them (row 21 at most).
void DrawDayScoreList(const std::array<TLeader, DAY_TOP_ROWS> &ARows, std::int32_t ACount) {
  DoorGotoXY(DAY_LIST_X, 3);
  WriteIn(11, PadRight("#", 4) + PadRight("PLAYER", 22) + PadLeft("SCORE", 6));
  DrawRuleAt(DAY_LIST_X, 4, 34);
  const std::int32_t shown = std::min(ACount, DAY_SCORES_SHOWN);
  for (std::int32_t i = 0; i < shown; ++i) DrawDayScoreRow(i, ARows[static_cast<std::size_t>(i)]);
  DoorGotoXY(DAY_LIST_X, std::min(shown + 6, DAY_COUNT_LAST_Y));
  WriteIn(8, std::to_string(ACount) + " player(s) that day");
}

}  // namespace

void ShowDayScores(std::int32_t AYear, std::int32_t AMonth, std::int32_t ADay) {
  std::array<TLeader, DAY_TOP_ROWS> rows;
  const std::int32_t n = GetDayTop(AYear, AMonth, ADay, rows);
  DoorClrScr();
  DrawTitleBar("   ALL SCORES - " + LongDateText(AYear, AMonth, ADay) + "   ");
  if (n == 0) {
    DoorTextColour(8);
    WriteCenteredAt(10, "Nobody played this day yet - it's up for grabs!");
  } else {
    DrawDayScoreList(rows, n);
  }
  PressAnyKeyAt(DAY_LIST_X, 22);
}

void ScoreDailyBests() {
  for (;;) {
    GetToday();
    TDailyBests bests;
    GetDailyBests(TodayY, TodayM, bests.Names, bests.Scores);
    const std::int32_t days = DaysInMonth(TodayY, TodayM);
    DrawDailyBests(bests, days);
    const std::string typed = TrimText(DoorInput("", DOOR_INPUT_CHARS_NUMERIC, 0, 2, 4, 15));
    if (typed.empty()) return;
    const std::int32_t day = TypedNumber(typed);
    if (day >= 1 && day <= days) ShowDayScores(TodayY, TodayM, day);
  }
}
