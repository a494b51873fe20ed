// Fuzz helpers: the readers take their fixed file names from the working directory, so each
// input runs inside a scratch directory under the system's temporary directory, while the
// fuzzer keeps the folder it was started in: a relative corpus folder is read and written
// there, and crash files land there, at the absolute path the log shows.
#pragma once
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

// The scratch directory, made at the first input; the folder the run was started in.
inline std::string FuzzScratch;
inline int FuzzHome = -1;

// Removes the scratch directory and what the inputs left in it when the run ends.
inline void LeaveFuzzDir() {
  std::error_code ec;
  std::filesystem::remove_all(FuzzScratch, ec);
}

// Makes the scratch directory once.
inline void MakeFuzzDir() {
  if (!FuzzScratch.empty()) return;
  std::string dir = (std::filesystem::temp_directory_path() / "vdata-fuzz-XXXXXX").string();
  FuzzHome = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (FuzzHome < 0 || mkdtemp(dir.data()) == nullptr) std::abort();
  FuzzScratch = dir;
  std::atexit(LeaveFuzzDir);
}

// One input, run inside the scratch directory; the fuzzer's own folder comes back at its end.
struct TFuzzInput {
  TFuzzInput() {
    MakeFuzzDir();
    if (chdir(FuzzScratch.c_str()) != 0) std::abort();
  }
  ~TFuzzInput() {
    if (fchdir(FuzzHome) != 0) std::abort();
  }
};

// Writes the bytes as the whole file.
inline void WriteInputFile(const char *AName, const std::uint8_t *AData, std::size_t ASize) {
  std::FILE *f = std::fopen(AName, "wb");
  if (!f) std::abort();
  if (ASize) std::fwrite(AData, 1, ASize, f);
  std::fclose(f);
}

// Before the fuzzer reads its flags: crash files go to the folder the run was started in, by an
// absolute path, unless the command line says otherwise.
extern "C" int LLVMFuzzerInitialize(int *AArgc, char ***AArgv) {
  static std::vector<char *> args;
  static std::string prefix;
  for (int i = 0; i < *AArgc; ++i)
    if (std::strncmp((*AArgv)[i], "-artifact_prefix=", 17) == 0) return 0;
  prefix = "-artifact_prefix=" + std::filesystem::current_path().string() + "/";
  args.assign(*AArgv, *AArgv + *AArgc);
  args.push_back(prefix.data());
  args.push_back(nullptr);
  *AArgc += 1;
  *AArgv = args.data();
  return 0;
}
