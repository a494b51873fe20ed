// The game's small text routines: repeated characters, trimming, two-line wrapping, fitting.
#include <gtest/gtest.h>

#include "vrak/vrak.h"

TEST(RepChar, CountsAndEmpty) {
  EXPECT_EQ(RepChar('x', 3), "xxx");
  EXPECT_EQ(RepChar('x', 0), "");
  EXPECT_EQ(RepChar('x', -4), "");
  EXPECT_EQ(RepChar('\xC4', 2), "\xC4\xC4");
}

TEST(TrimText, ControlBytesAndBlanks) {
  EXPECT_EQ(TrimText(" \t\r\nab c\x01 "), "ab c");
  EXPECT_EQ(TrimText("\x7F x"), "\x7F x");  // only 32 and below are trimmed
  EXPECT_EQ(TrimText("   "), "");
}

TEST(WrapTwo, Table) {
  struct TCase {
    std::string Text;
    std::string L1, L2;
  };
  const std::string a72(72, 'a');
  const std::string words = "What do people keep in the glove box of their car besides the manual and registration?";
  const TCase cases[] = {
      {a72, a72, ""},                                      // exactly the width: one line
      {a72 + " tail", a72, "tail"},                        // a blank just after the width breaks there
      {std::string(150, 'b'), std::string(72, 'b'), std::string(69, 'b') + "..."},  // hard break, cut
      {words, "What do people keep in the glove box of their car besides the manual and",
       "registration?"},
      {"short", "short", ""},
  };
  for (const TCase &c : cases) {
    std::string l1, l2;
    WrapTwo(c.Text, 72, l1, l2);
    EXPECT_EQ(l1, c.L1) << c.Text;
    EXPECT_EQ(l2, c.L2) << c.Text;
    EXPECT_LE(l1.size(), 72u);
    EXPECT_LE(l2.size(), 72u);
  }
}

TEST(FitText, Table) {
  // A 100-character text: blank at 20 (left half) keeps 71 characters; blank at 60 cuts there.
  std::string left(100, 'x'), right(100, 'y');
  left[19] = ' ';
  right[59] = ' ';
  EXPECT_EQ(FitText(left, 74), left.substr(0, 71) + "...");
  EXPECT_EQ(FitText(right, 74), right.substr(0, 59) + "...");
  EXPECT_EQ(FitText("fits", 74), "fits");
  EXPECT_LE(FitText(std::string(300, 'z'), 10).size(), 10u);
}
