// Shared files on POSIX hosts: appends and lock files under flock, replace by rename.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "vdata/vdata.h"

namespace {

[[noreturn]] void RaiseFileError(const std::string &AFileName, const char *AAction) {
  throw std::runtime_error(AFileName + ": cannot " + AAction + " (" + std::strerror(errno) + ")");
}

// Closes a descriptor when the scope ends.
struct TFdGuard {
  int Fd;
  ~TFdGuard() {
    if (Fd >= 0) ::close(Fd);
  }
};

// flock, retried when a signal interrupts the wait.
void FlockOrRaise(int AFd, int AOperation, const std::string &AFileName) {
  while (::flock(AFd, AOperation) != 0)
    if (errno != EINTR) RaiseFileError(AFileName, "lock");
}

// Writes every byte, retrying short writes and interruptions.
void WriteAll(int AFd, std::string_view AData, const std::string &AFileName) {
  while (!AData.empty()) {
    const ssize_t n = ::write(AFd, AData.data(), AData.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      RaiseFileError(AFileName, "write");
    }
    AData.remove_prefix(static_cast<std::size_t>(n));
  }
}

// Whether the file's last byte ends a line (an empty file counts as ended).
bool EndsWithLineEnd(int AFd, const std::string &AFileName) {
  struct stat st {};
  if (::fstat(AFd, &st) != 0) RaiseFileError(AFileName, "read");
  if (st.st_size == 0) return true;
  char last = 0;
  ssize_t n;
  while ((n = ::pread(AFd, &last, 1, st.st_size - 1)) < 0)
    if (errno != EINTR) RaiseFileError(AFileName, "read");
  return n == 1 && (last == '\n' || last == '\r');
}

// The signal mask from before the hold.
sigset_t SignalsBeforeHold;

}  // namespace

void HoldEndSignals() {
  sigset_t end;
  sigemptyset(&end);
  for (const int s : {SIGHUP, SIGINT, SIGQUIT, SIGTERM}) sigaddset(&end, s);
  sigprocmask(SIG_BLOCK, &end, &SignalsBeforeHold);
}

void ReleaseEndSignals() { sigprocmask(SIG_SETMASK, &SignalsBeforeHold, nullptr); }

void AppendTextLine(const std::string &AFileName, std::string_view ALine) {
  const TEndSignalsHeld held;  // from before the lock until it is released
  TFdGuard g{::open(AFileName.c_str(), O_RDWR | O_APPEND | O_CREAT, 0666)};
  if (g.Fd < 0) RaiseFileError(AFileName, "open");
  FlockOrRaise(g.Fd, LOCK_EX, AFileName);
  std::string text;
  if (!EndsWithLineEnd(g.Fd, AFileName)) text += LINE_END;
  text.append(ALine);
  text += LINE_END;
  WriteAll(g.Fd, text, AFileName);
  // Closing the descriptor releases the lock.
}

void ReplaceTextFile(const std::string &AFileName, const std::string &ATempName, std::string_view AContent) {
  {
    TFdGuard g{::open(ATempName.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666)};
    if (g.Fd < 0) RaiseFileError(ATempName, "create");
    WriteAll(g.Fd, AContent, ATempName);
    if (::fsync(g.Fd) != 0) RaiseFileError(ATempName, "write");
  }
  if (::rename(ATempName.c_str(), AFileName.c_str()) != 0) RaiseFileError(AFileName, "replace");
}

TFileLock LockNamedFile(const std::string &AFileName, bool AExclusive) {
  const int fd = ::open(AFileName.c_str(), O_RDWR | O_CREAT, 0666);
  if (fd < 0) RaiseFileError(AFileName, "open");
  TFdGuard g{fd};
  FlockOrRaise(fd, AExclusive ? LOCK_EX : LOCK_SH, AFileName);
  g.Fd = -1;
  return TFileLock{fd};
}

void UnlockNamedFile(TFileLock &ALock) {
  if (ALock.Handle < 0) return;
  ::close(static_cast<int>(ALock.Handle));
  ALock.Handle = -1;
}
