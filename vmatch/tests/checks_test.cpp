// The synonym, hypernym and gender checks over the built tables.
#include <gtest/gtest.h>

#include "vmatch/vmatch.h"

namespace {

struct TCheckCase {
  const char *Answer;
  const char *Guess;
  bool Result;
};

class ChecksTest : public ::testing::Test {
 protected:
  void SetUp() override { InitSynonyms(); }
  void TearDown() override { InitSynonyms(); }
};

TEST_F(ChecksTest, CheckSynonymsThroughRowsHypernymsAndGender) {
  const TCheckCase cases[] = {
      {"father", "dad", true},            // synonym row, second direction
      {"dad", "my father", true},         // first direction; the guess need only hold the word
      {"Mother", "MOM", true},            // any case
      {"weapon", "gun", true},            // hypernym row
      {"gun", "weapon", false},           // one direction only
      {"noon", "12", true},
      {"12", "noon", false},
      {"ox", "bull", true},               // no shortest word in the rows
      {"gender", "male/female", true},    // the whole word with its slash, stage 3
      {"actress", "actor", true},
      {"actor", "actress", true},
      {"lioness", "lion", true},
      {"lion", "lioness", true},
      {"body odor", "b.o.", true},
      {"b.o.", "body odor", true},
      {"email", "e mail", true},
      {"cars", "automobiles", true},      // loose forms of both row words
      {"dog", "cat", false},
      {"woman", "human", false},
      {"woman", "mango", false},
      {"recess", "rec", false},
      {"assessment", "ass", false},
      {"dog", "", false},
      {"", "", false},
  };
  for (const TCheckCase &c : cases) EXPECT_EQ(CheckSynonyms(c.Answer, c.Guess), c.Result) << c.Answer << "/" << c.Guess;
}

TEST_F(ChecksTest, EmptyTablesLeaveOnlyTheGenderRules) {
  VMatchDone();
  EXPECT_TRUE(CheckSynonyms("actress", "actor"));
  EXPECT_TRUE(CheckSynonyms("chairwoman", "chairman"));
  EXPECT_FALSE(CheckSynonyms("mother", "mom"));
  EXPECT_FALSE(CheckSynonyms("weapon", "gun"));
  EXPECT_TRUE(WordPairLoose("cars", "car"));
  EXPECT_FALSE(WordPairLoose("cars", "automobile"));
}

TEST_F(ChecksTest, WordPairLooseUsesSynonymRowsInEitherOrder) {
  const TCheckCase cases[] = {
      {"cars", "automobile", true},  {"automobile", "cars", true}, {"dogs", "dog", true},
      {"gun", "weapon", false},      {"weapon", "gun", false},     {"mom", "mothers", true},
      {"s", "", true},               {"", "", true},               {"dog", "", false},
  };
  for (const TCheckCase &c : cases) EXPECT_EQ(WordPairLoose(c.Answer, c.Guess), c.Result) << c.Answer << "/" << c.Guess;
}

TEST_F(ChecksTest, WordPairLooseSeesRowsAddedAfterTheBuild) {
  EXPECT_FALSE(WordPairLoose("zorp", "quux"));
  AddSynonym("Quux", "ZORP");
  EXPECT_TRUE(WordPairLoose("zorps", "quux"));
  AddSynonym("", "blank");
  EXPECT_TRUE(WordPairLoose("blank", "es"));  // an empty row word is loosely "es"
}

TEST(GenderVariant, PairsEssFormsAndManForms) {
  const TCheckCase cases[] = {
      {"actor", "actress", true},         {"actress", "actor", true},
      {"husband", "wife", true},          {"sir", "madam", true},
      {"lion", "lioness", true},          {"lioness", "lion", false},
      {"host", "hostesses", true},        {"heir", "heiress", true},
      {"prince", "princess", false},      {"rec", "recess", false},
      {"ass", "assessment", false},       {"hostess", "hostessy", false},
      {"chairman", "chairwoman", true},   {"salesmen", "saleswomen", true},
      {"male", "female", true},           {"female", "male", false},
      {"manager", "woman", false},        {"human", "woman", false},
      {"mango", "woman", false},          {"manman", "manwoman", true},
      {"manman", "womanman", true},       {"ab", "abess", false},
      {"man", "wo", false},               {"Actor", "Actress", false},
  };
  for (const TCheckCase &c : cases) EXPECT_EQ(IsGenderVariant(c.Answer, c.Guess), c.Result) << c.Answer << "/" << c.Guess;
}

}  // namespace
