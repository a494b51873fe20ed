// Ledger scan and player tally: the one pass over the ledger behind every leaderboard. Lines of
// the usual form "date|name|digits" are split in one walk, word at a time where the build allows;
// every other line goes through the plain parser. Players are tallied through an open-addressing
// index whose slots are prefetched a few lines ahead.
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#include "vdata/vdata.h"

namespace {

// Bytes that end a name or a line: "|", CR and LF.
constexpr std::array<bool, 256> STOP_BYTES = [] {
  std::array<bool, 256> t{};
  t['|'] = t['\r'] = t['\n'] = true;
  return t;
}();

// Whether the byte is "|", CR or LF.
inline bool IsStopByte(char AByte) { return STOP_BYTES[static_cast<unsigned char>(AByte)]; }

// Eight bytes from memory in one load.
inline std::uint64_t LoadWord(const char *AFrom) {
  std::uint64_t w;
  std::memcpy(&w, AFrom, 8);
  return w;
}

// The high bit of each byte of a word that may equal AByte; the lowest one marked is exact.
constexpr std::uint64_t BytesEqual(std::uint64_t AWord, unsigned char AByte) {
  constexpr std::uint64_t ONES = 0x0101010101010101ull;
  const std::uint64_t v = AWord ^ (AByte * ONES);
  return (v - ONES) & ~v & (0x80 * ONES);
}

// Marks of "|", CR and LF in eight bytes; the lowest one marked is the first such byte.
constexpr std::uint64_t StopMarks(std::uint64_t AWord) {
  return BytesEqual(AWord, '|') | BytesEqual(AWord, '\r') | BytesEqual(AWord, '\n');
}

// The first "|", CR or LF at or after AFrom, or AEnd; eight bytes at a time where they are there.
inline const char *FindStopByte(const char *AFrom, const char *AEnd) {
  const char *q = AFrom;
  if constexpr (std::endian::native == std::endian::little)
    for (; AEnd - q >= 8; q += 8)
      if (const std::uint64_t m = StopMarks(LoadWord(q))) return q + std::countr_zero(m) / 8;
  while (q < AEnd && !IsStopByte(*q)) ++q;
  return q;
}

// Marks of the bytes of a word that are no decimal digit.
constexpr std::uint64_t NonDigitMarks(std::uint64_t AWord) {
  constexpr std::uint64_t ONES = 0x0101010101010101ull, HIGH = 0x80 * ONES;
  return ((AWord + 0x46 * ONES) | ~((AWord | HIGH) - 0x30 * ONES) | AWord) & HIGH;
}

// One to seven digits at ADigits ended by CR or LF, read from one word (little-endian only).
inline bool SplitDigitWord(const char *ADigits, std::int32_t &AScore, const char *&ALineEnd) {
  const std::uint64_t w = LoadWord(ADigits), marks = NonDigitMarks(w);
  const int count = marks ? std::countr_zero(marks) / 8 : 8;
  if (count == 0 || count == 8 || (ADigits[count] != '\n' && ADigits[count] != '\r')) return false;
  std::uint64_t v = (w - 0x3030303030303030ull) << (8 * (8 - count));  // digits moved up, zeros below
  v = (v * 10 + (v >> 8)) & 0x00FF00FF00FF00FFull;
  v = (v * 100 + (v >> 16)) & 0x0000FFFF0000FFFFull;
  v = (v * 10000 + (v >> 32)) & 0xFFFFFFFFull;
  AScore = static_cast<std::int32_t>(v);
  ALineEnd = ADigits + count;
  return true;
}

// The usual line "date|name|digits": split in one walk, its end set; false for any other form.
inline bool SplitUsualLine(const char *ALine, const char *AEnd, std::string_view &AName, std::int32_t &AScore,
                           const char *&ALineEnd) {
  if (AEnd - ALine <= static_cast<std::ptrdiff_t>(DATE_KEY_LENGTH) || ALine[DATE_KEY_LENGTH] != '|') return false;
  if (StopMarks(LoadWord(ALine)) != 0 || IsStopByte(ALine[8]) || IsStopByte(ALine[9])) return false;
  const char *name = ALine + DATE_KEY_LENGTH + 1, *q = FindStopByte(name, AEnd);
  if (q == name || q == AEnd || *q != '|') return false;
  AName = std::string_view(name, static_cast<std::size_t>(q - name));
  const char *digits = q + 1, *t = digits;
  if constexpr (std::endian::native == std::endian::little)
    if (AEnd - digits >= 8) return SplitDigitWord(digits, AScore, ALineEnd);
  std::uint32_t v = 0;
  while (t < AEnd && static_cast<unsigned>(static_cast<unsigned char>(*t) - '0') <= 9 && t - digits < 9)
    v = v * 10 + static_cast<unsigned>(static_cast<unsigned char>(*t++) - '0');
  if (t == digits || (t < AEnd && *t != '\n' && *t != '\r')) return false;
  AScore = static_cast<std::int32_t>(v);
  ALineEnd = t;
  return true;
}

// Hands AOnLine every valid line of a block whose date starts with APrefix; others are skipped unsplit.
template <class F>
void ScanScoreBlock(std::string_view ABlock, std::string_view APrefix, F &AOnLine) {
  const char *p = ABlock.data(), *end = p + ABlock.size();
  TLineEnds ends = FirstLineEnds(p, end);
  if (APrefix.size() > DATE_KEY_LENGTH) return;  // no date is that long
  const bool filtered = !APrefix.empty();
  while (p < end) {
    const char *e = nullptr;
    std::string_view name;
    std::int32_t score = 0;
    if (filtered && static_cast<std::size_t>(end - p) > APrefix.size() &&
        std::memcmp(p, APrefix.data(), APrefix.size()) != 0) {
      e = NextLineEnd(ends, p);
    } else if (SplitUsualLine(p, end, name, score, e)) {
      AOnLine(std::string_view(p, DATE_KEY_LENGTH), name, score);
    } else {
      e = NextLineEnd(ends, p);
      std::string_view date;
      if (ParseScoreView(std::string_view(p, static_cast<std::size_t>(e - p)), date, name, score) &&
          date.substr(0, APrefix.size()) == APrefix)
        AOnLine(date, name, score);
    }
    if (e == end) break;
    p = NextLineStart(e, end);
  }
}

// Hands AOnLine every valid line whose date starts with APrefix, and calls AOnBlockEnd after each block.
template <class F, class G>
void ScanScoreLines(std::string_view APrefix, F &AOnLine, G &AOnBlockEnd) {
  struct TScan {
    std::string_view Prefix;
    F *OnLine;
    G *OnBlockEnd;
  } scan{APrefix, &AOnLine, &AOnBlockEnd};
  auto proc = [](std::string_view ABlock, void *AContext) -> bool {
    const TScan &s = *static_cast<const TScan *>(AContext);
    ScanScoreBlock(ABlock, s.Prefix, *s.OnLine);
    (*s.OnBlockEnd)();
    return true;
  };
  ReadTextBlocks(SCORE_FILE, proc, &scan);
}

constexpr std::size_t KEY_BYTES = 16;

// A name as the index compares it: its first 16 bytes folded and zero-padded, its length, a
// hash of all its folded bytes.
struct TNameKey {
  std::uint64_t Words[2];
  std::uint32_t Hash;
  std::uint32_t Length;
};

// The last 1 to 8 bytes before AEnd, zero-padded, from one load at AEnd - 8 (which must be readable).
inline std::uint64_t LoadTail(const char *AEnd, std::size_t ACount) {
  const std::uint64_t w = LoadWord(AEnd - 8);
  if (ACount == 8) return w;
  if constexpr (std::endian::native == std::endian::little) return w >> (8 * (8 - ACount));
  else return w << (8 * (8 - ACount));
}

// The key of a ledger name (the "date|" before it keeps the 8 bytes before its end readable).
inline void KeyOfName(std::string_view AName, TNameKey &AKey) {
  constexpr std::uint64_t K1 = 0x9E3779B97F4A7C15ull, K2 = 0xC2B2AE3D27D4EB4Full;
  const std::size_t n = AName.size();
  const char *s = AName.data();
  std::uint64_t w0 = 0, w1 = 0;  // two words held apart: an indexed pair stalls its reload
  if (n >= 8) {
    w0 = FoldAsciiWord(LoadWord(s));
    if (n >= KEY_BYTES) w1 = FoldAsciiWord(LoadWord(s + 8));
    else if (n > 8) w1 = FoldAsciiWord(LoadTail(s + n, n - 8));
  } else if (n > 0) {
    w0 = FoldAsciiWord(LoadTail(s + n, n));
  }
  std::uint64_t h = (w0 ^ (w1 + n) * K2) * K1;
  std::size_t i = KEY_BYTES;
  for (; i + 8 <= n; i += 8) h = (h ^ FoldAsciiWord(LoadWord(s + i))) * K1;
  if (i < n) h = (h ^ FoldAsciiWord(LoadTail(s + n, n - i))) * K2;
  h ^= h >> 32;
  h *= 0xD6E8FEB86659FD93ull;
  AKey.Words[0] = w0;
  AKey.Words[1] = w1;
  AKey.Hash = static_cast<std::uint32_t>(h ^ (h >> 32));
  AKey.Length = static_cast<std::uint32_t>(n);
}

// Whether two keys agree in hash, length and their first 16 folded bytes.
inline bool SameKey(const TNameKey &A, const TNameKey &B) {
  return A.Hash == B.Hash && A.Length == B.Length && A.Words[0] == B.Words[0] && A.Words[1] == B.Words[1];
}

// One slot of the index, a cache line of its own: a player's key, position + 1 (0: empty), games and total.
struct alignas(64) TTallySlot {
  TNameKey Key;
  std::uint32_t Player;
  std::uint32_t Games;
  std::int64_t Total;
};

// Players' first spellings in order of appearance, behind an open-addressing index at most half full.
struct TPlayerTally {
  std::vector<TTallySlot> Slots = std::vector<TTallySlot>(1024, TTallySlot{});
  std::size_t Mask = 1023;
  std::vector<std::string> Names;
};

// Rebuilds the index at twice the size.
void GrowTally(TPlayerTally &ATally) {
  std::vector<TTallySlot> old(ATally.Slots.size() * 2, TTallySlot{});
  old.swap(ATally.Slots);
  const std::size_t mask = ATally.Mask = ATally.Slots.size() - 1;
  for (const TTallySlot &v : old) {
    if (v.Player == 0) continue;
    std::size_t s = v.Key.Hash & mask;
    while (ATally.Slots[s].Player != 0) s = (s + 1) & mask;
    ATally.Slots[s] = v;
  }
}

// Adds one line's score to its player, entering a new player at the end.
void AddKeyToTally(TPlayerTally &ATally, const TNameKey &AKey, std::string_view AName, std::int32_t AScore) {
  const std::size_t mask = ATally.Mask;
  std::size_t s = AKey.Hash & mask;
  for (; ATally.Slots[s].Player != 0; s = (s + 1) & mask) {
    TTallySlot &v = ATally.Slots[s];
    if (SameKey(v.Key, AKey) && (AKey.Length <= KEY_BYTES || SameName(ATally.Names[v.Player - 1], AName))) {
      v.Total += AScore;
      if (v.Games != UINT32_MAX) ++v.Games;
      return;
    }
  }
  ATally.Names.emplace_back(AName);
  ATally.Slots[s] = TTallySlot{AKey, static_cast<std::uint32_t>(ATally.Names.size()), 1, AScore};
  if (ATally.Names.size() * 2 > ATally.Slots.size()) GrowTally(ATally);
}

constexpr std::size_t TALLY_QUEUE_LENGTH = 16;

// One line waiting to be added while its slot is fetched; the name points into the block read.
struct TQueuedLine {
  TNameKey Key;
  std::string_view Name;
  std::int32_t Score;
};

// Lines on their way into a tally, added strictly in ledger order.
struct TTallyQueue {
  TPlayerTally Tally;
  std::array<TQueuedLine, TALLY_QUEUE_LENGTH> Lines;
  std::size_t Next = 0, Count = 0;
};

// Queues a line and prefetches its slot; the oldest line is added once the queue is full.
void QueueForTally(TTallyQueue &AQueue, std::string_view AName, std::int32_t AScore) {
  TQueuedLine &q = AQueue.Lines[AQueue.Next];
  if (AQueue.Count == TALLY_QUEUE_LENGTH) AddKeyToTally(AQueue.Tally, q.Key, q.Name, q.Score);
  else ++AQueue.Count;
  KeyOfName(AName, q.Key);
  q.Name = AName;
  q.Score = AScore;
  __builtin_prefetch(AQueue.Tally.Slots.data() + (q.Key.Hash & AQueue.Tally.Mask));
  AQueue.Next = (AQueue.Next + 1) % TALLY_QUEUE_LENGTH;
}

// Adds every line still queued, oldest first (before the block they point into is gone).
void DrainTallyQueue(TTallyQueue &AQueue) {
  for (std::size_t i = TALLY_QUEUE_LENGTH - AQueue.Count; i < TALLY_QUEUE_LENGTH; ++i) {
    const TQueuedLine &q = AQueue.Lines[(AQueue.Next + i) % TALLY_QUEUE_LENGTH];
    AddKeyToTally(AQueue.Tally, q.Key, q.Name, q.Score);
  }
  AQueue.Count = 0;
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

}  // namespace

void ForEachScoreLine(std::string_view APrefix, TScoreLineProc AProc, void *AContext) {
  auto onLine = [&](std::string_view ADate, std::string_view AName, std::int32_t AScore) {
    AProc(ADate, AName, AScore, AContext);
  };
  auto none = [] {};
  ScanScoreLines(APrefix, onLine, none);
}

// The players of the lines that a scan from APrefix hands over and AKeep takes by their date.
template <class F>
static std::vector<TPlayerTotal> TallyScoreLines(std::string_view APrefix, F AKeep) {
  TTallyQueue queue;
  auto onLine = [&](std::string_view ADate, std::string_view AName, std::int32_t AScore) {
    if (AKeep(ADate)) QueueForTally(queue, AName, AScore);
  };
  auto onBlockEnd = [&] { DrainTallyQueue(queue); };
  ScanScoreLines(APrefix, onLine, onBlockEnd);
  return TallyPlayers(queue.Tally);
}

std::vector<TPlayerTotal> TallyScorePlayers(std::string_view AMonthKey) {
  if (AMonthKey.empty()) return TallyScoreLines("", [](std::string_view) { return true; });
  return TallyScoreLines(AMonthKey, [AMonthKey](std::string_view ADate) {
    return ADate.substr(0, MONTH_KEY_LENGTH) == AMonthKey;
  });
}
