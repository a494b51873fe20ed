// Console keyboard of the Windows builds: key-down events taken from the console's input buffer
// after a wait on its handle (polling for typed characters misses keys under some consoles).
// A key with a character is that character; a key without one (cursor keys, function keys,
// Home, Delete...) reads as 0 followed by its scan code. The modifier and lock keys, key
// releases and every other event are no keys. Standard input that is no console has no keys:
// its input counts as ended.
#include <windows.h>

#include <deque>

#include "platform/clock.h"
#include "platform/textcon.h"

namespace {

// The keyboard's state: keys taken from the console and not yet read.
struct TKeyboard {
  bool Started;  // the input handle has been looked at
  bool Ended;    // standard input is no console (or could not be read)
  std::deque<unsigned char> Keys;
};

TKeyboard Keyboard = {};

// Keys that are no key of their own.
constexpr WORD ModifierKeys[] = {VK_SHIFT,  VK_CONTROL, VK_MENU,     VK_CAPITAL,  VK_NUMLOCK, VK_SCROLL,
                                 VK_LWIN,   VK_RWIN,    VK_APPS,     VK_LSHIFT,   VK_RSHIFT,  VK_LCONTROL,
                                 VK_RCONTROL, VK_LMENU, VK_RMENU};

// Input records taken per read.
constexpr DWORD READ_RECORDS = 32;

}  // namespace

// True for a modifier or lock key.
static bool KeyIsModifier(WORD AVirtualKey) {
  for (const WORD k : ModifierKeys)
    if (k == AVirtualKey) return true;
  return false;
}

// Queues the keys of one key event: its character, or 0 and its scan code.
static void KeyboardQueueEvent(const KEY_EVENT_RECORD &AKey) {
  if (!AKey.bKeyDown) return;
  const unsigned char ch = static_cast<unsigned char>(AKey.uChar.AsciiChar);
  if (ch == 0 && (KeyIsModifier(AKey.wVirtualKeyCode) || AKey.wVirtualScanCode == 0)) return;
  for (WORD n = 0; n < (AKey.wRepeatCount > 0 ? AKey.wRepeatCount : 1); ++n) {
    if (ch != 0) {
      Keyboard.Keys.push_back(ch);
    } else {
      Keyboard.Keys.push_back(0);
      Keyboard.Keys.push_back(static_cast<unsigned char>(AKey.wVirtualScanCode));
    }
  }
}

// Takes every event waiting in the console's input buffer, without waiting.
static void KeyboardFill() {
  const HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
  if (!Keyboard.Started) {
    DWORD mode;
    Keyboard.Started = true;
    Keyboard.Ended = GetConsoleMode(in, &mode) == 0;
  }
  while (!Keyboard.Ended && WaitForSingleObject(in, 0) == WAIT_OBJECT_0) {
    INPUT_RECORD records[READ_RECORDS];
    DWORD n = 0;
    if (!ReadConsoleInputA(in, records, READ_RECORDS, &n)) {
      Keyboard.Ended = true;
      return;
    }
    if (n == 0) return;
    for (DWORD i = 0; i < n; ++i)
      if (records[i].EventType == KEY_EVENT) KeyboardQueueEvent(records[i].Event.KeyEvent);
  }
}

bool ConKeyPressed() {
  KeyboardFill();
  return !Keyboard.Keys.empty();
}

unsigned char ConReadKey() {
  while (!ConKeyPressed()) {
    if (Keyboard.Ended) return 0;
    ClockSleep(1);
  }
  const unsigned char k = Keyboard.Keys.front();
  Keyboard.Keys.pop_front();
  return k;
}

bool ConInputEnded() { return Keyboard.Ended && Keyboard.Keys.empty(); }

void ConKeyboardReset() {
  if (Keyboard.Started && !Keyboard.Ended) FlushConsoleInputBuffer(GetStdHandle(STD_INPUT_HANDLE));
  Keyboard = TKeyboard{};
}
