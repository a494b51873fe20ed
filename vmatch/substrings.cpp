// The substring test and the abbreviation test of the judgement.
#include "vmatch/vmatch.h"

using sv = std::string_view;

// Words too general to be found inside a longer answer word.
static const sv GENERIC_TERMS[] = {
    "person", "people", "man",  "woman", "thing", "stuff", "item", "place",
    "time",   "day",    "one",  "way",   "part",  "kind",  "type",
};
static_assert(std::size(GENERIC_TERMS) == 15);

// The share of the guess's words that must be found among the answer's.
static constexpr double WORD_SHARE = 0.66;
static constexpr std::size_t LONGEST_ABBREVIATION = 5;

// One of the generic terms.
static bool IsGenericWord(sv AWord) {
  for (sv g : GENERIC_TERMS)
    if (g == AWord) return true;
  return false;
}

// The guess word is the answer word, or one holds the other and both are long enough.
static bool IsWordFound(sv AGuessWord, sv AAnswerWord) {
  if (AGuessWord == AAnswerWord) return true;
  if (AGuessWord.size() < 4 || AAnswerWord.size() < 4 || IsGenericWord(AGuessWord)) return false;
  return AAnswerWord.find(AGuessWord) != sv::npos || AGuessWord.find(AAnswerWord) != sv::npos;
}

bool IsSubstringMatch(sv AAnswerText, sv AUserInput) {
  if (static_cast<std::int64_t>(AUserInput.size()) < MinSubstringLength) return false;
  if (AAnswerText.find(AUserInput) != sv::npos && AUserInput.size() >= AAnswerText.size() / 3)
    return true;
  if (AUserInput.find(AAnswerText) != sv::npos && AAnswerText.size() >= AUserInput.size() / 3)
    return true;
  if (IsGenericWord(MatchLowerCase(MatchTrim(AUserInput)))) return false;
  std::vector<std::string> answerWords = MatchBlankSplit(AAnswerText);
  const std::vector<std::string> guessWords = MatchBlankSplit(AUserInput);
  if (guessWords.empty()) return false;
  if (guessWords.size() == 1 && IsGenericWord(MatchLowerCase(MatchTrim(guessWords[0])))) return false;
  for (std::string &a : answerWords) a = MatchLowerCase(MatchTrim(a));
  std::size_t found = 0;
  for (const std::string &g : guessWords) {
    const std::string guess = MatchLowerCase(MatchTrim(g));
    if (guess.size() <= 2) continue;
    for (const std::string &a : answerWords) {
      if (IsWordFound(guess, a)) {
        ++found;
        break;
      }
    }
  }
  return static_cast<double>(found) / static_cast<double>(guessWords.size()) >= WORD_SHARE;
}

bool MatchesAbbreviation(sv AText, sv AAbbr) {
  if (AAbbr.size() > LONGEST_ABBREVIATION) return false;
  std::string initials;
  for (const std::string &w : MatchBlankSplit(AText))
    if (!w.empty()) initials.push_back(w[0]);
  return MatchSameText(initials, AAbbr);
}
