// Ledger queries on a large ledger (1,000,000 lines, 10,000 players), each beside a bare pass
// that only reads the same file and splits its lines.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "vdata/vdata.h"

namespace {

constexpr int LEDGER_LINES = 1000000;
constexpr int PLAYERS = 10000;

// Writes the ledger: three years of games by players whose names vary in case.
void BuildLedger() {
  // The fixed seed makes each run with the same standard library write the same ledger, so timings
  // from separate runs can be compared.
  std::mt19937 rng(20260809);
  std::uniform_int_distribution<int> player(0, PLAYERS - 1), day(0, 3 * 365 - 1), score(0, 400);
  // Binary mode keeps each "\n" a single byte where text mode would widen it.
  std::FILE *f = std::fopen(SCORE_FILE, "wb");
  if (!f) std::abort();
  char line[96];
  for (int i = 0; i < LEDGER_LINES; ++i) {
    const int d = day(rng), p = player(rng);
    // Folds the day's remainder to 1..28, so the date exists in any month. For d = 969: year 2024
    // + 2, month 1 + 239 / 31 = 8, day 1 + 969 % 31 = 9, which is the 2026-08-09 the queries ask
    // for.
    const int year = 2024 + d / 365, month = 1 + d % 365 / 31 % 12, dom = 1 + d % 31 % 28;
    // One player number gets both spellings on different lines: p = 42 is PLAYER00042 at i = 0 and
    // Player00042 at i = 1.
    std::snprintf(line, sizeof line, "%s|%s%05d|%d\n", DateKey(year, month, dom).c_str(),
                  (p + i) % 3 == 0 ? "PLAYER" : "Player", p, score(rng));
    std::fputs(line, f);
  }
  std::fclose(f);
}

bool CountLine(std::string_view ALine, void *AContext) {
  *static_cast<std::size_t *>(AContext) += ALine.size();
  return true;
}

void BM_BarePass(benchmark::State &AState) {
  for (auto _ : AState) {
    std::size_t bytes = 0;
    ReadTextLines(SCORE_FILE, CountLine, &bytes);
    benchmark::DoNotOptimize(bytes);
  }
}

// BuildLedger writes no such name, so no line can match and end the search early.
void BM_DayPlayed(benchmark::State &AState) {
  for (auto _ : AState) benchmark::DoNotOptimize(DayPlayed("Nobody Like This", 2026, 8, 9));
}

void BM_GetDayTop(benchmark::State &AState) {
  std::array<TLeader, 3> rows;
  for (auto _ : AState) benchmark::DoNotOptimize(GetDayTop(2026, 8, 9, rows));
}

// August 2026 covers 31 of the 1095 values of d, about 28,000 lines, against some 900 for the
// single day above.
void BM_GetMonthlyLeaders(benchmark::State &AState) {
  std::array<TLeader, 5> rows;
  for (auto _ : AState) benchmark::DoNotOptimize(GetMonthlyLeaders(2026, 8, rows));
}

void BM_GetAllTimeLeaders(benchmark::State &AState) {
  std::array<TLeader, 5> rows;
  for (auto _ : AState) benchmark::DoNotOptimize(GetAllTimeLeaders(rows));
}

void BM_GetCareerTable(benchmark::State &AState) {
  std::array<TLeader, 10> rows;
  std::array<std::int32_t, 10> games;
  for (auto _ : AState) benchmark::DoNotOptimize(GetCareerTable(rows, games));
}

BENCHMARK(BM_BarePass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DayPlayed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetDayTop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetMonthlyLeaders)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetAllTimeLeaders)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetCareerTable)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
  const auto old = std::filesystem::current_path();
  const auto dir = std::filesystem::temp_directory_path() / ("vdata-bench-" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(dir);
  // Must precede BuildLedger, so that a relative SCORE_FILE is written and read in the temporary
  // directory.
  std::filesystem::current_path(dir);
  BuildLedger();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Leaves the directory before deleting it, since Windows refuses to remove a process's current
  // directory.
  std::filesystem::current_path(old);
  std::filesystem::remove_all(dir);
  return 0;
}
