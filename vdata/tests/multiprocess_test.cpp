// Several nodes at once: processes append to the ledger and toggle preferences together.
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <set>
#include <vector>

#include "tests/support/test_child.h"
#include "vdata/tests/workdir.h"
#include "vdata/vdata.h"

namespace {

constexpr int NODES = 6;
// Scores are node * 1000 + game, so this must not exceed 1000 if scores are to be unique and to
// name their node.
constexpr int GAMES_PER_NODE = 150;
// Must divide GAMES_PER_NODE: 150 / 15 toggles at every tenth game, from game 0 to game 140.
constexpr int TOGGLES_PER_NODE = 15;

// Collects every ledger line.
bool CollectLedgerLine(std::string_view ALine, void *AContext) {
  static_cast<std::vector<std::string> *>(AContext)->emplace_back(ALine);
  return true;
}

// One node's work: its games, its preference toggles and reads in between.
int RunNode(int ANode) {
  try {
    const std::string name = "Node" + std::to_string(ANode);
    for (int i = 0; i < GAMES_PER_NODE; ++i) {
      SaveScore(name, 2026, 1 + i % 12, 1 + i % 28, ANode * 1000 + i);
      if (i % (GAMES_PER_NODE / TOGGLES_PER_NODE) == 0) {
        SaveUserMusicPref(name, (i / (GAMES_PER_NODE / TOGGLES_PER_NODE)) % 2 == 0);
        bool has = false, on = false;
        GetUserMusicPref(name, has, on);
        // A node's saved line must survive the rewrites of the others; exit code 2 marks its loss,
        // 1 an exception.
        if (!has) return 2;
      }
    }
    return 0;
  } catch (...) {
    return 1;
  }
}

}  // namespace

using MultiProcessTest = WorkDirTest;

TEST_F(MultiProcessTest, NothingLostOrInterleaved) {
  WriteFileBytes(SCORE_FILE, "2025-12-31|Old|7");  // a hand-edited last line without its line end
  WriteFileBytes(PREF_FILE, "Keeper|1\nno bar here\n");
  std::vector<pid_t> children;
  for (int n = 0; n < NODES; ++n) {
    const pid_t pid = TestFork();
    ASSERT_GE(pid, 0);
    // _exit ends the child without exit handlers and keeps it from running on into the parent's
    // part of the test.
    if (pid == 0) _exit(RunNode(n));
    children.push_back(pid);
  }
  for (const pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // WEXITSTATUS has a meaning only for a child that exited by itself, not for one ended by a
    // signal.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }

  std::vector<std::string> lines;
  ASSERT_TRUE(ReadTextLines(SCORE_FILE, CollectLedgerLine, &lines));
  // 1 + 6 * 150 = 901 lines; together with the 900 different scores below, no game is missing or
  // doubled.
  ASSERT_EQ(lines.size(), 1u + NODES * GAMES_PER_NODE);
  EXPECT_EQ(lines[0], "2025-12-31|Old|7");
  std::set<std::int32_t> scores;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    std::string date, name;
    std::int32_t score = -1;
    bool ok = false;
    ParseScoreLine(lines[i], date, name, score, ok);
    ASSERT_TRUE(ok) << lines[i];
    // Score 3042 must stand beside Node3; a line mixed from two nodes would break the match.
    EXPECT_EQ(name, "Node" + std::to_string(score / 1000)) << lines[i];
    scores.insert(score);
  }
  EXPECT_EQ(scores.size(), static_cast<std::size_t>(NODES * GAMES_PER_NODE));

  const std::string prefs = ReadFileBytes(PREF_FILE);
  const std::string eol(LINE_END);
  // Searching backwards from position 0 tests for a prefix.
  EXPECT_EQ(prefs.rfind("Keeper|1" + eol + "no bar here" + eol, 0), 0u);
  bool has = false, on = false;
  for (int n = 0; n < NODES; ++n) {
    const std::string name = "Node" + std::to_string(n);
    GetUserMusicPref(name, has, on);
    EXPECT_TRUE(has) << name;
    // The last toggle is number 14, counted from 0, and even ones switch the preference on.
    EXPECT_EQ(on, (TOGGLES_PER_NODE - 1) % 2 == 0) << name;
    EXPECT_EQ(prefs.find(name + "|"), prefs.rfind(name + "|")) << "one line per caller";
  }
  EXPECT_EQ(std::count(prefs.begin(), prefs.end(), '|'), NODES + 1);
}
