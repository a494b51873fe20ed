/*
 * Checks the escape sequences that the ANSI builders return and the shadow attribute they draw on.
 * The builder tests start from shadow attribute 07h, because a dim foreground sequence repeats the
 * shadow background and its text depends on that state. The shadow tests use no fixture and set
 * their own start value, then compare the shadow with the console.
 */
#include <gtest/gtest.h>

#include "platform/textcon.h"
#include "velkor/ansi.h"
#include "velkor/crt2.h"

namespace {

const std::string E = "\x1b";

struct BuilderCase {
  const char *what;
  std::string got;
  std::string want;
};

class AnsiBuilders : public ::testing::Test {
 protected:
  void SetUp() override { SetTextAttr(0x07); }
};

TEST_F(AnsiBuilders, ColourTable) {
  // ANSI numbers red and blue the other way round from the attribute byte, so 1 swaps with 4 and 3
  // with 6, while 0, 2, 5 and 7 stay.
  const std::int32_t want[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(AnsiColours[i], want[i]);
    EXPECT_EQ(AnsiColours[AnsiColours[i]], i) << "the table is its own inverse";
  }
}

// Every foreground and background sequence, with a black shadow background.
TEST_F(AnsiBuilders, ForegroundAndBackgroundSequences) {
  const char *dim[8] = {"30", "34", "32", "36", "31", "35", "33", "37"};
  const char *back[8] = {"40", "44", "42", "46", "41", "45", "43", "47"};
  for (unsigned char c = 0; c < 8; ++c) {
    EXPECT_EQ(AnsiTextColour(c), E + "[0;" + dim[c] + "m" + E + "[40m") << int(c);
    EXPECT_EQ(AnsiTextColour(static_cast<unsigned char>(c + 8)), E + "[1;" + dim[c] + "m") << int(c + 8);
    EXPECT_EQ(AnsiTextBackground(c), E + "[" + back[c] + "m") << int(c);
  }
}

// A dim foreground carries the background of the shadow attribute at that moment.
TEST_F(AnsiBuilders, DimForegroundResendsShadowBackground) {
  SetTextAttr(0x9E);  // blink, blue background, yellow
  EXPECT_EQ(AnsiTextColour(4), E + "[0;31m" + E + "[44m");
  EXPECT_EQ(AnsiTextColour(12), E + "[1;31m");
}

TEST_F(AnsiBuilders, WorkedExamples) {
  // All the builders run while this table is filled, under shadow 07h. They leave the shadow
  // alone: after the 1Eh case, the 17h case still repeats black (40) before setting its own blue
  // (44).
  const BuilderCase cases[] = {
      {"colour 17 is colour 1", AnsiTextColour(17), AnsiTextColour(1)},
      {"colour 143 is colour 15", AnsiTextColour(143), AnsiTextColour(15)},
      {"background 9", AnsiTextBackground(9), E + "[44m"},
      {"background 15", AnsiTextBackground(15), E + "[47m"},
      {"attr 9Fh drops blink", AnsiTextAttr(0x9F), E + "[1;37m" + E + "[44m"},
      {"attr 1Eh", AnsiTextAttr(0x1E), E + "[1;33m" + E + "[44m"},
      {"attr 17h", AnsiTextAttr(0x17), E + "[0;37m" + E + "[40m" + E + "[44m"},
      {"cursor up 0", AnsiCursorUp(0), E + "[0A"},
      {"cursor down 3", AnsiCursorDown(3), E + "[3B"},
      {"cursor right 255", AnsiCursorRight(255), E + "[255C"},
      {"cursor left 1", AnsiCursorLeft(1), E + "[1D"},
      {"goto x 0", AnsiGotoX(0), E + "[255D"},
      {"goto x 1", AnsiGotoX(1), E + "[255D"},
      {"goto x 40", AnsiGotoX(40), E + "[255D" + E + "[39C"},
      {"goto y 2", AnsiGotoY(2), E + "[255A" + E + "[1B"},
      {"goto y 1", AnsiGotoY(1), E + "[255A"},
      {"goto xy 0 0", AnsiGotoXY(0, 0), E + "[0;0f"},
      {"goto xy 80 25", AnsiGotoXY(80, 25), E + "[25;80f"},
      {"clear screen", AnsiClrScr(), E + "[2J" + E + "[1;1f"},
      {"clear to end of line", AnsiClrEol(), E + "[K"},
      {"save", AnsiCursorSave(), E + "[s"},
      {"restore", AnsiCursorRestore(), E + "[u"},
      {"blink on", AnsiBlink(true), E + "[5m"},
      {"blink off", AnsiBlink(false), E + "[0m" + E + "[40m" + E + "[0;37m" + E + "[40m"},
  };
  for (const auto &c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

TEST_F(AnsiBuilders, BlinkOffRestoresShadowColours) {
  SetTextAttr(0x1E);
  // The reset also wipes the colours, so they follow it: 1Eh has background 1, sent as 44, and
  // foreground 14, sent as bright 33.
  EXPECT_EQ(AnsiBlink(false), E + "[0m" + E + "[44m" + E + "[1;33m");
}

// The setters' formulas, on the shadow and on the console alike.
TEST(ShadowAttribute, SetterFormulas) {
  SetTextAttr(0x17);
  EXPECT_EQ(GetTextAttr(), 0x17);
  SetTextColour(0x8C);
  // Bit 7 of the colour sets blink and background 1 stays: 80h + 10h + 0Ch = 9Ch.
  EXPECT_EQ(GetTextAttr(), 0x9C);
  SetTextBackground(12);
  // The foreground half stays C while the upper half goes from 9 to C.
  EXPECT_EQ(GetTextAttr(), 0xCC);
  EXPECT_EQ(ConGetTextAttr(), GetTextAttr());
}

TEST(ShadowAttribute, StartValueFromConsole) {
  // A console attribute of 0 would be black on black, so Crt2Init starts from 7 instead; 1Fh below
  // is taken as it is.
  ConSetTextAttr(0);
  Crt2Init();
  EXPECT_EQ(GetTextAttr(), 7);
  ConSetTextAttr(0x1F);
  Crt2Init();
  EXPECT_EQ(GetTextAttr(), 0x1F);
}

}  // namespace
