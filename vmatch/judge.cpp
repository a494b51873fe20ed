// The answer judgement: normalisation, the cascade of tests, the similarity and the edit distance.
#include "vmatch/vmatch.h"

#include <algorithm>

using sv = std::string_view;

// ---- Similarity, rounded exactly as IEEE double arithmetic does ----------------------
//
// 100 x (1 - D / L) is worked out in integers, one IEEE double operation at a time (round to
// nearest, ties to even), so that builds whose floating point keeps excess precision (x87)
// give the same scores as the others.

static constexpr std::uint64_t TWO_52 = std::uint64_t{1} << 52;
static constexpr std::uint64_t TWO_53 = std::uint64_t{1} << 53;

// AValue rounded to a multiple of 2^AShift, ties to even, then divided by 2^AShift.
static std::uint64_t ShiftRounded(std::uint64_t AValue, int AShift) {
  if (AShift <= 0) return AValue;
  if (AShift >= 64) return 0;
  const std::uint64_t kept = AValue >> AShift;
  const std::uint64_t rest = AValue & ((std::uint64_t{1} << AShift) - 1);
  const std::uint64_t half = std::uint64_t{1} << (AShift - 1);
  return (rest > half || (rest == half && (kept & 1))) ? kept + 1 : kept;
}

// The double nearest to D / L (0 < D < L) as AMantissa x 2^-AScale, 2^52 <= AMantissa < 2^53.
static void DivideRounded(std::uint64_t D, std::uint64_t L, std::uint64_t &AMantissa, int &AScale) {
  int t = 0;
  std::uint64_t rem = D;
  while (rem < L) {
    rem <<= 1;
    ++t;
  }
  std::uint64_t m = 0;
  for (int i = 0; i < 53; ++i) {
    m <<= 1;
    if (rem >= L) {
      m |= 1;
      rem -= L;
    }
    rem <<= 1;
  }
  if (rem > L || (rem == L && (m & 1))) ++m;
  AScale = 52 + t;
  if (m == TWO_53) {
    m = TWO_52;
    --AScale;
  }
  AMantissa = m;
}

// The double nearest to 1 - AMantissa x 2^-AScale (that value below 1/2), in units of 2^-53.
static std::uint64_t OneMinusRounded(std::uint64_t AMantissa, int AScale) {
  const int s = AScale - 53;
  if (s < 0) return 0;
  if (s >= 64) return TWO_53;
  const std::uint64_t whole = AMantissa >> s;
  const std::uint64_t rest = s == 0 ? 0 : AMantissa & ((std::uint64_t{1} << s) - 1);
  if (rest == 0) return TWO_53 - whole;
  const std::uint64_t half = std::uint64_t{1} << (s - 1);
  const std::uint64_t down = TWO_53 - whole - 1;
  if (rest < half) return down + 1;
  if (rest > half) return down;
  return (down & 1) ? down + 1 : down;
}

// The double nearest to AUnits x 2^-53 x 100, rounded to the nearest integer, ties to even.
static std::int32_t HundredTimesRounded(std::uint64_t AUnits) {
  const std::uint64_t product = AUnits * 100;
  int bits = 0;
  while (bits < 64 && (product >> bits) != 0) ++bits;
  int shift = std::max(0, bits - 53);
  std::uint64_t mantissa = ShiftRounded(product, shift);
  if (mantissa == TWO_53) {
    mantissa >>= 1;
    ++shift;
  }
  // The double is mantissa x 2^(shift - 53); its integer rounding, ties to even.
  return static_cast<std::int32_t>(ShiftRounded(mantissa, 53 - shift));
}

std::int32_t SimilarityPercent(sv S1, sv S2) {
  const std::uint64_t longer = std::max(S1.size(), S2.size());
  if (longer == 0) return 100;
  const std::uint64_t distance = static_cast<std::uint64_t>(LevenshteinDistance(S1, S2));
  if (distance == 0) return 100;
  if (distance >= longer) return 0;
  std::uint64_t mantissa = 0;
  int scale = 0;
  DivideRounded(distance, longer, mantissa, scale);
  return HundredTimesRounded(OneMinusRounded(mantissa, scale));
}

// ---- Edit distance -------------------------------------------------------------------

std::int32_t LevenshteinDistance(sv S1, sv S2) {
  const std::size_t m = S1.size(), n = S2.size();
  if (m == 0) return static_cast<std::int32_t>(n);
  if (n == 0) return static_cast<std::int32_t>(m);
  // Rows i - 2, i - 1 and i of the distance matrix.
  std::vector<std::int32_t> before(n + 1), above(n + 1), row(n + 1);
  for (std::size_t j = 0; j <= n; ++j) above[j] = static_cast<std::int32_t>(j);
  for (std::size_t i = 1; i <= m; ++i) {
    row[0] = static_cast<std::int32_t>(i);
    for (std::size_t j = 1; j <= n; ++j) {
      const std::int32_t cost = S1[i - 1] == S2[j - 1] ? 0 : 1;
      std::int32_t d = std::min({above[j] + 1, row[j - 1] + 1, above[j - 1] + cost});
      if (i > 1 && j > 1 && S1[i - 1] == S2[j - 2] && S1[i - 2] == S2[j - 1])
        d = std::min(d, before[j - 2] + 1);
      row[j] = d;
    }
    std::swap(before, above);
    std::swap(above, row);
  }
  return above[n];
}

// ---- The cascade ---------------------------------------------------------------------

static constexpr std::int32_t SCORE_EQUAL = 100;
static constexpr std::int32_t SCORE_TWO_PAIRS = 92;
static constexpr std::int32_t SCORE_WHOLE_GUESS_WORD = 90;
static constexpr std::int32_t SCORE_HEAD_WORD = 85;
static constexpr std::int32_t SCORE_SUBSTRING = 85;
static constexpr std::int32_t SCORE_ABBREVIATION = 90;
static constexpr std::int32_t SCORE_SYNONYM = 80;
static constexpr std::int32_t SCORE_SHARED_WORD = 75;
// The shortest guess word that the word-pair count and the head word take.
static constexpr std::size_t SHORTEST_SIGNIFICANT_WORD = 3;
// The shortest shared word that the shared-word test accepts.
static constexpr std::size_t SHORTEST_SHARED_WORD = 5;

// Trimmed, lower-cased, every hyphen a space.
static std::string NormalisedText(sv AText) {
  return MatchReplaceChar(MatchLowerCase(MatchTrim(AText)), '-', ' ');
}

// A trimmed guess word of 3 or more characters that is not a stop word.
static bool IsSignificantWord(sv AWord) {
  return AWord.size() >= SHORTEST_SIGNIFICANT_WORD && !IsStopWord(AWord);
}

// The last significant word of a guess that has a space, or empty.
static std::string HeadWord(sv AGuess) {
  if (AGuess.find(' ') == sv::npos) return {};
  const std::vector<std::string> words = MatchSpaceSplit(AGuess);
  for (auto w = words.rbegin(); w != words.rend(); ++w) {
    const sv t = MatchTrim(*w);
    if (IsSignificantWord(t)) return std::string(t);
  }
  return {};
}

// The word-pair count: distinct significant guess words that pair with some answer word, up to 2.
static int CountPairedWords(sv AGuess, const std::vector<std::string> &AAnswerWords) {
  std::vector<std::string> distinctAnswers;
  for (const std::string &a : AAnswerWords) {
    const sv t = MatchTrim(a);
    if (std::find(distinctAnswers.begin(), distinctAnswers.end(), t) == distinctAnswers.end())
      distinctAnswers.emplace_back(t);
  }
  std::vector<std::string> seen;
  int paired = 0;
  for (const std::string &w : MatchSpaceSplit(AGuess)) {
    const sv g = MatchTrim(w);
    if (!IsSignificantWord(g) || std::find(seen.begin(), seen.end(), g) != seen.end()) continue;
    seen.emplace_back(g);
    for (const std::string &a : distinctAnswers) {
      if (WordPairLoose(g, a)) {
        if (++paired >= 2) return paired;
        break;
      }
    }
  }
  return paired;
}

// The word tests (two paired words, the whole guess as an answer word, the head word as one); the
// score of the first that succeeds, or 0.
static std::int32_t WordTestsScore(const std::string &A, const std::string &G) {
  const std::string head = HeadWord(G);
  const std::vector<std::string> answerWords = MatchSpaceSplit(MatchReplaceChar(A, '/', ' '));
  if (!head.empty() && CountPairedWords(G, answerWords) >= 2) return SCORE_TWO_PAIRS;
  const bool guessIsStopWord = IsStopWord(G);
  for (const std::string &a : answerWords) {
    const sv word = MatchStripPunctuation(MatchTrim(a));
    if (word.empty()) continue;
    if (!guessIsStopWord && WordsEqualLoose(word, G)) return SCORE_WHOLE_GUESS_WORD;
    if (!head.empty() && WordsEqualLoose(word, head)) return SCORE_HEAD_WORD;
  }
  return 0;
}

// The shared-word test: a blank-split word of 5 or more characters in both texts, ignoring case.
static bool HasSharedWord(const std::string &A, const std::string &G) {
  const std::vector<std::string> answerWords = MatchBlankSplit(A);
  for (const std::string &g : MatchBlankSplit(G)) {
    if (g.size() < SHORTEST_SHARED_WORD) continue;
    for (const std::string &a : answerWords)
      if (MatchSameText(g, a)) return true;
  }
  return false;
}

// A test has succeeded with AScore.
static bool Accepted(std::int32_t &AMatchPercent, std::int32_t AScore) {
  AMatchPercent = AScore;
  return true;
}

bool IsAnswerMatch(const std::string &AAnswerText, const std::string &AUserInput,
                   std::int32_t &AMatchPercent) {
  const std::string A = NormalisedText(AAnswerText);
  const std::string G = NormalisedText(AUserInput);
  if (A == G) return Accepted(AMatchPercent, SCORE_EQUAL);
  const std::int32_t similarity = SimilarityPercent(A, G);
  AMatchPercent = similarity;
  if (similarity >= STRONG_MATCH_PERCENT) return true;
  if (G.size() >= 2) {
    const std::int32_t score = WordTestsScore(A, G);
    if (score > 0) return Accepted(AMatchPercent, score);
  }
  if (AllowSubstring && IsSubstringMatch(A, G)) return Accepted(AMatchPercent, SCORE_SUBSTRING);
  if (AllowAbbreviations && MatchesAbbreviation(A, G))
    return Accepted(AMatchPercent, SCORE_ABBREVIATION);
  if (UseSynonyms && CheckSynonyms(A, G)) return Accepted(AMatchPercent, SCORE_SYNONYM);
  if (G.size() >= 4 && HasSharedWord(A, G)) return Accepted(AMatchPercent, SCORE_SHARED_WORD);
  return similarity >= MinMatchPercent;
}
