// Leaderboards: every ranked and per-day query, each one pass over the ledger.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

#include "vdata/vdata.h"

namespace {

constexpr std::size_t MONTH_KEY_LENGTH = 7;
constexpr std::size_t MONTH_DASH_LENGTH = 8;
constexpr std::int32_t DAYS_IN_TABLE = 31;

// Hands AOnLine every valid line whose date starts with APrefix; others are skipped unsplit.
template <class F>
void ForEachScoreLine(std::string_view APrefix, F &AOnLine) {
  struct TScan {
    std::string_view Prefix;
    F *OnLine;
  } scan{APrefix, &AOnLine};
  auto proc = [](std::string_view ALine, void *AContext) -> bool {
    const TScan &s = *static_cast<const TScan *>(AContext);
    if (!s.Prefix.empty() && ALine.substr(0, s.Prefix.size()) != s.Prefix) return true;
    std::string_view date, name;
    std::int32_t score = 0;
    if (ParseScoreView(ALine, date, name, score) && date.substr(0, s.Prefix.size()) == s.Prefix)
      (*s.OnLine)(date, name, score);
    return true;
  };
  ReadTextLines(SCORE_FILE, proc, &scan);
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

// One player's total over the counted lines, named as in the first of them.
struct TPlayerTotal {
  std::string Name;
  std::int64_t Total = 0;
  std::int64_t Games = 0;
};

constexpr std::size_t FOLDED_WORDS = 4;
constexpr std::size_t FOLDED_BYTES = FOLDED_WORDS * 8;

// A name as the index compares it: length, hash, and its first 32 bytes folded, zero-padded.
struct TFoldedName {
  std::uint32_t Hash;
  std::uint32_t Length;
  std::uint64_t Words[FOLDED_WORDS];
};

// Eight bytes from memory in one load.
inline std::uint64_t LoadWord(const char *AFrom) {
  std::uint64_t w;
  std::memcpy(&w, AFrom, 8);
  return w;
}

// The last 1 to 8 bytes before AEnd, zero-padded, from one load at AEnd - 8 (which must be readable).
inline std::uint64_t LoadTail(const char *AEnd, std::size_t ACount) {
  const std::uint64_t w = LoadWord(AEnd - 8);
  if (ACount == 8) return w;
  if constexpr (std::endian::native == std::endian::little) return w >> (8 * (8 - ACount));
  else return w << (8 * (8 - ACount));
}

// Folds and hashes a ledger name by words (the "date|" before it keeps its last 8 bytes readable).
void FoldName(std::string_view AName, TFoldedName &AOut, std::uint64_t *AOriginal) {
  constexpr std::uint64_t K = 0x9E3779B97F4A7C15ull;
  const std::size_t n = AName.size();
  std::uint64_t h = n * K;
  std::size_t i = 0, k = 0;
  for (std::size_t w = 0; w < FOLDED_WORDS; ++w) AOut.Words[w] = AOriginal[w] = 0;
  for (; i + 8 <= n; i += 8, ++k) {
    const std::uint64_t raw = LoadWord(AName.data() + i), folded = FoldAsciiWord(raw);
    if (k < FOLDED_WORDS) {
      AOriginal[k] = raw;
      AOut.Words[k] = folded;
    }
    h = (h ^ folded) * K;
    h ^= h >> 29;
  }
  if (i < n) {
    const std::uint64_t raw = LoadTail(AName.data() + n, n - i), folded = FoldAsciiWord(raw);
    if (k < FOLDED_WORDS) {
      AOriginal[k] = raw;
      AOut.Words[k] = folded;
    }
    h = (h ^ folded) * K;
  }
  h ^= h >> 32;
  h *= 0xD6E8FEB86659FD93ull;
  h ^= h >> 32;
  AOut.Hash = static_cast<std::uint32_t>(h);
  AOut.Length = static_cast<std::uint32_t>(n);
}

// Whether two folded names agree in hash, length and their first 32 folded bytes.
bool SameFolded(const TFoldedName &A, const TFoldedName &B) {
  return A.Hash == B.Hash && A.Length == B.Length && A.Words[0] == B.Words[0] && A.Words[1] == B.Words[1] &&
         A.Words[2] == B.Words[2] && A.Words[3] == B.Words[3];
}

// One cache-line slot of the index: folded name, player position + 1 (0: empty), total, games.
struct alignas(64) TTallySlot {
  TFoldedName Key;
  std::uint32_t Player;
  std::uint32_t Games;
  std::int64_t Total;
};

// Players' first spellings in order of appearance, behind an open-addressing index at most 70% full.
struct TPlayerTally {
  std::vector<TTallySlot> Slots = std::vector<TTallySlot>(1024, TTallySlot{});
  std::vector<std::string> Names;
};

// Rebuilds the index at twice the size.
void GrowTally(TPlayerTally &ATally) {
  std::vector<TTallySlot> old(ATally.Slots.size() * 2, TTallySlot{});
  old.swap(ATally.Slots);
  const std::size_t mask = ATally.Slots.size() - 1;
  for (const TTallySlot &v : old) {
    if (v.Player == 0) continue;
    std::size_t s = v.Key.Hash & mask;
    while (ATally.Slots[s].Player != 0) s = (s + 1) & mask;
    ATally.Slots[s] = v;
  }
}

constexpr std::size_t TALLY_QUEUE_LENGTH = 16;

// One line waiting to be added: its slot is fetched from memory while later lines are read.
struct TQueuedLine {
  TFoldedName Key;
  std::uint64_t Original[FOLDED_WORDS];
  std::string LongName;  // the whole name, only when it is longer than 32 bytes
  std::int32_t Score = 0;
};

// Lines on their way into the tally, added strictly in ledger order.
struct TTallyQueue {
  std::array<TQueuedLine, TALLY_QUEUE_LENGTH> Lines;
  std::size_t Head = 0, Count = 0;
};

// The queued line's name as written.
std::string_view QueuedName(const TQueuedLine &ALine) {
  if (ALine.Key.Length > FOLDED_BYTES) return ALine.LongName;
  return std::string_view(reinterpret_cast<const char *>(ALine.Original), ALine.Key.Length);
}

// Adds one line's score to its player, entering a new player at the end.
void AddQueuedToTally(TPlayerTally &ATally, const TQueuedLine &ALine) {
  const std::size_t mask = ATally.Slots.size() - 1;
  std::size_t s = ALine.Key.Hash & mask;
  for (; ATally.Slots[s].Player != 0; s = (s + 1) & mask) {
    TTallySlot &v = ATally.Slots[s];
    if (SameFolded(v.Key, ALine.Key) &&
        (ALine.Key.Length <= FOLDED_BYTES || SameName(ATally.Names[v.Player - 1], ALine.LongName))) {
      v.Total += ALine.Score;
      if (v.Games != UINT32_MAX) ++v.Games;
      return;
    }
  }
  ATally.Names.emplace_back(QueuedName(ALine));
  ATally.Slots[s] = TTallySlot{ALine.Key, static_cast<std::uint32_t>(ATally.Names.size()), 1, ALine.Score};
  if (ATally.Names.size() * 10 > ATally.Slots.size() * 7) GrowTally(ATally);
}

// Queues a line and prefetches its slot; the oldest line is added once the queue is full.
void QueueForTally(TPlayerTally &ATally, TTallyQueue &AQueue, std::string_view AName, std::int32_t AScore) {
  if (AQueue.Count == TALLY_QUEUE_LENGTH) {
    AddQueuedToTally(ATally, AQueue.Lines[AQueue.Head]);
    AQueue.Head = (AQueue.Head + 1) % TALLY_QUEUE_LENGTH;
    --AQueue.Count;
  }
  TQueuedLine &q = AQueue.Lines[(AQueue.Head + AQueue.Count++) % TALLY_QUEUE_LENGTH];
  FoldName(AName, q.Key, q.Original);
  if (AName.size() > FOLDED_BYTES) q.LongName.assign(AName);
  q.Score = AScore;
  __builtin_prefetch(&ATally.Slots[q.Key.Hash & (ATally.Slots.size() - 1)]);
}

// Adds every line still queued, oldest first.
void DrainTallyQueue(TPlayerTally &ATally, TTallyQueue &AQueue) {
  for (; AQueue.Count > 0; --AQueue.Count, AQueue.Head = (AQueue.Head + 1) % TALLY_QUEUE_LENGTH)
    AddQueuedToTally(ATally, AQueue.Lines[AQueue.Head]);
}

// The players in order of first appearance, with their totals.
std::vector<TPlayerTotal> TallyPlayers(TPlayerTally &ATally) {
  std::vector<TPlayerTotal> players(ATally.Names.size());
  for (const TTallySlot &v : ATally.Slots)
    if (v.Player != 0) {
      TPlayerTotal &p = players[v.Player - 1];
      p.Name = std::move(ATally.Names[v.Player - 1]);
      p.Total = v.Total;
      p.Games = v.Games;
    }
  return players;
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
  ForEachScoreLine(key, onLine);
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
  ForEachScoreLine(month, onLine);
}

std::int32_t GetDayTop(std::int32_t AYear, std::int32_t AMonth, std::int32_t ADay, std::span<TLeader> ALeaders) {
  std::int32_t count = 0;
  const std::string key = DateKey(AYear, AMonth, ADay);
  auto onLine = [&](std::string_view ADate, std::string_view AName, std::int32_t AScore) {
    if (ADate != key) return;
    const std::int32_t j = RankedInsert(ALeaders, count, AScore);
    if (j >= 0) ALeaders[static_cast<std::size_t>(j)] = TLeader{std::string(AName), AScore};
  };
  ForEachScoreLine(key, onLine);
  return count;
}

std::int32_t GetBestGames(std::span<TBestGame> AGames) {
  std::int32_t count = 0;
  auto onLine = [&](std::string_view ADate, std::string_view AName, std::int32_t AScore) {
    const std::int32_t j = RankedInsert(AGames, count, AScore);
    if (j >= 0) AGames[static_cast<std::size_t>(j)] = TBestGame{std::string(AName), AScore, std::string(ADate)};
  };
  ForEachScoreLine("", onLine);
  return count;
}

std::int32_t GetCareerTable(std::span<TLeader> ALeaders, std::span<std::int32_t> AGames) {
  const std::size_t cap = std::min(ALeaders.size(), AGames.size());
  ClearLeaders(ALeaders.first(cap));
  std::fill(AGames.begin(), AGames.begin() + static_cast<std::ptrdiff_t>(cap), 0);
  TPlayerTally tally;
  TTallyQueue queue;
  auto onLine = [&](std::string_view, std::string_view AName, std::int32_t AScore) {
    QueueForTally(tally, queue, AName, AScore);
  };
  ForEachScoreLine("", onLine);
  DrainTallyQueue(tally, queue);
  const std::vector<TPlayerTotal> players = TallyPlayers(tally);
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
  TPlayerTally tally;
  TTallyQueue queue;
  auto onLine = [&](std::string_view ADate, std::string_view AName, std::int32_t AScore) {
    if (!AMonthKey.empty() && ADate.substr(0, MONTH_KEY_LENGTH) != AMonthKey) return;
    QueueForTally(tally, queue, AName, AScore);
  };
  ForEachScoreLine(AMonthKey, onLine);
  DrainTallyQueue(tally, queue);
  const std::vector<TPlayerTotal> players = TallyPlayers(tally);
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
  ForEachScoreLine(prefix, onLine);
}
