// The sample data shipped in data/ parses fully in the game's own formats.
#include <cstdlib>
#include <filesystem>
#include <tuple>
#include <vector>

#include "vdata/tests/workdir.h"
#include "vdata/vdata.h"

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

// Loads every block of a sample question file and checks each was read whole.
void CheckQuestionFile(const char *AName, int AMinBlocks) {
  const std::string path = DataPath(AName);
  TRawCount raw;
  ASSERT_TRUE(ReadTextLines(path, CountRawLine, &raw)) << path;
  const std::int32_t n = CountQuestions(path);
  EXPECT_EQ(n, static_cast<std::int32_t>(raw.Answers.size()));
  EXPECT_GE(n, AMinBlocks);
  std::vector<std::int32_t> ords(static_cast<std::size_t>(n));
  for (std::int32_t i = 0; i < n; ++i) ords[static_cast<std::size_t>(i)] = i + 1;
  std::vector<TVrakQuestion> q(ords.size());
  EXPECT_EQ(LoadQuestionsByOrdinal(path, ords, q), n);
  for (std::size_t i = 0; i < q.size(); ++i) {
    SCOPED_TRACE(std::string(AName) + " block " + std::to_string(i + 1));
    EXPECT_FALSE(q[i].Id.empty());
    EXPECT_FALSE(q[i].Text.empty());
    EXPECT_EQ(q[i].AnswerCount, raw.Answers[i]);
    EXPECT_GE(q[i].AnswerCount, 4);
    EXPECT_LE(q[i].AnswerCount, 8);
    for (std::int32_t a = 0; a < q[i].AnswerCount; ++a) {
      EXPECT_FALSE(q[i].Answers[a].Text.empty());
      EXPECT_GT(q[i].Answers[a].Points, 0);
      if (a > 0) {
        EXPECT_LE(q[i].Answers[a].Points, q[i].Answers[a - 1].Points);
      }
    }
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

TEST(SampleData, RoundQuestions) { CheckQuestionFile("vrakq.txt", 30); }

TEST(SampleData, FastMoneyQuestions) { CheckQuestionFile("vrakfm.txt", 15); }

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
