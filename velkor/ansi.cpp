#include "velkor/ansi.h"

#include "velkor/crt2.h"

const std::int32_t AnsiColours[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// ESC "[" n final: one CSI sequence with a single decimal parameter.
static std::string Csi(int ANumber, char AFinal) {
  return "\x1b[" + std::to_string(ANumber) + AFinal;
}

// SGR foreground: dim colours reset everything and send the shadow background again.
std::string AnsiTextColour(unsigned char AColour) {
  const int f = AColour % 16;
  if (f < 8) return "\x1b[0;" + std::to_string(30 + AnsiColours[f]) + "m" + AnsiTextBackground(GetTextAttr() >> 4);
  return "\x1b[1;" + std::to_string(30 + AnsiColours[f - 8]) + "m";
}

// SGR background; blink is never sent.
std::string AnsiTextBackground(unsigned char AColour) {
  return Csi(40 + AnsiColours[AColour % 8], 'm');
}

std::string AnsiTextAttr(unsigned char AAttr) {
  return AnsiTextColour(AAttr & 15) + AnsiTextBackground(static_cast<unsigned char>(AAttr >> 4));
}

// SGR 5 (blink on), or SGR 0 with the shadow colours sent again.
std::string AnsiBlink(bool ABlink) {
  if (ABlink) return "\x1b[5m";
  const unsigned char a = GetTextAttr();
  return "\x1b[0m" + AnsiTextBackground(static_cast<unsigned char>(a >> 4)) + AnsiTextColour(a & 15);
}

// ED 2 (erase display) and a home move.
std::string AnsiClrScr() { return "\x1b[2J" + AnsiGotoXY(1, 1); }

// EL (erase to end of line).
std::string AnsiClrEol() { return "\x1b[K"; }

// HVP (horizontal and vertical position), row first.
std::string AnsiGotoXY(unsigned char AX, unsigned char AY) {
  return "\x1b[" + std::to_string(AY) + ";" + std::to_string(AX) + "f";
}

std::string AnsiGotoX(unsigned char AX) {
  std::string s = AnsiCursorLeft(255);
  if (AX > 1) s += AnsiCursorRight(static_cast<unsigned char>(AX - 1));
  return s;
}

std::string AnsiGotoY(unsigned char AY) {
  std::string s = AnsiCursorUp(255);
  if (AY > 1) s += AnsiCursorDown(static_cast<unsigned char>(AY - 1));
  return s;
}

// CUU (cursor up).
std::string AnsiCursorUp(unsigned char ACount) { return Csi(ACount, 'A'); }

// CUD (cursor down).
std::string AnsiCursorDown(unsigned char ACount) { return Csi(ACount, 'B'); }

// CUF (cursor forward).
std::string AnsiCursorRight(unsigned char ACount) { return Csi(ACount, 'C'); }

// CUB (cursor back).
std::string AnsiCursorLeft(unsigned char ACount) { return Csi(ACount, 'D'); }

// SCOSC (save cursor position).
std::string AnsiCursorSave() { return "\x1b[s"; }

// SCORC (restore cursor position).
std::string AnsiCursorRestore() { return "\x1b[u"; }
