// Fuzz target: the console key decoder of stdio mode, fed the bytes on standard input (a pipe
// whose writer has gone): every byte ends as keys or is swallowed, input ends, and only the
// forms the door kit expects come out.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/textcon.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize) {
  if (ASize > 16384) return 0;  // stays within a pipe's buffer
  int fds[2];
  if (pipe(fds) != 0) std::abort();
  if (ASize > 0 && write(fds[1], AData, ASize) != static_cast<ssize_t>(ASize)) std::abort();
  close(fds[1]);
  const int savedStdin = dup(STDIN_FILENO);
  dup2(fds[0], STDIN_FILENO);
  close(fds[0]);
  ConKeyboardReset();
  std::size_t keys = 0;
  bool extended = false;
  for (std::size_t polls = 0; !ConInputEnded(); ++polls) {
    if (polls > 4 * ASize + 64) std::abort();  // the decoder made no progress
    if (!ConKeyPressed()) continue;
    const unsigned char k = ConReadKey();
    ++keys;
    if (extended) {
      if (k != 'H' && k != 'P' && k != 'M' && k != 'K') std::abort();  // only the cursor keys
      extended = false;
    } else if (k == 0) {
      extended = true;
    } else if (k == 10 || k == 127) {
      std::abort();  // LF is folded to CR, DEL is backspace
    }
  }
  if (extended || keys > 2 * ASize) std::abort();
  ConKeyboardReset();
  dup2(savedStdin, STDIN_FILENO);
  close(savedStdin);
  return 0;
}
