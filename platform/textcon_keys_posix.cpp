// Console keyboard of the Linux build: keys from standard input.
//
// On a terminal, standard input is switched to raw mode at the first key check and put back
// at every exit of the process; on a pipe or socket it is read as it is. Only the four cursor
// keys become extended keys (0 and the scan code); other escape sequences are swallowed so
// that no key turns into a menu letter. DEL reads as backspace, and CR LF, CR NUL and a lone
// LF fold to one CR.
#include <cerrno>
#include <cstdlib>
#include <deque>
#include <poll.h>
#include <string>
#include <termios.h>
#include <unistd.h>

#include "platform/clock.h"
#include "platform/textcon.h"

namespace {

constexpr unsigned char ESC = 27, CR = 13, LF = 10, NUL = 0, DEL = 127, BS = 8;
constexpr int ESC_WAIT_MS = 500;       // a lone ESC is a key when nothing follows this long
constexpr std::size_t MAX_SEQUENCE = 32;  // a longer escape sequence is swallowed unread

// Cursor key final bytes of ESC [ and ESC O, and their scan codes.
struct TKeyFinal {
  unsigned char Final;
  unsigned char ScanCode;
};
constexpr TKeyFinal CursorFinals[] = {{'A', 'H'}, {'B', 'P'}, {'C', 'M'}, {'D', 'K'}};

// The keyboard's state: terminal mode, unparsed bytes, keys ready, line-end folding.
struct TKeyboard {
  bool Started;            // raw mode decided (and the exit handler registered)
  bool RawOn;              // the terminal is in raw mode now
  termios Saved;           // the terminal's mode before raw mode
  bool Ended;              // end of input (or a read error) seen
  std::string Pending;     // bytes read but not yet turned into keys
  bool EscWaiting;         // an unfinished escape sequence is waiting for more bytes
  std::int64_t PendingSince;  // since when it waits (monotonic clock)
  std::deque<unsigned char> Keys;
  bool AfterCR;            // the last key byte was CR: a following LF or NUL is dropped
};

TKeyboard Keyboard = {};
bool ExitHandlerSet = false;

}  // namespace

// Puts the terminal's mode back.
static void KeyboardRestore() {
  if (Keyboard.RawOn) tcsetattr(STDIN_FILENO, TCSANOW, &Keyboard.Saved);
  Keyboard.RawOn = false;
}

// At the first key check: raw mode on a terminal, restored at process exit.
static void KeyboardStart() {
  if (Keyboard.Started) return;
  Keyboard.Started = true;
  if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &Keyboard.Saved) != 0) return;
  termios raw = Keyboard.Saved;
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
  raw.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON | ISTRIP | BRKINT);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  if (!ExitHandlerSet) ExitHandlerSet = std::atexit(KeyboardRestore) == 0;
  Keyboard.RawOn = tcsetattr(STDIN_FILENO, TCSANOW, &raw) == 0;
}

// One read of whatever standard input holds now, without waiting.
static void KeyboardReadInput() {
  if (Keyboard.Ended) return;
  pollfd p = {STDIN_FILENO, POLLIN, 0};
  const int r = poll(&p, 1, 0);
  if (r < 0 && errno != EINTR) Keyboard.Ended = true;
  if (r <= 0) return;
  if (p.revents & POLLNVAL) { Keyboard.Ended = true; return; }
  char buf[256];
  const ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
  if (n > 0)
    Keyboard.Pending.append(buf, static_cast<std::size_t>(n));
  else if (n == 0 || (errno != EAGAIN && errno != EINTR))
    Keyboard.Ended = true;
}

// Queues one ordinary key byte, folding line ends and turning DEL into backspace.
static void KeyboardQueueByte(unsigned char AByte) {
  const bool afterCR = Keyboard.AfterCR;
  Keyboard.AfterCR = AByte == CR;
  if (afterCR && (AByte == LF || AByte == NUL)) return;
  if (AByte == NUL) return;  // no key of its own: 0 introduces extended keys
  Keyboard.Keys.push_back(AByte == LF ? CR : AByte == DEL ? BS : AByte);
}

// The scan code of a cursor key's final byte, or 0.
static unsigned char KeyboardCursorScanCode(unsigned char AFinal) {
  for (const TKeyFinal &k : CursorFinals)
    if (k.Final == AFinal) return k.ScanCode;
  return 0;
}

// Length of the escape sequence at the start of Pending: 0 when unfinished, else the bytes
// it takes (1 for a lone ESC followed by another key). ASwallow: not a key at all.
static std::size_t KeyboardSequenceLength(bool AWaitedOut, bool &ASwallow) {
  const std::string &s = Keyboard.Pending;
  ASwallow = false;
  if (s.size() < 2) return AWaitedOut ? 1 : 0;
  const unsigned char intro = static_cast<unsigned char>(s[1]);
  if (intro != '[' && intro != 'O') return 1;
  ASwallow = true;
  if (intro == 'O') return s.size() >= 3 ? 3 : (AWaitedOut ? 2 : 0);
  for (std::size_t i = 2; i < s.size() && i < MAX_SEQUENCE; i++) {
    const unsigned char b = static_cast<unsigned char>(s[i]);
    if (b >= 0x40 && b <= 0x7E) return i + 1;  // the final byte
    if (b < 0x20 || b > 0x3F) return i;       // broken off: the byte is a key of its own
  }
  if (s.size() >= MAX_SEQUENCE) return MAX_SEQUENCE;
  return AWaitedOut ? s.size() : 0;
}

// Turns one escape sequence at the start of Pending into keys; false when it must wait.
static bool KeyboardTakeEscape() {
  const std::int64_t now = ClockTicks();
  if (!Keyboard.EscWaiting) Keyboard.PendingSince = now;
  Keyboard.EscWaiting = true;
  const bool waitedOut = Keyboard.Ended || now - Keyboard.PendingSince >= ESC_WAIT_MS;
  bool swallow = false;
  const std::size_t len = KeyboardSequenceLength(waitedOut, swallow);
  if (len == 0) return false;
  Keyboard.EscWaiting = false;
  Keyboard.AfterCR = false;
  const unsigned char last = static_cast<unsigned char>(Keyboard.Pending[len - 1]);
  const unsigned char scan = (len == 3) ? KeyboardCursorScanCode(last) : 0;
  if (!swallow) {
    Keyboard.Keys.push_back(ESC);
  } else if (scan != 0) {
    Keyboard.Keys.push_back(0);
    Keyboard.Keys.push_back(scan);
  }
  Keyboard.Pending.erase(0, len);
  return true;
}

// Reads what is there and turns the bytes into keys.
static void KeyboardFill() {
  KeyboardStart();
  KeyboardReadInput();
  while (!Keyboard.Pending.empty()) {
    const unsigned char b = static_cast<unsigned char>(Keyboard.Pending[0]);
    if (b == ESC) {
      if (!KeyboardTakeEscape()) return;  // waits for the rest (never once input has ended)
      continue;
    }
    KeyboardQueueByte(b);
    Keyboard.Pending.erase(0, 1);
  }
}

bool ConKeyPressed() {
  KeyboardFill();
  return !Keyboard.Keys.empty();
}

unsigned char ConReadKey() {
  while (!ConKeyPressed()) {
    if (Keyboard.Ended && Keyboard.Pending.empty()) return 0;
    ClockSleep(1);
  }
  const unsigned char k = Keyboard.Keys.front();
  Keyboard.Keys.pop_front();
  return k;
}

bool ConInputEnded() { return Keyboard.Ended && Keyboard.Pending.empty() && Keyboard.Keys.empty(); }

void ConKeyboardReset() {
  KeyboardRestore();
  Keyboard = TKeyboard{};
}
