// Word forms: stop words, plurals, "ing" and "er" stems, loose word equality and loose look-ups.
#include "vmatch/vmatch.h"

using sv = std::string_view;

static const sv STOP_WORDS[] = {
    "a",  "an", "the", "or", "and",  "of",  "in",  "on", "at",   "to",    "by", "for",
    "is", "it", "with", "his", "her", "my", "your", "their", "up", "out", "off",
};

struct TIrregularPlural {
  sv Singular;
  sv Plural;
};

static constexpr TIrregularPlural IRREGULAR_PLURALS[] = {
    {"person", "people"}, {"child", "children"}, {"man", "men"},     {"woman", "women"},
    {"foot", "feet"},     {"tooth", "teeth"},    {"mouse", "mice"}, {"goose", "geese"},
};

// Words the "er" stem leaves whole.
static const sv ER_EXCEPTIONS[] = {
    "mother",  "father", "brother", "sister",  "water",   "butter",  "corner",  "hammer",
    "dinner",  "supper", "summer",  "winter",  "letter",  "better",  "bitter",  "batter",
    "gutter",  "litter", "matter",  "platter", "otter",   "finger",  "number",  "paper",
    "power",   "river",  "silver",  "super",   "cover",   "other",   "under",   "over",
    "order",   "offer",  "answer",  "center",  "soccer",  "ladder",  "rubber",  "shower",
    "flower",  "tower",  "weather", "feather", "leather", "ginger",  "danger",  "monster",
    "spider",  "burger", "chowder", "shoulder", "poster", "sticker", "slipper", "zipper",
    "upper",   "diner",
};
static_assert(std::size(STOP_WORDS) == 23);
static_assert(std::size(IRREGULAR_PLURALS) == 8);
static_assert(std::size(ER_EXCEPTIONS) == 58);

// The first bytes of the irregular singulars.
static constexpr std::array<bool, 256> IRREGULAR_INITIALS = [] {
  std::array<bool, 256> initials{};
  for (const TIrregularPlural &p : IRREGULAR_PLURALS) initials[static_cast<unsigned char>(p.Singular[0])] = true;
  return initials;
}();

// Characters whose doubling the stems keep.
static const sv KEPT_DOUBLES = "aeilosu";

bool IsStopWord(sv AWord) {
  for (sv s : STOP_WORDS)
    if (s == AWord) return true;
  return false;
}

// The bytes of A and B from their starts, compared one by one (the words are short).
static bool SameBytes(const char *A, const char *B, std::size_t ALength) {
  for (std::size_t i = 0; i < ALength; ++i)
    if (A[i] != B[i]) return false;
  return true;
}

// W ends in ASuffix.
static bool EndsWith(sv W, sv ASuffix) {
  return W.size() >= ASuffix.size() &&
         SameBytes(W.data() + W.size() - ASuffix.size(), ASuffix.data(), ASuffix.size());
}

// X and Y are an irregular singular and plural, in that order.
static bool Irregular(sv X, sv Y) {
  if (X.size() < 3 || X.size() > 6 || Y.size() < 3 || Y.size() > 8 || X[0] != Y[0] ||
      !IRREGULAR_INITIALS[static_cast<unsigned char>(X[0])])
    return false;
  for (const TIrregularPlural &p : IRREGULAR_PLURALS)
    if (p.Singular[0] == X[0] && p.Singular == X && p.Plural == Y) return true;
  return false;
}

// Y is the spelling-rule plural of X: y to ies, f to ves, fe to ves.
static bool RuleForms(sv X, sv Y) {
  const std::size_t n = X.size();
  if (n >= 2 && X[n - 1] == 'y' && MatchIsFollowedBy(X.substr(0, n - 1), "ies", Y)) return true;
  if (n >= 2 && X[n - 1] == 'f' && MatchIsFollowedBy(X.substr(0, n - 1), "ves", Y)) return true;
  if (n >= 3 && EndsWith(X, "fe") && MatchIsFollowedBy(X.substr(0, n - 2), "ves", Y)) return true;
  return false;
}

bool BaseEqualLoose(sv A, sv B) {
  if (A.size() == B.size() && SameBytes(A.data(), B.data(), A.size())) return true;
  if (MatchIsFollowedBy(A, "s", B) || MatchIsFollowedBy(B, "s", A)) return true;
  if (MatchIsFollowedBy(A, "es", B) || MatchIsFollowedBy(B, "es", A)) return true;
  if (Irregular(A, B) || Irregular(B, A)) return true;
  return RuleForms(A, B) || RuleForms(B, A);
}

// BaseEqualLoose of AStem + "e" and B.
static bool BaseEqualLooseWithE(sv AStem, sv B) {
  // Only words of about B's length can meet B; longer stems need no copy.
  if (AStem.size() > B.size() + 3) return false;
  char stem[64];
  if (AStem.size() < sizeof stem) {
    for (std::size_t i = 0; i < AStem.size(); ++i) stem[i] = AStem[i];
    stem[AStem.size()] = 'e';
    return BaseEqualLoose(sv(stem, AStem.size() + 1), B);
  }
  std::string s(AStem);
  s.push_back('e');
  return BaseEqualLoose(s, B);
}

// A stem of 3 or more characters ending in a doubled character loses one, unless it is a kept double.
static sv Undoubled(sv AStem) {
  const std::size_t n = AStem.size();
  if (n >= 3 && AStem[n - 1] == AStem[n - 2] && KEPT_DOUBLES.find(AStem[n - 1]) == sv::npos)
    return AStem.substr(0, n - 1);
  return AStem;
}

// The "ing" stem as a prefix of W.
static sv IngStemView(sv W) {
  if (W.size() >= 6 && EndsWith(W, "ing")) return Undoubled(W.substr(0, W.size() - 3));
  return W;
}

// The "er" stem as a prefix of W.
static sv ErStemView(sv W) {
  if (W.size() < 6 || !EndsWith(W, "er") || IsErException(W)) return W;
  return Undoubled(W.substr(0, W.size() - 2));
}

std::string IngStem(sv W) { return std::string(IngStemView(W)); }

bool IsErException(sv W) {
  for (sv e : ER_EXCEPTIONS)
    if (e == W) return true;
  return false;
}

std::string ErStem(sv W) { return std::string(ErStemView(W)); }

// One step of WordsEqualLoose: each word's stem against the other word as written.
static bool StemsEqualLoose(sv A, sv B, sv (*AStem)(sv)) {
  const sv sa = AStem(A);
  if (sa.size() != A.size() && (BaseEqualLoose(sa, B) || BaseEqualLooseWithE(sa, B))) return true;
  const sv sb = AStem(B);
  return sb.size() != B.size() && (BaseEqualLoose(A, sb) || BaseEqualLooseWithE(sb, A));
}

bool WordsEqualLoose(sv A, sv B) {
  // Every loose form keeps the first byte, so two non-empty words that differ there never meet.
  if (!A.empty() && !B.empty() && A[0] != B[0]) return false;
  if (BaseEqualLoose(A, B)) return true;
  return StemsEqualLoose(A, B, IngStemView) || StemsEqualLoose(A, B, ErStemView);
}

TLooseText PrepareLooseText(sv AText) {
  TLooseText t;
  t.Text = MatchReplaceChar(MatchLowerCase(AText), '/', ' ');
  for (unsigned char c : t.Text) t.Bytes.set(c);
  std::vector<std::string> pieces;
  for (const std::string &p : MatchSpaceSplit(t.Text)) {
    const sv piece = MatchStripPunctuation(MatchTrim(p));
    if (piece.empty()) {
      t.HasEmptyPiece = true;
      continue;
    }
    t.FirstBytes.set(static_cast<unsigned char>(piece[0]));
    ++t.PieceStart[static_cast<unsigned char>(piece[0]) + 1];
    pieces.emplace_back(piece);
  }
  for (std::size_t b = 1; b < t.PieceStart.size(); ++b) t.PieceStart[b] += t.PieceStart[b - 1];
  t.Pieces.resize(pieces.size());
  std::array<std::uint32_t, 257> next = t.PieceStart;
  for (std::string &p : pieces) t.Pieces[next[static_cast<unsigned char>(p[0])]++] = std::move(p);
  return t;
}

// The prepared text has a piece equal to APiece (not empty).
static bool HasPiece(const TLooseText &AText, sv APiece) {
  const unsigned char first = static_cast<unsigned char>(APiece[0]);
  for (std::uint32_t i = AText.PieceStart[first]; i < AText.PieceStart[first + 1]; ++i)
    if (AText.Pieces[i] == APiece) return true;
  return false;
}

// LooseTextHolds for a word already in lower case.
static bool LooseTextHoldsLower(const TLooseText &AText, sv AWord) {
  if (AWord.find(' ') != sv::npos)
    return AText.Bytes[static_cast<unsigned char>(AWord[0])] && AText.Text.find(AWord) != sv::npos;
  // End punctuation is stripped from the word as it is from the text's pieces.
  const sv word = MatchStripPunctuation(AWord);
  // An empty piece is loosely equal to the empty word, "s" and "es" only.
  if (AText.HasEmptyPiece && (word.empty() || word == "s" || word == "es")) return true;
  // The empty word is loosely equal to the pieces "s" and "es" only.
  if (word.empty()) return HasPiece(AText, "s") || HasPiece(AText, "es");
  // A non-empty piece loosely equal to the word begins with the same byte.
  const unsigned char first = static_cast<unsigned char>(word[0]);
  for (std::uint32_t i = AText.PieceStart[first]; i < AText.PieceStart[first + 1]; ++i)
    if (WordsEqualLoose(AText.Pieces[i], word)) return true;
  return false;
}

// The text has a letter A to Z.
static bool HasUpperCase(sv AText) {
  for (unsigned char c : AText)
    if (c >= 'A' && c <= 'Z') return true;
  return false;
}

bool LooseTextHolds(const TLooseText &AText, sv AWord) {
  if (!HasUpperCase(AWord)) return LooseTextHoldsLower(AText, AWord);
  return LooseTextHoldsLower(AText, MatchLowerCase(AWord));
}

bool ContainsWordLoose(sv AText, sv AWord) { return LooseTextHolds(PrepareLooseText(AText), AWord); }

bool ContainsWord(sv AText, sv AWord) {
  for (std::size_t p = AText.find(AWord); p != sv::npos; p = AText.find(AWord, p + 1)) {
    const std::size_t e = p + AWord.size();
    if ((p == 0 || AText[p - 1] == ' ') && (e == AText.size() || AText[e] == ' ')) return true;
  }
  for (const std::string &w : MatchBlankSplit(AText)) {
    sv s = MatchStripPunctuation(w);
    std::size_t b = 0;
    while (b < s.size() && MatchIsPunctuation(static_cast<unsigned char>(s[b]))) ++b;
    if (MatchSameText(s.substr(b), AWord)) return true;
  }
  return false;
}

// Every occurrence of AFrom in AText replaced by ATo.
static void ReplaceAll(std::string &AText, sv AFrom, sv ATo) {
  std::string out;
  std::size_t i = 0;
  for (std::size_t p = AText.find(AFrom); p != std::string::npos; p = AText.find(AFrom, i)) {
    out.append(AText, i, p - i);
    out.append(ATo);
    i = p + AFrom.size();
  }
  out.append(AText, i, std::string::npos);
  AText.swap(out);
}

std::string FixSpecialCharacters(sv S) {
  std::string s(S);
  ReplaceAll(s, "\xC3\xA2\x3F\x54", "'");
  ReplaceAll(s, "\xC3\xA2\x3F\x3F", "\"");
  ReplaceAll(s, "\xC3\xA2\x3F\xC2\xA6", "...");
  return s;
}
