// The synonym, hypernym and gender checks over the built tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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
      {"pacifier", "soother", true},      // a generic second word
      {"gender", "male/female", true},    // the whole word with its slash, word-pair check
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
  EXPECT_TRUE(CheckSynonyms("dogs s", "blank"));  // and is held by a text with the word "s"
  EXPECT_FALSE(CheckSynonyms("dogs", "blank"));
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

namespace {

// The rules read row by row with no index: the reference that the indexed checks must equal.
// A text as the rules read it: lower-cased with slashes as spaces, and its pieces.
struct TPlainText {
  std::string Text;
  std::vector<std::string> Pieces;
  explicit TPlainText(const std::string &AText) : Text(MatchReplaceChar(MatchLowerCase(AText), '/', ' ')) {
    for (const std::string &p : MatchSpaceSplit(Text)) Pieces.emplace_back(MatchStripPunctuation(MatchTrim(p)));
  }
};

bool PlainHolds(const TPlainText &AText, const std::string &AWord) {
  const std::string word = MatchLowerCase(AWord);
  if (word.find(' ') != std::string::npos) return AText.Text.find(word) != std::string::npos;
  for (const std::string &p : AText.Pieces)
    if (WordsEqualLoose(p, MatchStripPunctuation(word))) return true;
  return false;
}

bool PlainCheckSynonyms(const std::string &AAnswerText, const std::string &AGuessText) {
  const TPlainText answer(AAnswerText), guess(AGuessText);
  for (std::int32_t i = 0; i < SynonymCount; ++i) {
    const TSynonymPair &r = SynonymList[i];
    if (PlainHolds(guess, r.Word) && PlainHolds(answer, r.Synonym)) return true;
    if (PlainHolds(guess, r.Synonym) && PlainHolds(answer, r.Word)) return true;
  }
  for (std::int32_t i = 0; i < HypernymCount; ++i)
    if (PlainHolds(guess, HypernymList[i].Synonym) && PlainHolds(answer, HypernymList[i].Word)) return true;
  for (const std::string &g : MatchBlankSplit(MatchLowerCase(AGuessText))) {
    if (MatchTrim(g).size() < 3) continue;
    for (const std::string &a : MatchBlankSplit(MatchLowerCase(AAnswerText))) {
      if (MatchTrim(a).size() < 3) continue;
      const std::string gw(MatchTrim(g)), aw(MatchTrim(a));
      for (std::int32_t i = 0; i < SynonymCount; ++i) {
        const TSynonymPair &r = SynonymList[i];
        if ((r.Word == gw && r.Synonym == aw) || (r.Word == aw && r.Synonym == gw)) return true;
      }
      if (IsGenderVariant(gw, aw) || IsGenderVariant(aw, gw)) return true;
    }
  }
  return false;
}

bool PlainWordPairLoose(const std::string &A, const std::string &B) {
  if (WordsEqualLoose(A, B)) return true;
  for (std::int32_t i = 0; i < SynonymCount; ++i) {
    const TSynonymPair &r = SynonymList[i];
    if ((WordsEqualLoose(A, r.Word) && WordsEqualLoose(B, r.Synonym)) ||
        (WordsEqualLoose(A, r.Synonym) && WordsEqualLoose(B, r.Word)))
      return true;
  }
  return false;
}

// Texts made of table words in other forms, cases and punctuation, from a fixed seed.
class TextMaker {
 public:
  std::string Word() { return Decorated((Next() & 1) ? Row().Word : Row().Synonym); }
  const TSynonymPair &Row() { return SynonymList[Next() % static_cast<std::uint32_t>(SynonymCount)]; }
  // A table word in another form, perhaps capitalised.
  std::string Decorated(std::string w) {
    static const char *const endings[] = {"", "", "", "s", "es", "ing", "er", "!", ".", "/x"};
    w += endings[Next() % std::size(endings)];
    if (Next() % 5 == 0) w[0] = static_cast<char>(w[0] & ~0x20);
    return w;
  }
  // Some table words, the first one given.
  std::string Text(const std::string &AFirst) {
    std::string t = Decorated(AFirst);
    for (std::uint32_t n = Next() % 4; n > 0; --n) t += ((Next() % 7 == 0) ? "  " : " ") + Word();
    return t;
  }

 private:
  std::uint32_t Next() { return FState = FState * 1664525u + 1013904223u, FState >> 8; }
  std::uint32_t FState = 12345;
};

TEST_F(ChecksTest, IndexedChecksGiveThePlainRulesResults) {
  TextMaker maker;
  int fits = 0;
  for (int i = 0; i < 150; ++i) {
    // Half the pairs are built from the two words of one row, the others from any words.
    const TSynonymPair &row = maker.Row();
    const bool paired = i % 2 == 0;
    const std::string answer = maker.Text(paired ? row.Synonym : maker.Word());
    const std::string guess = maker.Text(paired ? row.Word : maker.Word());
    const bool expected = PlainCheckSynonyms(answer, guess);
    fits += expected;
    ASSERT_EQ(CheckSynonyms(answer, guess), expected) << answer << " / " << guess;
    const std::string a = MatchLowerCase(maker.Word()), b = MatchLowerCase(maker.Word());
    ASSERT_EQ(WordPairLoose(a, b), PlainWordPairLoose(a, b)) << a << " / " << b;
  }
  EXPECT_GT(fits, 30);  // the sample reaches the rows, not only refusals
}

}  // namespace
