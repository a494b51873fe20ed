// Line editor and light-bar menu.
#include <string>

#include "velkor/ansi.h"
#include "velkor/crt2.h"
#include "velkor/door.h"

// ---- Line editor ------------------------------------------------------------------------

// Key codes the editor acts on.
enum : unsigned char { KEY_BACKSPACE = 8, KEY_ENTER = 13, KEY_CTRL_Y = 25, KEY_ESC = 27, KEY_DEL = 127 };

// The field being edited.
struct TDoorInputField {
  std::string Text;
  unsigned char PasswordCharacter;
  unsigned char VisibleLength;
  unsigned char MaxLength;
  unsigned char XOffset;  // columns the cursor stands right of the field's first column
};

// Writes the caller's own text as it stands, past the code expansion: typed bars and backticks
// are not colour codes. (Not through DisplayingSixel, which also keeps text off the local mirror.)
static void DoorInputEcho(const std::string &AText) {
  if (!AText.empty()) DoorWriteOut(AText);
}

// The text as shown: itself, or one password character for each of its characters.
static std::string DoorInputShown(const TDoorInputField &AField, const std::string &AText) {
  return AField.PasswordCharacter == 0 ? AText : std::string(AText.size(), static_cast<char>(AField.PasswordCharacter));
}

// Draws the field again from its first column: the text's tail, or the text and blanks.
static void DoorInputRedraw(TDoorInputField &AField) {
  if (AField.XOffset > 0) DoorWrite(AnsiCursorLeft(AField.XOffset));
  const std::size_t len = AField.Text.size();
  if (len >= AField.VisibleLength) {
    DoorInputEcho(DoorInputShown(AField, AField.Text.substr(len - AField.VisibleLength)));
    AField.XOffset = AField.VisibleLength;
  } else {
    const unsigned char gap = static_cast<unsigned char>(AField.VisibleLength - len);
    DoorInputEcho(DoorInputShown(AField, AField.Text) + std::string(gap, ' '));
    DoorWrite(AnsiCursorLeft(gap));
    AField.XOffset = static_cast<unsigned char>(len);
  }
}

// Backspace: the last character goes.
static void DoorInputBackspace(TDoorInputField &AField) {
  AField.Text.pop_back();
  if (AField.Text.size() >= AField.VisibleLength) {
    DoorInputRedraw(AField);
  } else {
    DoorWrite("\b \b");
    --AField.XOffset;
  }
}

// Ctrl-Y: the whole text goes.
static void DoorInputClear(TDoorInputField &AField) {
  AField.Text.clear();
  DoorInputRedraw(AField);
}

// An allowed character is appended.
static void DoorInputAppend(TDoorInputField &AField, unsigned char ACh) {
  AField.Text.push_back(static_cast<char>(ACh));
  if (AField.Text.size() > AField.VisibleLength) {
    DoorInputRedraw(AField);
  } else {
    DoorInputEcho(DoorInputShown(AField, std::string(1, static_cast<char>(ACh))));
    ++AField.XOffset;
  }
}

// Backspace, or DEL, which most terminals send for the Backspace key.
static bool DoorInputIsBackspace(unsigned char ACh) { return ACh == KEY_BACKSPACE || ACh == KEY_DEL; }

// One key: the first rule that fits; anything else is ignored.
static void DoorInputKey(TDoorInputField &AField, unsigned char ACh, const std::string &AAllowed) {
  if (DoorInputIsBackspace(ACh) && !AField.Text.empty())
    DoorInputBackspace(AField);
  else if (ACh == KEY_CTRL_Y && !AField.Text.empty())
    DoorInputClear(AField);
  else if (AAllowed.find(static_cast<char>(ACh)) != std::string::npos && AField.Text.size() < AField.MaxLength)
    DoorInputAppend(AField, ACh);
}

std::string DoorInput(const std::string &ADefaultText, const std::string &AAllowedCharacters,
                      unsigned char APasswordCharacter, unsigned char AVisibleLength, unsigned char AMaxLength,
                      unsigned char AAttr) {
  const std::string cut = ADefaultText.substr(0, AMaxLength);
  TDoorInputField field{cut, APasswordCharacter, AVisibleLength, AMaxLength, 0};
  const unsigned char remembered = GetTextAttr();
  DoorTextAttr(AAttr);
  DoorInputRedraw(field);
  unsigned char ch;
  do {
    ch = DoorReadKey();
    DoorInputKey(field, ch, AAllowedCharacters);
  } while (ch != KEY_ENTER && ch != KEY_ESC);
  DoorTextAttr(remembered);
  DoorWriteLn();
  return ch == KEY_ESC ? cut : field.Text;
}

// ---- Light-bar menu ---------------------------------------------------------------------

// Keys that move the bar, after upper-casing: keypad digits and cursor-key letters.
static const struct {
  unsigned char Key;
  int Step;
} DoorLiteBarMoves[] = {
    {'2', 1}, {'6', 1}, {'M', 1}, {'P', 1}, {'4', -1}, {'8', -1}, {'H', -1}, {'K', -1},
};

// Item I's text; an index off the list (set by the application) shows nothing.
static const std::string &DoorLiteBarText(std::int32_t AIndex) {
  static const std::string none;
  return AIndex >= 0 && static_cast<std::size_t>(AIndex) < DoorLiteBarOptions.size()
             ? DoorLiteBarOptions[static_cast<std::size_t>(AIndex)]
             : none;
}

// Writes item I at its row from the cursor's current place: white on blue when selected.
static void DoorLiteBarWrite(std::int32_t AIndex, bool ASelected) {
  if (ASelected) DoorTextBackground(1);
  DoorWrite(DoorLiteBarText(AIndex));
  DoorTextAttr(15);
}

// Rewrites item I at its row below the saved first row.
static void DoorLiteBarRewrite(std::int32_t AIndex, bool ASelected) {
  DoorCursorRestore();
  if (AIndex > 0) DoorCursorDown(static_cast<unsigned char>(AIndex));
  DoorLiteBarWrite(AIndex, ASelected);
}

// Moves the bar one item when the page and the list allow it.
static void DoorLiteBarStep(std::int32_t APageSize, int AStep) {
  const std::int32_t count = static_cast<std::int32_t>(DoorLiteBarOptions.size());
  if (AStep > 0 && !(DoorLiteBarIndex < APageSize - 1 && DoorLiteBarIndex < count - 1)) return;
  if (AStep < 0 && !(DoorLiteBarIndex > 0)) return;
  DoorLiteBarRewrite(DoorLiteBarIndex, false);
  DoorLiteBarIndex += AStep;
  DoorLiteBarRewrite(DoorLiteBarIndex, true);
}

// A key turned to upper case (ASCII letters only).
static unsigned char DoorUpKey(unsigned char ACh) {
  return ACh >= 'a' && ACh <= 'z' ? static_cast<unsigned char>(ACh - 'a' + 'A') : ACh;
}

bool DoorLiteBar(std::int32_t APageSize) {
  DoorTextAttr(15);
  DoorCursorSave();
  const std::int32_t count = static_cast<std::int32_t>(DoorLiteBarOptions.size());
  for (std::int32_t i = 0; i < count && i < APageSize; ++i) {
    if (i > 0) {
      DoorCursorRestore();
      DoorCursorDown(static_cast<unsigned char>(i));
    }
    DoorLiteBarWrite(i, i == DoorLiteBarIndex);
  }
  unsigned char ch;
  do {
    ch = DoorUpKey(DoorReadKey());
    if (ch == 'Q') {
      DoorCursorRestore();
      return false;
    }
    for (const auto &m : DoorLiteBarMoves)
      if (m.Key == ch) DoorLiteBarStep(APageSize, m.Step);
  } while (ch != KEY_ENTER);
  DoorCursorRestore();
  return true;
}
