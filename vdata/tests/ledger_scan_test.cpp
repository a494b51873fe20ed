// The ledger queries checked against a plain reference reader on generated ledgers: mixed line
// ends, byte-order marks, malformed lines, case variants of names, ties and overflowing totals.
#include <array>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "vdata/tests/workdir.h"
#include "vdata/vdata.h"

namespace {

// One ledger line as the plain reader sees it.
struct TRefLine {
  std::string Date, Name;
  std::int32_t Score = 0;
};

// The bytes split at LF, CR LF or a lone CR, a leading byte-order mark dropped.
std::vector<std::string> RefSplit(const std::string &ABytes) {
  std::vector<std::string> lines;
  // A mark further on stays in its line, where it makes a ten-byte date thirteen bytes long, so
  // RefLines drops the line.
  std::size_t i = ABytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0, start = i;
  for (; i < ABytes.size(); ++i) {
    if (ABytes[i] != '\n' && ABytes[i] != '\r') continue;
    lines.push_back(ABytes.substr(start, i - start));
    // The LF of a CR LF pair is skipped here, or it would end a second, empty line.
    if (ABytes[i] == '\r' && i + 1 < ABytes.size() && ABytes[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < ABytes.size()) lines.push_back(ABytes.substr(start));
  return lines;
}

// Optional sign and decimal digits within the 32-bit range, else 0.
std::int32_t RefNumber(const std::string &AText) {
  std::size_t i = 0;
  bool negative = false;
  if (i < AText.size() && (AText[i] == '-' || AText[i] == '+')) negative = AText[i++] == '-';
  if (i == AText.size()) return 0;
  std::int64_t v = 0;
  for (; i < AText.size(); ++i) {
    if (AText[i] < '0' || AText[i] > '9') return 0;
    v = v * 10 + (AText[i] - '0');
    // Stopping here keeps v far from 64-bit overflow however many digits follow. 2147483648 must
    // still get through, because with a minus sign it is the smallest valid value.
    if (v > std::int64_t{1} << 32) return 0;
  }
  if (negative) v = -v;
  // The range is checked after the sign is applied, so "-2147483648" is kept while "2147483648"
  // gives 0.
  return v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()
             ? 0
             : static_cast<std::int32_t>(v);
}

// The valid lines of the ledger file in order.
std::vector<TRefLine> RefLines(const std::string &ABytes) {
  std::vector<TRefLine> out;
  for (const std::string &l : RefSplit(ABytes)) {
    const std::size_t p1 = l.find('|');
    if (p1 == std::string::npos) continue;
    const std::size_t p2 = l.find('|', p1 + 1);
    if (p2 == std::string::npos) continue;
    // The score text is all that follows the second "|", so "50|extra" is no number and counts as
    // 0, while the line itself stays valid.
    TRefLine r{l.substr(0, p1), l.substr(p1 + 1, p2 - p1 - 1), RefNumber(l.substr(p2 + 1))};
    if (r.Date.size() == 10 && !r.Name.empty()) out.push_back(r);
  }
  return out;
}

// Names equal with ASCII letters folded.
bool RefSame(const std::string &A, const std::string &B) {
  if (A.size() != B.size()) return false;
  for (std::size_t i = 0; i < A.size(); ++i) {
    const unsigned char a = A[i], b = B[i];
    if ((a >= 'a' && a <= 'z' ? a - 32 : a) != (b >= 'a' && b <= 'z' ? b - 32 : b)) return false;
  }
  return true;
}

// A player gathered by linear search.
struct TRefPlayer {
  std::string Name;
  std::int64_t Total = 0, Games = 0;
};

// Holds a value to the 32-bit range: two scores of 2000000000 add up to 4000000000 and print as
// 2147483647. Ranking uses the unclamped totals, so two players printed with the same limit can
// still have a definite order.
std::int32_t Clamp(std::int64_t AValue) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(AValue, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

// The players of the lines whose date starts with APrefix, in order of first appearance.
std::vector<TRefPlayer> RefPlayers(const std::vector<TRefLine> &ALines, const std::string &APrefix) {
  std::vector<TRefPlayer> players;
  for (const TRefLine &l : ALines) {
    // An empty prefix matches every line, and "2026-08" also takes in the odd date 2026-08-0x.
    if (l.Date.compare(0, APrefix.size(), APrefix) != 0) continue;
    std::size_t k = 0;
    while (k < players.size() && !RefSame(players[k].Name, l.Name)) ++k;
    if (k == players.size()) players.push_back({l.Name});
    players[k].Total += l.Score;
    ++players[k].Games;
  }
  return players;
}

// Top list by total: a new entry at the bottom bubbles up past strictly smaller totals.
std::vector<std::string> RefSum(const std::vector<TRefPlayer> &APlayers, std::size_t ARows) {
  // The list is sorted again after each player. ARows must be at least 1, because a full list is
  // read through back().
  std::vector<TRefPlayer> top;
  for (const TRefPlayer &p : APlayers) {
    std::size_t at;
    if (top.size() < ARows) {
      top.push_back(p);
      at = top.size() - 1;
    } else if (p.Total > top.back().Total) {
      // With three rows 300, 200, 100 a new 250 replaces 100 and then moves past 200, giving 300,
      // 250, 200. A new 100 is left out, so the earlier player wins a tie.
      top.back() = p;
      at = top.size() - 1;
    } else {
      continue;
    }
    for (; at > 0 && top[at - 1].Total < top[at].Total; --at) std::swap(top[at - 1], top[at]);
  }
  std::vector<std::string> rows;
  for (const TRefPlayer &p : top) rows.push_back(p.Name + " " + std::to_string(Clamp(p.Total)));
  return rows;
}

// Ranked insert below equal values, with games carried along.
std::vector<std::string> RefCareer(const std::vector<TRefPlayer> &APlayers, std::size_t ARows) {
  std::vector<TRefPlayer> top;
  for (const TRefPlayer &p : APlayers) {
    // j counts the entries that are at least as high, so an equal total lands below the earlier
    // one. At j == ARows the player would fall off the end at once.
    std::size_t j = 0;
    while (j < top.size() && top[j].Total >= p.Total) ++j;
    if (j >= ARows) continue;
    top.insert(top.begin() + static_cast<std::ptrdiff_t>(j), p);
    if (top.size() > ARows) top.pop_back();
  }
  std::vector<std::string> rows;
  for (const TRefPlayer &p : top)
    rows.push_back(p.Name + " " + std::to_string(Clamp(p.Total)) + " " + std::to_string(Clamp(p.Games)));
  return rows;
}

// Ranked insert of the single lines of one date (every date when empty).
std::vector<std::string> RefTop(const std::vector<TRefLine> &ALines, const std::string &ADate, std::size_t ARows) {
  // Lines are ranked, not players, so one player can hold several rows.
  std::vector<TRefLine> top;
  for (const TRefLine &l : ALines) {
    if (!ADate.empty() && l.Date != ADate) continue;
    std::size_t j = 0;
    while (j < top.size() && top[j].Score >= l.Score) ++j;
    if (j >= ARows) continue;
    top.insert(top.begin() + static_cast<std::ptrdiff_t>(j), l);
    if (top.size() > ARows) top.pop_back();
  }
  std::vector<std::string> rows;
  for (const TRefLine &l : top) rows.push_back(l.Name + " " + std::to_string(l.Score) + (ADate.empty() ? " " + l.Date : ""));
  return rows;
}

// Generates ledgers mixing every form a reader must get right.
class LedgerGenerator {
 public:
  explicit LedgerGenerator(unsigned ASeed) : Rng(ASeed) {}

  std::string Ledger(std::size_t ALines, std::size_t APlayers) {
    std::string s = Pick(4) == 0 ? "\xEF\xBB\xBF" : "";
    // An empty line ended by LF after a line ended by CR reads back as a single CR LF, so the file
    // can hold fewer lines than ALines. The reference works from the bytes and is not misled.
    for (std::size_t i = 0; i < ALines; ++i) s += Line(APlayers) + LineEnd();
    if (Pick(2) == 0) s += Line(APlayers);  // last line without an end
    return s;
  }

 private:
  std::mt19937 Rng;

  std::size_t Pick(std::size_t AChoices) { return std::uniform_int_distribution<std::size_t>(0, AChoices - 1)(Rng); }

  std::string LineEnd() {
    static const std::array<const char *, 3> ENDS = {"\n", "\r\n", "\r"};
    return ENDS[Pick(ENDS.size())];
  }

  std::string Date() {
    // The queries ask for 2026-08-09 and for August 2026, so the list holds the days just outside
    // that month and a ten-byte date that is no real day.
    static const std::array<const char *, 6> DATES = {"2026-08-09", "2026-08-10", "2026-07-31",
                                                      "2026-08-31", "2026-09-01", "2026-08-0x"};
    return DATES[Pick(DATES.size())];
  }

  // A player's name in a random spelling: case changed, some names long or with odd bytes.
  std::string Name(std::size_t APlayers) {
    // The explicit length keeps the zero byte, which makes the last stem a different player from
    // "Nul".
    static const std::array<std::string, 10> STEMS = {"ann", "Bob", "cy", "Dana-Marie Long-Surname", "Ed ",
                                                      "A very long player name over thirty-two bytes",
                                                      "\xC9mile", "tab\tname", "Nul", std::string("Nul\0", 4)};
    const std::size_t p = Pick(APlayers);
    // From the eleventh player on the number is added to keep names apart: p = 13 gives stem 3
    // followed by 13.
    std::string n = STEMS[p % STEMS.size()] + (p < STEMS.size() ? "" : std::to_string(p));
    // Flipping bit 0x20 turns a into A and back. Other bytes are left alone, so each spelling
    // still folds to the same player.
    for (char &c : n)
      if (Pick(3) == 0 && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) c = static_cast<char>(c ^ 0x20);
    return n;
  }

  std::string Score() {
    static const std::array<const char *, 12> ODD = {"",     "-3",    "+7",         "007",       "lots", "12a",
                                                     "2147483647", "2147483648", "-2147483648", "99999999999",
                                                     "1|2",  " 5"};
    if (Pick(8) == 0) return ODD[Pick(ODD.size())];
    if (Pick(8) == 0) return std::to_string(2000000000 - static_cast<int>(Pick(3)));  // totals overflow
    return std::to_string(Pick(6) * 50);  // few values: many ties
  }

  std::string Line(std::size_t APlayers) {
    // Cases 0 to 4 give lines the reader must drop, case 5 a valid line whose score reads as 0,
    // and the remaining 18 of 24 picks an ordinary line.
    switch (Pick(24)) {
      case 0: return Date() + "|" + Name(APlayers);                    // one "|"
      case 1: return Date() + "||" + Score();                          // empty name
      case 2: return "2026-8-9|" + Name(APlayers) + "|" + Score();     // short date
      case 3: return "2026|08-09|" + Name(APlayers) + "|" + Score();   // "|" inside the date
      case 4: return "";                                               // empty line
      case 5: return Date() + "|" + Name(APlayers) + "|" + Score() + "|extra";
      default: return Date() + "|" + Name(APlayers) + "|" + Score();
    }
  }
};

// Each check writes the bytes to SCORE_FILE for the tested queries and hands the same bytes to the
// reference in memory, then compares the rows as text.
class LedgerScanTest : public WorkDirTest {
 protected:
  // The file's lines and its per-player tallies against the reference.
  void ExpectSameSplitAndTallies(const std::string &ABytes) {
    WriteFileBytes(SCORE_FILE, ABytes);
    std::vector<std::string> split;
    auto collect = [](std::string_view ALine, void *AContext) {
      static_cast<std::vector<std::string> *>(AContext)->emplace_back(ALine);
      return true;
    };
    ReadTextLines(SCORE_FILE, collect, &split);
    EXPECT_EQ(split, RefSplit(ABytes));
    const std::vector<TRefPlayer> all = RefPlayers(RefLines(ABytes), "");
    std::array<TLeader, 3> leaders;
    std::array<std::int32_t, 3> games;
    std::vector<std::string> got;
    for (std::int32_t i = 0, n = GetAllTimeLeaders(leaders); i < n; ++i)
      got.push_back(leaders[i].Name + " " + std::to_string(leaders[i].Score));
    EXPECT_EQ(got, RefSum(all, 3));
    got.clear();
    for (std::int32_t i = 0, n = GetCareerTable(leaders, games); i < n; ++i)
      got.push_back(leaders[i].Name + " " + std::to_string(leaders[i].Score) + " " + std::to_string(games[i]));
    EXPECT_EQ(got, RefCareer(all, 3));
  }

  // Every query against the reference on the ledger.
  void ExpectSameAsReference(const std::string &ABytes) {
    ExpectSameSplitAndTallies(ABytes);
    const std::vector<TRefLine> lines = RefLines(ABytes);
    const std::vector<TRefPlayer> all = RefPlayers(lines, ""), month = RefPlayers(lines, "2026-08");
    // 1 to 10 rows cut the lists short on larger ledgers, while 1000 is more than the number of
    // players in any of these tests.
    for (std::size_t rows : {std::size_t{1}, std::size_t{3}, std::size_t{10}, std::size_t{1000}}) {
      // No generated player is called mark, so a row the first query counts but does not fill
      // shows up as a difference.
      std::vector<TLeader> leaders(rows, TLeader{"mark", -7});
      std::vector<std::int32_t> games(rows, -7);
      // The arrays are captured by reference and the query is an argument of got, so it has filled
      // them before got reads them.
      auto got = [&](std::int32_t ACount, bool AGames) {
        std::vector<std::string> r;
        for (std::int32_t i = 0; i < ACount; ++i)
          r.push_back(leaders[i].Name + " " + std::to_string(leaders[i].Score) +
                      (AGames ? " " + std::to_string(games[i]) : ""));
        return r;
      };
      EXPECT_EQ(got(GetAllTimeLeaders(leaders), false), RefSum(all, rows)) << rows;
      EXPECT_EQ(got(GetMonthlyLeaders(2026, 8, leaders), false), RefSum(month, rows)) << rows;
      EXPECT_EQ(got(GetCareerTable(leaders, games), true), RefCareer(all, rows)) << rows;
      EXPECT_EQ(got(GetDayTop(2026, 8, 9, leaders), false), RefTop(lines, "2026-08-09", rows)) << rows;
      std::vector<TBestGame> best(rows);
      const std::int32_t n = GetBestGames(best);
      std::vector<std::string> bestRows;
      for (std::int32_t i = 0; i < n; ++i)
        bestRows.push_back(best[i].Name + " " + std::to_string(best[i].Score) + " " + best[i].Date);
      EXPECT_EQ(bestRows, RefTop(lines, "", rows)) << rows;
    }
    // The generator's stem is "Ed " with a trailing blank, so "Ed" must not match it, while "ANN"
    // and "bob" must match whatever the case.
    for (const char *name : {"ANN", "bob", "Ed ", "Ed", "nobody"}) {
      bool found = false;
      // -1 stands for no line that day. The first matching line decides, even when a later one has
      // a higher score.
      std::int32_t score = -1;
      for (const TRefLine &l : lines)
        if (l.Date == "2026-08-09" && RefSame(l.Name, name)) {
          found = true;
          score = l.Score;
          break;
        }
      EXPECT_EQ(DayPlayed(name, 2026, 8, 9), found) << name;
      EXPECT_EQ(GetPlayerScore(name, 2026, 8, 9), score) << name;
    }
  }
};

}  // namespace

TEST_F(LedgerScanTest, SmallLedgersWithEveryOddForm) {
  for (unsigned seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    LedgerGenerator gen(seed);
    // Sizes run from 3 lines to 120 and from 1 player (seed 14) to 14 (seed 13), so numbered names
    // occur too.
    ExpectSameAsReference(gen.Ledger(seed * 3, 1 + seed % 14));
  }
}

TEST_F(LedgerScanTest, LedgersSpanningManyReadBlocks) {
  LedgerGenerator gen(100);
  ExpectSameAsReference(gen.Ledger(3000, 80));
}

TEST_F(LedgerScanTest, LineLongerThanAReadBlock) {
  LedgerGenerator gen(7);
  // The leading CR LF ends a last line that has no end. The z and Z names fold to one player with
  // total 11, and both lines are longer than 64 KiB.
  ExpectSameAsReference(gen.Ledger(50, 5) + "\r\n2026-08-09|" + std::string(200000, 'z') + "|5\r\n" +
                        "2026-08-09|" + std::string(200000, 'Z') + "|6\r" + gen.Ledger(50, 5));
}

TEST_F(LedgerScanTest, CrLfSplitAtEveryPlaceOfAReadBlock) {
  // A long unsplittable first line moves the CR LF pairs after it across the end of the first read.
  for (std::size_t shift = 0; shift < 40; ++shift) {
    SCOPED_TRACE(shift);
    // With 65536-byte blocks, shift 29 puts the CR of the first CR LF pair at offset 65535 and its
    // LF at 65536, in the next block.
    std::string s(65490 + shift, 'x');
    // Both spellings are one player: 20 lines of 2 and 20 of 1 give 60 over 40 games. The x line
    // has no "|" and counts for nothing.
    for (int i = 0; i < 40; ++i) s += i % 2 ? "\r\n2026-08-09|ab|1" : "\r2026-08-09|AB|2";
    ExpectSameSplitAndTallies(s + "\r\n");
  }
}
