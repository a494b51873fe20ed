// Feeds arbitrary bytes to the local ANSI interpreter, cut in two calls at a point the input
// chooses, inside a window the input chooses; the cursor must stay inside the window.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/textcon.h"
#include "velkor/ansi.h"
#include "velkor/crt2.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *Data, std::size_t Size) {
  if (Size < 3) return 0;
  ConReset();
  Crt2Init();
  AnsiInterpreterReset();
  const int top = 1 + Data[0] % 25;
  const int left = 1 + Data[1] % 80;
  ConWindow(left, top, left + (80 - left) * (Data[1] >> 7), 25 - (25 - top) * (Data[0] >> 7));
  const std::string_view text(reinterpret_cast<const char *>(Data) + 3, Size - 3);
  const std::size_t cut = text.empty() ? 0 : Data[2] % (text.size() + 1);
  AnsiWrite(text.substr(0, cut));
  AnsiWrite(text.substr(cut));
  if (ConWhereX() < 1 || ConWhereX() > ConWindowWidth() || ConWhereY() < 1 || ConWhereY() > ConWindowHeight()) std::abort();
  if (AnsiParams.size() > ANSI_MAX_PARAMS + 1 || AnsiBuffer.size() > 16) std::abort();
  if (GetTextAttr() != ConGetTextAttr()) std::abort();
  return 0;
}
