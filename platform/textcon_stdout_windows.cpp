// Standard output as a raw byte stream: the Windows form.
#include <cstdio>
#include <fcntl.h>
#include <io.h>

#include "platform/textcon.h"

void ConStdoutPrepare() {
  static const bool done = (_setmode(_fileno(stdout), _O_BINARY), true);
  (void)done;
}

bool ConStdoutIsTerminal() { return _isatty(_fileno(stdout)) != 0; }
