// Standard output as a raw byte stream: the POSIX form (Linux and the DOS build).
#include <csignal>
#include <cstdio>
#include <unistd.h>

#include "platform/textcon.h"

void ConStdoutPrepare() {
  static const bool done = (std::signal(SIGPIPE, SIG_IGN), true);
  (void)done;
}

bool ConStdoutIsTerminal() { return isatty(fileno(stdout)) != 0; }
