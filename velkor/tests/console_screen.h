// Test helper of the Windows console tests: a console screen buffer of 80 by 25 of the test's
// own, where the kit's console output goes while it is open, read back cell by cell; and keys
// typed at the console, put into its input buffer.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/textcon.h"
#include "velkor/videoutils.h"

// A screen buffer of the test's own and the kit's handles it replaces.
struct TTestScreen {
  HANDLE Buffer = INVALID_HANDLE_VALUE;
  void *SavedConOutput = nullptr;
  void *SavedStdOut = nullptr;
};

// A fresh 80 by 25 screen buffer, blank in light grey; the kit's console output (the model's
// rows and FastWrite) goes there. Fails the test when the program has no console.
inline void TestScreenOpen(TTestScreen &AScreen, bool AInheritable = false) {
  CONSOLE_SCREEN_BUFFER_INFO info;
  ASSERT_TRUE(GetConsoleScreenBufferInfo(ConOutputHandle, &info))
      << "no console: the console tests run under tools/wine-console, in a pty of 25 by 80";
  SECURITY_ATTRIBUTES sa = {sizeof sa, nullptr, AInheritable ? TRUE : FALSE};
  AScreen.Buffer = CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &sa,
                                             CONSOLE_TEXTMODE_BUFFER, nullptr);
  ASSERT_NE(AScreen.Buffer, INVALID_HANDLE_VALUE) << "no console screen buffer";
  ASSERT_TRUE(SetConsoleScreenBufferSize(AScreen.Buffer, {80, 25}));
  CHAR_INFO blank[80 * 25];
  for (CHAR_INFO &c : blank) {
    c.Char.UnicodeChar = L' ';
    c.Attributes = 7;
  }
  SMALL_RECT all = {0, 0, 79, 24};
  ASSERT_TRUE(WriteConsoleOutputW(AScreen.Buffer, blank, {80, 25}, {0, 0}, &all));
  AScreen.SavedConOutput = ConOutputHandle;
  AScreen.SavedStdOut = StdOut;
  ConOutputHandle = AScreen.Buffer;
  StdOut = AScreen.Buffer;
}

inline void TestScreenClose(TTestScreen &AScreen) {
  if (AScreen.Buffer == INVALID_HANDLE_VALUE) return;
  ConOutputHandle = AScreen.SavedConOutput;
  StdOut = AScreen.SavedStdOut;
  CloseHandle(AScreen.Buffer);
  AScreen.Buffer = INVALID_HANDLE_VALUE;
}

// One cell of a screen buffer (1-based column and row).
inline CHAR_INFO TestCellOf(HANDLE ABuffer, int AX, int AY) {
  CHAR_INFO c = {};
  SMALL_RECT r = {static_cast<SHORT>(AX - 1), static_cast<SHORT>(AY - 1), static_cast<SHORT>(AX - 1),
                  static_cast<SHORT>(AY - 1)};
  EXPECT_TRUE(ReadConsoleOutputW(ABuffer, &c, {1, 1}, {0, 0}, &r));
  return c;
}

// A row of a screen buffer as bytes of the PC character set, columns AX1 to AX2.
inline std::string TestRowOf(HANDLE ABuffer, int AY, int AX1 = 1, int AX2 = 80) {
  std::string s;
  for (int x = AX1; x <= AX2; ++x) s += static_cast<char>(ConCharsetByte(TestCellOf(ABuffer, x, AY).Char.UnicodeChar));
  return s;
}

// The whole screen buffer, rows joined by LF (for finding a text and for failure messages).
inline std::string TestScreenText(HANDLE ABuffer) {
  std::string s;
  for (int y = 1; y <= 25; ++y) s += TestRowOf(ABuffer, y) + "\n";
  return s;
}

// The cursor of a screen buffer, 1-based.
inline COORD TestCursorOf(HANDLE ABuffer) {
  CONSOLE_SCREEN_BUFFER_INFO info = {};
  EXPECT_TRUE(GetConsoleScreenBufferInfo(ABuffer, &info));
  return {static_cast<SHORT>(info.dwCursorPosition.X + 1), static_cast<SHORT>(info.dwCursorPosition.Y + 1)};
}

// One key event typed at the console: pressed (or released), with its character or none.
inline INPUT_RECORD TestKeyEvent(bool ADown, char ACh, WORD AVirtualKey, WORD AScanCode, DWORD AControl = 0) {
  INPUT_RECORD r = {};
  r.EventType = KEY_EVENT;
  r.Event.KeyEvent.bKeyDown = ADown;
  r.Event.KeyEvent.wRepeatCount = 1;
  r.Event.KeyEvent.wVirtualKeyCode = AVirtualKey;
  r.Event.KeyEvent.wVirtualScanCode = AScanCode;
  r.Event.KeyEvent.uChar.AsciiChar = ACh;
  r.Event.KeyEvent.dwControlKeyState = AControl;
  return r;
}

// Puts events into the console's input buffer, as typing does.
inline void TestTypeEvents(std::initializer_list<INPUT_RECORD> AEvents) {
  DWORD n = 0;
  ASSERT_TRUE(WriteConsoleInputA(GetStdHandle(STD_INPUT_HANDLE), AEvents.begin(), static_cast<DWORD>(AEvents.size()), &n));
  ASSERT_EQ(n, AEvents.size());
}

// A key with a character typed at the console: pressed and released.
inline void TestTypeChar(char ACh) {
  const SHORT vk = VkKeyScanA(ACh);
  const WORD key = vk == -1 ? 0 : static_cast<WORD>(vk & 0xFF);
  const WORD scan = static_cast<WORD>(MapVirtualKeyA(key, MAPVK_VK_TO_VSC));
  TestTypeEvents({TestKeyEvent(true, ACh, key, scan), TestKeyEvent(false, ACh, key, scan)});
}

// Text typed at the console, one key after another.
inline void TestTypeText(const std::string &AText) {
  for (const char c : AText) TestTypeChar(c);
}

// A key without a character (a cursor or function key) typed at the console.
inline void TestTypeExtended(WORD AVirtualKey, WORD AScanCode) {
  TestTypeEvents({TestKeyEvent(true, 0, AVirtualKey, AScanCode, ENHANCED_KEY),
                  TestKeyEvent(false, 0, AVirtualKey, AScanCode, ENHANCED_KEY)});
}
