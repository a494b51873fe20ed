// Leaderboards: every ranked and per-day query, each one pass over the ledger.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <vector>

#include "vdata/vdata.h"

namespace {

constexpr std::size_t MONTH_DASH_LENGTH = 8;
constexpr std::int32_t DAYS_IN_TABLE = 31;

// Hands AOnLine, a callable of the date, name and score, every valid line whose date starts with APrefix.
template <class F>
void ForEachScoreLineOf(std::string_view APrefix, F &AOnLine) {
  auto proc = [](std::string_view ADate, std::string_view AName, std::int32_t AScore, void *AContext) {
    (*static_cast<F *>(AContext))(ADate, AName, AScore);
  };
  ForEachScoreLine(APrefix, proc, &AOnLine);
}

// "%.4d-%.2d" of the year and month.
std::string MonthKey(std::int32_t AYear, std::int32_t AMonth) {
  char key[32];
  std::snprintf(key, sizeof key, "%.4d-%.2d", static_cast<int>(AYear), static_cast<int>(AMonth));
  return key;
}

// The day of the month in a date key (characters 9 and 10), 0 when it is no number.
std::int32_t DayOfDateKey(std::string_view ADate) {
  std::int32_t day = 0;
  return TryStrToInt32(ADate.substr(8, 2), day) ? day : 0;
}

// A 64-bit total clamped to the 32-bit range.
std::int32_t ClampToInt32(std::int64_t AValue) {
  if (AValue > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (AValue < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(AValue);
}

// The indexes of the ALimit best totals: higher totals first, ties in order of first appearance.
std::vector<std::size_t> TopTotals(const std::vector<TPlayerTotal> &APlayers, std::size_t ALimit) {
  std::vector<std::size_t> order(APlayers.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  const std::size_t n = std::min(ALimit, order.size());
  auto better = [&APlayers](std::size_t a, std::size_t b) {
    const std::int64_t ta = APlayers[a].Total, tb = APlayers[b].Total;
    return ta != tb ? ta > tb : a < b;
  };
  std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(n), order.end(), better);
  order.resize(n);
  return order;
}

// Makes room for a score below every equal one in a descending list; its row, or -1 when full.
template <class TRow>
std::int32_t RankedInsert(std::span<TRow> ARows, std::int32_t &ACount, std::int32_t AScore) {
  const std::size_t cap = ARows.size();
  auto count = static_cast<std::size_t>(ACount);
  if (cap == 0 || (count == cap && AScore <= ARows[cap - 1].Score)) return -1;
  std::size_t j = 0;
  while (j < count && ARows[j].Score >= AScore) ++j;
  if (count < cap) ++count;
  for (std::size_t i = count - 1; i > j; --i) ARows[i] = std::move(ARows[i - 1]);
  ACount = static_cast<std::int32_t>(count);
  return static_cast<std::int32_t>(j);
}

// Sets every row to the empty name and 0.
void ClearLeaders(std::span<TLeader> ALeaders) {
  for (TLeader &l : ALeaders) {
    l.Name.clear();
    l.Score = 0;
  }
}

}  // namespace

TLeader GetDailyLeader(std::int32_t AYear, std::int32_t AMonth, std::int32_t ADay) {
  TLeader best{"NOBODY", 0};
  const std::string key = DateKey(AYear, AMonth, ADay);
  auto onLine = [&](std::string_view ADate, std::string_view AName, std::int32_t AScore) {
    if (ADate == key && AScore > best.Score) best = TLeader{std::string(AName), AScore};
  };
  ForEachScoreLineOf(key, onLine);
  return best;
}

void GetDailyBests(std::int32_t AYear, std::int32_t AMonth, std::span<std::string> ANames,
                   std::span<std::int32_t> AScores) {
  const std::size_t days = std::min({ANames.size(), AScores.size(), static_cast<std::size_t>(DAYS_IN_TABLE)});
  for (std::size_t i = 0; i < days; ++i) {
    ANames[i].clear();
    AScores[i] = 0;
  }
  const std::string month = MonthKey(AYear, AMonth);
  auto onLine = [&](std::string_view ADate, std::string_view AName, std::int32_t AScore) {
    if (ADate.substr(0, MONTH_KEY_LENGTH) != month) return;
    const std::int32_t day = DayOfDateKey(ADate);
    if (day < 1 || static_cast<std::size_t>(day) > days) return;
    const auto i = static_cast<std::size_t>(day - 1);
    if (AScore > AScores[i]) {
      ANames[i] = std::string(AName);
      AScores[i] = AScore;
    }
  };
  ForEachScoreLineOf(month, onLine);
}

std::int32_t GetDayTop(std::int32_t AYear, std::int32_t AMonth, std::int32_t ADay, std::span<TLeader> ALeaders) {
  std::int32_t count = 0;
  const std::string key = DateKey(AYear, AMonth, ADay);
  auto onLine = [&](std::string_view ADate, std::string_view AName, std::int32_t AScore) {
    if (ADate != key) return;
    const std::int32_t j = RankedInsert(ALeaders, count, AScore);
    if (j >= 0) ALeaders[static_cast<std::size_t>(j)] = TLeader{std::string(AName), AScore};
  };
  ForEachScoreLineOf(key, onLine);
  return count;
}

std::int32_t GetBestGames(std::span<TBestGame> AGames) {
  std::int32_t count = 0;
  auto onLine = [&](std::string_view ADate, std::string_view AName, std::int32_t AScore) {
    const std::int32_t j = RankedInsert(AGames, count, AScore);
    if (j >= 0) AGames[static_cast<std::size_t>(j)] = TBestGame{std::string(AName), AScore, std::string(ADate)};
  };
  ForEachScoreLineOf("", onLine);
  return count;
}

std::int32_t GetCareerTable(std::span<TLeader> ALeaders, std::span<std::int32_t> AGames) {
  const std::size_t cap = std::min(ALeaders.size(), AGames.size());
  ClearLeaders(ALeaders.first(cap));
  std::fill(AGames.begin(), AGames.begin() + static_cast<std::ptrdiff_t>(cap), 0);
  const std::vector<TPlayerTotal> players = TallyScorePlayers("");
  const std::vector<std::size_t> top = TopTotals(players, cap);
  for (std::size_t i = 0; i < top.size(); ++i) {
    const TPlayerTotal &p = players[top[i]];
    ALeaders[i] = TLeader{p.Name, ClampToInt32(p.Total)};
    AGames[i] = ClampToInt32(p.Games);
  }
  return static_cast<std::int32_t>(top.size());
}

std::int32_t SumLeaders(std::string_view AMonthKey, std::span<TLeader> ALeaders) {
  ClearLeaders(ALeaders);
  const std::vector<TPlayerTotal> players = TallyScorePlayers(AMonthKey);
  const std::vector<std::size_t> top = TopTotals(players, ALeaders.size());
  for (std::size_t i = 0; i < top.size(); ++i) {
    const TPlayerTotal &p = players[top[i]];
    ALeaders[i] = TLeader{p.Name, ClampToInt32(p.Total)};
  }
  return static_cast<std::int32_t>(top.size());
}

std::int32_t GetMonthlyLeaders(std::int32_t AYear, std::int32_t AMonth, std::span<TLeader> ALeaders) {
  return SumLeaders(MonthKey(AYear, AMonth), ALeaders);
}

std::int32_t GetAllTimeLeaders(std::span<TLeader> ALeaders) { return SumLeaders("", ALeaders); }

void GetDaysPlayed(const std::string &AName, std::int32_t AYear, std::int32_t AMonth, std::span<bool> ADays) {
  std::fill(ADays.begin(), ADays.end(), false);
  const std::string prefix = MonthKey(AYear, AMonth) + "-";
  const std::string name = StoredName(AName);
  auto onLine = [&](std::string_view ADate, std::string_view ALineName, std::int32_t) {
    if (ADate.substr(0, MONTH_DASH_LENGTH) != prefix || !SameName(ALineName, name)) return;
    const std::int32_t day = DayOfDateKey(ADate);
    if (day >= 1 && static_cast<std::size_t>(day) <= ADays.size()) ADays[static_cast<std::size_t>(day - 1)] = true;
  };
  ForEachScoreLineOf(prefix, onLine);
}
