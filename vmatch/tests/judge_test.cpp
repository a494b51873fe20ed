// The answer judgement: the cascade's examples, its edge cases, the similarity and the distance.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

#include "vmatch/vmatch.h"

namespace {

struct TJudgeCase {
  const char *Answer;
  const char *Guess;
  bool Result;
  std::int32_t Score;
};

class JudgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    VMatchInit();
    InitSynonyms();
  }
  void TearDown() override { VMatchInit(); }

  static void ExpectJudged(const TJudgeCase &ACase) {
    std::int32_t percent = -1;
    const bool result = IsAnswerMatch(ACase.Answer, ACase.Guess, percent);
    EXPECT_EQ(result, ACase.Result) << ACase.Answer << " / " << ACase.Guess;
    EXPECT_EQ(percent, ACase.Score) << ACase.Answer << " / " << ACase.Guess;
  }
};

// One case for each test of the cascade, and the refusals.
const TJudgeCase CASCADE_CASES[] = {
    {"Ice Cream", "ice-cream", true, 100},           // 1: equal once the hyphen is a space
    {"Hamburger", "hamburgr", true, 89},             // 2: 88.9 rounded
    {"Sandwich", "sandwech", true, 88},              // 2: 87.5 to even
    {"Peanut Butter", "butter peanut", true, 92},    // 3: both guess words pair
    {"Mashed Potatoes", "potato", true, 90},         // 4: potato + "es"
    {"Hamburger", "hamburg", true, 90},              // 4: the "er" stem
    {"Knife", "knives", true, 90},                   // 4: "fe" and "ves"
    {"Dentist", "the dentist", true, 85},            // 5: head word
    {"Movie theater", "the movies", true, 85},       // 5: movie + "s"
    {"Coffee", "coffe", true, 85},                   // 6: inside the answer
    {"Basketball court", "court ball", true, 85},    // 6: both words found
    {"Sport Utility Vehicle", "suv", true, 90},      // 7: initials
    {"Mother", "mom", true, 80},                     // 8: synonym row
    {"Birthday cake", "birthday card", true, 75},    // 9: shared word, not the similarity 85
    {"Chair", "chiar", true, 80},                    // 10: one adjacent swap
    {"Chair", "chare", false, 60},                   // two edits
    {"Dog", "cat", false, 0},                        // nothing in common
};

TEST_F(JudgeTest, EachTestOfTheCascadeDecidesItsExample) {
  for (const TJudgeCase &c : CASCADE_CASES) ExpectJudged(c);
}

const TJudgeCase EDGE_CASES[] = {
    {"Ice Cream", " \tICE-cream \r\n", true, 100},  // case, blanks and hyphens never matter
    {"Ice", "i", true, 90},                          // one character: only the abbreviation
    {"Ice Cream", "ic", true, 90},                   // two letters, two initials
    {"The Beach", "the", false, 33},                 // a stop word alone is no answer word
    {"Front yard", "yard work", false, 20},          // only the last word is compared alone
    {"Front yard", "front door yard", true, 92},     // two words pair
    {"Teacher", "teach", true, 90},                  // "er" stem
    {"Teacher", "teaching", false, 62},              // stems never meet stems; 62.5 to even
    {"Mom/Mother", "mother", true, 90},              // a slash offers both words
    {"", "", true, 100},                             // empty texts are equal
    {"Dog", "", false, 0},                           // an empty guess
    {"Hot Dog", "dog", true, 90},                    // an answer word equals the whole guess
    {"Father", "dad", true, 80},                     // synonym row, second direction
    {"Weapon", "gun", true, 80},                     // hypernym row
    {"Gun", "weapon", false, 17},                    // hypernyms work one way
    {"Noon", "12", true, 80},                        // hypernym row with digits
    {"12", "noon", false, 0},                        // not the other way
    {"Ox", "bull", true, 80},                        // no shortest word for the rows
    {"Actress", "actor", true, 80},                  // gender pair
    {"Lioness", "lion", true, 85},                   // the substring test comes before the "ess" form
    {"Body odor", "b.o.", true, 80},                 // row word stripped like the text
    {"B.O.", "body odor", true, 80},                 // and the other way
    {"Email", "e-mail", true, 80},                   // hyphenated row stored with a blank
    {"Woman", "human", false, 60},                   // no gender form hides in "human"
    {"Woman", "mango", false, 20},                   // nor in "mango"
    {"Recess", "rec", false, 50},                    // "rec" + "ess" is no female form
};

TEST_F(JudgeTest, EdgeCasesOfTheCascade) {
  for (const TJudgeCase &c : EDGE_CASES) ExpectJudged(c);
}

TEST_F(JudgeTest, ARepeatedGuessWordCountsOnceInTheTwoPairTest) {
  // Two words would score 92; the one word repeated falls to the head-word test.
  ExpectJudged({"Dog", "dog dog", true, 85});
  ExpectJudged({"Hot dog", "hot dog dog", true, 92});
}

TEST_F(JudgeTest, SynonymTestNeedsTheTablesAndTheSetting) {
  VMatchDone();
  ExpectJudged({"Mother", "mom", false, 33});
  InitSynonyms();
  ExpectJudged({"Mother", "mom", true, 80});
  UseSynonyms = false;
  ExpectJudged({"Mother", "mom", false, 33});
}

TEST_F(JudgeTest, SettingsSwitchTheirTestsOff) {
  ExpectJudged({"Stuffed animal", "stuff", true, 85});
  AllowSubstring = false;
  ExpectJudged({"Stuffed animal", "stuff", false, 36});
  AllowAbbreviations = false;
  ExpectJudged({"Sport Utility Vehicle", "suv", false, 14});
  MinMatchPercent = 90;
  ExpectJudged({"Chair", "chiar", false, 80});
}

TEST_F(JudgeTest, TheArgumentsAreLeftUnchanged) {
  const std::string answer = "  Ice-Cream ", guess = "ICE cream";
  std::int32_t percent = 0;
  EXPECT_TRUE(IsAnswerMatch(answer, guess, percent));
  EXPECT_EQ(answer, "  Ice-Cream ");
  EXPECT_EQ(guess, "ICE cream");
}

TEST(LevenshteinDistance, OptimalStringAlignment) {
  struct {
    const char *S1, *S2;
    std::int32_t Distance;
  } const cases[] = {
      {"", "", 0},          {"", "abc", 3},       {"abc", "", 3},        {"chair", "chiar", 1},
      {"chair", "chare", 2}, {"ca", "abc", 3},    {"abc", "ca", 3},      {"kitten", "sitting", 3},
      {"ab", "ba", 1},      {"abcd", "badc", 2},  {"hamburger", "hamburgr", 1},
  };
  for (const auto &c : cases) EXPECT_EQ(LevenshteinDistance(c.S1, c.S2), c.Distance) << c.S1 << "/" << c.S2;
}

TEST(LevenshteinDistance, ComparesBytesAboveAsciiAsTheyAre) {
  EXPECT_EQ(LevenshteinDistance("\xC3\xA9", "\xC3\xA9"), 0);
  EXPECT_EQ(LevenshteinDistance("\xC3\xA9", "\xC3\xA8"), 1);
  EXPECT_EQ(LevenshteinDistance("\xFF\x80", "\x80\xFF"), 1);
}

TEST(SimilarityPercent, RoundsHalfToEven) {
  struct {
    std::string S1, S2;
    std::int32_t Percent;
  } const cases[] = {
      {"", "", 100},
      {"abc", "", 0},
      {"sandwich", "sandwech", 88},                    // 87.5
      {"teacher", "teaching", 62},                     // 62.5
      {std::string(40, 'a'), std::string(37, 'a') + "bbb", 92},  // 92.5
      {"hamburger", "hamburgr", 89},
      {"abc", "xyz", 0},
  };
  for (const auto &c : cases) EXPECT_EQ(SimilarityPercent(c.S1, c.S2), c.Percent) << c.S1 << "/" << c.S2;
}

#if FLT_EVAL_METHOD == 0
// Where double arithmetic has no excess precision, the integer form must agree with it exactly.
TEST(SimilarityPercent, AgreesWithDoubleArithmeticForEveryDistanceAndLength) {
  for (int length = 1; length <= 40; ++length) {
    const std::string longer(static_cast<std::size_t>(length), 'a');
    for (int distance = 0; distance <= length; ++distance) {
      std::string other = longer;
      for (int i = 0; i < distance; ++i) other[static_cast<std::size_t>(i)] = 'b';
      const double exact = std::nearbyint((1.0 - static_cast<double>(distance) / length) * 100.0);
      ASSERT_EQ(SimilarityPercent(longer, other), static_cast<std::int32_t>(exact))
          << distance << "/" << length;
    }
  }
}
#endif

}  // namespace
