// Fuzzes the preference file: the input's first line is the alias, the rest the file. A save
// keeps every other line, and the caller's choice is found afterwards.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "vdata/fuzz/fuzzdir.h"
#include "vdata/vdata.h"

static bool CountLine(std::string_view, void *AContext) {
  ++*static_cast<std::size_t *>(AContext);
  return true;
}

// The number of lines the file reads as.
static std::size_t LineCount() {
  std::size_t n = 0;
  ReadTextLines(PREF_FILE, CountLine, &n);
  return n;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize) {
  const TFuzzInput inScratch;
  const std::string input(reinterpret_cast<const char *>(AData), ASize);
  const std::size_t nl = input.find('\n');
  const std::string alias = input.substr(0, nl);
  const std::string file = nl == std::string::npos ? std::string() : input.substr(nl + 1);
  WriteInputFile(PREF_FILE, reinterpret_cast<const std::uint8_t *>(file.data()), file.size());
  bool has = false, on = false;
  GetUserMusicPref(alias, has, on);
  const std::size_t before = LineCount();
  SaveUserMusicPref(alias, !on);
  const std::size_t after = LineCount();
  if (after != before && after != before + 1) std::abort();
  if (has && after != before) std::abort();
  bool has2 = false, on2 = false;
  GetUserMusicPref(alias, has2, on2);
  if (!has2) std::abort();
  return 0;
}
