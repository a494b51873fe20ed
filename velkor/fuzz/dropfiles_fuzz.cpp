// Feeds arbitrary bytes to one drop-file reader (chosen by DROPFILE_READER) through a real file.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "velkor/door.h"
#include "velkor/dropfiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize) {
  static const std::string path =
      (std::filesystem::temp_directory_path() / ("vrak_fuzz_dropfile_" + std::to_string(getpid()))).string();
  std::FILE *f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return 0;
  std::fwrite(AData, 1, ASize, f);
  std::fclose(f);
  DoorResetState();
  DROPFILE_READER(path);
  // Reading the same file again from the same start gives the same record.
  const TDoorDropInfo first = DoorDropInfo;
  DoorResetState();
  DROPFILE_READER(path);
  if (first.Alias != DoorDropInfo.Alias || first.RealName != DoorDropInfo.RealName ||
      first.MaxSeconds != DoorDropInfo.MaxSeconds || first.ComNum != DoorDropInfo.ComNum)
    __builtin_trap();
  std::remove(path.c_str());
  return 0;
}
