// Fuzzes the vrak.cfg reader: any bytes load, and the clamps and value rules always hold.
#include <cstdint>
#include <cstdlib>

#include "vdata/fuzz/fuzzdir.h"
#include "vdata/vdata.h"

// Whether the text has no byte of value 32 or below at either end.
static bool IsTrimmed(const std::string &AText) {
  return AText.empty() ||
         (static_cast<unsigned char>(AText.front()) > 32 && static_cast<unsigned char>(AText.back()) > 32);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize) {
  const TFuzzInput inScratch;
  WriteInputFile(CONFIG_FILE, AData, ASize);
  LoadConfig();
  if (CfgRounds < 1 || CfgRounds > MAX_ROUNDS || CfgStrikes < 1 || CfgStrikes > 3) std::abort();
  if (!IsTrimmed(CfgBbsName) || !IsTrimmed(CfgMusicFmt) || !IsTrimmed(CfgUpdateUrl)) std::abort();
  if (UpperAscii(CfgMusicFmt) != CfgMusicFmt) std::abort();
  return 0;
}
