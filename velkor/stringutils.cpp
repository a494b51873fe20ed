/*
 * Turns second counts into clock texts, splits and rejoins delimited text, and decodes Base64. The
 * clock functions cut the count by integer division and remainder. StrToTok and TokToStr share one
 * layout, with the tokens from element 1 on, so a split followed by a join gives the text back.
 */
#include "velkor/stringutils.h"

// A number text padded on the left with "0" to at least two characters.
static std::string TwoDigits(std::int32_t AValue) {
  std::string s = std::to_string(AValue);
  return s.size() < 2 ? "0" + s : s;
}

// Minutes are not carried into hours: 3725 gives "62:05".
std::string SecToMS(std::int32_t ASec) {
  return TwoDigits(ASec / 60) + ":" + TwoDigits(ASec % 60);
}

std::string SecToHMS(std::int32_t ASec) {
  const std::int32_t r = ASec % 3600;
  return TwoDigits(ASec / 3600) + ":" + TwoDigits(r / 60) + ":" + TwoDigits(r % 60);
}

std::string SecToHM(std::int32_t ASec) {
  return TwoDigits(ASec / 3600) + ":" + TwoDigits(ASec % 3600 / 60);
}

std::string SecToDHMS(std::int32_t ASec) {
  const std::int32_t r = ASec % 86400, m = r % 3600;
  return std::to_string(ASec / 86400) + "d " + std::to_string(r / 3600) + "h " + std::to_string(m / 60) + "m " +
         std::to_string(m % 60) + "s";
}

TTokens StrToTok(const std::string &AText, char ADelim) {
  TTokens t(1);
  std::string field;
  for (char c : AText) {
    if (c == ADelim) {
      t.push_back(field);
      field.clear();
    } else {
      field += c;
    }
  }
  // The last field is stored even when empty, so "a;" split at ";" gives "", "a", "".
  t.push_back(field);
  return t;
}

std::string TokToStr(const TTokens &ATokens, char ADelim) { return TokToStr(ATokens, ADelim, 1); }

std::string TokToStr(const TTokens &ATokens, char ADelim, std::int32_t AStartIndex) {
  // Index 0 is accepted; on a list from StrToTok the result then starts with the delimiter.
  if (AStartIndex < 0 || static_cast<std::int64_t>(ATokens.size()) - 1 < AStartIndex) return {};
  std::string s = ATokens[static_cast<size_t>(AStartIndex)];
  for (size_t i = static_cast<size_t>(AStartIndex) + 1; i < ATokens.size(); ++i) s += ADelim + ATokens[i];
  return s;
}

// The 6-bit value of a Base64 character, or -1 outside the alphabet.
static int Base64Value(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// Decoding stops at the first "="; bits of a final group cut short are dropped.
std::string Base64Decode(const std::string &ABase64) {
  std::string out;
  std::uint32_t bits = 0;
  int count = 0;
  for (unsigned char c : ABase64) {
    if (c == '=') break;
    const int v = Base64Value(c);
    // Characters outside the alphabet, such as line breaks, add no bits.
    if (v < 0) continue;
    bits = (bits << 6) | static_cast<std::uint32_t>(v);
    count += 6;
    // "TQ" gives 19 and 16, so 12 bits holding 1232; shifted right by 4 that is 77, "M".
    if (count >= 8) {
      count -= 8;
      out += static_cast<char>((bits >> count) & 0xFF);
    }
  }
  return out;
}
