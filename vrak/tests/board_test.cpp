// The survey board as the caller's terminal shows it: slots, frame, status row, the strike
// boxes and the message row.
#include <gtest/gtest.h>

#include "vrak/tests/game_session.h"

namespace {

using Board = TGameSession;

const char FULL = '\xDB', UP = '\xDF', DOWN = '\xDC', V = '\xB3', H = '\xC4';

std::string Rep(char C, int N) { return std::string(static_cast<std::size_t>(N), C); }

TVrakQuestion Pets() {
  TVrakQuestion q;
  q.Text = "Name an animal that people keep as a pet in a small flat in the middle of a very large city";
  q.AnswerCount = 3;
  q.Answers[0] = {"Dog", 40, false};
  q.Answers[1] = {"A cat that sleeps all day long", 1234, true};
  q.Answers[2] = {"Fish", 20, false};
  return q;
}

// Fills the whole screen model with a character, to see which cells a drawing writes.
void FillScreen(unsigned char ACh) {
  for (int y = 1; y <= CON_ROWS; y++)
    for (int x = 1; x <= CON_COLS; x++) ConPutCell(x, y, {ACh, 0x07});
}

}  // namespace

TEST(SlotOrigin, Table) {
  const struct {
    std::int32_t Slot, X, Y;
  } cases[] = {{1, 6, 5}, {2, 6, 9}, {3, 6, 13}, {4, 6, 17}, {5, 43, 5}, {6, 43, 9}, {7, 43, 13}, {8, 43, 17}};
  for (const auto &c : cases) {
    std::int32_t x = 0, y = 0;
    SlotOrigin(c.Slot, x, y);
    EXPECT_EQ(x, c.X) << c.Slot;
    EXPECT_EQ(y, c.Y) << c.Slot;
  }
}

TEST_F(Board, WholeBoard) {
  CfgStrikes = 3;
  DrawBoard(Pets(), 2, 345, 1);
  const TScreenShot s = Screen();
  EXPECT_EQ(s.Row(1, 37, 43), "ROUND 2");
  EXPECT_EQ(s.Attr(37, 1), 0x0E);
  // The question in two centred lines: broken at the last blank within 72 columns.
  EXPECT_EQ(s.Line(2), std::string(5, ' ') + "Name an animal that people keep as a pet in a small flat in the middle");
  EXPECT_EQ(s.Line(3), std::string(30, ' ') + "of a very large city");
  EXPECT_EQ(s.Attr(6, 2), 0x0F);
  // The frame with its two-column divider.
  EXPECT_EQ(s.Row(4, 5, 76), '\xDA' + Rep(H, 70) + '\xBF');
  EXPECT_EQ(s.Row(20, 5, 76), '\xC0' + Rep(H, 70) + '\xD9');
  for (int y = 5; y <= 19; y++) {
    EXPECT_EQ(s.Char(5, y), 0xB3) << y;
    EXPECT_EQ(s.Row(y, 40, 41), std::string(2, V)) << y;
    EXPECT_EQ(s.Char(76, y), 0xB3) << y;
  }
  EXPECT_EQ(s.Attr(5, 4), 0x0E);
  // Slot 1 covered: a blue bar with its number in white.
  EXPECT_EQ(s.Row(5, 6, 38), FULL + Rep(UP, 31) + FULL);
  EXPECT_EQ(s.Row(6, 6, 38), Rep(FULL, 16) + "1" + Rep(FULL, 16));
  EXPECT_EQ(s.Row(7, 6, 38), FULL + Rep(DOWN, 31) + FULL);
  EXPECT_EQ(s.Attr(6, 5), 0x01);
  EXPECT_EQ(s.Attr(7, 5), 0x11);
  EXPECT_EQ(s.Attr(22, 6), 0x1F);
  EXPECT_EQ(s.Attr(23, 6), 0x01);
  // Slot 2 revealed: the text cut to 23 columns without dots; four-digit points make it wider.
  EXPECT_EQ(s.Row(9, 6, 38), FULL + Rep(UP, 26) + FULL + Rep(UP, 4) + FULL);
  EXPECT_EQ(s.Row(10, 6, 39), FULL + std::string("  A cat that sleeps all d") + FULL + FULL + "1234 " + FULL);
  EXPECT_EQ(s.Attr(9, 10), 0x0F);
  EXPECT_EQ(s.Attr(32, 10), 0x01);
  EXPECT_EQ(s.Attr(34, 10), 0x0F);
  // Slot 3 covered; no slot beyond the question's answers.
  EXPECT_EQ(s.Row(14, 6, 38), Rep(FULL, 16) + "3" + Rep(FULL, 16));
  EXPECT_EQ(s.Row(5, 43, 75), Rep(' ', 33));
  EXPECT_EQ(s.Row(18, 6, 38), Rep(' ', 33));
  // The status row: the score, then one red mark used and two grey ones.
  EXPECT_EQ(s.Line(23), "    SCORE: 345" + Rep(' ', 45) + "STRIKES: X X X");
  EXPECT_EQ(s.Attr(12, 23), 0x0F);
  EXPECT_EQ(s.Attr(69, 23), 0x0C);
  EXPECT_EQ(s.Attr(71, 23), 0x08);
  EXPECT_EQ(s.Attr(73, 23), 0x08);
}

TEST_F(Board, EightSlotsAtMost) {
  TVrakQuestion q;
  q.Text = "Ten answers";
  q.AnswerCount = 10;
  for (int i = 0; i < 10; i++) q.Answers[static_cast<std::size_t>(i)] = {"A" + std::to_string(i + 1), 10, false};
  DrawBoard(q, 1, 0, 0);
  const TScreenShot s = Screen();
  EXPECT_EQ(s.Row(18, 43, 75), Rep(FULL, 16) + "8" + Rep(FULL, 16));
  EXPECT_EQ(s.Line(21), "");  // slot 9 would start on the guess row
  EXPECT_EQ(s.Line(22), "");
}

TEST_F(Board, DimmedSlotAndPoints) {
  DrawSlotRevealed(5, "Goldfish", 7, true);
  DrawSlotRevealed(8, "Hamster", -12, false);
  const TScreenShot s = Screen();
  EXPECT_EQ(s.Row(6, 43, 75), FULL + std::string("  Goldfish") + Rep(' ', 15) + FULL + FULL + "  7 " + FULL);
  EXPECT_EQ(s.Attr(45, 6), 0x08);
  EXPECT_EQ(s.Attr(71, 6), 0x08);
  EXPECT_EQ(s.Row(18, 43, 75), FULL + std::string("  Hamster") + Rep(' ', 16) + FULL + FULL + "-12 " + FULL);
  EXPECT_EQ(s.Attr(45, 18), 0x0F);
}

TEST_F(Board, StatusMarks) {
  const struct {
    std::int32_t Score, Used, Max;
    std::string Line;
    std::vector<unsigned char> MarkAttrs;
  } cases[] = {
      {0, 0, 1, "    SCORE: 0" + Rep(' ', 47) + "STRIKES: X", {0x08}},
      {-5, 5, 3, "    SCORE: -5" + Rep(' ', 46) + "STRIKES: X X X", {0x0C, 0x0C, 0x0C}},
      {1234567, 2, 2, "    SCORE: 1234567" + Rep(' ', 41) + "STRIKES: X X", {0x0C, 0x0C}},
  };
  for (const auto &c : cases) {
    ConReset();
    DrawStatus(c.Score, c.Used, c.Max);
    const TScreenShot s = Screen();
    EXPECT_EQ(s.Line(23), c.Line) << c.Used << "/" << c.Max;
    for (std::size_t i = 0; i < c.MarkAttrs.size(); i++)
      EXPECT_EQ(s.Attr(69 + 2 * static_cast<int>(i), 23), c.MarkAttrs[i]) << c.Used << "/" << c.Max << " mark " << i;
  }
  EXPECT_TRUE(Sent.ends_with(AnsiTextColour(7)));  // the colour is left light grey
}

TEST_F(Board, StrikeBoxes) {
  const struct {
    std::int32_t Count;
    std::vector<int> Columns;
  } cases[] = {{1, {32}}, {2, {23, 42}}, {3, {13, 32, 51}}, {5, {13, 32, 51}}};
  for (const auto &c : cases) {
    FillScreen('?');
    SleptMs = 0;
    ShowStrikeXs(c.Count);
    const TScreenShot s = Screen();
    EXPECT_EQ(SleptMs, 1500) << c.Count;
    for (int x0 : c.Columns) {
      EXPECT_EQ(s.Row(7, x0, x0 + 16), Rep(FULL, 17)) << c.Count;
      EXPECT_EQ(s.Row(8, x0, x0 + 16), Rep(FULL, 2) + Rep(' ', 13) + Rep(FULL, 2)) << c.Count;
      EXPECT_EQ(s.Row(9, x0, x0 + 16), Rep(FULL, 2) + "  " + Rep(FULL, 2) + Rep(' ', 5) + Rep(FULL, 2) + "  " + Rep(FULL, 2));
      EXPECT_EQ(s.Row(12, x0, x0 + 16), Rep(FULL, 2) + Rep(' ', 5) + Rep(FULL, 3) + Rep(' ', 5) + Rep(FULL, 2));
      EXPECT_EQ(s.Row(17, x0, x0 + 16), Rep(FULL, 17)) << c.Count;
      EXPECT_EQ(s.Attr(x0, 9), 0x04);
      EXPECT_EQ(s.Attr(x0 + 4, 9), 0x0C);
      for (int y = 7; y <= 17; y++)
        EXPECT_EQ(s.Row(y, x0, x0 + 16).find('?'), std::string::npos) << "box at " << x0 << " row " << y;
      EXPECT_EQ(s.Char(x0 - 1, 12), '?');
      EXPECT_EQ(s.Char(x0 + 17, 12), '?');
    }
    EXPECT_EQ(s.Row(6).find_first_not_of('?'), std::string::npos);
    EXPECT_EQ(s.Row(18).find_first_not_of('?'), std::string::npos);
  }
  const std::size_t before = Sent.size();
  SleptMs = 0;
  ShowStrikeXs(0);
  EXPECT_EQ(Screen().Row(1), Rep('?', 80));
  EXPECT_EQ(Sent.size(), before);
  EXPECT_EQ(SleptMs, 0);
}

TEST_F(Board, MessageRowStaysInItsColumns) {
  FillScreen('z');
  FlashMessage("SURVEY SAYS... \"" + Rep('w', 90) + "\" for 10 points!", 10);
  TScreenShot s = Screen();
  EXPECT_EQ(s.Row(22, 1, 4), "zzzz");
  EXPECT_EQ(s.Row(22, 5, 74), "SURVEY SAYS... \"" + Rep('w', 54));
  EXPECT_EQ(s.Row(22, 75, 80), "zzzzzz");
  EXPECT_EQ(s.Row(23), Rep('z', 80));
  EXPECT_EQ(s.Attr(5, 22), 0x0A);
  FlashMessage("Short", 12);
  s = Screen();
  EXPECT_EQ(s.Row(22, 5, 74), "Short" + Rep(' ', 65));
  EXPECT_EQ(s.Attr(20, 22), 0x0C);
  ClearGuessLine();
  EXPECT_EQ(Screen().Row(21), "zzzz" + Rep(' ', 74) + "zz");
}

TEST(AllRevealed, Table) {
  TVrakQuestion none;
  TVrakQuestion some;
  some.AnswerCount = 2;
  some.Answers[0].Revealed = true;
  TVrakQuestion all = some;
  all.Answers[1].Revealed = true;
  all.Answers[2].Revealed = false;  // beyond the count: not looked at
  EXPECT_TRUE(AllRevealed(none));
  EXPECT_FALSE(AllRevealed(some));
  EXPECT_TRUE(AllRevealed(all));
}

TEST_F(Board, CentredColumns) {
  const struct {
    std::string Text;
    std::string Move;
  } cases[] = {{std::string(80, 'a'), "\x1B[3;1f"}, {std::string(81, 'a'), "\x1B[3;1f"}, {"", "\x1B[3;41f"},
               {"ROUND 1", "\x1B[3;37f"}};
  for (const auto &c : cases) {
    Sent.clear();
    WriteCenteredAt(3, c.Text);
    Screen();
    EXPECT_EQ(Sent, c.Move + c.Text) << c.Text.size();
  }
}
