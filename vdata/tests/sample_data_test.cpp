// The sample data shipped in data/ parses fully in the game's own formats.
#include <cstdlib>
#include <filesystem>
#include <set>
#include <tuple>
#include <vector>

#include "vdata/tests/workdir.h"
#include "vdata/vdata.h"
#include "vmatch/vmatch.h"

namespace {

// The path of a file of the source tree's data folder.
std::string DataPath(const char *AName) {
  const char *root = std::getenv("VRAK_SOURCE_DIR");
  return (std::filesystem::path(root ? root : ".") / "data" / AName).string();
}

// What a plain look at the file's lines finds: blocks, and answer lines per block.
struct TRawCount {
  std::vector<int> Answers;
  bool InAnswers = false;
};

bool CountRawLine(std::string_view ALine, void *AContext) {
  TRawCount &c = *static_cast<TRawCount *>(AContext);
  const std::string_view line = TrimView(ALine);
  if (line.substr(0, 9) == "#QUESTION") {
    c.Answers.push_back(0);
    c.InAnswers = false;
  } else if (line == "#ANSWERS") {
    c.InAnswers = true;
  } else if (line == "#END") {
    c.InAnswers = false;
  } else if (c.InAnswers && line.find('|') != std::string_view::npos) {
    ++c.Answers.back();
  }
  return true;
}

// True when the text fits two lines of AWidth, broken at a blank.
bool FitsTwoLines(const std::string &AText, std::size_t AWidth) {
  if (AText.size() <= AWidth) return true;
  const std::size_t cut = AText.rfind(' ', AWidth);
  return cut != std::string::npos && AText.size() - cut - 1 <= AWidth;
}

// Printable ASCII only: what every caller's terminal shows as it stands.
bool PlainAscii(const std::string &AText) {
  for (const char ch : AText) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c < 32 || c > 126) return false;
  }
  return true;
}

// What a sample question file holds: enough questions, and answers a board can show.
struct TSampleFile {
  const char *Name;
  int MinBlocks;
  int MaxAnswers;
};

// The answer field of a board slot.
constexpr std::size_t ANSWER_FIELD = 23;
// One line of question text on the board.
constexpr std::size_t QUESTION_LINE = 72;

// Loads every block of a sample question file and checks each was read whole and plays well:
// points fall as a survey's do, texts fit the board, and every answer is found by its own text.
void CheckQuestionFile(const TSampleFile &AFile) {
  const std::string path = DataPath(AFile.Name);
  TRawCount raw;
  ASSERT_TRUE(ReadTextLines(path, CountRawLine, &raw)) << path;
  const std::int32_t n = CountQuestions(path);
  EXPECT_EQ(n, static_cast<std::int32_t>(raw.Answers.size()));
  EXPECT_GE(n, AFile.MinBlocks);
  std::vector<std::int32_t> ords(static_cast<std::size_t>(n));
  for (std::int32_t i = 0; i < n; ++i) ords[static_cast<std::size_t>(i)] = i + 1;
  std::vector<TVrakQuestion> q(ords.size());
  EXPECT_EQ(LoadQuestionsByOrdinal(path, ords, q), n);
  VMatchInit();
  InitSynonyms();
  std::set<std::string> texts;
  for (std::size_t i = 0; i < q.size(); ++i) {
    SCOPED_TRACE(std::string(AFile.Name) + " block " + std::to_string(i + 1) + ": " + q[i].Text);
    EXPECT_FALSE(q[i].Id.empty());
    EXPECT_FALSE(q[i].Text.empty());
    EXPECT_TRUE(PlainAscii(q[i].Text));
    EXPECT_TRUE(FitsTwoLines(q[i].Text, QUESTION_LINE));
    EXPECT_TRUE(texts.insert(UpperAscii(q[i].Text)).second) << "asked twice";
    EXPECT_EQ(q[i].AnswerCount, raw.Answers[i]);
    EXPECT_GE(q[i].AnswerCount, 4);
    EXPECT_LE(q[i].AnswerCount, AFile.MaxAnswers);
    std::int64_t sum = 0;
    for (std::int32_t a = 0; a < q[i].AnswerCount; ++a) {
      const TVrakAnswer &answer = q[i].Answers[a];
      SCOPED_TRACE(answer.Text);
      EXPECT_FALSE(answer.Text.empty());
      EXPECT_LE(answer.Text.size(), ANSWER_FIELD);
      EXPECT_TRUE(PlainAscii(answer.Text));
      EXPECT_GT(answer.Points, 0);
      sum += answer.Points;
      if (a > 0) {
        EXPECT_LE(answer.Points, q[i].Answers[a - 1].Points);
      }
      // Typed as it stands, the answer scores higher on itself than on any other answer.
      std::int32_t own = 0;
      EXPECT_TRUE(IsAnswerMatch(answer.Text, answer.Text, own));
      for (std::int32_t b = 0; b < q[i].AnswerCount; ++b) {
        std::int32_t other = 0;
        if (b != a && IsAnswerMatch(q[i].Answers[b].Text, answer.Text, other)) {
          EXPECT_LT(other, own) << "also finds " << q[i].Answers[b].Text;
        }
      }
    }
    if (q[i].AnswerCount > 1) {
      EXPECT_GT(q[i].Answers[0].Points, q[i].Answers[1].Points) << "a tie at the top";
    }
    EXPECT_LE(sum, 100);
  }
}

// Every key the line names, upper-cased, from a key=value line of the sample configuration.
bool CollectCfgKey(std::string_view ALine, void *AContext) {
  const std::string_view line = TrimView(ALine);
  if (line.empty() || line[0] == ';' || line[0] == '#') return true;
  const std::size_t eq = line.find('=');
  if (eq != std::string_view::npos) static_cast<std::vector<std::string> *>(AContext)->push_back(
      UpperAscii(TrimView(line.substr(0, eq))));
  return true;
}

}  // namespace

TEST(SampleData, RoundQuestions) { CheckQuestionFile({"vrakq.txt", 60, 8}); }

TEST(SampleData, FastMoneyQuestions) { CheckQuestionFile({"vrakfm.txt", 30, 10}); }

using SampleConfigTest = WorkDirTest;

// The sample configuration names every key once, each with its default value.
TEST_F(SampleConfigTest, EveryKeyWithItsDefault) {
  std::vector<std::string> keys;
  ASSERT_TRUE(ReadTextLines(DataPath("vrak.cfg"), CollectCfgKey, &keys));
  EXPECT_EQ(keys, (std::vector<std::string>{"BBSNAME", "ROUNDS", "STRIKES", "FASTMONEY", "SWEEPBONUS", "PLAYAHEAD",
                                            "TIMER", "TIMERSECS", "FMTIMER", "FMTIMERSECS", "MUSIC", "MUSICFMT",
                                            "UPDATECHECK", "UPDATEURL", "FMTARGET", "FMBONUS"}));
  LoadConfig();
  const auto snapshot = [] {
    return std::make_tuple(CfgBbsName, CfgRounds, CfgStrikes, CfgFastMoney, CfgSweepBonus, CfgPlayAhead, CfgTimer,
                           CfgTimerSecs, CfgFmTimer, CfgFmTimerSecs, CfgMusic, CfgMusicFmt, CfgUpdateCheck,
                           CfgFmTarget, CfgFmBonus);
  };
  const auto defaults = snapshot();
  std::filesystem::copy_file(DataPath("vrak.cfg"), CONFIG_FILE);
  LoadConfig();
  EXPECT_EQ(snapshot(), defaults);
  // The address's host is a build setting; the sample shows the shipped one.
  EXPECT_EQ(CfgUpdateUrl.rfind("https://", 0), 0u);
  EXPECT_EQ(CfgUpdateUrl.substr(CfgUpdateUrl.size() - 16), "/vrakversion.txt");
}
