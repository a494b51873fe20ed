// Key reading: single keys from the console (local and stdio modes) or the connection, with
// the cursor keys' escape sequences turned into extended keys and every other control
// sequence swallowed whole.
#include <string>

#include "platform/textcon.h"
#include "velkor/comm.h"
#include "velkor/door.h"

namespace {

constexpr unsigned char ESC = 27;
// The most bytes after ESC [ read as one control sequence; a longer one is broken off there,
// so a caller streaming parameter bytes cannot keep the session checks from running.
constexpr int MAX_SEQUENCE_BYTES = 32;

// Final byte of ESC [ and the cursor key's scan code.
struct TCursorFinal {
  unsigned char Final;
  unsigned char ScanCode;
};

constexpr TCursorFinal CursorFinals[] = {{'A', 'H'}, {'B', 'P'}, {'C', 'M'}, {'D', 'K'}};

}  // namespace

bool DoorKeyPressed() {
  DoorDoEvents();
  DoorFlush();
  return DoorSysKeyWaiting();
}

bool DoorConsoleKeyWaiting() {
  if (ConKeyPressed()) return true;
  if (ConInputEnded()) DoorInputEnded();
  return false;
}

// Waits up to 500 ms (ten 50 ms steps) for a byte after ESC; true when one is waiting.
static bool DoorWaitEscByte() {
  for (int step = 0; step < 10; step++)
    if (!CommCharAvail()) ClockSleep(50);
  return CommCharAvail();
}

// The scan code of a cursor key's final byte, or 0.
static unsigned char DoorCursorScanCode(unsigned char AFinal) {
  for (const TCursorFinal &c : CursorFinals)
    if (c.Final == AFinal) return c.ScanCode;
  return 0;
}

void DoorReadConsoleKey(unsigned char &ACh) {
  ACh = ConReadKey();
  DoorLastKey.Extended = ACh == 0;
  if (ACh == 0) ACh = ConReadKey();
  DoorLastKey.Location = lkUser;
}

// A control sequence's final byte (40h to 7Eh).
static bool DoorIsFinalByte(unsigned char AByte) { return AByte >= 0x40 && AByte <= 0x7E; }

// A parameter or intermediate byte (20h to 3Fh), which may stand before the final byte.
static bool DoorIsSequenceByte(unsigned char AByte) { return AByte >= 0x20 && AByte <= 0x3F; }

// The rest of a control sequence after ESC [, read through its final byte with the ESC waits:
// the scan code of a parameterless cursor key, else 0 (swallowed). A byte that cannot belong to
// the sequence breaks it off and stays for the next key.
static unsigned char DoorReadControlSequence() {
  for (int n = 0; n < MAX_SEQUENCE_BYTES; n++) {
    if (!DoorWaitEscByte()) return 0;
    const unsigned char b = CommPeekChar();
    if (!DoorIsFinalByte(b) && !DoorIsSequenceByte(b)) return 0;
    CommReadChar();
    if (DoorIsFinalByte(b)) return n == 0 ? DoorCursorScanCode(b) : 0;
  }
  return 0;
}

// The length of the control sequence the buffered bytes begin with, when it stands there whole
// and makes no key (the reader would swallow it); 0 otherwise.
static std::size_t DoorSwallowedSequenceLength(const std::string &ABytes) {
  if (ABytes.size() < 3 || static_cast<unsigned char>(ABytes[0]) != ESC || ABytes[1] != '[') return 0;
  for (std::size_t i = 2; i < ABytes.size() && i - 2 < MAX_SEQUENCE_BYTES; i++) {
    const unsigned char b = static_cast<unsigned char>(ABytes[i]);
    if (DoorIsFinalByte(b)) return i == 2 && DoorCursorScanCode(b) != 0 ? 0 : i + 1;
    if (!DoorIsSequenceByte(b)) return 0;
  }
  return 0;
}

bool DoorCommKeyWaiting() {
  while (CommCharAvail()) {
    const std::size_t n = DoorSwallowedSequenceLength(FBuffer);
    if (n == 0) return true;
    for (std::size_t i = 0; i < n; i++) CommReadChar();
  }
  return false;
}

void DoorReadCommKey(unsigned char &ACh) {
  ACh = CommReadChar();
  DoorLastKey.Extended = false;
  if (ACh != ESC || !DoorWaitEscByte() || CommPeekChar() != '[') {
    DoorLastKey.Location = lkUser;
    return;
  }
  CommReadChar();  // the "["
  const unsigned char scan = DoorReadControlSequence();
  if (scan == 0) return;
  ACh = scan;
  DoorLastKey.Extended = true;
  DoorLastKey.Location = lkUser;
}

void DoorKeyReturned(unsigned char ACh) {
  DoorLastKey.Ch = ACh;
  DoorLastKey.Time = ClockNow();
  DoorLastKey.TimeTicks = ClockTicks();
}

unsigned char DoorReadKey() {
  unsigned char ch = 0;
  DoorLastKey.Location = lkNone;
  do {
    while (!DoorKeyPressed()) ClockSleep(1);
    DoorSysTakeKey(ch);
  } while (DoorLastKey.Location == lkNone);
  DoorKeyReturned(ch);
  return ch;
}
