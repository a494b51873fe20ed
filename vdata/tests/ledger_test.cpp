/*
 * Checks ledger storage and the text helpers on hand-written cases with exact expected results.
 * The plain tests call functions such as ParseScoreLine and SameName directly. Those built on
 * WorkDirTest go through SCORE_FILE: they plant bytes or call SaveScore, then look at the file or
 * at the query answers. Planted files spell out their line ends, but what SaveScore writes is
 * expected to end in LINE_END. The last test builds files around the read block size and checks
 * reader, totals and best game together.
 */
#include <array>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "vdata/tests/workdir.h"
#include "vdata/vdata.h"

namespace {
const std::string EOL(LINE_END);
}

TEST(Ledger, DateKey) {
  EXPECT_EQ(DateKey(2026, 8, 9), "2026-08-09");
  EXPECT_EQ(DateKey(2026, 12, 31), "2026-12-31");
  // A short year is padded to four digits, which keeps the key at ten bytes, the length a valid
  // line needs.
  EXPECT_EQ(DateKey(999, 1, 2), "0999-01-02");
}

TEST(Ledger, ParseScoreLine) {
  struct TCase {
    const char *Line;
    bool Ok;
    const char *Date, *Name;
    std::int32_t Score;
  };
  // A date that is not ten bytes long or an empty name makes the line invalid, yet its fields are
  // still filled in. A bad score gives 0 and leaves the line valid: after "Al" the score text is
  // "ice|215".
  const TCase cases[] = {
      {"2026-08-09|Alice|215", true, "2026-08-09", "Alice", 215},
      {"2026-08-09||215", false, "2026-08-09", "", 215},
      {"2026-8-9|Alice|215", false, "2026-8-9", "Alice", 215},
      {"2026-08-09|Alice|", true, "2026-08-09", "Alice", 0},
      {"2026-08-09|Alice|lots", true, "2026-08-09", "Alice", 0},
      {"2026-08-09|Alice|-3", true, "2026-08-09", "Alice", -3},
      {"2026-08-09|Al|ice|215", true, "2026-08-09", "Al", 0},
      {"2026-08-09|Alice|215 ", true, "2026-08-09", "Alice", 0},
      {"2026-08-09|Alice|2147483648", true, "2026-08-09", "Alice", 0},
      {"2026-08-09| Bob |7", true, "2026-08-09", " Bob ", 7},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.Line);
    // These start values differ from every expected result, and ok starts out wrong, so each
    // output must really be set.
    std::string date = "x", name = "x";
    std::int32_t score = 99;
    bool ok = !c.Ok;
    ParseScoreLine(c.Line, date, name, score, ok);
    EXPECT_EQ(ok, c.Ok);
    EXPECT_EQ(date, c.Date);
    EXPECT_EQ(name, c.Name);
    EXPECT_EQ(score, c.Score);
  }
  // With fewer than two "|" only AOk is set.
  for (const char *line : {"2026-08-09|Alice", "no bars", ""}) {
    std::string date = "keep", name = "keep";
    std::int32_t score = 99;
    bool ok = true;
    ParseScoreLine(line, date, name, score, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(date, "keep");
    EXPECT_EQ(name, "keep");
    EXPECT_EQ(score, 99);
  }
}

using LedgerTest = WorkDirTest;

TEST_F(LedgerTest, MissingLedger) {
  // A missing file answers like an empty ledger and does not throw.
  EXPECT_FALSE(DayPlayed("Alice", 2026, 8, 9));
  EXPECT_EQ(GetPlayerScore("Alice", 2026, 8, 9), -1);
}

TEST_F(LedgerTest, DayQueries) {
  // The lines for Bob without a score and for the empty name are invalid, and the last line has no
  // end. Alice's 215 must win over the later 300, because the first match decides.
  WriteFileBytes(SCORE_FILE,
                 "2026-08-09|Alice|215\n"
                 "2026-08-09|Bob\n"
                 "2026-08-09||999\n"
                 "2026-08-09|alice|300\n"
                 "2026-08-10|Bob|-1\n"
                 "2026-08-11|Cy|0");
  struct TCase {
    const char *Name;
    std::int32_t Day;
    bool Played;
    std::int32_t Score;
  };
  // A stored -1 looks like no entry in GetPlayerScore, so for bob on day 10 only DayPlayed tells
  // them apart.
  const TCase cases[] = {
      {"alice", 9, true, 215},  {"ALICE", 9, true, 215}, {"Alice ", 9, false, -1}, {"Alice", 10, false, -1},
      {"Bob", 9, false, -1},    {"", 9, false, -1},      {"bob", 10, true, -1},    {"Cy", 11, true, 0},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(std::string(c.Name) + " " + std::to_string(c.Day));
    EXPECT_EQ(DayPlayed(c.Name, 2026, 8, c.Day), c.Played);
    EXPECT_EQ(GetPlayerScore(c.Name, 2026, 8, c.Day), c.Score);
  }
}

// Ledgers written by any build read the same: LF, CR LF and lone CR all end a line.
TEST_F(LedgerTest, ReadsEveryLineEnd) {
  for (const char *eol : {"\n", "\r\n", "\r"}) {
    SCOPED_TRACE(testing::PrintToString(std::string(eol)));
    const std::string e(eol);
    // The literal is split after the byte-order mark because the 2 that follows would be read as
    // part of the hex escape. The doubled end adds an empty line that must do no harm.
    WriteFileBytes(SCORE_FILE, "\xEF\xBB\xBF" "2026-08-09|Ann|50" + e + "2026-08-09|Bob|80" + e + e);
    EXPECT_EQ(GetPlayerScore("Ann", 2026, 8, 9), 50);
    EXPECT_EQ(GetPlayerScore("Bob", 2026, 8, 9), 80);
  }
}

TEST_F(LedgerTest, SaveScoreWritesOneLineEach) {
  SaveScore("Alice", 2026, 8, 9, 215);
  SaveScore("Bob", 2026, 12, 31, -3);
  // An empty name is written but makes an invalid line, so DayPlayed does not find it below.
  SaveScore("", 2026, 8, 9, 120);
  EXPECT_EQ(ReadFileBytes(SCORE_FILE),
            "2026-08-09|Alice|215" + EOL + "2026-12-31|Bob|-3" + EOL + "2026-08-09||120" + EOL);
  EXPECT_TRUE(DayPlayed("ALICE", 2026, 8, 9));
  EXPECT_FALSE(DayPlayed("", 2026, 8, 9));
}

// A last line without a line end keeps its score; the new line stands on its own.
TEST_F(LedgerTest, SaveScoreEndsAnUnendedLastLine) {
  for (const char *old : {"2026-08-09|Ann|50", "2026-08-09|Ann|50\r"}) {
    WriteFileBytes(SCORE_FILE, old);
    SaveScore("Bob", 2026, 8, 9, 80);
    EXPECT_EQ(GetPlayerScore("Ann", 2026, 8, 9), 50);
    EXPECT_EQ(GetPlayerScore("Bob", 2026, 8, 9), 80);
  }
  WriteFileBytes(SCORE_FILE, "2026-08-09|Ann|50");
  SaveScore("Bob", 2026, 8, 9, 80);
  EXPECT_EQ(ReadFileBytes(SCORE_FILE), "2026-08-09|Ann|50" + EOL + "2026-08-09|Bob|80" + EOL);
}

// A name holding "|" or control bytes is stored and looked up in its safe form.
TEST_F(LedgerTest, UnsafeNamesAreStoredSafely) {
  EXPECT_EQ(StoredName("Al|ice"), "Al_ice");
  // Each control byte below 0x20 becomes one underscore, so CR LF gives two, while 0x7F and the
  // byte 0xE9 below stay.
  EXPECT_EQ(StoredName("A\r\nB\tC\x1F" "D\x7F"), "A__B_C_D\x7F");
  EXPECT_EQ(StoredName("Ordinary Name \xE9"), "Ordinary Name \xE9");
  SaveScore("Al", 2026, 8, 9, 10);
  SaveScore("Al|ice", 2026, 8, 9, 300);
  SaveScore("Eve\nx", 2026, 8, 9, 40);
  EXPECT_EQ(ReadFileBytes(SCORE_FILE),
            "2026-08-09|Al|10" + EOL + "2026-08-09|Al_ice|300" + EOL + "2026-08-09|Eve_x|40" + EOL);
  // The queries convert the name they are given as well, so the raw spelling finds the stored one.
  // Unconverted, "2026-08-09|Al|ice|300" would read as player Al with score 0.
  EXPECT_TRUE(DayPlayed("Al|ice", 2026, 8, 9));
  EXPECT_EQ(GetPlayerScore("al|ICE", 2026, 8, 9), 300);
  EXPECT_EQ(GetPlayerScore("Al", 2026, 8, 9), 10);
  EXPECT_EQ(GetPlayerScore("Eve\nx", 2026, 8, 9), 40);
}

// A ledger that exists but cannot be read is an error the caller sees.
TEST_F(LedgerTest, UnreadableLedgerThrows) {
  // A directory in the file's place exists but cannot be read as a file, unlike the missing
  // ledger, which is no error.
  std::filesystem::create_directory(SCORE_FILE);
  EXPECT_THROW(DayPlayed("Ann", 2026, 8, 9), std::runtime_error);
  EXPECT_THROW(SaveScore("Ann", 2026, 8, 9, 1), std::runtime_error);
}

TEST(TextHelpers, StrictInteger) {
  struct TCase {
    const char *Text;
    bool Ok;
    std::int32_t Value;
  };
  // Leading zeros do not count against the range, so a long text can still fit. 4294967296 is 2 to
  // the 32nd and would turn into 0 if its upper bits were just cut off. The smallest value is
  // written as a subtraction because 2147483648 does not fit a 32-bit int.
  const TCase cases[] = {{"0", true, 0},           {"-0", true, 0},          {"+17", true, 17},
                         {"2147483647", true, 2147483647}, {"-2147483648", true, -2147483647 - 1},
                         {"2147483648", false, 0}, {"-2147483649", false, 0}, {"99999999999999999999", false, 0},
                         {"", false, 0},           {"-", false, 0},          {"+", false, 0},
                         {" 1", false, 0},         {"1 ", false, 0},         {"0x10", false, 0},
                         {"1e3", false, 0},        {"--1", false, 0},        {"00042", true, 42},
                         {"-000000000002147483648", true, -2147483647 - 1}, {"0000000000000", true, 0},
                         {"12345678901", false, 0}, {"4294967296", false, 0}, {"-0x", false, 0}};
  for (const TCase &c : cases) {
    std::int32_t v = 12345;
    EXPECT_EQ(TryStrToInt32(c.Text, v), c.Ok) << c.Text;
    if (c.Ok) {
      EXPECT_EQ(v, c.Value) << c.Text;
    }
  }
}

TEST(TextHelpers, NamesAndTrimming) {
  EXPECT_TRUE(SameName("Bob", "bOB"));
  EXPECT_FALSE(SameName("Bob", "Bob "));
  EXPECT_FALSE(SameName("\xC9", "\xE9"));  // only ASCII letters fold
  EXPECT_TRUE(SameName("", ""));
  EXPECT_EQ(TrimView("\x01 \t a b \r\n\x20"), "a b");
  EXPECT_EQ(TrimView("   "), "");
  // The brace follows z in ASCII, so it catches a letter range that is one too wide.
  EXPECT_EQ(UpperAscii("abz\xE9{"), "ABZ\xE9{");
}

// Every pair of bytes, in the word-at-a-time part of a name and in its tail: equal exactly
// when the bytes are equal with ASCII letters folded.
TEST(TextHelpers, SameNameOverEveryBytePair) {
  auto fold = [](unsigned c) { return (c >= 'a' && c <= 'z') ? c - 32 : c; };
  for (const std::size_t pos : {3u, 10u}) {
    // The 14 bytes split into one eight-byte word and a tail of six, so position 3 falls in the
    // word and 10 in the tail. The other letters all differ in case, so they must fold too.
    std::string a = "Name of twelve", b = "nAME OF TWELVE";
    for (unsigned x = 0; x < 256; ++x)
      for (unsigned y = 0; y < 256; ++y) {
        a[pos] = static_cast<char>(x);
        b[pos] = static_cast<char>(y);
        if (SameName(a, b) != (fold(x) == fold(y))) {
          ADD_FAILURE() << pos << " " << x << " " << y;
          return;
        }
      }
  }
}

// Lines of every line-end form read whole where a line end falls at, or straddles, the edge of
// a read block, and the ledger queries count every line around it.
TEST_F(LedgerTest, LineEndsAtReadBlockEdges) {
  constexpr std::size_t EDGE = 64 * 1024;
  constexpr int PLAYERS = 7;
  // With CR LF, a lead of EDGE - 1 makes CR the last byte of the first block and LF the first of
  // the next. EDGE - 2 puts the pair just before the edge and EDGE just after it.
  for (const char *eol : {"\n", "\r\n", "\r"})
    for (std::size_t lead = EDGE - 2; lead <= EDGE + 1; ++lead) {
      SCOPED_TRACE(testing::PrintToString(std::string(eol)) + " " + std::to_string(lead));
      std::vector<std::string> lines = {std::string(lead, 'x')};  // no "|": not a ledger line
      std::int64_t totals[PLAYERS] = {};
      for (int i = 0; i < 1000; ++i) {
        // 37 shares no factor with 1000, so the 1000 lines take each score from 1 to 1000 once and
        // the best game is 1000 without a tie.
        const int p = i % PLAYERS, score = 1 + (i * 37) % 1000;
        // The name is P followed by p times q, so its length less one gives back the player's
        // index into totals further down.
        lines.push_back(DateKey(2026, 8, 1 + i % 28) + "|P" + std::string(static_cast<std::size_t>(p), 'q') + "|" +
                        std::to_string(score));
        totals[p] += score;
      }
      std::string file;
      for (const std::string &line : lines) file += line + eol;
      WriteFileBytes(SCORE_FILE, file);
      std::vector<std::string> read;
      auto collect = [](std::string_view ALine, void *AContext) {
        static_cast<std::vector<std::string> *>(AContext)->emplace_back(ALine);
        return true;
      };
      ASSERT_TRUE(ReadTextLines(SCORE_FILE, collect, &read));
      EXPECT_EQ(read, lines);
      EXPECT_EQ(GetPlayerScore("p", 2026, 8, 1), 1);  // the line right after the edge
      std::array<TLeader, PLAYERS> rows{};
      ASSERT_EQ(GetAllTimeLeaders(rows), PLAYERS);
      for (const TLeader &row : rows) {
        ASSERT_GE(row.Name.size(), 1u);
        EXPECT_EQ(row.Score, totals[row.Name.size() - 1]) << row.Name;
      }
      std::array<TBestGame, 1> best{};
      ASSERT_EQ(GetBestGames(best), 1);
      EXPECT_EQ(best[0].Score, 1000);
    }
}
