// Settings, ASCII helpers and the two word splittings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vmatch/vmatch.h"

namespace {

using TWords = std::vector<std::string>;

// Each global is first moved off its default, so the checks pass only if VMatchInit itself writes
// all five.
TEST(MatcherSettings, ModuleStartSetsTheDefaults) {
  MinMatchPercent = 1;
  AllowSubstring = false;
  MinSubstringLength = 9;
  AllowAbbreviations = false;
  UseSynonyms = false;
  VMatchInit();
  EXPECT_EQ(MinMatchPercent, 70);
  EXPECT_TRUE(AllowSubstring);
  EXPECT_EQ(MinSubstringLength, 4);
  EXPECT_TRUE(AllowAbbreviations);
  EXPECT_TRUE(UseSynonyms);
}

TEST(MatchText, CaseFoldingAndTrimmingAreAsciiOnly) {
  // '@' and '[' are the neighbours of 'A' and 'Z', so they catch a letter range that is off by
  // one.
  EXPECT_EQ(MatchLowerCase("AbC-\xC3\x89Z@["), "abc-\xC3\x89z@[");
  EXPECT_TRUE(MatchSameText("HeLLo", "hello"));
  EXPECT_FALSE(MatchSameText("\xC9", "\xE9"));  // no folding above 127
  // These two differ by 32, just as 'A' and 'a' do, so folding by that bit without a range check
  // would make them equal.
  EXPECT_FALSE(MatchSameText("@", "`"));
  EXPECT_EQ(MatchTrim(std::string("\x01 \t a b \r\n\x20", 11)), "a b");
  // The explicit length matters here: built from the bare literal, the string would stop at the
  // first zero byte and be empty before trimming.
  EXPECT_EQ(MatchTrim(std::string("\0\0", 2)), "");
  EXPECT_EQ(MatchTrim("\xA0x\xA0"), "\xA0x\xA0");  // byte 160 is no blank
}

TEST(MatchText, PunctuationIsStrippedFromTheEndOnly) {
  EXPECT_EQ(MatchStripPunctuation("b.o."), "b.o");
  EXPECT_EQ(MatchStripPunctuation("dogs!?\"',.:;"), "dogs");
  EXPECT_EQ(MatchStripPunctuation("!!!"), "");
  EXPECT_EQ(MatchStripPunctuation("(hi)"), "(hi)");
  EXPECT_EQ(MatchStripPunctuation("?hi"), "?hi");
}

struct TSplitCase {
  const char *Text;
  TWords Space;
  TWords Blank;
};

TEST(MatchSplit, SpaceAndBlankSplit) {
  // Space holds what MatchSpaceSplit must give and Blank what MatchBlankSplit must give. They part
  // on runs, edges and tabs: "a  b" keeps an empty piece in the first and loses it in the second,
  // while a quoted empty piece stays in both.
  const TSplitCase cases[] = {
      {"", {}, {}},
      {"a b", {"a", "b"}, {"a", "b"}},
      {"a  b", {"a", "", "b"}, {"a", "b"}},
      {" a ", {"", "a", ""}, {"a"}},
      {"a\tb", {"a\tb"}, {"a", "b"}},
      {"\"ice cream\" cone", {"ice cream", "cone"}, {"ice cream", "cone"}},
      {"\"say \"\"hi\"\"\" x", {"say \"hi\"", "x"}, {"say \"hi\"", "x"}},
      {"\"\" x", {"", "x"}, {"", "x"}},
      {"\"open end", {"open end"}, {"open end"}},
      {"\"a\"b c", {"a", "b", "c"}, {"a", "b", "c"}},
      {"\"a\" ", {"a", ""}, {"a"}},
      {"x\"y z", {"x\"y", "z"}, {"x\"y", "z"}},
  };
  for (const TSplitCase &c : cases) {
    EXPECT_EQ(MatchSpaceSplit(c.Text), c.Space) << c.Text;
    EXPECT_EQ(MatchBlankSplit(c.Text), c.Blank) << c.Text;
  }
}

}  // namespace
