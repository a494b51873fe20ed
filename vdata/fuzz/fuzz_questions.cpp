// Fuzzes the question file reader: counting and loading agree, and records stay in bounds.
#include <array>
#include <cstdint>
#include <cstdlib>

#include "vdata/fuzz/fuzzdir.h"
#include "vdata/vdata.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize) {
  const TFuzzInput inScratch;
  WriteInputFile(QUESTION_FILE, AData, ASize);
  const std::int32_t count = CountQuestions(QUESTION_FILE);
  if (count < 0) std::abort();
  const std::array<std::int32_t, 5> ords = {1, count, count + 1, 2, 1};
  std::array<TVrakQuestion, 5> out{};
  const std::int32_t filled = LoadQuestionsByOrdinal(QUESTION_FILE, ords, out);
  // Ordinals 1, count and 2 exist when the file holds that many; count + 1 and the repeat never fill.
  std::int32_t expected = 0;
  if (count >= 1) expected = count == 1 ? 1 : (count == 2 ? 2 : 3);
  if (filled != expected) std::abort();
  for (const TVrakQuestion &q : out)
    if (q.AnswerCount < 0 || q.AnswerCount > MAX_ANSWERS) std::abort();
  if (!out[2].Text.empty() || out[2].AnswerCount != 0 || !out[4].Id.empty()) std::abort();
  SanitizeText(std::string_view(reinterpret_cast<const char *>(AData), ASize));
  return 0;
}
