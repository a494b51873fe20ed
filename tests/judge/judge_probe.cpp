// A probe for the test judge: a GoogleTest program whose first test can end the program early
// with status 0, as an exit path of the door kit does, and whose second test can fail.
#include <gtest/gtest.h>

#include <cstdlib>

TEST(JudgeProbe, MayEndTheProgram) {
  if (std::getenv("JUDGE_PROBE_EXIT") != nullptr) std::exit(0);
}

TEST(JudgeProbe, MayFail) { EXPECT_EQ(std::getenv("JUDGE_PROBE_FAIL"), nullptr); }
