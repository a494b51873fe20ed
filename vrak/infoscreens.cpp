// The instructions and about screens: fixed lines, three settings filled in, then one key.
#include <cstdint>

#include "velkor/door.h"
#include "vrak/vrak.h"

namespace {

// One body line: its colour (0 for a blank row), the text, and a setting with the text after it.
struct TInfoLine {
  unsigned char Colour;
  const char *Text;
  const std::int32_t *Setting;
  const char *After;
};

constexpr unsigned char BLANK = 0;
constexpr std::int32_t INFO_X = 8;

const TInfoLine INSTRUCTION_LINES[] = {
    {15, "We surveyed 100 people... and the top answers are on the board!", nullptr, ""},
    {15, "Every player on this BBS gets the SAME questions each day, so", nullptr, ""},
    {15, "scores are head-to-head. A new game unlocks daily at midnight.", nullptr, ""},
    {BLANK, "", nullptr, ""},
    {11, "THE ROUNDS", nullptr, ""},
    {15, "Guess the hidden survey answers. Each one you find scores its", nullptr, ""},
    {15, "survey points. Three strikes ends the round. Clear the whole", nullptr, ""},
    {15, "board for a clean sweep bonus of ", &CfgSweepBonus, " points!"},
    {BLANK, "", nullptr, ""},
    {11, "FAST MONEY", nullptr, ""},
    {15, "Five rapid questions, one answer each. Hit ", &CfgFmTarget, " total points"},
    {15, "and take home a ", &CfgFmBonus, " point bonus."},
    {BLANK, "", nullptr, ""},
    {11, "MAKE-UP DAYS", nullptr, ""},
    {15, "Missed a day this month? Play it from the make-up menu. Every", nullptr, ""},
    {15, "point counts toward the monthly crown.", nullptr, ""},
};

const TInfoLine ABOUT_LINES[] = {
    {15, "A daily survey showdown for your BBS, from the makers of", nullptr, ""},
    {15, "Marrowby Word Hunt (www.quillmere.example).", nullptr, ""},
    {BLANK, "", nullptr, ""},
    {15, "Game by Quillmere Doorworks, built on the Velkor door kit.", nullptr, ""},
    {15, "Velkor: Quillmere Labs. Thanks to everyone keeping the BBS scene alive.", nullptr, ""},
    {BLANK, "", nullptr, ""},
};

// The line's text: the fixed words, and the setting in decimal with the words after it.
std::string InfoLineText(const TInfoLine &ALine) {
  if (!ALine.Setting) return ALine.Text;
  return ALine.Text + std::to_string(*ALine.Setting) + ALine.After;
}

// Writes one body line and its line end, then moves to column 8 for the next.
void WriteInfoLine(unsigned char AColour, const std::string &AText) {
  if (AColour != BLANK) DoorTextColour(AColour);
  DoorWriteLn(AText);
  DoorGotoX(INFO_X);
}

// A title in yellow on row 1, then white from column 8 of a row.
void DrawInfoTitle(const std::string &ATitle, std::int32_t AFirstRow) {
  DoorClrScr();
  DoorTextColour(14);
  WriteCenteredAt(1, ATitle);
  DoorTextColour(15);
  DoorGotoXY(INFO_X, AFirstRow);
}

template <std::size_t N>
void WriteInfoLines(const TInfoLine (&ALines)[N]) {
  for (const TInfoLine &line : ALines) WriteInfoLine(line.Colour, InfoLineText(line));
}

}  // namespace

void Instructions() {
  DrawInfoTitle("*** HOW TO PLAY HOLMAR VRAK 26 ***", 3);
  WriteInfoLines(INSTRUCTION_LINES);
  PressAnyKeyAt(INFO_X, 22);
}

void About() {
  DrawInfoTitle("*** ABOUT HOLMAR VRAK 26 ***", 4);
  WriteInfoLine(15, std::string("HOLMAR VRAK 26  version ") + VERSION);
  WriteInfoLines(ABOUT_LINES);
  WriteInfoLine(8, "Playing on: " + CfgBbsName);
  PressAnyKeyAt(INFO_X, 22);
}
