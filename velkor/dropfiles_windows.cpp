// Drop files on Windows: read only when the opened file is a disk file, so a pipe or a device
// (CON, NUL, a serial port) named as the drop file never blocks or floods start-up.
#include <windows.h>

#include "velkor/dropfiles.h"

TDropRead DropSysReadFile(const std::string &AFileName, std::size_t AMax, std::string &AText) {
  const HANDLE h = CreateFileA(AFileName.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                               nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return drNone;
  if (GetFileType(h) != FILE_TYPE_DISK) {
    CloseHandle(h);
    return drNone;
  }
  AText.assign(AMax, '\0');
  std::size_t got = 0;
  while (got < AMax) {
    DWORD n = 0;
    if (!ReadFile(h, AText.data() + got, static_cast<DWORD>(AMax - got), &n, nullptr)) {
      CloseHandle(h);
      return drError;
    }
    if (n == 0) break;
    got += n;
  }
  CloseHandle(h);
  AText.resize(got);
  return drRead;
}
