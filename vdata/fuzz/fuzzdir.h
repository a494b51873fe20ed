// Fuzz helpers: a private working directory for the run, and writing an input as a file.
#pragma once
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

// The run's temporary directory.
inline char FuzzDir[] = "/tmp/vdata-fuzz-XXXXXX";

// Removes the run's directory and what the inputs left in it when the run ends.
inline void LeaveFuzzDir() {
  if (chdir("/") == 0) {
    std::error_code ec;
    std::filesystem::remove_all(FuzzDir, ec);
  }
}

// Moves the process into a fresh temporary directory once, before the first input.
inline void EnterFuzzDir() {
  static bool entered = false;
  if (entered) return;
  if (!mkdtemp(FuzzDir) || chdir(FuzzDir) != 0) std::abort();
  std::atexit(LeaveFuzzDir);
  entered = true;
}

// Writes the bytes as the whole file.
inline void WriteInputFile(const char *AName, const std::uint8_t *AData, std::size_t ASize) {
  std::FILE *f = std::fopen(AName, "wb");
  if (!f) std::abort();
  if (ASize) std::fwrite(AData, 1, ASize, f);
  std::fclose(f);
}
