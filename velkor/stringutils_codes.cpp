// The pipe and backtick code converters of the output path.
#include "velkor/ansi.h"
#include "velkor/stringutils.h"

// The value of one hexadecimal digit, or -1.
static int HexDigit(unsigned char ACh) {
  if (ACh >= '0' && ACh <= '9') return ACh - '0';
  if (ACh >= 'A' && ACh <= 'F') return ACh - 'A' + 10;
  if (ACh >= 'a' && ACh <= 'f') return ACh - 'a' + 10;
  return -1;
}

std::string PipeToAnsi(const std::string &AText) {
  if (AText.size() < 3) return AText;
  std::string out;
  out.reserve(AText.size() + 16);
  std::size_t i = 0;
  while (i < AText.size()) {
    // Both digits must lie inside the text, so a bar among the last two characters stays plain
    // text.
    if (AText[i] == '|' && i + 2 < AText.size()) {
      const int hi = HexDigit(static_cast<unsigned char>(AText[i + 1]));
      const int lo = HexDigit(static_cast<unsigned char>(AText[i + 2]));
      if (hi >= 0 && lo >= 0) {
        out += AnsiTextAttr(static_cast<unsigned char>((hi * 16 + lo) & 0x7F));  // blink never sent
        i += 3;
        continue;
      }
    }
    // Only one character is copied, so the next one can still start a code: "||1F" keeps the first
    // bar and converts the rest.
    out += AText[i++];
  }
  return out;
}

std::string VeskStrip(const std::string &AText) {
  std::string out;
  out.reserve(AText.size());
  std::size_t i = 0;
  while (i < AText.size()) {
    if (AText[i] != '`') { out += AText[i++]; continue; }
    if (i + 1 >= AText.size()) break;
    // An "r" code takes one more character, so "`r1x" leaves "x". The step may pass the end, which
    // ends the loop.
    i += AText[i + 1] == 'r' ? 3 : 2;
  }
  return out;
}
