// Version texts: comparison, the version file's first line, and the notice's form of it.
#include <gtest/gtest.h>

#include "vrak/vnet.h"

TEST(Versions, CompareVersions) {
  struct TCase {
    const char *A, *B;
    int Sign;
  };
  const TCase cases[] = {
      {"2026.8.10", "2026.8.9", 1},   // parts compare as numbers
      {"2026.9", "2026.8.9", 1},
      {"2026.8.9.0", "2026.8.9", 0},  // a missing part counts as 0
      {"2026.8", "2026.8.9", -1},
      {"2025.12.31", "2026.8.9", -1},
      {"2026.9.1-beta", "2026.9.0", 0},  // a part that is no number counts as 0
      {"2026.9.1-beta", "2026.8.9", 1},
      {"", "", 0},
      {"", "0.0.0", 0},
      {"1..2", "1.0.2", 0},           // consecutive dots give an empty part
      {"1.2.", "1.2", 0},             // so does a trailing one
      {" 2026 . 9 ", "2026.9", 0},    // each part is trimmed
      {"007.1", "7.1", 0},
      {"+5", "5", 0},
      {"-1", "0", -1},
      {"0x10", "0", 0},               // decimal only
      {"1.2.3.4.5.6.7.8.9.10", "1.2.3.4.5.6.7.8.9.9", 1},  // no limit on the parts
      {"2147483648", "-2147483648", 1},                    // a 32-bit difference would wrap
      {"4294967296", "0", 1},
      {"9223372036854775807", "9223372036854775806", 1},
      {"-9223372036854775808", "9223372036854775807", -1},
      {"9223372036854775808", "0", 0},   // beyond 64 bits: not a number
      {"99999999999999999999.1", "0.1", 0},
  };
  for (const TCase &c : cases) {
    EXPECT_EQ(CompareVersions(c.A, c.B), c.Sign) << c.A << " against " << c.B;
    EXPECT_EQ(CompareVersions(c.B, c.A), -c.Sign) << c.B << " against " << c.A;
  }
}

TEST(Versions, FirstLineAccepted) {
  struct TCase {
    std::string Body, Accepted;
  };
  const TCase cases[] = {
      {"2026.9.1\n", "2026.9.1"},
      {"\xEF\xBB\xBF" "2026.9.1\n", "2026.9.1"},          // byte-order mark
      {"\r\n\r\n  2026.8.10\r\nsecond\r\n", "2026.8.10"},  // blank lines, CR LF
      {"\t2026.9.1 \t\r\n", "2026.9.1"},
      {std::string("\0\0002026.9.1", 10), "2026.9.1"},    // control bytes are trimmed
      {"2026.9.1 and more\nline two", "2026.9.1 and more"},
      {"2026.9.1-beta", "2026.9.1-beta"},
      {"270", "270"},
      {"v2026.9.1", ""},   // neither a digit nor EFh first
      {"27", ""},          // too short
      {"27\n2026.9.1", ""},
      {"", ""},
      {" \r\n\t\n ", ""},
      {"\xEF\xBB\xBF", ""},  // nothing after the mark
      {"\xEFxy7", "7"},
  };
  for (const TCase &c : cases) EXPECT_EQ(AcceptVersionLine(c.Body), c.Accepted) << "body: " << c.Body;
}

TEST(Versions, NoticeShowsDigitsAndDotsOnly) {
  const std::pair<std::string, std::string> cases[] = {
      {"2026.9.1", "2026.9.1"},
      {"2026.9.1-beta", "2026.9.1"},
      {"2026.9.1|04", "2026.9.1"},          // no pipe code reaches the caller
      {"2026.9.1\x1B[2J", "2026.9.1"},      // nor an escape sequence
      {"2026.9.1 and more", "2026.9.1"},
      {"2026.9.1.1.1.1.1.1.1.1.1.1", "2026.9.1.1.1.1.1.1.1"},  // cut to 20
      {"12345678901234567890123", "12345678901234567890"},
      {"7", "7"},
  };
  for (const auto &[accepted, shown] : cases) {
    EXPECT_EQ(NoticeVersion(accepted), shown) << accepted;
    EXPECT_LE(NoticeVersion(accepted).size(), NOTICE_VERSION_MAX);
  }
}
