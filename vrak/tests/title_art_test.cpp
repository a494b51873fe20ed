// The title art: its measures, the bytes it is made of, and how it lands on an 80 by 25 screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "platform/textcon.h"
#include "velkor/ansi.h"
#include "velkor/crt2.h"
#include "vrak/vrak.h"

namespace {

constexpr unsigned char FULL = 219, LOWER = 220, UPPER = 223;

// The whole art as the title screen sends it.
std::string WholeArt() {
  std::string s;
  for (const char *piece : HV_SCREEN) s += piece;
  return s;
}

// The art taken apart: what each row shows, and the parameters of every escape sequence.
struct TArtScan {
  std::vector<std::string> Rows{std::string()};  // the visible bytes of each row
  std::vector<std::string> Params;               // of every ESC [ ... m sequence
  std::vector<std::string> Strays;               // escape sequences of any other form
  int LoneLineEnds = 0;                          // CR or LF not in a CR LF pair
};

TArtScan Scan(const std::string &AArt) {
  TArtScan scan;
  for (std::size_t i = 0; i < AArt.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(AArt[i]);
    if (c == 27) {
      std::size_t end = i + 1;
      if (end < AArt.size() && AArt[end] == '[') {
        ++end;
        while (end < AArt.size() && (std::isdigit(static_cast<unsigned char>(AArt[end])) || AArt[end] == ';')) ++end;
      }
      if (end < AArt.size() && AArt[end] == 'm' && AArt[i + 1] == '[') {
        scan.Params.push_back(AArt.substr(i + 2, end - i - 2));
      } else {
        scan.Strays.push_back(AArt.substr(i, end + 1 - i));
      }
      i = end;
    } else if (c == '\r' && i + 1 < AArt.size() && AArt[i + 1] == '\n') {
      scan.Rows.emplace_back();
      ++i;
    } else if (c == '\r' || c == '\n') {
      ++scan.LoneLineEnds;
    } else {
      scan.Rows.back() += static_cast<char>(c);
    }
  }
  return scan;
}

// Printable ASCII other than the blank: the plain text of the art.
bool IsPlain(unsigned char c) { return c > 32 && c < 127; }

// The runs of plain text in the art's rows: plain characters with blanks between them only.
std::vector<std::string> PlainRuns(const std::string &AArt) {
  std::vector<std::string> runs;
  std::string run, blanks;
  for (std::size_t i = 0; i <= AArt.size(); ++i) {
    const unsigned char c = i < AArt.size() ? static_cast<unsigned char>(AArt[i]) : 0;
    // Inside an escape sequence its letters and digits are no text.
    if (c == 27) {
      while (i < AArt.size() && AArt[i] != 'm') ++i;
    }
    if (IsPlain(c)) {
      run += blanks;
      run += static_cast<char>(c);
      blanks.clear();
    } else if (c == ' ' && !run.empty()) {
      blanks += ' ';
    } else {
      if (!run.empty()) runs.push_back(run);
      run.clear();
      blanks.clear();
    }
  }
  return runs;
}

// The screen row as UTF-8, block characters drawn as themselves, for failure messages.
std::string ShownRow(int AY) {
  std::string s;
  for (int x = 1; x <= CON_COLS; ++x) {
    const unsigned char c = ConGetCell(x, AY).Ch;
    if (c == FULL) s += "\u2588";
    else if (c == LOWER) s += "\u2584";
    else if (c == UPPER) s += "\u2580";
    else s += static_cast<char>(c >= 32 && c < 127 ? c : '?');
  }
  return s;
}

}  // namespace

TEST(TitleArt, PiecesAndTotalSize) {
  std::size_t total = 0;
  for (int i = 0; i < HV_SCREEN_COUNT; ++i) {
    ASSERT_NE(HV_SCREEN[i], nullptr) << "piece " << i;
    EXPECT_EQ(std::strlen(HV_SCREEN[i]), i + 1 < HV_SCREEN_COUNT ? 64u : 58u) << "piece " << i;
    total += std::strlen(HV_SCREEN[i]);
  }
  EXPECT_EQ(total, 5178u);
}

TEST(TitleArt, RowsLineEndsAndWidth) {
  const std::string art = WholeArt();
  const TArtScan scan = Scan(art);
  EXPECT_EQ(scan.LoneLineEnds, 0);
  ASSERT_EQ(scan.Rows.size(), 23u) << "22 CR LF make 23 rows";
  EXPECT_EQ(art.rfind("\x1b[0m\r\n", 0), 0u) << "the first row holds only the attribute reset";
  EXPECT_EQ(scan.Rows[0], "");
  EXPECT_FALSE(scan.Rows.back().empty()) << "the art ends without a line end";
  std::size_t widest = 0;
  for (const std::string &row : scan.Rows) widest = std::max(widest, row.size());
  EXPECT_LE(widest, 77u);
}

TEST(TitleArt, OnlyColourSequences) {
  const TArtScan scan = Scan(WholeArt());
  EXPECT_TRUE(scan.Strays.empty()) << scan.Strays.size() << " sequences that are no colour setting, the first: "
                                   << (scan.Strays.empty() ? "" : scan.Strays[0].substr(1));
  // The codes every ANSI terminal of a board knows: reset, bright, foreground and background.
  for (const std::string &p : scan.Params) {
    std::size_t at = 0;
    while (at <= p.size()) {
      const std::size_t semi = std::min(p.find(';', at), p.size());
      const std::string code = p.substr(at, semi - at);
      const int n = code.empty() ? 0 : std::stoi(code);
      EXPECT_TRUE(n == 0 || n == 1 || (n >= 30 && n <= 37) || (n >= 40 && n <= 47)) << "ESC[" << p << "m";
      at = semi + 1;
    }
  }
}

TEST(TitleArt, BlocksBlanksAndOnePlainRun) {
  const std::string art = WholeArt();
  const TArtScan scan = Scan(art);
  int blocks[256] = {};
  for (const std::string &row : scan.Rows) {
    for (const char ch : row) {
      const unsigned char c = static_cast<unsigned char>(ch);
      EXPECT_TRUE(c == ' ' || c == FULL || c == LOWER || c == UPPER || IsPlain(c)) << "byte " << int(c);
      // The output path reads a bar and two hex digits as a colour code.
      EXPECT_NE(c, '|');
      ++blocks[c];
    }
  }
  EXPECT_GT(blocks[FULL], 0);
  EXPECT_GT(blocks[LOWER], 0);
  EXPECT_GT(blocks[UPPER], 0);
  const std::vector<std::string> runs = PlainRuns(art);
  ASSERT_EQ(runs.size(), 1u) << "the number and the credit stand together";
  EXPECT_EQ(runs[0].size(), 20u) << runs[0];
  EXPECT_NE(runs[0].find("26"), std::string::npos) << runs[0];
}

TEST(TitleArt, EndsOnWhiteWithoutLineEnd) {
  const std::string art = WholeArt();
  const std::size_t last = art.rfind('\x1b');
  ASSERT_NE(last, std::string::npos);
  const std::string tail = art.substr(last);
  ASSERT_GE(tail.size(), 5u);
  EXPECT_EQ(tail.substr(tail.size() - 4), ";37m") << "the art ends with a white foreground: " << tail.substr(1);
}

// Sent piece after piece, as the title screen does, into the 80 by 25 screen model.
TEST(TitleArt, RendersOnTwentyThreeRowsWithoutScrolling) {
  ConReset();
  Crt2Init();
  AnsiInterpreterReset();
  for (const char *piece : HV_SCREEN) AnsiWrite(piece);
  const TArtScan scan = Scan(WholeArt());
  ASSERT_EQ(scan.Rows.size(), 23u);
  std::string shown;
  for (int y = 1; y <= CON_ROWS; ++y) shown += ShownRow(y) + "\n";
  SCOPED_TRACE("the screen:\n" + shown);
  // Nothing scrolled or wrapped: every row stands where the art puts it.
  for (int y = 1; y <= CON_ROWS; ++y) {
    const std::string want = y <= 23 ? scan.Rows[static_cast<std::size_t>(y - 1)] : "";
    for (int x = 1; x <= CON_COLS; ++x) {
      const unsigned char expect =
          x <= static_cast<int>(want.size()) ? static_cast<unsigned char>(want[static_cast<std::size_t>(x - 1)]) : ' ';
      ASSERT_EQ(ConGetCell(x, y).Ch, expect) << "column " << x << ", row " << y;
    }
  }
  EXPECT_EQ(ConWhereY(), 23);
  EXPECT_EQ(ConGetTextAttr(), 0x0F) << "white on black after the art";
  // Every drawn cell can be seen: no black full block, and a half block or a letter differs
  // from its background.
  for (int y = 1; y <= 23; ++y) {
    for (int x = 1; x <= CON_COLS; ++x) {
      const TConCell cell = ConGetCell(x, y);
      const int fg = cell.Attr & 0x0F, bg = (cell.Attr >> 4) & 0x07;
      if (cell.Ch == FULL) {
        EXPECT_NE(fg, 0) << "column " << x << ", row " << y;
      } else if (cell.Ch != ' ') {
        EXPECT_NE(fg, bg) << "column " << x << ", row " << y;
      }
    }
  }
}
