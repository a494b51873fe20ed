// The scoreboards menu, the leaders overview and the hall of champions.
#include <array>

#include "velkor/door.h"
#include "vrak/vrak.h"

namespace {

// One line of the scoreboards menu: its row, key, title, note and the screen it opens.
struct TScoreItem {
  std::int32_t Y;
  const char *Key;
  const char *Title;
  const char *Note;
  void (*Screen)();
};

constexpr std::array<TScoreItem, 6> SCORE_ITEMS = {{
    {5, "1", "Leaders Overview", "today + month + all-time at a glance", ScoreOverview},
    {7, "2", "Daily Bests", "who owns every day this month", ScoreDailyBests},
    {9, "3", "Hall of Champions", "monthly podiums and the greats", ScoreChampions},
    {11, "4", "Best Games Ever", "the ten biggest single days", ScoreBestGames},
    {13, "5", "All-Time Points", "career totals, games and averages", ScoreAllTimePoints},
    {16, "Q", "Back", "", nullptr},
}};

constexpr std::int32_t MENU_X = 12, MENU_NOTE_X = 35, MENU_RULE = 60;

// One menu line: "[key] " in yellow, the title in white and the note in grey at column 35.
void Item(std::int32_t AY, const std::string &AKey, const std::string &ATitle, const std::string &ANote) {
  DoorGotoXY(MENU_X, AY);
  WriteIn(14, "[" + AKey + "] ");
  WriteIn(15, ATitle);
  DoorGotoXY(MENU_NOTE_X, AY);
  WriteIn(8, ANote);
}

void DrawScoresMenu() {
  DoorClrScr();
  DrawTitleBar("   S C O R E B O A R D S   ");
  DoorTextColour(4);
  WriteCenteredAt(3, RepChar(CH_H, MENU_RULE));
  for (const TScoreItem &item : SCORE_ITEMS) Item(item.Y, item.Key, item.Title, item.Note);
  DoorTextColour(4);
  WriteCenteredAt(18, RepChar(CH_H, MENU_RULE));
  DoorGotoXY(MENU_X, 20);
  WriteIn(14, "Your choice: ");
}

// "%-20s %6d" of a leader: the name cut to 20, the score.
std::string LeaderText(const TLeader &ALeader) {
  return PadRight(CutText(ALeader.Name, 20), 20) + " " + IntRight(ALeader.Score, 6);
}

// A list of leaders, one a row from AY on, each in the own-row colour.
void DrawLeaderRows(std::int32_t AX, std::int32_t AY, const TLeader *ALeaders, std::int32_t ACount) {
  for (std::int32_t i = 0; i < ACount; ++i) {
    DoorGotoXY(AX, AY + i);
    WritePlainIn(OwnColour(ALeaders[i].Name), LeaderText(ALeaders[i]));
  }
}

// A heading in cyan.
void HeadingAt(std::int32_t AX, std::int32_t AY, const std::string &AText) {
  DoorGotoXY(AX, AY);
  WriteIn(11, AText);
}

// A podium place: "%d. %-20s %6d" for a row that scored, else "%d. %-20s" with "---" in grey.
void DrawPodiumRow(std::int32_t AX, std::int32_t AY, std::int32_t APlace, const TLeader *ALeader) {
  DoorGotoXY(AX, AY);
  const std::string place = std::to_string(APlace) + ". ";
  if (ALeader && ALeader->Score > 0)
    WritePlainIn(OwnColour(ALeader->Name), place + LeaderText(*ALeader));
  else
    WriteIn(8, place + PadRight("---", 20));
}

// Three places of a podium from the row below AY.
void DrawPodium(std::int32_t AX, std::int32_t AY, const std::array<TLeader, 3> &ALeaders, std::int32_t ACount) {
  for (std::int32_t p = 1; p <= 3; ++p)
    DrawPodiumRow(AX, AY + p, p, p <= ACount ? &ALeaders[static_cast<std::size_t>(p - 1)] : nullptr);
}

// Where the podium of the month k months back stands.
struct TPodiumPlace {
  std::int32_t X, Y;
};
constexpr std::array<TPodiumPlace, 3> MONTH_PODIUMS = {{{7, 4}, {45, 4}, {7, 11}}};

}  // namespace

void ShowScores() {
  for (;;) {
    DrawScoresMenu();
    const unsigned char key = UpKey(DoorReadKey());
    if (key == 'Q') return;
    for (const TScoreItem &item : SCORE_ITEMS)
      if (item.Screen && static_cast<unsigned char>(item.Key[0]) == key) item.Screen();
  }
}

void ScoreOverview() {
  GetToday();
  const TLeader today = GetDailyLeader(TodayY, TodayM, TodayD);
  std::array<TLeader, 5> month, allTime, lastMonth;
  const std::int32_t nMonth = GetMonthlyLeaders(TodayY, TodayM, month);
  const std::int32_t nAll = GetAllTimeLeaders(allTime);
  std::int32_t lastY = 0, lastM = 0;
  MonthsBack(TodayY, TodayM, 1, lastY, lastM);
  const std::int32_t nLast = GetMonthlyLeaders(lastY, lastM, lastMonth);

  DoorClrScr();
  DoorTextColour(14);
  WriteCenteredAt(1, "*** HOLMAR VRAK 26 LEADERS ***");
  HeadingAt(8, 4, "Today's Leader");
  DoorGotoXY(8, 5);
  WritePlainIn(15, LeaderText(today));
  HeadingAt(8, 8, "This Month");
  DrawLeaderRows(8, 9, month.data(), nMonth);
  HeadingAt(48, 4, "Last Month's Champ");
  DoorGotoXY(48, 5);
  WritePlainIn(15, nLast > 0 ? LeaderText(lastMonth[0]) : "NOBODY");
  HeadingAt(48, 8, "All-Time");
  DrawLeaderRows(48, 9, allTime.data(), nAll);
  PressAnyKeyAt(8, 22);
}

void ScoreChampions() {
  GetToday();
  DoorClrScr();
  DoorTextColour(14);
  WriteCenteredAt(1, "*** HALL OF CHAMPIONS ***");
  for (std::int32_t k = 0; k < 3; ++k) {
    std::int32_t y = 0, m = 0;
    MonthsBack(TodayY, TodayM, k, y, m);
    std::array<TLeader, 3> leaders;
    const std::int32_t n = GetMonthlyLeaders(y, m, leaders);
    const TPodiumPlace place = MONTH_PODIUMS[static_cast<std::size_t>(k)];
    HeadingAt(place.X, place.Y, MonthYearText(y, m));
    DrawPodium(place.X, place.Y, leaders, n);
  }
  std::array<TLeader, 3> greats;
  const std::int32_t n = GetAllTimeLeaders(greats);
  HeadingAt(45, 11, "All-Time Greats");
  DrawPodium(45, 11, greats, n);
  PressAnyKeyAt(7, 22);
}
