// Timings of one guess judged against a whole question, and of the table build.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "vmatch/vmatch.h"

namespace {

// A question of ten answers of five words each, none of which the guesses below match early.
const std::vector<std::string> QUESTION = {
    "Going to the dentist office",   "Paying the monthly rent bill", "Waiting in a long line",
    "Sitting in heavy rush traffic", "Doing laundry on a Sunday",    "Cleaning out the kitchen sink",
    "Talking to a rude neighbor",    "Getting up early for work",    "Filling out the tax forms",
    "Taking out the smelly trash",
};

// Fifteen short words, sixty characters.
const std::string LONG_GUESS = "red big old car toy hat cup pen map bag box jar mug fan keys";
const std::string TYPICAL_GUESS = "the dentst";

// Every answer of the question against one guess, as the game does after each Enter.
void JudgeQuestion(benchmark::State &AState, const std::string &AGuess) {
  InitSynonyms();
  for (auto _ : AState) {
    for (const std::string &answer : QUESTION) {
      std::int32_t percent = 0;
      benchmark::DoNotOptimize(IsAnswerMatch(answer, AGuess, percent));
      benchmark::DoNotOptimize(percent);
    }
  }
}

void BM_LongGuessAgainstTenAnswers(benchmark::State &AState) {
  static_assert(sizeof("red big old car toy hat cup pen map bag box jar mug fan keys") == 61);
  JudgeQuestion(AState, LONG_GUESS);
}
BENCHMARK(BM_LongGuessAgainstTenAnswers)->Unit(benchmark::kMicrosecond);

void BM_TypicalGuessAgainstTenAnswers(benchmark::State &AState) { JudgeQuestion(AState, TYPICAL_GUESS); }
BENCHMARK(BM_TypicalGuessAgainstTenAnswers)->Unit(benchmark::kMicrosecond);

void BM_InitSynonyms(benchmark::State &AState) {
  for (auto _ : AState) {
    InitSynonyms();
    benchmark::DoNotOptimize(SynonymCount);
  }
}
BENCHMARK(BM_InitSynonyms)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
