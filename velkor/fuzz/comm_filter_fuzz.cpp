// Fuzz target: the telnet filter and line-end folding. The first byte picks where the input is
// split into two receives; the split must give the same bytes as the whole.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "velkor/comm.h"

// Both filters over the receives in order, state carried across.
static std::string FilterAll(const std::string &AFirst, const std::string &ASecond) {
  TCommFilter f = {tsData, fsNone};
  std::string out = FoldLineEnds(f, StripTelnetIAC(f, AFirst));
  return out + FoldLineEnds(f, StripTelnetIAC(f, ASecond));
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize) {
  if (ASize == 0) return 0;
  const std::string data(reinterpret_cast<const char *>(AData + 1), ASize - 1);
  const std::size_t cut = data.empty() ? 0 : AData[0] % (data.size() + 1);
  const std::string whole = FilterAll(data, "");
  const std::string split = FilterAll(data.substr(0, cut), data.substr(cut));
  if (whole != split || whole.size() > data.size()) std::abort();
  for (unsigned char b : whole)
    if (b == 10) std::abort();  // every LF has been folded
  return 0;
}
