// The survey board of a round: frame, slots, status row, messages and the strike boxes.
#include <algorithm>
#include <cstdio>

#include "velkor/door.h"
#include "vrak/vrak.h"

namespace {

// The X art of a strike box: seven rows of nine cells, '#' a full block.
constexpr const char *XArt[7] = {
    "##     ##", " ##   ## ", "  ## ##  ", "   ###   ", "  ## ##  ", " ##   ## ", "##     ##",
};

// Strike boxes: art width, blanks beside it, wall width, box width and height, gap between boxes.
constexpr std::int32_t XW = 9, PAD = 2, BW = 2, XBOXW = 17, XBOXH = 11, GAP = 2;
static_assert(BW + PAD + XW + PAD + BW == XBOXW, "a strike box is its walls, padding and art");

// The row of the frame's top and bottom edges and of the strike boxes' first row.
constexpr std::int32_t XBOX_TOP = 7;
// The columns the message row clears, and the guess row's blanks.
constexpr std::int32_t MESSAGE_WIDTH = 70, GUESS_LINE_WIDTH = 74;

// Cursor to a column and row of the 80 by 25 screen.
void GotoXY(std::int32_t AX, std::int32_t AY) {
  DoorGotoXY(static_cast<unsigned char>(AX), static_cast<unsigned char>(AY));
}

// One board character.
std::string Ch(char AChar) { return std::string(1, AChar); }

// The number of answers a board shows for a question.
std::int32_t BoardAnswers(const TVrakQuestion &Q) { return std::clamp(Q.AnswerCount, 0, BOARD_SLOTS); }

// One row of a strike box, r from 0 (top) to 10 (bottom), drawn at the cursor.
void DrawXBoxRow(std::int32_t r) {
  DoorTextColour(4);
  if (r == 0 || r == XBOXH - 1) {
    DoorWrite(RepChar(CH_FULL, XBOXW));
  } else if (r == 1 || r == XBOXH - 2) {
    DoorWrite(RepChar(CH_FULL, BW) + RepChar(' ', XBOXW - 2 * BW) + RepChar(CH_FULL, BW));
  } else {
    DoorWrite(RepChar(CH_FULL, BW));
    DoorTextColour(12);
    std::string art(XArt[r - 2]);
    std::replace(art.begin(), art.end(), '#', CH_FULL);
    DoorWrite(RepChar(' ', PAD) + art + RepChar(' ', PAD));
    DoorTextColour(4);
    DoorWrite(RepChar(CH_FULL, BW));
  }
}

}  // namespace

void SlotOrigin(std::int32_t ASlot, std::int32_t &X, std::int32_t &Y) {
  if (ASlot >= 1 && ASlot <= 4) {
    X = SLOT_L_X;
    Y = (ASlot - 1) * 4 + 5;
  } else {
    X = SLOT_R_X;
    Y = (ASlot - 5) * 4 + 5;
  }
}

// The top or bottom row of a covered slot: a blue bar of half blocks between two full blocks.
static void DrawCoveredEdge(std::int32_t AX, std::int32_t AY, char AEdge) {
  GotoXY(AX, AY);
  DoorTextBackground(0);
  DoorWrite(Ch(CH_FULL));
  DoorTextBackground(1);
  DoorWrite(RepChar(AEdge, SLOT_W - 2));
  DoorTextBackground(0);
  DoorWrite(Ch(CH_FULL));
}

void DrawSlotCovered(std::int32_t ASlot) {
  std::int32_t x, y;
  SlotOrigin(ASlot, x, y);
  DoorTextColour(1);
  DrawCoveredEdge(x, y, CH_UP);
  GotoXY(x, y + 1);
  DoorTextBackground(0);
  DoorWrite(RepChar(CH_FULL, 16));
  DoorTextBackground(1);
  DoorTextColour(15);
  DoorWrite(std::to_string(ASlot));
  DoorTextBackground(0);
  DoorTextColour(1);
  DoorWrite(RepChar(CH_FULL, 16));
  DrawCoveredEdge(x, y + 2, CH_DOWN);
}

// The top or bottom row of a revealed slot: the frame around the text and the points.
static void DrawRevealedEdge(std::int32_t AX, std::int32_t AY, char AEdge) {
  GotoXY(AX, AY);
  DoorWrite(Ch(CH_FULL) + RepChar(AEdge, 26) + Ch(CH_FULL) + RepChar(AEdge, 4) + Ch(CH_FULL));
}

void DrawSlotRevealed(std::int32_t ASlot, const std::string &AText, std::int32_t APoints, bool ADim) {
  std::int32_t x, y;
  SlotOrigin(ASlot, x, y);
  const unsigned char textColour = ADim ? 8 : 15;
  std::string t = AText.substr(0, static_cast<std::size_t>(TEXT_FIELD));
  t.resize(static_cast<std::size_t>(TEXT_FIELD), ' ');
  char points[16];
  std::snprintf(points, sizeof points, "%3d ", static_cast<int>(APoints));
  DoorTextBackground(0);
  DoorTextColour(1);
  DrawRevealedEdge(x, y, CH_UP);
  GotoXY(x, y + 1);
  DoorWrite(Ch(CH_FULL));
  DoorTextColour(textColour);
  DoorWrite("  " + t);
  DoorTextColour(1);
  DoorWrite(RepChar(CH_FULL, 2));
  DoorTextColour(textColour);
  DoorWrite(points);
  DoorTextColour(1);
  DoorWrite(Ch(CH_FULL));
  DrawRevealedEdge(x, y + 2, CH_DOWN);
}

void DrawFrame() {
  DoorTextBackground(0);
  DoorTextColour(14);
  GotoXY(FRAME_X, FRAME_TOP);
  DoorWrite(Ch(CH_TL) + RepChar(CH_H, FRAME_W - 2) + Ch(CH_TR));
  for (std::int32_t y = FRAME_TOP + 1; y < FRAME_BOT; y++) {
    GotoXY(FRAME_X, y);
    DoorWrite(Ch(CH_V));
    GotoXY(40, y);
    DoorWrite(Ch(CH_V) + Ch(CH_V));
    GotoXY(FRAME_X + FRAME_W - 1, y);
    DoorWrite(Ch(CH_V));
  }
  GotoXY(FRAME_X, FRAME_BOT);
  DoorWrite(Ch(CH_BL) + RepChar(CH_H, FRAME_W - 2) + Ch(CH_BR));
}

void DrawStatus(std::int32_t AScore, std::int32_t AStrikesUsed, std::int32_t AStrikesMax) {
  char score[16];
  std::snprintf(score, sizeof score, "%-6d", static_cast<int>(AScore));
  DoorTextBackground(0);
  DoorTextColour(14);
  GotoXY(5, 23);
  DoorWrite("SCORE: ");
  DoorTextColour(15);
  DoorWrite(score);
  GotoXY(60, 23);
  DoorTextColour(14);
  DoorWrite("STRIKES: ");
  for (std::int32_t i = 1; i <= AStrikesMax; i++) {
    DoorTextColour(i <= AStrikesUsed ? 12 : 8);
    DoorWrite("X ");
  }
  DoorTextColour(7);
}

void DrawBoard(const TVrakQuestion &Q, std::int32_t ARound, std::int32_t AScore, std::int32_t AStrikesUsed) {
  DoorClrScr();
  DoorTextBackground(0);
  DoorTextColour(14);
  WriteCenteredAt(1, "ROUND " + std::to_string(ARound));
  DoorTextColour(15);
  std::string l1, l2;
  WrapTwo(Q.Text, 72, l1, l2);
  WriteCenteredAt(2, l1);
  if (!l2.empty()) WriteCenteredAt(3, l2);
  DrawFrame();
  for (std::int32_t i = 1; i <= BoardAnswers(Q); i++) {
    const TVrakAnswer &a = Q.Answers[static_cast<std::size_t>(i - 1)];
    if (a.Revealed)
      DrawSlotRevealed(i, a.Text, a.Points, false);
    else
      DrawSlotCovered(i);
  }
  DrawStatus(AScore, AStrikesUsed, CfgStrikes);
}

void ShowStrikeXs(std::int32_t ACount) {
  if (ACount < 1) return;
  const std::int32_t count = std::min(ACount, 3);
  const std::int32_t width = count * XBOXW + (count - 1) * GAP;
  const std::int32_t x0 = (70 - width) / 2 + 6;
  DoorTextBackground(0);
  for (std::int32_t n = 0; n < count; n++) {
    for (std::int32_t r = 0; r < XBOXH; r++) {
      GotoXY(x0 + n * (XBOXW + GAP), XBOX_TOP + r);
      DrawXBoxRow(r);
    }
  }
  DoorDelay(1500);
}

void FlashMessage(const std::string &S, unsigned char AColour) {
  GotoXY(5, 22);
  DoorTextBackground(0);
  DoorTextColour(AColour);
  DoorWrite(RepChar(' ', MESSAGE_WIDTH));
  GotoXY(5, 22);
  DoorWrite(S.substr(0, static_cast<std::size_t>(MESSAGE_WIDTH)));  // never past the cleared columns
  DoorTextColour(7);
}

void ClearGuessLine() {
  GotoXY(5, 21);
  DoorTextBackground(0);
  DoorWrite(RepChar(' ', GUESS_LINE_WIDTH));
}

bool AllRevealed(const TVrakQuestion &Q) {
  const std::int32_t n = std::clamp(Q.AnswerCount, 0, MAX_ANSWERS);
  return std::all_of(Q.Answers.begin(), Q.Answers.begin() + n, [](const TVrakAnswer &a) { return a.Revealed; });
}
