// Fuzz target: the token splitter and joiner, and the Base64 decoder. The first byte is the
// delimiter; the rest is the text, split and joined back, then decoded as Base64 and, encoded
// here, decoded again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "velkor/stringutils.h"

namespace {

const char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Standard Base64 with "=" padding.
std::string Encode(const std::string &AData) {
  std::string out;
  for (std::size_t i = 0; i < AData.size(); i += 3) {
    std::uint32_t v = 0;
    const std::size_t n = AData.size() - i < 3 ? AData.size() - i : 3;
    for (std::size_t k = 0; k < 3; ++k)
      v = v << 8 | (k < n ? static_cast<unsigned char>(AData[i + k]) : 0u);
    for (std::size_t k = 0; k < 4; ++k) out += k <= n ? ALPHABET[v >> (18 - 6 * k) & 63] : '=';
  }
  return out;
}

// How many characters of the text belong to the alphabet before its first "=".
std::size_t AlphabetChars(const std::string &AText) {
  std::size_t n = 0;
  for (char c : AText) {
    if (c == '=') break;
    if (std::string(ALPHABET).find(c) != std::string::npos && c != '\0') ++n;
  }
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize) {
  if (ASize == 0 || ASize > 4096) return 0;
  const char delim = static_cast<char>(AData[0]);
  const std::string text(reinterpret_cast<const char *>(AData + 1), ASize - 1);

  const TTokens tokens = StrToTok(text, delim);
  std::size_t delims = 0;
  for (char c : text) delims += c == delim;
  if (tokens.size() != delims + 2 || !tokens[0].empty()) std::abort();
  if (TokToStr(tokens, delim) != text) std::abort();
  for (std::int32_t start : {-1, 0, 2, static_cast<std::int32_t>(tokens.size())}) TokToStr(tokens, delim, start);

  const std::string decoded = Base64Decode(text);
  if (decoded.size() > AlphabetChars(text) * 3 / 4) std::abort();
  if (Base64Decode(Encode(text)) != text) std::abort();
  return 0;
}
