// Fuzzes the ledger reader: one line through ParseScoreLine, and the bytes as a whole ledger
// through every query, whose rows must stay within capacity and in ranked order.
#include <array>
#include <cstdint>
#include <cstdlib>

#include "vdata/fuzz/fuzzdir.h"
#include "vdata/vdata.h"

// Whether the first ACount rows are sorted by descending score.
template <class TRow>
static bool Ranked(const std::array<TRow, 4> &ARows, std::int32_t ACount) {
  if (ACount < 0 || ACount > 4) return false;
  for (std::int32_t i = 1; i < ACount; ++i)
    if (ARows[i - 1].Score < ARows[i].Score) return false;
  return true;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize) {
  const TFuzzInput inScratch;
  const std::string line(reinterpret_cast<const char *>(AData), ASize);
  std::string date, name;
  std::int32_t score = 0;
  bool ok = false;
  ParseScoreLine(line, date, name, score, ok);
  if (ok && (date.size() != 10 || name.empty() || name.find('|') != std::string::npos)) std::abort();

  WriteInputFile(SCORE_FILE, AData, ASize);
  std::array<TLeader, 4> leaders{};
  std::array<std::int32_t, 4> games{};
  std::array<TBestGame, 4> best{};
  if (!Ranked(leaders, GetDayTop(2026, 8, 9, leaders))) std::abort();
  if (!Ranked(leaders, GetMonthlyLeaders(2026, 8, leaders))) std::abort();
  if (!Ranked(leaders, GetAllTimeLeaders(leaders))) std::abort();
  if (!Ranked(leaders, GetCareerTable(leaders, games))) std::abort();
  if (!Ranked(best, GetBestGames(best))) std::abort();
  std::array<std::string, 31> names;
  std::array<std::int32_t, 31> scores{};
  GetDailyBests(2026, 8, names, scores);
  std::array<bool, 31> days{};
  GetDaysPlayed(name, 2026, 8, days);
  if (GetDailyLeader(2026, 8, 9).Score < 0) std::abort();
  const bool played = DayPlayed(name, 2026, 8, 9);
  if (!played && GetPlayerScore(name, 2026, 8, 9) != -1) std::abort();
  return 0;
}
