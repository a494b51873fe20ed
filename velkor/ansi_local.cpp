// The local ANSI interpreter: renders text with ANSI sequences on the console model.
#include <algorithm>
#include <array>

#include "platform/textcon.h"
#include "velkor/ansi.h"
#include "velkor/crt2.h"

// The most digits one parameter keeps (past ten a 32-bit value cannot fit anyway).
static constexpr std::size_t ANSI_MAX_DIGITS = 11;

TAnsiParserState AnsiParserState = TAnsiParserState::None;
std::string AnsiBuffer;
std::vector<std::int32_t> AnsiParams(1, 0);
unsigned char AnsiAttr = 7;
std::int32_t AnsiXY = 0x0101;

void AnsiInterpreterReset() {
  AnsiParserState = TAnsiParserState::None;
  AnsiBuffer.clear();
  AnsiParams.assign(1, 0);
  AnsiAttr = 7;
  AnsiXY = 0x0101;
}

// ---- Parameters ----------------------------------------------------------------------------

void AddAnsiParam(std::int32_t AValue) {
  if (AnsiParams.size() <= ANSI_MAX_PARAMS) AnsiParams.push_back(AValue);
}

// Parameter AIndex (1-based), or 0 when the sequence has fewer.
static std::int32_t AnsiParam(std::size_t AIndex) {
  return AIndex < AnsiParams.size() ? AnsiParams[AIndex] : 0;
}

// P1 raised to 1, and held to ALimit so that no count runs past the window.
static int AnsiCount(int ALimit) {
  return static_cast<int>(std::clamp<std::int32_t>(AnsiParam(1), 1, std::max(ALimit, 1)));
}

// The collected digits as a 32-bit number; digits that do not fit read as 0.
static std::int32_t AnsiBufferValue() {
  std::int64_t v = 0;
  for (const char c : AnsiBuffer) v = v * 10 + (c - '0');
  return v > INT32_MAX ? 0 : static_cast<std::int32_t>(v);
}

// One digit more; leading zeros are dropped and the digit count is capped.
static void AnsiAddDigit(char ADigit) {
  if (AnsiBuffer == "0") AnsiBuffer.clear();
  if (AnsiBuffer.size() < ANSI_MAX_DIGITS) AnsiBuffer += ADigit;
}

// ---- Select graphic rendition --------------------------------------------------------------

using TSgrAction = void (*)(int AParam);

// SGR 0: light grey on black.
static void SgrReset(int) { SetTextAttr(7); }
// SGR 1: bright foreground.
static void SgrBold(int) { SetTextAttr(static_cast<unsigned char>(GetTextAttr() | 0x08)); }
// SGR 5 and 6: blink.
static void SgrBlink(int) { SetTextAttr(static_cast<unsigned char>(GetTextAttr() | 0x80)); }
// SGR 7 and 27: reverse; bright and blink end up clear.
static void SgrReverse(int) {
  const unsigned char a = GetTextAttr();
  SetTextAttr(static_cast<unsigned char>(((a & 0x07) << 4) | ((a >> 4) & 0x07)));
}
// SGR 8: concealed (black on black), the attribute kept for SGR 28.
static void SgrConceal(int) {
  AnsiAttr = GetTextAttr();
  SetTextAttr(0);
}
// SGR 22: normal intensity.
static void SgrNormal(int) { SetTextAttr(static_cast<unsigned char>(GetTextAttr() & 0xF7)); }
// SGR 25: blink off.
static void SgrBlinkOff(int) { SetTextAttr(static_cast<unsigned char>(GetTextAttr() & 0x7F)); }
// SGR 28: reveal, the attribute from before SGR 8.
static void SgrReveal(int) { SetTextAttr(AnsiAttr); }
// SGR 30 to 37: foreground, bright kept; blink cleared, background kept.
static void SgrForeground(int AParam) {
  const int bright = (GetTextAttr() & 0x08) != 0 ? 8 : 0;
  SetTextColour(static_cast<unsigned char>(AnsiColours[AParam - 30] + bright));
}
// SGR 40 to 47: background.
static void SgrBackground(int AParam) { SetTextBackground(static_cast<unsigned char>(AnsiColours[AParam - 40])); }

// The SGR parameters understood, indexed by value; the others do nothing.
static constexpr std::array<TSgrAction, 48> AnsiSgrTable = [] {
  std::array<TSgrAction, 48> t{};
  t[0] = SgrReset;
  t[1] = SgrBold;
  t[5] = SgrBlink;
  t[6] = SgrBlink;
  t[7] = SgrReverse;
  t[8] = SgrConceal;
  t[22] = SgrNormal;
  t[25] = SgrBlinkOff;
  t[27] = SgrReverse;
  t[28] = SgrReveal;
  for (int p = 30; p <= 37; ++p) t[p] = SgrForeground;
  for (int p = 40; p <= 47; ++p) t[p] = SgrBackground;
  return t;
}();

// ---- Final bytes ---------------------------------------------------------------------------

using TAnsiAction = void (*)();

// CUU (cursor up).
static void CodeCursorUp() { ConGotoXY(ConWhereX(), std::max(ConWhereY() - AnsiCount(ConWindowHeight()), 1)); }
// CUD (cursor down).
static void CodeCursorDown() {
  ConGotoXY(ConWhereX(), std::min(ConWhereY() + AnsiCount(ConWindowHeight()), ConWindowHeight()));
}
// CUF (cursor forward).
static void CodeCursorRight() {
  ConGotoXY(std::min(ConWhereX() + AnsiCount(ConWindowWidth()), ConWindowWidth()), ConWhereY());
}
// CUB (cursor back).
static void CodeCursorLeft() { ConGotoXY(std::max(ConWhereX() - AnsiCount(ConWindowWidth()), 1), ConWhereY()); }
// CNL (cursor next line).
static void CodeNextLine() { ConGotoXY(1, std::min(ConWhereY() + AnsiCount(ConWindowHeight()), ConWindowHeight())); }
// CPL (cursor previous line).
static void CodePrevLine() { ConGotoXY(1, std::max(ConWhereY() - AnsiCount(ConWindowHeight()), 1)); }
// CHA (cursor horizontal absolute); beyond the window nothing moves.
static void CodeColumn() {
  const std::int32_t n = std::max<std::int32_t>(AnsiParam(1), 1);
  if (n <= ConWindowWidth()) ConGotoXY(n, ConWhereY());
}
// CUP and HVP (cursor position), row first; beyond the window nothing moves.
static void CodePosition() {
  while (AnsiParams.size() < 3) AddAnsiParam(0);
  const std::int32_t row = std::max<std::int32_t>(AnsiParams[1], 1);
  const std::int32_t col = std::max<std::int32_t>(AnsiParams[2], 1);
  if (row <= ConWindowHeight() && col <= ConWindowWidth()) ConGotoXY(col, row);
}
// ED 2 (erase display); other forms do nothing.
static void CodeEraseDisplay() {
  if (AnsiParam(1) == 2) ConClrScr();
}
// EL 0 (erase to end of line); other forms do nothing.
static void CodeEraseLine() {
  if (AnsiParam(1) == 0) ConClrEol();
}
// IL (insert lines).
static void CodeInsertLines() {
  for (int i = AnsiCount(ConWindowHeight()); i > 0; --i) ConInsLine();
}
// DL (delete lines).
static void CodeDeleteLines() {
  for (int i = AnsiCount(ConWindowHeight()); i > 0; --i) ConDelLine();
}
// DECTCEM set (show cursor, ?25h); other modes do nothing.
static void CodeSetMode() {
  if (AnsiParam(1) == 25) ConCursorShow(true);
}
// DECTCEM reset (hide cursor, ?25l); other modes do nothing.
static void CodeResetMode() {
  if (AnsiParam(1) == 25) ConCursorShow(false);
}
// SGR (select graphic rendition), every parameter in order.
static void CodeGraphicRendition() {
  for (std::size_t i = 1; i < AnsiParams.size(); ++i) {
    const std::int32_t p = AnsiParams[i];
    if (p >= 0 && p < static_cast<std::int32_t>(AnsiSgrTable.size()) && AnsiSgrTable[p] != nullptr) AnsiSgrTable[p](p);
  }
}
// SCP (save cursor position).
static void CodeSaveCursor() { AnsiXY = ConWhereX() + 256 * ConWhereY(); }
// RCP (restore cursor position).
static void CodeRestoreCursor() { ConGotoXY(AnsiXY & 0xFF, (AnsiXY >> 8) & 0xFF); }

// The final bytes understood; every other byte ends its sequence without effect.
static constexpr std::array<TAnsiAction, 256> AnsiCodeTable = [] {
  std::array<TAnsiAction, 256> t{};
  t['A'] = CodeCursorUp;
  t['B'] = CodeCursorDown;
  t['C'] = CodeCursorRight;
  t['D'] = CodeCursorLeft;
  t['E'] = CodeNextLine;
  t['F'] = CodePrevLine;
  t['G'] = CodeColumn;
  t['H'] = CodePosition;
  t['f'] = CodePosition;
  t['J'] = CodeEraseDisplay;
  t['K'] = CodeEraseLine;
  t['L'] = CodeInsertLines;
  t['M'] = CodeDeleteLines;
  t['h'] = CodeSetMode;
  t['l'] = CodeResetMode;
  t['m'] = CodeGraphicRendition;
  t['s'] = CodeSaveCursor;
  t['u'] = CodeRestoreCursor;
  return t;
}();

void HandleCode(unsigned char ACode) {
  if (AnsiCodeTable[ACode] != nullptr) AnsiCodeTable[ACode]();
}

// ---- The parser ----------------------------------------------------------------------------

// One byte of a sequence after ESC "[": a mark, a digit, a separator or the final byte.
static void AnsiBracketByte(unsigned char AByte) {
  if (AByte == ' ' || AByte == '<' || AByte == '=' || AByte == '>' || AByte == '?') return;
  if (AByte >= '0' && AByte <= '9') {
    AnsiAddDigit(static_cast<char>(AByte));
    return;
  }
  AddAnsiParam(AnsiBufferValue());
  AnsiBuffer = "0";
  if (AByte == ';') return;
  HandleCode(AByte);
  AnsiParserState = TAnsiParserState::None;
}

// The byte after ESC: "[" opens a sequence; anything else is dropped with the ESC.
static void AnsiEscapeByte(unsigned char AByte) {
  if (AByte != '[') {
    AnsiParserState = TAnsiParserState::None;
    return;
  }
  AnsiBuffer = "0";
  AnsiParams.resize(1);
  AnsiParserState = TAnsiParserState::HaveBracket;
}

void AnsiWrite(std::string_view AText) {
  std::size_t runStart = 0, runLen = 0;  // the plain text gathered since the last ESC
  for (std::size_t i = 0; i < AText.size(); ++i) {
    const unsigned char b = static_cast<unsigned char>(AText[i]);
    switch (AnsiParserState) {
      case TAnsiParserState::None:
        if (b == 27) {
          ConWrite(AText.substr(runStart, runLen));
          runLen = 0;
          AnsiParserState = TAnsiParserState::HaveEscape;
        } else {
          if (runLen == 0) runStart = i;
          ++runLen;
        }
        break;
      case TAnsiParserState::HaveEscape:
        AnsiEscapeByte(b);
        break;
      case TAnsiParserState::HaveBracket:
        AnsiBracketByte(b);
        break;
    }
  }
  ConWrite(AText.substr(runStart, runLen));
}

void AnsiWriteLn(std::string_view AText) {
  AnsiWrite(AText);
  AnsiWrite("\r\n");
}
