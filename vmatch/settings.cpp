// Matcher settings, module start and end, ASCII text helpers and the two word splittings.
#include "vmatch/vmatch.h"

std::int32_t MinMatchPercent = DEFAULT_MIN_MATCH_PERCENT;
bool AllowSubstring = DEFAULT_ALLOW_SUBSTRING;
std::int32_t MinSubstringLength = DEFAULT_MIN_SUBSTRING_LENGTH;
bool AllowAbbreviations = DEFAULT_ALLOW_ABBREVIATIONS;
bool UseSynonyms = DEFAULT_USE_SYNONYMS;

// Puts back only the five settings; the synonym and hypernym lists and their counts are not
// touched.
void VMatchInit() {
  MinMatchPercent = DEFAULT_MIN_MATCH_PERCENT;
  AllowSubstring = DEFAULT_ALLOW_SUBSTRING;
  MinSubstringLength = DEFAULT_MIN_SUBSTRING_LENGTH;
  AllowAbbreviations = DEFAULT_ALLOW_ABBREVIATIONS;
  UseSynonyms = DEFAULT_USE_SYNONYMS;
}

// Module start: after the door kit's modules, before the game data module.
static const bool VMatchStarted = (VMatchInit(), true);

void VMatchDone() {
  // Swapping with an empty temporary releases the storage, which clear() would keep. The counts
  // are zeroed as well so that they agree with the emptied lists.
  std::vector<TSynonymPair>().swap(SynonymList);
  std::vector<TSynonymPair>().swap(HypernymList);
  SynonymCount = 0;
  HypernymCount = 0;
}

// Every byte from 0 to 32 counts, so NUL, tab and line ends are blanks too; bytes from 128 up are
// not, as the parameter is unsigned.
bool MatchIsBlank(unsigned char AChar) { return AChar <= 32; }

// Hyphen and slash are absent: the judge turns those into spaces itself.
bool MatchIsPunctuation(unsigned char AChar) {
  switch (AChar) {
    case '!': case '"': case '\'': case ',': case '.': case ':': case ';': case '?':
      return true;
    default:
      return false;
  }
}

unsigned char MatchLowerChar(unsigned char AChar) {
  // Only A to Z change, 'A' 65 becoming 97, whatever the locale; bytes above 127 pass unchanged.
  return (AChar >= 'A' && AChar <= 'Z') ? static_cast<unsigned char>(AChar + 32) : AChar;
}

std::string MatchLowerCase(std::string_view AText) {
  std::string s(AText);
  for (char &c : s) c = static_cast<char>(MatchLowerChar(static_cast<unsigned char>(c)));
  return s;
}

bool MatchSameText(std::string_view A, std::string_view B) {
  // Lower-casing maps byte to byte, so texts of different lengths can't be equal.
  if (A.size() != B.size()) return false;
  for (std::size_t i = 0; i < A.size(); ++i) {
    if (MatchLowerChar(static_cast<unsigned char>(A[i])) !=
        MatchLowerChar(static_cast<unsigned char>(B[i])))
      return false;
  }
  return true;
}

// The result is a view into AText and must not outlive it. A text of blanks alone gives an empty
// view.
std::string_view MatchTrim(std::string_view AText) {
  std::size_t b = 0, e = AText.size();
  while (b < e && MatchIsBlank(static_cast<unsigned char>(AText[b]))) ++b;
  while (e > b && MatchIsBlank(static_cast<unsigned char>(AText[e - 1]))) --e;
  return AText.substr(b, e - b);
}

// Strips the end only: "what?!" becomes "what", while a leading quote stays. A word of punctuation
// alone becomes empty, which the judge's word tests skip.
std::string_view MatchStripPunctuation(std::string_view AWord) {
  std::size_t e = AWord.size();
  while (e > 0 && MatchIsPunctuation(static_cast<unsigned char>(AWord[e - 1]))) --e;
  return AWord.substr(0, e);
}

bool MatchIsFollowedBy(std::string_view A, std::string_view ASuffix, std::string_view B) {
  // This length check keeps every index into B below in range. "host" with "ess" needs exactly the
  // 7 characters of "hostess", in the same case.
  if (B.size() != A.size() + ASuffix.size()) return false;
  for (std::size_t i = 0; i < A.size(); ++i)
    if (A[i] != B[i]) return false;
  for (std::size_t i = 0; i < ASuffix.size(); ++i)
    if (ASuffix[i] != B[A.size() + i]) return false;
  return true;
}

std::string MatchReplaceChar(std::string_view AText, char AFrom, char ATo) {
  std::string s(AText);
  for (char &c : s)
    if (c == AFrom) c = ATo;
  return s;
}

// Reads the quoted word whose opening quote is at APos; returns the position after its closing quote.
static std::size_t ReadQuotedWord(std::string_view AText, std::size_t APos, std::string &AWord) {
  // Inside quotes a doubled quote stands for one, so "say ""hi""" yields say "hi". Without a
  // closing quote the word takes the rest of the text.
  std::size_t i = APos + 1;
  while (i < AText.size()) {
    if (AText[i] != '"') {
      AWord.push_back(AText[i++]);
    } else if (i + 1 < AText.size() && AText[i + 1] == '"') {
      AWord.push_back('"');
      i += 2;
    } else {
      return i + 1;
    }
  }
  return AText.size();
}

// Each single space ends a word, so two spaces in a row give an empty word between them and a
// trailing space gives one at the end. Callers must cope with empty words; an empty text gives
// none.
std::vector<std::string> MatchSpaceSplit(std::string_view AText) {
  std::vector<std::string> words;
  if (AText.empty()) return words;
  std::size_t i = 0;
  for (;;) {
    if (i < AText.size() && AText[i] == '"') {
      words.emplace_back();
      i = ReadQuotedWord(AText, i, words.back());
      if (i >= AText.size()) break;
      // Consumes the one space after a closing quote, which would otherwise add an empty word. Any
      // other character there starts the next word.
      if (AText[i] == ' ') ++i;
      continue;
    }
    const std::size_t j = AText.find(' ', i);
    if (j == std::string_view::npos) {
      words.emplace_back(AText.substr(i));
      break;
    }
    words.emplace_back(AText.substr(i, j - i));
    i = j + 1;
  }
  return words;
}

// Runs of blanks count as one separator, so an empty word can come only from a quoted one. A quote
// opens a quoted word only at a word's start; inside a word it is an ordinary character.
std::vector<std::string> MatchBlankSplit(std::string_view AText) {
  std::vector<std::string> words;
  std::size_t i = 0;
  for (;;) {
    while (i < AText.size() && MatchIsBlank(static_cast<unsigned char>(AText[i]))) ++i;
    if (i >= AText.size()) break;
    if (AText[i] == '"') {
      words.emplace_back();
      i = ReadQuotedWord(AText, i, words.back());
      continue;
    }
    std::size_t j = i;
    while (j < AText.size() && !MatchIsBlank(static_cast<unsigned char>(AText[j]))) ++j;
    words.emplace_back(AText.substr(i, j - i));
    i = j;
  }
  return words;
}
