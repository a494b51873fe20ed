// VMatch: judges a typed guess against one survey answer, with a score from 0 to 100.
#pragma once
#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// ---- Settings, text helpers and word splitting ---------------------------------------

constexpr std::int32_t DEFAULT_MIN_MATCH_PERCENT = 70;
constexpr bool DEFAULT_ALLOW_SUBSTRING = true;
constexpr std::int32_t DEFAULT_MIN_SUBSTRING_LENGTH = 4;
constexpr bool DEFAULT_ALLOW_ABBREVIATIONS = true;
constexpr bool DEFAULT_USE_SYNONYMS = true;

// Lowest similarity that the last test of the judgement accepts.
extern std::int32_t MinMatchPercent;
extern bool AllowSubstring;
// Shortest guess that the substring test looks at.
extern std::int32_t MinSubstringLength;
extern bool AllowAbbreviations;
extern bool UseSynonyms;

// Module start: the five settings from their defaults.
void VMatchInit();
// Module end: releases both tables.
void VMatchDone();

// A byte of the blank class: codes 0 to 32.
bool MatchIsBlank(unsigned char AChar);
// A byte of the punctuation set: ! " ' , . : ; ?
bool MatchIsPunctuation(unsigned char AChar);
// ASCII-only lower-casing; bytes outside A to Z pass unchanged.
unsigned char MatchLowerChar(unsigned char AChar);
std::string MatchLowerCase(std::string_view AText);
// Both texts equal, ASCII letters compared without regard to case.
bool MatchSameText(std::string_view A, std::string_view B);
// Bytes of codes 0 to 32 removed from both ends.
std::string_view MatchTrim(std::string_view AText);
// Punctuation removed from the end, one character at a time.
std::string_view MatchStripPunctuation(std::string_view AWord);
// B is A followed by ASuffix.
bool MatchIsFollowedBy(std::string_view A, std::string_view ASuffix, std::string_view B);
// Every occurrence of AFrom replaced by ATo.
std::string MatchReplaceChar(std::string_view AText, char AFrom, char ATo);
// Cut at every single space; a leading double quote opens a quoted word.
std::vector<std::string> MatchSpaceSplit(std::string_view AText);
// Cut at every run of blanks (codes 0 to 32); a leading double quote opens a quoted word.
std::vector<std::string> MatchBlankSplit(std::string_view AText);

// ---- Word forms and loose word equality ----------------------------------------------

bool IsStopWord(std::string_view AWord);
// Equal up to a plural form, in either direction.
bool BaseEqualLoose(std::string_view A, std::string_view B);
// W without its "ing" (W of 6 or more characters), undoubled; otherwise W.
std::string IngStem(std::string_view W);
bool IsErException(std::string_view W);
// W without its "er" (W of 6 or more characters, not an exception), undoubled; otherwise W.
std::string ErStem(std::string_view W);
// Equal up to plural, "ing" and "er" forms; a stem is compared with the other word as written.
bool WordsEqualLoose(std::string_view A, std::string_view B);

// A text made ready for many loose look-ups of words and phrases in it.
struct TLooseText {
  std::string Text;  // lower-cased, every slash a space
  // The non-empty pieces of Text space split, each trimmed and stripped of end punctuation,
  // grouped by first byte: those beginning with byte b are Pieces[PieceStart[b]] to before PieceStart[b + 1].
  std::vector<std::string> Pieces;
  std::array<std::uint32_t, 257> PieceStart{};
  std::bitset<256> Bytes;       // every byte that occurs in Text
  std::bitset<256> FirstBytes;  // the first byte of every non-empty piece
  bool HasEmptyPiece = false;
};
TLooseText PrepareLooseText(std::string_view AText);
// ContainsWordLoose on a prepared text.
bool LooseTextHolds(const TLooseText &AText, std::string_view AWord);
// The text holds the phrase AWord (it has a blank), or a word loosely equal to the word AWord.
bool ContainsWordLoose(std::string_view AText, std::string_view AWord);
// The text holds AWord as a whole word.
bool ContainsWord(std::string_view AText, std::string_view AWord);
// Three garbled byte sequences put right.
std::string FixSpecialCharacters(std::string_view S);

// ---- Substring and abbreviation tests ------------------------------------------------

// The guess lies inside the answer or holds it, or most of its words are the answer's.
bool IsSubstringMatch(std::string_view AAnswerText, std::string_view AUserInput);
// The guess (at most 5 characters) spells the initials of the answer's words.
bool MatchesAbbreviation(std::string_view AText, std::string_view AAbbr);

// ---- Synonym and hypernym tables -----------------------------------------------------

// One table row; in the hypernym table Word is the general word, Synonym the specific one.
struct TSynonymPair {
  std::string Word;
  std::string Synonym;
};

// Rows 0 to SynonymCount - 1 are in use; the vector's size is the table's length.
extern std::vector<TSynonymPair> SynonymList;
extern std::int32_t SynonymCount;
extern std::vector<TSynonymPair> HypernymList;
extern std::int32_t HypernymCount;

void AddSynonym(const std::string &AWord, const std::string &ASynonym);
void AddHypernym(const std::string &ACategory, const std::string &AInstance);
// Builds both tables from the start; a second call gives the same rows.
void InitSynonyms();

// ---- Synonym, hypernym and gender checks ---------------------------------------------

// The guess names the answer through a synonym row, a hypernym row or a gender form.
bool CheckSynonyms(std::string_view AAnswerText, std::string_view AUserInput);
// The two words are loosely equal, or loosely a synonym row in either order.
bool WordPairLoose(std::string_view AFirst, std::string_view ASecond);
// AWord2 is a female form of AWord1.
bool IsGenderVariant(std::string_view AWord1, std::string_view AWord2);

// ---- Answer judgement ----------------------------------------------------------------

// A similarity of at least this is accepted at once.
constexpr std::int32_t STRONG_MATCH_PERCENT = 86;

// True when the guess counts as the answer; AMatchPercent gets the score (or the similarity).
bool IsAnswerMatch(const std::string &AAnswerText, const std::string &AUserInput,
                   std::int32_t &AMatchPercent);
// 100 x (1 - distance / longer length), in IEEE double, rounded half to even.
std::int32_t SimilarityPercent(std::string_view S1, std::string_view S2);
// Optimal string alignment distance: insert, delete, replace and adjacent swap cost 1.
std::int32_t LevenshteinDistance(std::string_view S1, std::string_view S2);
