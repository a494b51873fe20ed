// Daily question choice: a board- and pool-keyed permutation walked day by day.
#include <cstdio>

#include "vdata/vdata.h"

namespace {

constexpr std::uint32_t FNV_OFFSET = 2166136261u;
constexpr std::uint32_t FNV_PRIME = 16777619u;

// Board name trimmed and upper-cased: the part of every key that names the board.
std::string BoardKey(std::string_view ABbsName) { return UpperAscii(TrimView(ABbsName)); }

// The stride through the file: 1 for one question, else coprime to ATotal in 1 .. ATotal - 1.
std::uint32_t DailyStride(std::uint32_t AHash, std::uint32_t ATotal) {
  // Also keeps the modulo below from dividing by zero.
  if (ATotal == 1) return 1;
  std::uint32_t stride = AHash % (ATotal - 1) + 1;
  // Ends at the latest on 1, which is coprime to everything. With ATotal 10 and AHash 13 the
  // stride starts at 13 % 9 + 1 = 5, passes 6 and stops at 7. A stride sharing a factor with
  // ATotal would never reach some questions.
  while (GcdW(stride, ATotal) != 1) {
    ++stride;
    if (stride == ATotal) stride = 1;
  }
  return stride;
}

// Position p reduced to 0 .. ATotal - 1, as repeatedly adding ATotal to a negative p would.
std::uint32_t PositionInFile(std::int32_t APosition, std::int32_t ATotal) {
  // C++ remainders keep the sign of the dividend: -3 % 10 is -3, which the next line turns into 7.
  std::int64_t k = static_cast<std::int64_t>(APosition) % ATotal;
  if (k < 0) k += ATotal;
  return static_cast<std::uint32_t>(k);
}

// Whether AValue is one of the first ACount entries.
bool AlreadyChosen(std::span<const std::int32_t> AOrdinals, std::size_t ACount, std::int32_t AValue) {
  for (std::size_t i = 0; i < ACount; ++i)
    if (AOrdinals[i] == AValue) return true;
  return false;
}

}  // namespace

// 32-bit FNV-1a: xor first, then multiply, wrapping at 32 bits. A changed result would change the
// daily choice and the seeds built on it.
std::uint32_t HashStr(std::string_view AText) {
  std::uint32_t h = FNV_OFFSET;
  for (const char c : AText) {
    // Without the cast, a byte above 127 would sign-extend where char is signed and alter the
    // upper bits too.
    h ^= static_cast<unsigned char>(c);
    h *= FNV_PRIME;
  }
  return h == 0 ? 1 : h;
}

std::uint32_t GcdW(std::uint32_t A, std::uint32_t B) {
  while (B != 0) {
    const std::uint32_t r = A % B;
    A = B;
    B = r;
  }
  return A;
}

// Counts days from 2020-01-01, which is day 0; earlier dates come out negative. Years are taken to
// start in March, so a leap day falls at the end and shifts no later month.
std::int32_t DayNumber(std::int32_t AYear, std::int32_t AMonth, std::int32_t ADay) {
  const std::int64_t y = static_cast<std::int64_t>(AYear) - (AMonth <= 2 ? 1 : 0);
  // Rounds down for negative years too, which keeps yoe in 0..399.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  const std::int64_t mp = AMonth > 2 ? AMonth - 3 : static_cast<std::int64_t>(AMonth) + 9;
  // Days before month mp, with March as 0: April gives 155 / 5 = 31, May 308 / 5 = 61.
  const std::int64_t doy = (153 * mp + 2) / 5 + ADay - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return static_cast<std::int32_t>(era * 146097 + doe - 737730);
}

void PickDailyOrdinals(std::string_view ABbsName, std::string_view APoolTag, std::int32_t AYear, std::int32_t AMonth,
                       std::int32_t ADay, std::int32_t ATotal, std::int32_t ACount, std::span<std::int32_t> AOrdinals) {
  // AOrdinals is left untouched here, so the caller's earlier contents remain.
  if (ATotal < 1 || ACount < 1) return;
  const std::string key = BoardKey(ABbsName) + "|" + std::string(APoolTag);
  const std::uint32_t h = HashStr(key);
  const std::uint32_t n = static_cast<std::uint32_t>(ATotal);
  const std::uint32_t stride = DailyStride(h, n);
  const std::uint32_t offset = (h >> 3) % n;
  const std::int32_t d = DayNumber(AYear, AMonth, ADay);
  const std::size_t count = static_cast<std::size_t>(ACount) < AOrdinals.size() ? static_cast<std::size_t>(ACount)
                                                                                 : AOrdinals.size();
  // Each day takes the next ACount positions of the walk. With ATotal 10, ACount 3, stride 7 and
  // offset 4, day 2 has positions 6, 7, 8 and gets ordinals 7, 4, 1; day 3 goes on with 9, 0, 1
  // and gets 8, 5, 2.
  for (std::size_t j = 0; j < count; ++j) {
    if (j >= n) {
      AOrdinals[j] = 0;  // more wanted than the file holds: no question
      continue;
    }
    // d * K + j with the 32-bit wrap of the position arithmetic.
    const auto p = static_cast<std::int32_t>(static_cast<std::uint32_t>(d) * static_cast<std::uint32_t>(ACount) +
                                             static_cast<std::uint32_t>(j));
    const std::uint32_t k = PositionInFile(p, ATotal);
    // Ordinals are 1-based, leaving 0 free for "no question". The search below for a free ordinal
    // ends because fewer than ATotal are taken while j < n.
    auto o = static_cast<std::int32_t>((k * stride + offset) % n + 1);
    while (AlreadyChosen(AOrdinals, j, o)) o = o >= ATotal ? 1 : o + 1;
    AOrdinals[j] = o;
  }
}

std::uint32_t DailySeed(std::string_view ABbsName, std::int32_t AYear, std::int32_t AMonth, std::int32_t ADay) {
  // Room for three full-range 32-bit numbers of up to 11 characters each.
  char date[40];
  std::snprintf(date, sizeof date, "%.4d%.2d%.2d", static_cast<int>(AYear), static_cast<int>(AMonth),
                static_cast<int>(ADay));
  return HashStr(BoardKey(ABbsName) + date);
}

std::int32_t NextRand(std::uint32_t &ASeed, std::int32_t ARange) {
  // The seed advances even when ARange is not positive, so such a call still shifts the later
  // draws.
  ASeed = (ASeed * 1103515245u + 12345u) & 0x7FFFFFFFu;
  if (ARange <= 0) return 0;
  // Drops the low bits, which repeat with short periods in a generator of this kind. Seed 1
  // becomes 1103527590; shifted that is 4310654, so a range of 10 gives 4.
  return static_cast<std::int32_t>((ASeed >> 8) % static_cast<std::uint32_t>(ARange));
}

void PickOrdinals(std::uint32_t ASeed, std::int32_t ATotal, std::int32_t ACount, std::span<std::int32_t> AOrdinals) {
  std::uint32_t seed = ASeed;
  const std::size_t count = ACount < 0 ? 0
                            : static_cast<std::size_t>(ACount) < AOrdinals.size() ? static_cast<std::size_t>(ACount)
                                                                                   : AOrdinals.size();
  for (std::size_t i = 0; i < count; ++i) {
    std::int32_t v;
    // Draws again on a repeat only while unused ordinals remain. Once i reaches ATotal repeats are
    // accepted, as the loop could not end otherwise.
    do {
      v = NextRand(seed, ATotal) + 1;
    } while (AlreadyChosen(AOrdinals, i, v) && static_cast<std::int64_t>(i) < ATotal);
    AOrdinals[i] = v;
  }
}
