/*
 * Checks the rules by which question blocks are counted, loaded and cleaned of typographic
 * characters. File-based tests run in a fixture that makes a fresh temporary directory current, so
 * relative names such as q.txt never collide between tests. Many write a small file and read it
 * back through Load, while those that need stale or differently sized records call
 * LoadQuestionsByOrdinal directly. Ordinals count blocks from 1 in file order, and records follow
 * the order of the ordinals.
 */
#include <vector>

#include "vdata/tests/workdir.h"
#include "vdata/vdata.h"

namespace {

// Loads the given ordinals of the file q.txt into as many records.
std::vector<TVrakQuestion> Load(const std::vector<std::int32_t> &AOrdinals, std::int32_t *AFilled = nullptr) {
  // One fresh record per ordinal, so a test about clearing old contents must bring its own
  // records, as Stale provides.
  std::vector<TVrakQuestion> out(AOrdinals.size());
  const std::int32_t n = LoadQuestionsByOrdinal("q.txt", AOrdinals, out);
  if (AFilled) *AFilled = n;
  return out;
}

// A record holding leftovers of an earlier game.
TVrakQuestion Stale() {
  // Id, Text and AnswerCount all differ from a new record's values, so a load that skipped the
  // clearing would show.
  TVrakQuestion q;
  q.Id = "old";
  q.Text = "Old question";
  q.AnswerCount = 2;
  q.Answers[0] = {"Old", 40, true};
  q.Answers[1] = {"Older", 20, true};
  return q;
}

}  // namespace

using QuestionsTest = WorkDirTest;

TEST_F(QuestionsTest, FileNames) {
  EXPECT_EQ(QuestionFileName(), "vrakq.txt");
  EXPECT_EQ(FastMoneyFileName(), "vrakfm.txt");
}

// The block format: markers, question text, answers and their points.
TEST_F(QuestionsTest, ParsesBlocks) {
  // The later of two text lines wins, and a line without "|" in the answer section adds no answer.
  WriteFileBytes("q.txt",
                 "#QUESTION 12\n"
                 "First text line\n"
                 "  Name something people bring to a picnic  \n"
                 "#ANSWERS\n"
                 "Food|38\n"
                 "not an answer\n"
                 "Blanket|\n"
                 "Basket|lots\n"
                 " Cooler | 14 \n"
                 "Ice cream|12|3\n"
                 "|20\n"
                 "Ants|-5\n"
                 "#END\n"
                 "stray line after the end\n"
                 "#QUESTIONS\n"
                 "#ANSWERS\n"
                 "#END\n");
  std::int32_t filled = 0;
  const auto q = Load({1, 2}, &filled);
  EXPECT_EQ(filled, 2);
  EXPECT_EQ(q[0].Id, "12");
  EXPECT_EQ(q[0].Text, "Name something people bring to a picnic");
  struct TExpect {
    const char *Text;
    std::int32_t Points;
  };
  // Empty or non-numeric points become 10. "Ice cream|12|3" splits at its first "|", and "12|3" is
  // no number, so it also gets 10. An empty answer text and negative points are kept.
  const TExpect answers[] = {{"Food", 38},       {"Blanket", 10}, {"Basket", 10}, {"Cooler", 14},
                             {"Ice cream", 10},  {"", 20},        {"Ants", -5}};
  ASSERT_EQ(q[0].AnswerCount, 7);
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(q[0].Answers[i].Text, answers[i].Text) << i;
    EXPECT_EQ(q[0].Answers[i].Points, answers[i].Points) << i;
    EXPECT_FALSE(q[0].Answers[i].Revealed);
  }
  // "#QUESTIONS" opens a block too, because the marker matches as a prefix and the remaining "S"
  // becomes the Id.
  EXPECT_EQ(q[1].Id, "S");
  EXPECT_EQ(q[1].Text, "");
  EXPECT_EQ(q[1].AnswerCount, 0);
}

// Only ten answers count, also when "#ANSWERS" reopens a block after "#END".
TEST_F(QuestionsTest, AnswerLimitAndReopenedAnswers) {
  std::string file = "#QUESTION a\nQ\n#ANSWERS\n";
  for (int i = 1; i <= 6; ++i) file += "A" + std::to_string(i) + "|" + std::to_string(i) + "\n";
  file += "#END\nignored|1\n#ANSWERS\n";
  // The reopened section continues at index 6 with A7, so A10 takes the last place and A11 and A12
  // are dropped.
  for (int i = 7; i <= 12; ++i) file += "A" + std::to_string(i) + "|" + std::to_string(i) + "\n";
  file += "#QUESTION b\n#ANSWERS\nB|5\n";
  WriteFileBytes("q.txt", file);
  const auto q = Load({1, 2});
  ASSERT_EQ(q[0].AnswerCount, MAX_ANSWERS);
  EXPECT_EQ(q[0].Answers[5].Text, "A6");
  EXPECT_EQ(q[0].Answers[6].Text, "A7");
  EXPECT_EQ(q[0].Answers[9].Text, "A10");
  // The limit applies per block: the full block before it costs this one nothing.
  ASSERT_EQ(q[1].AnswerCount, 1);
  EXPECT_EQ(q[1].Answers[0].Text, "B");
}

// Markers are case-sensitive, and "#" lines that are no marker are ordinary lines.
TEST_F(QuestionsTest, MarkersAreCaseSensitive) {
  WriteFileBytes("q.txt", "#QUESTION 1\nQ one\n#Answers\n#question 3\n#ANSWERS\n#note|7\nA|1\n");
  std::int32_t filled = 0;
  const auto q = Load({1, 2}, &filled);
  EXPECT_EQ(filled, 1);
  // Both "#Answers" and "#question 3" were read as text, and the later line replaced the earlier
  // ones.
  EXPECT_EQ(q[0].Text, "#question 3");
  ASSERT_EQ(q[0].AnswerCount, 2);
  EXPECT_EQ(q[0].Answers[0].Text, "#note");
  EXPECT_EQ(CountQuestions("q.txt"), 1);
}

// Ordinals outside the file, and a repeated ordinal, leave their records cleared.
TEST_F(QuestionsTest, MissingAndRepeatedOrdinalsStayCleared) {
  WriteFileBytes("q.txt", "#QUESTION 1\nOne\n#ANSWERS\nA|1\n#QUESTION 2\nTwo\n#ANSWERS\nB|2\n");
  std::vector<TVrakQuestion> out(5, Stale());
  // Only the first 2 is filled; its repeat, 0, -1 and 3 match nothing, so the result is 1, not 5.
  const std::vector<std::int32_t> ords = {2, 2, 0, -1, 3};
  EXPECT_EQ(LoadQuestionsByOrdinal("q.txt", ords, out), 1);
  EXPECT_EQ(out[0].Text, "Two");
  for (int i = 1; i < 5; ++i) {
    EXPECT_EQ(out[i].Id, "") << i;
    EXPECT_EQ(out[i].Text, "") << i;
    EXPECT_EQ(out[i].AnswerCount, 0) << i;
  }
}

// A vanished question file clears the records rather than leaving the last game's.
TEST_F(QuestionsTest, MissingFileClearsRecords) {
  std::vector<TVrakQuestion> out(2, Stale());
  const std::vector<std::int32_t> ords = {1, 2};
  EXPECT_EQ(LoadQuestionsByOrdinal("absent.txt", ords, out), 0);
  for (const TVrakQuestion &q : out) {
    EXPECT_EQ(q.Text, "");
    EXPECT_EQ(q.AnswerCount, 0);
  }
  EXPECT_EQ(CountQuestions("absent.txt"), 0);
}

// More ordinals than records: only the records that exist are filled.
TEST_F(QuestionsTest, OrdinalsBeyondTheRecordsAreIgnored) {
  WriteFileBytes("q.txt", "#QUESTION 1\nOne\n#QUESTION 2\nTwo\n");
  std::vector<TVrakQuestion> out(1);
  // The single record pairs with ordinal 2, so block 1 is skipped although it comes first in the
  // file.
  const std::vector<std::int32_t> ords = {2, 1};
  EXPECT_EQ(LoadQuestionsByOrdinal("q.txt", ords, out), 1);
  EXPECT_EQ(out[0].Text, "Two");
  EXPECT_EQ(LoadQuestionsByOrdinal("q.txt", ords, std::span<TVrakQuestion>()), 0);
}

// Counting and loading number the blocks alike: indented markers and a byte-order mark count.
TEST_F(QuestionsTest, CountMatchesLoaderNumbering) {
  // The third file mixes CR, CR LF and LF and leaves its last line unended.
  const char *files[] = {
      "\xEF\xBB\xBF#QUESTION 1\nOne\n#QUESTION 2\nTwo\n#QUESTION 3\nThree\n",
      "#QUESTION 1\nOne\n  #QUESTION 2\nTwo\n\t#QUESTION 3\nThree\n",
      "#QUESTION 1\rOne\r#QUESTION 2\r\nTwo\r\n#QUESTION 3\nThree",
  };
  for (const char *f : files) {
    SCOPED_TRACE(f);
    WriteFileBytes("q.txt", f);
    EXPECT_EQ(CountQuestions("q.txt"), 3);
    const auto q = Load({1, 2, 3});
    EXPECT_EQ(q[0].Text, "One");
    EXPECT_EQ(q[1].Text, "Two");
    EXPECT_EQ(q[2].Text, "Three");
  }
}

// Text passes through SanitizeText after trimming; the Id does not.
TEST_F(QuestionsTest, SanitizesTextNotId) {
  WriteFileBytes("q.txt", "#QUESTION caf\xC3\xA9\nWhat\xE2\x80\x99s up\n#ANSWERS\nSky\xC2\xA0|5\n");
  const auto q = Load({1});
  EXPECT_EQ(q[0].Id, "caf\xC3\xA9");
  EXPECT_EQ(q[0].Text, "What's up");
  // The no-break space is the bytes C2 A0, both above 32, so trimming leaves it and its
  // replacement stays as a trailing blank.
  EXPECT_EQ(q[0].Answers[0].Text, "Sky ");
}

TEST(SanitizeText, Replacements) {
  // Longer sequences take precedence: E2 80 93 gives "-", though a lone 93 gives a quote, even
  // after C4. Some literals are split because a following "b" would be read as part of the hex
  // escape.
  const std::pair<std::string, std::string> cases[] = {
      {"\xE2\x80\x9CHi\xE2\x80\x9D\xE2\x80\xA6", "\"Hi\"..."},
      {"\xE2\x80\x98it\xE2\x80\x99s\xE2\x80\x99", "'it's'"},
      {"a\xE2\x80\x93" "b\xE2\x80\x94" "c", "a-b-c"},
      {"caf\xC3\xA9 cr\xC3\xA8me", "cafe creme"},
      {"no\xC2\xA0" "break", "no break"},
      {"\x92\x93\x94", "'\"\""},
      {"\x91 stays", "\x91 stays"},
      {"\xC4\x93", "\xC4\""},
      {"\xC3\xA0 and \xC3\xBC", "\xC3\xA0 and \xC3\xBC"},
      {"", ""},
      {"plain ASCII | text", "plain ASCII | text"},
  };
  for (const auto &[in, out] : cases) EXPECT_EQ(SanitizeText(in), out) << in;
}
