// Word forms: stop words, plurals, stems, loose equality and the loose and whole-word look-ups.
#include <gtest/gtest.h>

#include "vmatch/vmatch.h"

namespace {

// The look-up neither folds case nor trims: "The" and "of " with its blank are not found, so
// callers must pass a lower-cased, bare word.
TEST(WordForms, StopWordsAreExact) {
  for (const char *w : {"a", "the", "with", "their", "off"}) EXPECT_TRUE(IsStopWord(w)) << w;
  for (const char *w : {"The", "them", "", "of "}) EXPECT_FALSE(IsStopWord(w)) << w;
}

// The endings for y, f and fe need something in front of them, so "y" and "ies" are not equal,
// whereas a plain "s" or "es" may follow even an empty word. Irregular plurals do not shut out the
// regular form: "mouses" passes too.
TEST(WordForms, BaseEqualLooseInBothDirections) {
  struct {
    const char *A, *B;
    bool Equal;
  } const cases[] = {
      {"city", "cities", true},   {"cities", "city", true},    {"leaf", "leaves", true},
      {"knife", "knives", true},  {"box", "boxes", true},      {"dog", "dogs", true},
      {"child", "children", true}, {"geese", "goose", true},   {"men", "man", true},
      {"", "s", true},            {"", "es", true},            {"", "", true},
      {"y", "ies", false},        {"f", "ves", false},         {"fe", "ves", false},
      {"dog", "dogses", false},   {"person", "persons", true}, {"mouse", "mouses", true},
  };
  for (const auto &c : cases) EXPECT_EQ(BaseEqualLoose(c.A, c.B), c.Equal) << c.A << "/" << c.B;
}

// A doubled consonant left by the cut is reduced, "running" to "runn" to "run", but "fall" and
// "see" keep theirs. A lost e is not put back, so "baking" gives "bak". A word that is not cut
// comes back whole, as "dying" and "dinner" do.
TEST(WordForms, IngAndErStems) {
  struct {
    const char *Word, *Ing, *Er;
  } const cases[] = {
      {"running", "run", "running"},   {"swimming", "swim", "swimming"},
      {"falling", "fall", "falling"},  {"seeing", "see", "seeing"},
      {"baking", "bak", "baking"},     {"hopping", "hop", "hopping"},
      {"dying", "dying", "dying"},     {"teacher", "teacher", "teach"},
      {"runner", "runner", "run"},     {"hamburger", "hamburger", "hamburg"},
      {"dancer", "dancer", "danc"},    {"drummer", "drummer", "drum"},
      {"dinner", "dinner", "dinner"},  {"sticker", "sticker", "sticker"},
      {"baker", "baker", "baker"},     {"singers", "singers", "singers"},
      {"", "", ""},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(IngStem(c.Word), c.Ing) << c.Word;
    EXPECT_EQ(ErStem(c.Word), c.Er) << c.Word;
  }
  EXPECT_TRUE(IsErException("mother"));
  EXPECT_TRUE(IsErException("diner"));
  EXPECT_FALSE(IsErException("Mother"));
  EXPECT_FALSE(IsErException("teacher"));
}

// Stems are matched with some give: "dancer" is cut to "danc" and still equals "dance". Sharing a
// stem is not enough, though: "teach" equals "teacher", but "teaching" does not. Each pair is
// tried in both orders, so the relation must be symmetric.
TEST(WordForms, WordsEqualLoose) {
  struct {
    const char *A, *B;
    bool Equal;
  } const cases[] = {
      {"running", "runs", true},   {"baking", "bake", true},     {"dancer", "dance", true},
      {"shopper", "shop", true},   {"cities", "city", true},     {"wives", "wife", true},
      {"geese", "goose", true},    {"banner", "ban", true},      {"teach", "teacher", true},
      {"teaching", "teacher", false}, {"singers", "sing", false}, {"dying", "die", false},
      {"baker", "bake", false},    {"dog", "cat", false},        {"", "s", true},
      {"s", "", true},             {"", "dog", false},           {"movies", "movie", true},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(WordsEqualLoose(c.A, c.B), c.Equal) << c.A << "/" << c.B;
    EXPECT_EQ(WordsEqualLoose(c.B, c.A), c.Equal) << c.B << "/" << c.A;
  }
}

// The text comes first and the word second. The rows with "s" and with an empty word follow from
// loose equality, where an empty string equals "s" and "es"; an empty text has no pieces, so even
// the empty word is not found in it.
TEST(WordForms, ContainsWordLoose) {
  struct {
    const char *Text, *Word;
    bool Found;
  } const cases[] = {
      {"nice creamy", "ice cream", true},   // a phrase is a plain substring
      {"Nice Creamy", "ICE cream", true},
      {"Big Dogs!", "dog", true},           // punctuation stripped, then the plural
      {"mom/dad", "dad", true},             // a slash divides words
      {"mom/dad", "mom dad", true},         // and reads as a space in phrases
      {"male/female", "male/female", false},
      {"a  b", "s", true},                  // the empty piece between two spaces
      {"body odor b.o.", "b.o.", true},     // the word's end punctuation goes too
      {"b.o.", "B.O.", true},
      {"hotdog", "dog", false},
      {"", "dog", false},
      {"", "", false},
      {"s", "", true},                      // the empty word is loosely "s" and "es"
      {"cats es", "", true},
      {"dog", "", false},
  };
  for (const auto &c : cases) EXPECT_EQ(ContainsWordLoose(c.Text, c.Word), c.Found) << c.Text << "/" << c.Word;
}

// Unlike the loose look-up, this one wants the word itself, not a piece of a longer one.
TEST(WordForms, ContainsWord) {
  EXPECT_TRUE(ContainsWord("hot dog stand", "dog"));
  EXPECT_FALSE(ContainsWord("hotdog stand", "dog"));
  EXPECT_FALSE(ContainsWord("a (Dog)!", "dog"));  // brackets are no punctuation
  EXPECT_TRUE(ContainsWord("Hot, DOG!", "dog"));          // second rule: stripped, any case
  EXPECT_TRUE(ContainsWord("\"dog\" here", "dog"));
  EXPECT_FALSE(ContainsWord("", "dog"));
}

// The replaced sequences share their first three bytes, and the byte after them decides the
// result. In the first case the \x54, a plain T, belongs to the sequence and vanishes with it. The
// three bytes alone are left as they are.
TEST(WordForms, FixSpecialCharacters) {
  EXPECT_EQ(FixSpecialCharacters("it\xC3\xA2\x3F\x54s"), "it's");
  EXPECT_EQ(FixSpecialCharacters("\xC3\xA2\x3F\x3Fhi\xC3\xA2\x3F\x3F"), "\"hi\"");
  EXPECT_EQ(FixSpecialCharacters("wait\xC3\xA2\x3F\xC2\xA6"), "wait...");
  EXPECT_EQ(FixSpecialCharacters("\xC3\xA2\x3F"), "\xC3\xA2\x3F");
}

}  // namespace
