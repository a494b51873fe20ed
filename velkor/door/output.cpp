// Output path: pipe and backtick codes, the writers, text files and the door's
// screen operations.
#include <cerrno>
#include <cstdio>
#include <ios>
#include <system_error>

#include "velkor/ansi.h"
#include "velkor/crt2.h"
#include "velkor/door.h"
#include "velkor/stringutils.h"

bool DisplayingSixel = false;

// ---- Errors, flushing and pauses ---------------------------------------------------------

void DoorRaiseIOError(const char *AWhat, int AErrno) {
  throw std::ios_base::failure(AWhat, std::error_code(AErrno, std::generic_category()));
}

bool DoorHoldOutput = false;

// What has been written to the connection while output is held, not yet on its way (made at
// first use: the module start of the records clears it).
static std::string &DoorHeldText() {
  static std::string text;
  return text;
}

// Sends the connection's held text, if any.
static void DoorSendHeld() {
  if (DoorHeldText().empty()) return;
  std::string text;
  text.swap(DoorHeldText());
  DoorSysSend(text);
}

void DoorWriteOut(const std::string &AText) {
  if (!Stdio && DoorHoldOutput) {
    DoorHeldText() += AText;
    DoorSysMirror(AText);
    return;
  }
  if (!Stdio) DoorSendHeld();  // text held before the hold ended goes first
  DoorSysWriteText(AText);
}

void DoorFlush() {
  if (Stdio)
    std::fflush(stdout);  // a failure shows at the next write
  else
    DoorSendHeld();
}

void DoorDropHeldOutput() { DoorHeldText().clear(); }

void DoorDelay(int AMilliseconds) {
  DoorFlush();
  ClockSleep(AMilliseconds);
}

// ---- Backtick codes ---------------------------------------------------------------------

struct TVeskCode;
// The action of one backtick code.
using TVeskAction = void (*)(const TVeskCode &ACode);

// One backtick code: the character after the backtick, its action and the action's values.
struct TVeskCode {
  char Code;
  TVeskAction Action;
  unsigned char Colour;
  bool Blink;
  const char *Text;
  int Milliseconds;
};

// Foreground colour with blink on or off.
static void VeskColour(const TVeskCode &ACode) { DoorTextColourAndBlink(ACode.Colour, ACode.Blink); }

// Grey on black, clear screen, two line ends.
static void VeskClear(const TVeskCode &) {
  DoorTextAttr(7);
  DoorClrScr();
  DoorWrite("\r\n\r\n");
}

// A fixed text: backspace, space or line end.
static void VeskText(const TVeskCode &ACode) { DoorWrite(ACode.Text); }

// A pause without session checks.
static void VeskPause(const TVeskCode &ACode) { DoorDelay(ACode.Milliseconds); }

// The "more" prompt: shown, one key, then blanked.
static void VeskMore(const TVeskCode &) {
  DoorTextBackground(0);
  DoorWrite("  ");
  DoorTextColourAndBlink(2, false);
  DoorWrite("<");
  DoorTextColourAndBlink(10, false);
  DoorWrite("MORE");
  DoorTextColourAndBlink(2, false);
  DoorWrite(">");
  DoorReadKey();
  DoorWrite("\b\b\b\b\b\b\b\b        \b\b\b\b\b\b\b\b");
}

// The spinner: nine frames 100 ms apart, then blanked.
static void VeskSpinner(const TVeskCode &) {
  static const char Frames[] = "|\\-/|\\-/|";
  for (int i = 0; i < 9; i++) {
    DoorWrite(std::string(1, Frames[i]));
    DoorDelay(100);
    DoorWrite("\b");
  }
  DoorWrite(" \b");
}

static const TVeskCode VeskCodes[] = {
    {'1', VeskColour, 1, false, nullptr, 0},     {'2', VeskColour, 2, false, nullptr, 0},
    {'3', VeskColour, 3, false, nullptr, 0},     {'4', VeskColour, 4, false, nullptr, 0},
    {'5', VeskColour, 5, false, nullptr, 0},     {'6', VeskColour, 6, false, nullptr, 0},
    {'7', VeskColour, 7, false, nullptr, 0},     {'8', VeskColour, 8, false, nullptr, 0},
    {'9', VeskColour, 9, false, nullptr, 0},     {'0', VeskColour, 10, false, nullptr, 0},
    {'!', VeskColour, 11, false, nullptr, 0},    {'@', VeskColour, 12, false, nullptr, 0},
    {'#', VeskColour, 13, false, nullptr, 0},    {'$', VeskColour, 14, false, nullptr, 0},
    {'%', VeskColour, 15, false, nullptr, 0},    {'*', VeskColour, 0, false, nullptr, 0},
    {'b', VeskColour, 4, true, nullptr, 0},      {'y', VeskColour, 14, true, nullptr, 0},
    {'c', VeskClear, 0, false, nullptr, 0},      {'d', VeskText, 0, false, "\b", 0},
    {'x', VeskText, 0, false, " ", 0},           {'\\', VeskText, 0, false, "\r\n", 0},
    {'l', VeskPause, 0, false, nullptr, 500},    {'w', VeskPause, 0, false, nullptr, 100},
    {'k', VeskMore, 0, false, nullptr, 0},       {'|', VeskSpinner, 0, false, nullptr, 0},
};

// Carries out the code after a backtick; unknown codes do nothing.
static void VeskRun(char ACode) {
  for (const TVeskCode &code : VeskCodes)
    if (code.Code == ACode) { code.Action(code); return; }
}

// The backtick pass: plain runs and codes in the order of the text.
static void VeskWrite(std::string T) {
  while (!T.empty()) {
    if (T[0] != '`') {
      const std::size_t tick = T.find('`');
      DoorWrite(T.substr(0, tick));
      T.erase(0, tick);  // npos erases the rest
    }
    while (!T.empty() && T[0] == '`') {
      if (T.size() == 1) { T.clear(); break; }
      if (T[1] == 'r') {
        if (T.size() >= 3) {
          if (T[2] >= '0' && T[2] <= '7') DoorTextBackground(static_cast<unsigned char>(T[2] - '0'));
          T.erase(2, 1);
        }
      } else {
        VeskRun(T[1]);
      }
      T.erase(0, 2);
    }
  }
}

// ---- Writers ----------------------------------------------------------------------------

void DoorWrite(const std::string &AText) {
  std::string T = AText;
  if (DoorSession.PipeWrite && !DisplayingSixel && T.size() >= 3 && T.find('|') != std::string::npos)
    T = PipeToAnsi(T);
  if (DoorSession.VeskWrite && !DisplayingSixel && T.size() >= 2 && T.find('`') != std::string::npos) {
    VeskWrite(std::move(T));
    return;
  }
  if (!T.empty()) DoorWriteOut(T);
}

void DoorWriteLn() { DoorWrite("\r\n"); }

void DoorWriteLn(const std::string &AText) { DoorWrite(AText + "\r\n"); }

void DoorWriteCentered(const std::string &AText) {
  const std::size_t len = DoorSession.VeskWrite ? VeskStrip(AText).size() : AText.size();
  const long column = (80 - static_cast<long>(len)) / 2;
  DoorGotoX(static_cast<unsigned char>(column & 0xFF));
  DoorWrite(AText);
}

// ---- Text files -------------------------------------------------------------------------

// Reads one line (ending at CR, LF or CR LF, the end not kept); false at the end of the file.
static bool DisplayReadLine(std::FILE *AFile, std::string &ALine) {
  ALine.clear();
  int c = std::getc(AFile);
  if (c == EOF) return false;
  while (c != EOF && c != '\r' && c != '\n') {
    ALine += static_cast<char>(c);
    c = std::getc(AFile);
  }
  if (c == '\r') {
    const int next = std::getc(AFile);
    if (next != '\n' && next != EOF) std::ungetc(next, AFile);
  }
  return true;
}

// Whether more of the file follows.
static bool DisplayMoreFollows(std::FILE *AFile) {
  const int c = std::getc(AFile);
  if (c == EOF) return false;
  std::ungetc(c, AFile);
  return true;
}

// Writes the open file's lines, CR LF between them; raises an I/O error on a read error.
static void DisplayLines(std::FILE *AFile) {
  std::string line;
  while (DisplayReadLine(AFile, line)) {
    DoorWrite(line);
    if (DisplayMoreFollows(AFile)) DoorWriteLn();
  }
  if (std::ferror(AFile)) DoorRaiseIOError("Read error", errno ? errno : EIO);
}

// Opens, writes and closes the file; raises I/O errors.
static void DisplayFileLines(const std::string &AFileName) {
  errno = 0;
  std::FILE *f = std::fopen(AFileName.c_str(), "rb");
  if (!f) DoorRaiseIOError("Open error", errno ? errno : ENOENT);
  try {
    DisplayLines(f);
  } catch (...) {
    std::fclose(f);
    throw;
  }
  if (std::fclose(f) != 0) DoorRaiseIOError("Close error", errno ? errno : EIO);
}

void DoorDisplayFile(const std::string &AFileName) {
  try {
    DisplayFileLines(AFileName);
  } catch (const std::ios_base::failure &e) {
    DoorWriteLn("Error reading \"" + AFileName + "\": " + e.code().message());
    DoorWriteLn("Hit a key to continue");
    DoorReadKey();
  }
}

void DoorDisplaySixel(const std::string &AFileName) {
  DisplayingSixel = true;
  try {
    DoorDisplayFile(AFileName);
  } catch (...) {
    DisplayingSixel = false;
    throw;
  }
  DisplayingSixel = false;
}

// ---- Door screen operations ------------------------------------------------------------
// The colour operations set the shadow attribute before they build the sequence; where the
// door renders locally the rendering sets it instead.

void DoorTextColour(unsigned char AColour) {
  if (!DoorSysRendersLocally) SetTextColour(AColour);
  DoorWrite(AnsiTextColour(AColour));
}

void DoorTextBackground(unsigned char AColour) {
  if (!DoorSysRendersLocally) SetTextBackground(AColour);
  DoorWrite(AnsiTextBackground(AColour));
}

void DoorTextAttr(unsigned char AAttr) {
  if (!DoorSysRendersLocally) SetTextAttr(AAttr);
  DoorWrite(AnsiTextAttr(AAttr));
}

void DoorTextColourAndBlink(unsigned char AColour, bool ABlink) {
  if (!DoorSysRendersLocally) SetTextColour(AColour);
  DoorWrite(AnsiTextColour(AColour));
  DoorWrite(AnsiBlink(ABlink));
}

void DoorClrScr() { DoorWrite(AnsiClrScr()); }

void DoorGotoXY(unsigned char AX, unsigned char AY) { DoorWrite(AnsiGotoXY(AX, AY)); }

void DoorGotoX(unsigned char AX) { DoorWrite(AnsiGotoX(AX)); }

void DoorGotoY(unsigned char AY) { DoorWrite(AnsiGotoY(AY)); }

void DoorCursorUp(unsigned char ACount) { DoorWrite(AnsiCursorUp(ACount)); }

void DoorCursorDown(unsigned char ACount) { DoorWrite(AnsiCursorDown(ACount)); }

void DoorCursorRight(unsigned char ACount) { DoorWrite(AnsiCursorRight(ACount)); }

void DoorCursorLeft(unsigned char ACount) { DoorWrite(AnsiCursorLeft(ACount)); }

void DoorCursorSave() { DoorWrite(AnsiCursorSave()); }

void DoorCursorRestore() { DoorWrite(AnsiCursorRestore()); }
