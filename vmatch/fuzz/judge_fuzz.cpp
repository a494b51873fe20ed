// Arbitrary bytes as an answer and a guess (split at the first NUL byte, or in the middle).
#include <cstddef>
#include <cstdint>
#include <string>

#include "vmatch/vmatch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize) {
  // The static initialiser builds the synonym table once, on the first input, and later inputs
  // reuse it.
  static const bool built = (InitSynonyms(), true);
  (void)built;
  const std::string input(reinterpret_cast<const char *>(AData), ASize);
  std::size_t cut = input.find('\0');
  // Worked out before cut is replaced below, as it still tests for npos. A NUL at index 3 gives
  // answer bytes 0 to 2 and a guess from 4; seven bytes without a NUL split 3 and 4.
  const std::size_t rest = cut == std::string::npos ? ASize / 2 : cut + 1;
  if (cut == std::string::npos) cut = ASize / 2;
  const std::string answer = input.substr(0, cut);
  const std::string guess = input.substr(rest);
  // Starts outside 0 to 100, so a path that never sets the score traps too.
  std::int32_t percent = -1;
  const bool matched = IsAnswerMatch(answer, guess, percent);
  if (percent < 0 || percent > 100) __builtin_trap();
  if (answer == guess && (!matched || percent != 100)) __builtin_trap();
  const std::int32_t similarity = SimilarityPercent(answer, guess);
  if (similarity != SimilarityPercent(guess, answer)) __builtin_trap();
  // Replacing or adding characters up to the longer length always suffices, so the distance cannot
  // exceed it.
  if (LevenshteinDistance(answer, guess) > static_cast<std::int32_t>(std::max(answer.size(), guess.size())))
    __builtin_trap();
  (void)CheckSynonyms(guess, answer);
  (void)IsGenderVariant(answer, guess);
  (void)ContainsWord(answer, guess);
  (void)FixSpecialCharacters(input);
  return 0;
}
