// The substring and abbreviation tests on normalised texts.
#include <gtest/gtest.h>

#include "vmatch/vmatch.h"

namespace {

struct TTextCase {
  const char *Answer;
  const char *Guess;
  bool Result;
};

TEST(SubstringMatch, LengthsAndWordShare) {
  // The settings are process-wide, so they are put back to their defaults first; the results below
  // lean on them, such as the minimum length of 4 that "dog" misses.
  VMatchInit();
  // Order of arguments matters: "tea" against the guess "iced tea" matches, the reverse does not.
  // For the word share, "milk chocolate bar" has two of its three words in the answer and passes,
  // while "red apple in pie" has two of four and fails.
  const TTextCase cases[] = {
      {"coffee", "coffe", true},
      {"sunflower seeds", "flower", true},
      {"stuffed animal", "stuff", true},
      {"stuffed animal toy", "stuff", false},  // too short, then a generic term
      {"fire", "campfire smoke", true},
      {"basketball court", "court ball", true},
      {"chocolate milk", "milk chocolate bar", true},
      {"apple pie", "red apple in pie", false},  // "in" counts as a word
      {"garden hose", "hose pipe", false},
      {"hot dog", "dog", false},                 // three characters are never enough
      {"electric toothbrush holder", "rush", true},
      {"daytime tv", "time", true},
      {"space time continuum theory", "time", false},
      {"iced tea", "tea", false},
      {"tea", "iced tea", true},
      {"red apple", "people", false},
      {"", "    ", false},                      // no guess words at all
  };
  for (const TTextCase &c : cases) EXPECT_EQ(IsSubstringMatch(c.Answer, c.Guess), c.Result) << c.Answer << "/" << c.Guess;
}

TEST(SubstringMatch, GenericGuessWordsAreNotFoundInsideLongerWords) {
  // "time" stands inside "timetable" but is no word of its own there; the second check differs
  // only in making it a whole word.
  EXPECT_FALSE(IsSubstringMatch("timetable of trains", "time trains"));
  EXPECT_TRUE(IsSubstringMatch("time of trains", "time trains"));
}

TEST(Abbreviation, InitialsOfTheAnswersWords) {
  // A slash does not start a new word here, so "mom/mother" has the single initial "m". Five words
  // still match and six do not, and case is ignored.
  const TTextCase cases[] = {
      {"sport utility vehicle", "suv", true},
      {"bed and breakfast", "bab", true},
      {"bed and breakfast", "bnb", false},
      {"t shirt", "ts", true},
      {"ice", "i", true},
      {"mom/mother", "m", true},
      {"mom/mother", "mm", false},
      {"", "", true},
      {"a b c d e f", "abcdef", false},
      {"a b c d e", "ABCDE", true},
  };
  for (const TTextCase &c : cases) EXPECT_EQ(MatchesAbbreviation(c.Answer, c.Guess), c.Result) << c.Answer << "/" << c.Guess;
}

}  // namespace
