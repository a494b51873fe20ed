// Output path, the Linux forms: the expanded text goes to buffered standard output (local and
// stdio modes) or to the connection, and nothing is rendered locally.
#include <cerrno>
#include <cstdio>

#include "platform/textcon.h"
#include "velkor/comm.h"
#include "velkor/door.h"

const bool DoorSysRendersLocally = false;

// Writes to the buffered standard output, pushed out at once on a terminal.
static void DoorWriteStdout(const std::string &AText) {
  ConStdoutPrepare();
  errno = 0;
  const bool written = std::fwrite(AText.data(), 1, AText.size(), stdout) == AText.size() &&
                       (!ConStdoutIsTerminal() || std::fflush(stdout) == 0);
  if (!written) {
    const int err = errno ? errno : EIO;
    std::clearerr(stdout);
    DoorRaiseIOError("Write error on standard output", err);
  }
}

void DoorSysWriteText(const std::string &AText) {
  if (Stdio)
    DoorWriteStdout(AText);
  else
    DoorSysSend(AText);
}

void DoorSysSend(const std::string &AText) { CommWrite(AText); }

// Nothing is rendered locally on Linux.
void DoorSysMirror(const std::string &) {}
