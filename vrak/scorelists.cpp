// The ten best single games and the career totals.
#include <array>

#include "velkor/door.h"
#include "vrak/vrak.h"

namespace {

constexpr std::int32_t LIST_ROWS = 10;

// "%2d. " of a place.
std::string PlaceText(std::int32_t APlace) { return IntRight(APlace, 2) + ". "; }

// An empty place: "%2d. %-22s" with "---", in grey.
void DrawEmptyPlace(std::int32_t AX, std::int32_t APlace) {
  DoorGotoXY(AX, APlace + 4);
  WriteIn(8, PlaceText(APlace) + PadRight("---", 22));
}

// The heading in cyan on row 3 and the rule of AWidth below it.
void DrawListHeading(std::int32_t AX, const std::string &AHeading, std::int32_t AWidth) {
  DoorGotoXY(AX, 3);
  WriteIn(11, AHeading);
  DrawRuleAt(AX, 4, AWidth);
}

}  // namespace

void ScoreBestGames() {
  constexpr std::int32_t X = 20;
  std::array<TBestGame, LIST_ROWS> games;
  const std::int32_t n = GetBestGames(games);
  DoorClrScr();
  DrawTitleBar("   BEST GAMES EVER   ");
  DrawListHeading(X, PadRight("#", 4) + PadRight("PLAYER", 22) + PadLeft("SCORE", 6) + "  DATE", 42);
  for (std::int32_t p = 1; p <= LIST_ROWS; ++p) {
    if (p > n) {
      DrawEmptyPlace(X, p);
      continue;
    }
    const TBestGame &g = games[static_cast<std::size_t>(p - 1)];
    DoorGotoXY(X, p + 4);
    WritePlainIn(OwnColour(g.Name),
                 PlaceText(p) + PadRight(CutText(g.Name, 22), 22) + IntRight(g.Score, 5) + "  " + g.Date);
  }
  PressAnyKeyAt(X, 17);
}

void ScoreAllTimePoints() {
  constexpr std::int32_t X = 18;
  std::array<TLeader, LIST_ROWS> rows;
  std::array<std::int32_t, LIST_ROWS> games{};
  const std::int32_t n = GetCareerTable(rows, games);
  DoorClrScr();
  DrawTitleBar("   ALL-TIME POINTS   ");
  DrawListHeading(X, PadRight("#", 4) + PadRight("PLAYER", 22) + PadLeft("POINTS", 7) + "  " + PadLeft("GAMES", 5) +
                         "  " + PadLeft("AVG", 4),
                  46);
  for (std::int32_t p = 1; p <= LIST_ROWS; ++p) {
    const auto i = static_cast<std::size_t>(p - 1);
    if (p > n || games[i] <= 0) {
      DrawEmptyPlace(X, p);
      continue;
    }
    DoorGotoXY(X, p + 4);
    WritePlainIn(OwnColour(rows[i].Name), PlaceText(p) + PadRight(CutText(rows[i].Name, 22), 22) +
                                              IntRight(rows[i].Score, 6) + "  " + IntRight(games[i], 5) + "  " +
                                              IntRight(rows[i].Score / games[i], 4));
  }
  PressAnyKeyAt(X, 17);
}
