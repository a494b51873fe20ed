// The synonym and hypernym tables, their look-up index, and the synonym checks over them.
#include "vmatch/vmatch.h"

#include <algorithm>

using sv = std::string_view;

std::vector<TSynonymPair> SynonymList;
std::int32_t SynonymCount = 0;
std::vector<TSynonymPair> HypernymList;
std::int32_t HypernymCount = 0;

// Bumped by every change made through the add operations.
static std::uint64_t TablesGeneration = 0;

void AddSynonym(const std::string &AWord, const std::string &ASynonym) {
  if (static_cast<std::size_t>(SynonymCount) >= SynonymList.size())
    SynonymList.resize(SynonymList.size() * 2 + 10);
  SynonymList[static_cast<std::size_t>(SynonymCount)] = {MatchLowerCase(AWord), MatchLowerCase(ASynonym)};
  ++SynonymCount;
  ++TablesGeneration;
}

void AddHypernym(const std::string &ACategory, const std::string &AInstance) {
  if (static_cast<std::size_t>(HypernymCount) >= HypernymList.size())
    HypernymList.resize(static_cast<std::size_t>(HypernymCount) + 50);
  HypernymList[static_cast<std::size_t>(HypernymCount)] = {MatchLowerCase(ACategory),
                                                           MatchLowerCase(AInstance)};
  ++HypernymCount;
  ++TablesGeneration;
}

// ---- The index: facts about every row, kept beside the tables ----------------------

// What the loose look-ups need to know about one row word before comparing it.
struct TWordFacts {
  bool Phrase;  // it has a blank, so it is looked for as a phrase
  int Key;      // the byte a text must hold for it to be found (-1: no such byte is known)
};

// Rows by the key of one of their words: single words and phrases apart; key -1 goes last.
struct TSideBuckets {
  std::vector<std::int32_t> Words[257];
  std::vector<std::int32_t> Phrases[257];
};

// A table's rows by the first bytes of both their words, and the facts of every row.
struct TTableIndex {
  std::uint64_t Generation = ~std::uint64_t{0};
  const TSynonymPair *Rows = nullptr;
  std::int32_t Count = -1;
  std::vector<std::pair<std::uint16_t, std::int32_t>> ByFirstBytes;  // sorted by key
  std::array<std::uint32_t, 257> WordByteStart{};  // where each first byte of Word begins in ByFirstBytes
  std::vector<std::int32_t> WithEmptyWord;  // rows with an empty Word or Synonym
  std::vector<TWordFacts> WordFacts;
  std::vector<TWordFacts> SynonymFacts;
  TSideBuckets ByWordKey;     // the rows by the facts of their Word
  TSideBuckets BySynonymKey;  // the rows by the facts of their Synonym
};

static TTableIndex SynonymIndexData;
static TTableIndex HypernymIndexData;

// Rows in use of a table whose count may exceed its length.
static std::int32_t RowsInUse(const std::vector<TSynonymPair> &AList, std::int32_t ACount) {
  return std::max<std::int32_t>(0, std::min<std::int32_t>(ACount, static_cast<std::int32_t>(AList.size())));
}

// The key of two first bytes.
static std::uint16_t FirstBytesKey(sv AWord, sv AOther) {
  return static_cast<std::uint16_t>((static_cast<unsigned char>(AWord[0]) << 8) |
                                    static_cast<unsigned char>(AOther[0]));
}

// The facts of one row word, taken from it in lower case.
static TWordFacts FactsOf(sv AWord) {
  if (AWord.find(' ') != sv::npos) return {true, MatchLowerChar(static_cast<unsigned char>(AWord[0]))};
  const sv word = MatchStripPunctuation(AWord);
  return {false, word.empty() ? -1 : MatchLowerChar(static_cast<unsigned char>(word[0]))};
}

// Empties every bucket.
static void ClearBuckets(TSideBuckets &ABuckets) {
  for (std::vector<std::int32_t> &b : ABuckets.Words) b.clear();
  for (std::vector<std::int32_t> &b : ABuckets.Phrases) b.clear();
}

// Files a row under the facts of one of its words.
static void AddToBuckets(TSideBuckets &ABuckets, const TWordFacts &AFacts, std::int32_t ARow) {
  const std::size_t key = AFacts.Key < 0 ? 256 : static_cast<std::size_t>(AFacts.Key);
  (AFacts.Phrase ? ABuckets.Phrases : ABuckets.Words)[key].push_back(ARow);
}

// The index of a table, rebuilt when its rows have changed since it was made.
static const TTableIndex &FreshIndex(TTableIndex &AIndex, const std::vector<TSynonymPair> &AList,
                                     std::int32_t ACount) {
  const std::int32_t count = RowsInUse(AList, ACount);
  if (AIndex.Generation == TablesGeneration && AIndex.Rows == AList.data() && AIndex.Count == count)
    return AIndex;
  AIndex.ByFirstBytes.clear();
  AIndex.WithEmptyWord.clear();
  AIndex.WordFacts.clear();
  AIndex.SynonymFacts.clear();
  ClearBuckets(AIndex.ByWordKey);
  ClearBuckets(AIndex.BySynonymKey);
  for (std::int32_t i = 0; i < count; ++i) {
    const TSynonymPair &row = AList[static_cast<std::size_t>(i)];
    if (row.Word.empty() || row.Synonym.empty())
      AIndex.WithEmptyWord.push_back(i);
    else
      AIndex.ByFirstBytes.emplace_back(FirstBytesKey(row.Word, row.Synonym), i);
    AIndex.WordFacts.push_back(FactsOf(row.Word));
    AIndex.SynonymFacts.push_back(FactsOf(row.Synonym));
    AddToBuckets(AIndex.ByWordKey, AIndex.WordFacts.back(), i);
    AddToBuckets(AIndex.BySynonymKey, AIndex.SynonymFacts.back(), i);
  }
  std::sort(AIndex.ByFirstBytes.begin(), AIndex.ByFirstBytes.end());
  std::uint32_t at = 0;
  for (std::size_t b = 0; b <= 256; ++b) {
    while (at < AIndex.ByFirstBytes.size() && (AIndex.ByFirstBytes[at].first >> 8) < b) ++at;
    AIndex.WordByteStart[b] = at;
  }
  AIndex.Generation = TablesGeneration;
  AIndex.Rows = AList.data();
  AIndex.Count = count;
  return AIndex;
}

// The index of each table, fresh.
static const TTableIndex &SynonymIndex() { return FreshIndex(SynonymIndexData, SynonymList, SynonymCount); }
static const TTableIndex &HypernymIndex() { return FreshIndex(HypernymIndexData, HypernymList, HypernymCount); }

// The rows whose Word begins like AWord and whose Synonym begins like AOther (both non-empty).
static auto RowsStartingWith(const TTableIndex &AIndex, sv AWord, sv AOther) {
  const std::uint16_t key = FirstBytesKey(AWord, AOther);
  const auto rows = AIndex.ByFirstBytes.begin();
  auto first = rows + AIndex.WordByteStart[key >> 8];
  const auto end = rows + AIndex.WordByteStart[(key >> 8) + 1];
  while (first != end && first->first < key) ++first;
  auto last = first;
  while (last != end && last->first == key) ++last;
  return std::pair(first, last);
}

// ---- The checks ----------------------------------------------------------------------

// A synonym row pairs the two words loosely, in either order.
static bool RowFitsLoose(const TSynonymPair &ARow, sv AFirst, sv ASecond) {
  return (WordsEqualLoose(AFirst, ARow.Word) && WordsEqualLoose(ASecond, ARow.Synonym)) ||
         (WordsEqualLoose(AFirst, ARow.Synonym) && WordsEqualLoose(ASecond, ARow.Word));
}

// A row that begins like AWord and AOther fits the two words loosely.
static bool SomeRowFitsLoose(const TTableIndex &AIndex, sv AWord, sv AOther, sv AFirst, sv ASecond) {
  const auto range = RowsStartingWith(AIndex, AWord, AOther);
  for (auto it = range.first; it != range.second; ++it)
    if (RowFitsLoose(SynonymList[static_cast<std::size_t>(it->second)], AFirst, ASecond)) return true;
  return false;
}

bool WordPairLoose(sv AFirst, sv ASecond) {
  if (WordsEqualLoose(AFirst, ASecond)) return true;
  const TTableIndex &index = SynonymIndex();
  if (AFirst.empty() || ASecond.empty()) {
    for (std::int32_t i = 0; i < index.Count; ++i)
      if (RowFitsLoose(SynonymList[static_cast<std::size_t>(i)], AFirst, ASecond)) return true;
    return false;
  }
  // Loosely equal non-empty words share their first byte, so only these rows can fit.
  if (SomeRowFitsLoose(index, AFirst, ASecond, AFirst, ASecond)) return true;
  if (SomeRowFitsLoose(index, ASecond, AFirst, AFirst, ASecond)) return true;
  for (std::int32_t i : index.WithEmptyWord)
    if (RowFitsLoose(SynonymList[static_cast<std::size_t>(i)], AFirst, ASecond)) return true;
  return false;
}

// Some synonym row has AWord as Word and AOther as Synonym, compared exactly (both non-empty).
static bool HasRowExact(const TTableIndex &AIndex, sv AWord, sv AOther) {
  const auto range = RowsStartingWith(AIndex, AWord, AOther);
  for (auto it = range.first; it != range.second; ++it) {
    const TSynonymPair &row = SynonymList[static_cast<std::size_t>(it->second)];
    if (row.Word == AWord && row.Synonym == AOther) return true;
  }
  return false;
}

// The text may hold the row word: a byte it needs is there (a quick test before the real one).
static bool MayHold(const TLooseText &AText, const TWordFacts &AFacts) {
  if (AFacts.Key < 0) return true;
  if (AFacts.Phrase) return AText.Bytes[static_cast<std::size_t>(AFacts.Key)];
  return AText.HasEmptyPiece || AText.FirstBytes[static_cast<std::size_t>(AFacts.Key)];
}

// The guess holds the row's first word and the answer its second.
static bool HoldsRow(const TLooseText &AGuess, const TLooseText &AAnswer, sv AGuessWord,
                     const TWordFacts &AGuessFacts, sv AAnswerWord, const TWordFacts &AAnswerFacts) {
  return MayHold(AAnswer, AAnswerFacts) && MayHold(AGuess, AGuessFacts) &&
         LooseTextHolds(AAnswer, AAnswerWord) && LooseTextHolds(AGuess, AGuessWord);
}

// Calls AVisit for the rows whose side word the text may hold, until one returns true.
template <typename TVisit>
static bool AnyRowTheTextMayHold(const TSideBuckets &ABuckets, const TLooseText &AText, TVisit AVisit) {
  const auto visitAll = [&](const std::vector<std::int32_t> &ARows) {
    for (std::int32_t i : ARows)
      if (AVisit(i)) return true;
    return false;
  };
  for (std::size_t b = 0; b < 256; ++b) {
    if ((AText.HasEmptyPiece || AText.FirstBytes[b]) && visitAll(ABuckets.Words[b])) return true;
    if (AText.Bytes[b] && visitAll(ABuckets.Phrases[b])) return true;
  }
  return visitAll(ABuckets.Words[256]) || visitAll(ABuckets.Phrases[256]);
}

// A rough count of the keys a text may hold, to walk the buckets of the text that holds fewer.
static std::size_t KeysHeld(const TLooseText &AText) {
  return AText.HasEmptyPiece ? 512 : AText.FirstBytes.count() + AText.Bytes.count();
}

// The row check: a synonym row, in either direction, names the guess and the answer.
static bool SynonymRowFits(const TLooseText &AAnswer, const TLooseText &AGuess) {
  const TTableIndex &index = SynonymIndex();
  const auto holdsAsWritten = [&](std::int32_t i) {  // the guess holds Word, the answer Synonym
    const TSynonymPair &row = SynonymList[static_cast<std::size_t>(i)];
    return HoldsRow(AGuess, AAnswer, row.Word, index.WordFacts[static_cast<std::size_t>(i)], row.Synonym,
                    index.SynonymFacts[static_cast<std::size_t>(i)]);
  };
  const auto holdsReversed = [&](std::int32_t i) {  // the guess holds Synonym, the answer Word
    const TSynonymPair &row = SynonymList[static_cast<std::size_t>(i)];
    return HoldsRow(AGuess, AAnswer, row.Synonym, index.SynonymFacts[static_cast<std::size_t>(i)], row.Word,
                    index.WordFacts[static_cast<std::size_t>(i)]);
  };
  // Every fitting row is in the buckets of either text; walk the smaller choice.
  if (KeysHeld(AGuess) <= KeysHeld(AAnswer))
    return AnyRowTheTextMayHold(index.ByWordKey, AGuess, holdsAsWritten) ||
           AnyRowTheTextMayHold(index.BySynonymKey, AGuess, holdsReversed);
  return AnyRowTheTextMayHold(index.BySynonymKey, AAnswer, holdsAsWritten) ||
         AnyRowTheTextMayHold(index.ByWordKey, AAnswer, holdsReversed);
}

// The hypernym check: the guess names a specific word of a general word that the answer names.
static bool HypernymRowFits(const TLooseText &AAnswer, const TLooseText &AGuess) {
  const TTableIndex &index = HypernymIndex();
  for (std::int32_t i = 0; i < index.Count; ++i) {
    const TSynonymPair &row = HypernymList[static_cast<std::size_t>(i)];
    if (HoldsRow(AGuess, AAnswer, row.Synonym, index.SynonymFacts[static_cast<std::size_t>(i)], row.Word,
                 index.WordFacts[static_cast<std::size_t>(i)]))
      return true;
  }
  return false;
}

// The blank-split words of a text, trimmed and lower-cased, of 3 or more characters.
static std::vector<std::string> SignificantWords(sv AText) {
  std::vector<std::string> words;
  for (const std::string &w : MatchBlankSplit(MatchLowerCase(AText))) {
    const sv t = MatchTrim(w);
    if (t.size() >= 3) words.emplace_back(t);
  }
  return words;
}

// The word-pair check: a guess word and an answer word form a synonym row or a gender pair.
static bool WordPairFits(sv AAnswerText, sv AUserInput) {
  const std::vector<std::string> answerWords = SignificantWords(AAnswerText);
  if (answerWords.empty()) return false;
  const TTableIndex &index = SynonymIndex();
  for (const std::string &g : SignificantWords(AUserInput)) {
    for (const std::string &a : answerWords) {
      if (HasRowExact(index, g, a) || HasRowExact(index, a, g)) return true;
      if (IsGenderVariant(g, a) || IsGenderVariant(a, g)) return true;
    }
  }
  return false;
}

bool CheckSynonyms(sv AAnswerText, sv AUserInput) {
  const TLooseText answer = PrepareLooseText(AAnswerText);
  const TLooseText guess = PrepareLooseText(AUserInput);
  return SynonymRowFits(answer, guess) || HypernymRowFits(answer, guess) ||
         WordPairFits(AAnswerText, AUserInput);
}
