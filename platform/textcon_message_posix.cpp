// Local console messages of the Linux build.
//
// On Linux the person at the machine reads the kit's messages on standard output, a
// terminal (or a board's log) that takes ANSI: clearing is written there as the ANSI
// erase-display and home sequences, ESC[2J ESC[1;1f, the bytes a caller's screen is cleared
// with. The screen model is left alone: the Linux build never shows it.
#include <cstdio>

#include "platform/textcon.h"

// Writes the bytes to standard output and pushes them out at once. A reader that has gone
// (a board that closed the door's output) loses the text but never ends the process by SIGPIPE.
static void ConMessageOut(std::string_view AText) {
  ConStdoutPrepare();
  if (!AText.empty()) std::fwrite(AText.data(), 1, AText.size(), stdout);
  std::fflush(stdout);
}

void ConMessageClrScr() { ConMessageOut("\x1b[2J\x1b[1;1f"); }

void ConMessageWrite(std::string_view AText) { ConMessageOut(AText); }
