// Shared files on Windows: appends and lock files under LockFileEx, replace by MoveFileEx.
#include <windows.h>

#include <stdexcept>

#include "vdata/vdata.h"

namespace {

// Windows locks bar reads of the locked bytes, so appends lock one byte far beyond any data.
constexpr DWORD APPEND_LOCK_OFFSET_LOW = 0xFFFFFFFEu;
// Joined with the low half this gives offset 0x7FFFFFFFFFFFFFFE, so the single locked byte still
// lies inside the signed 64-bit range of file positions.
constexpr DWORD APPEND_LOCK_OFFSET_HIGH = 0x7FFFFFFFu;

// Call this straight after the failing Win32 call, because GetLastError reports the thread's
// latest error and a later call can replace it.
[[noreturn]] void RaiseFileError(const std::string &AFileName, const char *AAction) {
  throw std::runtime_error(AFileName + ": cannot " + AAction + " (Windows error " + std::to_string(GetLastError()) +
                           ")");
}

// Closes a handle when the scope ends.
struct THandleGuard {
  HANDLE Handle;
  ~THandleGuard() {
    if (Handle != INVALID_HANDLE_VALUE) CloseHandle(Handle);
  }
};

// Every sharing mode is granted, so exclusion comes from LockFileEx and not from the open.
// OPEN_ALWAYS keeps existing content while CREATE_ALWAYS empties it; failure comes back as
// INVALID_HANDLE_VALUE for the caller to test.
HANDLE OpenShared(const std::string &AFileName, DWORD ADisposition) {
  return CreateFileA(AFileName.c_str(), GENERIC_READ | GENERIC_WRITE,
                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, ADisposition,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Writes every byte, retrying short writes.
void WriteAll(HANDLE AHandle, std::string_view AData, const std::string &AFileName) {
  while (!AData.empty()) {
    DWORD n = 0;
    if (!WriteFile(AHandle, AData.data(), static_cast<DWORD>(AData.size()), &n, nullptr))
      RaiseFileError(AFileName, "write");
    AData.remove_prefix(n);
  }
}

// Whether the file's last byte ends a line (an empty file counts as ended).
bool EndsWithLineEnd(HANDLE AHandle, const std::string &AFileName) {
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(AHandle, &size)) RaiseFileError(AFileName, "read");
  if (size.QuadPart == 0) return true;
  LARGE_INTEGER pos{};
  // The read below moves the handle's file position, so AppendTextLine sets it to the end again
  // before writing.
  pos.QuadPart = size.QuadPart - 1;
  char last = 0;
  DWORD n = 0;
  if (!SetFilePointerEx(AHandle, pos, nullptr, FILE_BEGIN) || !ReadFile(AHandle, &last, 1, &n, nullptr))
    RaiseFileError(AFileName, "read");
  return n == 1 && (last == '\n' || last == '\r');
}

}  // namespace

void HoldEndSignals() {}

void ReleaseEndSignals() {}

void AppendTextLine(const std::string &AFileName, std::string_view ALine) {
  THandleGuard g{OpenShared(AFileName, OPEN_ALWAYS)};
  if (g.Handle == INVALID_HANDLE_VALUE) RaiseFileError(AFileName, "open");
  OVERLAPPED ov{};
  ov.Offset = APPEND_LOCK_OFFSET_LOW;
  ov.OffsetHigh = APPEND_LOCK_OFFSET_HIGH;
  // The lock spans both the line-end check and the write, so no other appender can slip a line in
  // between. Without LOCKFILE_FAIL_IMMEDIATELY the call waits its turn.
  if (!LockFileEx(g.Handle, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &ov)) RaiseFileError(AFileName, "lock");
  std::string text;
  try {
    if (!EndsWithLineEnd(g.Handle, AFileName)) text += LINE_END;
    text.append(ALine);
    text += LINE_END;
    LARGE_INTEGER zero{};
    if (!SetFilePointerEx(g.Handle, zero, nullptr, FILE_END)) RaiseFileError(AFileName, "write");
    WriteAll(g.Handle, text, AFileName);
  } catch (...) {
    UnlockFileEx(g.Handle, 0, 1, 0, &ov);
    throw;
  }
  UnlockFileEx(g.Handle, 0, 1, 0, &ov);
}

void ReplaceTextFile(const std::string &AFileName, const std::string &ATempName, std::string_view AContent) {
  {
    THandleGuard g{OpenShared(ATempName, CREATE_ALWAYS)};
    if (g.Handle == INVALID_HANDLE_VALUE) RaiseFileError(ATempName, "create");
    WriteAll(g.Handle, AContent, ATempName);
    // Flushing and closing come before the move, so the target name is switched to a fully written
    // file. Callers that share a temporary name must serialize themselves, as SaveUserMusicPref
    // does with its exclusive lock.
    if (!FlushFileBuffers(g.Handle)) RaiseFileError(ATempName, "write");
  }
  if (!MoveFileExA(ATempName.c_str(), AFileName.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    RaiseFileError(AFileName, "replace");
}

TFileLock LockNamedFile(const std::string &AFileName, bool AExclusive) {
  THandleGuard g{OpenShared(AFileName, OPEN_ALWAYS)};
  if (g.Handle == INVALID_HANDLE_VALUE) RaiseFileError(AFileName, "open");
  // Zeroed offsets select byte 0. Windows allows locks past the end of a file, so an empty lock
  // file works.
  OVERLAPPED ov{};
  if (!LockFileEx(g.Handle, AExclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0, 0, 1, 0, &ov))
    RaiseFileError(AFileName, "lock");
  const HANDLE h = g.Handle;
  // Ownership passes to the returned TFileLock; otherwise the guard would close the handle on
  // return and drop the lock.
  g.Handle = INVALID_HANDLE_VALUE;
  return TFileLock{reinterpret_cast<std::intptr_t>(h)};
}

void UnlockNamedFile(TFileLock &ALock) {
  if (ALock.Handle == -1) return;
  const HANDLE h = reinterpret_cast<HANDLE>(ALock.Handle);
  OVERLAPPED ov{};
  // The range must match the one LockNamedFile took. Setting the handle to -1 afterwards makes a
  // second call do nothing.
  UnlockFileEx(h, 0, 1, 0, &ov);
  CloseHandle(h);
  ALock.Handle = -1;
}
