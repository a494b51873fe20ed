/*
 * Checks the text helpers with tables of input and expected output: seconds turned into clock
 * texts, strings split into tokens and joined again, and Base64 decoding. The token tests depend
 * on each other's convention, since TokToStr has to undo what StrToTok builds.
 */
#include <gtest/gtest.h>

#include "velkor/stringutils.h"

namespace {

TEST(ClockTexts, Table) {
  // Division truncates toward zero and the remainder keeps its sign, so -65 gives -1 and -5. Two
  // digits are a minimum: 6000 / 60 prints as 100. SecToHM drops seconds without rounding.
  struct {
    std::string (*fn)(std::int32_t);
    std::int32_t sec;
    const char *want;
  } cases[] = {
      {SecToMS, 75, "01:15"},        {SecToMS, 0, "00:00"},          {SecToMS, 6000, "100:00"},
      {SecToMS, 3600, "60:00"},      {SecToMS, -5, "00:-5"},         {SecToMS, -65, "-1:-5"},
      {SecToHMS, 3725, "01:02:05"},  {SecToHMS, 360000, "100:00:00"}, {SecToHMS, 59, "00:00:59"},
      {SecToHMS, -1, "00:00:-1"},    {SecToHM, 3599, "00:59"},       {SecToHM, 0, "00:00"},
      {SecToDHMS, 90061, "1d 1h 1m 1s"}, {SecToDHMS, 0, "0d 0h 0m 0s"}, {SecToDHMS, 59, "0d 0h 0m 59s"},
  };
  for (const auto &c : cases) EXPECT_EQ(c.fn(c.sec), c.want) << c.sec;
}

TEST(Tokens, Split) {
  struct {
    const char *text;
    char delim;
    // Index 0 holds an empty placeholder, so real tokens count from 1.
    TTokens want;
  } cases[] = {
      {"a,b,c", ',', {"", "a", "b", "c"}},
      {"a,,b", ',', {"", "a", "", "b"}},
      {"a,", ',', {"", "a", ""}},
      {"", ',', {"", ""}},
      {"abc", ';', {"", "abc"}},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(StrToTok(c.text, c.delim), c.want) << c.text;
    EXPECT_EQ(TokToStr(StrToTok(c.text, c.delim), c.delim), c.text) << "round trip " << c.text;
  }
}

TEST(Tokens, Join) {
  const TTokens t = {"", "a", "b", "c"};
  EXPECT_EQ(TokToStr(t, '-'), "a-b-c");
  // The third argument is the first index joined; leaving it out equals 1, and 0 takes in the
  // placeholder.
  EXPECT_EQ(TokToStr(t, '-', 2), "b-c");
  EXPECT_EQ(TokToStr(t, '-', 4), "");
  EXPECT_EQ(TokToStr(t, '-', 0), "-a-b-c");
  EXPECT_EQ(TokToStr(TTokens{}, '-'), "");
}

TEST(Base64, Decode) {
  struct {
    const char *in;
    std::string want;
  } cases[] = {
      {"", ""},
      {"TWFu", "Man"},
      {"TWE=", "Ma"},
      {"TQ==", "M"},
      {"SG9s\r\nbWFy IFZy\tYWs=", "Holmar Vrak"},
      {"/w==", std::string(1, '\xff')},
      {"AAEC", std::string("\0\1\2", 3)},
      {"TWFu=TWFu", "Man"},
      {"TWF", "Ma"},
  };
  for (const auto &c : cases) EXPECT_EQ(Base64Decode(c.in), c.want) << c.in;
}

}  // namespace
