// Fuzz helpers: a private working directory for the run, and writing an input as a file.
#pragma once
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

// Moves the process into a fresh temporary directory once, before the first input.
inline void EnterFuzzDir() {
  static bool entered = false;
  if (entered) return;
  char dir[] = "/tmp/vdata-fuzz-XXXXXX";
  if (!mkdtemp(dir) || chdir(dir) != 0) std::abort();
  entered = true;
}

// Writes the bytes as the whole file.
inline void WriteInputFile(const char *AName, const std::uint8_t *AData, std::size_t ASize) {
  std::FILE *f = std::fopen(AName, "wb");
  if (!f) std::abort();
  if (ASize) std::fwrite(AData, 1, ASize, f);
  std::fclose(f);
}
