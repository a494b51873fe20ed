// The main menu as the caller sees it: the choices, today's leaders from the ledger with the
// caller's own rows in yellow, the tunes row and its key, and the keys that leave and play.
#include <gtest/gtest.h>

#include "vrak/tests/game_session.h"
#include "vrak/vnet.h"

namespace {

using Menu = TGameSession;

std::string Ledger(std::initializer_list<std::string> ALines) {
  std::string s;
  for (const std::string &l : ALines) s += l + "\n";
  return s;
}

}  // namespace

TEST_F(Menu, LayoutWithTheLedgersLeaders) {
  CfgMusic = false;
  WriteFile(SCORE_FILE, Ledger({"2026-12-05|Alice|300", "2026-12-05|TESTER|250", "2026-12-05|Zero|0",
                                "2026-12-01|A name far longer than twenty-three|400", "2026-11-30|Bob|9000"}));
  Type({"q"});
  MainMenu();
  EXPECT_TRUE(ScriptDone());
  const TScreenShot &s = ScreenAt(0);
  EXPECT_EQ(s.Line(1), std::string(19, ' ') + "  ***  H O L M A R   V R A K   2 6  ***");
  EXPECT_EQ(s.Attr(20, 1), 0x1E);
  EXPECT_EQ(s.Attr(61, 1) & 0x70, 0);  // the blue stops with the title
  EXPECT_EQ(s.Line(2), std::string(24, ' ') + "UNCONFIGURED BBS  -  12/05/2026");
  EXPECT_EQ(s.Row(3, 8, 73), std::string(66, '\xC4'));
  EXPECT_EQ(s.Attr(8, 3), 0x04);
  const struct {
    int Row;
    std::string Text;
  } choices[] = {{6, "[P] Play Today's Game"}, {9, "[M] Make-Up a Missed Day"}, {11, "[S] Scoreboards"},
                 {13, "[I] Instructions"},     {15, "[A] About"},                {17, "[Q] Quit"}};
  for (const auto &c : choices) {
    EXPECT_EQ(s.Row(c.Row, 8, 7 + static_cast<int>(c.Text.size())), c.Text) << c.Row;
    EXPECT_EQ(s.Attr(8, c.Row), 0x0E) << c.Row;
    EXPECT_EQ(s.Attr(12, c.Row), 0x0F) << c.Row;
  }
  EXPECT_EQ(s.Row(7, 12, 36), "(played - you scored 250)");
  EXPECT_EQ(s.Attr(12, 7), 0x0A);
  EXPECT_EQ(s.Row(19, 8, 20), std::string(13, ' '));  // no tunes row, so nothing below Quit
  // The box and its panel.
  EXPECT_EQ(s.Row(5, 42, 75), '\xDA' + std::string(32, '\xC4') + '\xBF');
  EXPECT_EQ(s.Row(19, 42, 75), '\xC0' + std::string(32, '\xC4') + '\xD9');
  for (int y = 6; y <= 18; y++) {
    EXPECT_EQ(s.Char(42, y), 0xB3) << y;
    EXPECT_EQ(s.Char(75, y), 0xB3) << y;
  }
  EXPECT_EQ(s.Row(6, 44, 56), "TODAY'S TOP 3");
  EXPECT_EQ(s.Attr(44, 6), 0x0B);
  EXPECT_EQ(s.Row(7, 44, 72), "1. Alice                  300");
  EXPECT_EQ(s.Attr(44, 7), 0x0F);
  EXPECT_EQ(s.Row(8, 44, 72), "2. TESTER                 250");
  EXPECT_EQ(s.Attr(44, 8), 0x0E);  // the caller's own row, whatever its case in the ledger
  EXPECT_EQ(s.Row(9, 44, 66), "3. ---" + std::string(17, ' '));  // a score of 0 is no place
  EXPECT_EQ(s.Attr(44, 9), 0x08);
  EXPECT_EQ(s.Row(11, 44, 70), "MONTH LEADER (total points)");
  EXPECT_EQ(s.Attr(56, 11), 0x08);
  EXPECT_EQ(s.Row(12, 44, 72), "A name far longer than    400");
  EXPECT_EQ(s.Row(14, 44, 72), "ALL-TIME GREAT (total points)");
  EXPECT_EQ(s.Row(15, 44, 72), "Bob                      9000");
  EXPECT_EQ(s.Row(17, 44, 72), "More: press S for scoreboards");
  EXPECT_EQ(s.Row(23, 62, 70), "v2026.8.9");
  EXPECT_EQ(s.Line(21), "       Your choice:");
  EXPECT_EQ(s.Attr(8, 21), 0x0E);
  EXPECT_EQ(s.Line(22), "");
  EXPECT_EQ(ConWhereX(), 21);  // the cursor waits behind the prompt
  EXPECT_EQ(ConWhereY(), 21);
}

TEST_F(Menu, EmptyLedger) {
  CfgMusic = false;
  Type({"Q"});
  MainMenu();
  const TScreenShot &s = ScreenAt(0);
  for (int y = 7; y <= 9; y++) {
    EXPECT_EQ(s.Row(y, 44, 66), std::to_string(y - 6) + ". ---" + std::string(17, ' ')) << y;
    EXPECT_EQ(s.Attr(44, y), 0x08) << y;
  }
  EXPECT_EQ(s.Row(12, 44, 47), "--- ");
  EXPECT_EQ(s.Row(15, 44, 47), "--- ");
  EXPECT_EQ(s.Row(7, 1, 41), std::string(41, ' '));  // not played: no score below the choice
}

TEST_F(Menu, OwnRowsInTheStoredFormOfTheAlias) {
  CfgMusic = false;
  DoorDropInfo.Alias = "Sam|Lee";
  WriteFile(SCORE_FILE, Ledger({"2026-12-05|sam_lee|120", "2026-12-05|Sam Lee|90"}));
  Type({"q"});
  MainMenu();
  const TScreenShot &s = ScreenAt(0);
  EXPECT_EQ(s.Row(7, 44, 72), "1. sam_lee                120");
  EXPECT_EQ(s.Attr(44, 7), 0x0E);
  EXPECT_EQ(s.Attr(44, 8), 0x0F);
  EXPECT_EQ(s.Attr(44, 12), 0x0E);
  EXPECT_EQ(s.Row(7, 12, 36), "(played - you scored 120)");
}

TEST_F(Menu, TunesRowAndItsKey) {
  CfgMusic = true;
  SyncTermDetected = true;
  Type({"t", "T", "q"});
  MainMenu();
  SyncTermDetected = false;
  EXPECT_TRUE(ScriptDone());
  EXPECT_EQ(ScreenAt(0).Row(17, 8, 32), "[T] Tunes: OFF (SyncTERM)");
  EXPECT_EQ(ScreenAt(0).Attr(22, 17), 0x08);
  EXPECT_EQ(ScreenAt(0).Row(19, 8, 15), "[Q] Quit");
  EXPECT_EQ(ScreenAt(1).Row(17, 8, 32), "[T] Tunes: ON  (SyncTERM)");
  EXPECT_EQ(ScreenAt(2).Row(17, 8, 32), "[T] Tunes: OFF (SyncTERM)");
  EXPECT_EQ(ReadFile(PREF_FILE), "Tester|0" + std::string(LINE_END));
  const std::string test = "\x1B[MFT180O3L16CDEFGAB O4C\x0E";
  ASSERT_NE(Sent.find(test), std::string::npos);  // the test tune when music comes on, only then
  EXPECT_EQ(Sent.find(test, Sent.find(test) + 1), std::string::npos);
  EXPECT_FALSE(MusicOn);
}

TEST_F(Menu, KeysWithMusicOff) {
  CfgMusic = false;
  CfgRounds = 1;
  CfgTimer = false;
  CfgFastMoney = false;
  WriteFile(QUESTION_FILE, QuestionBlock("Name a pet", {"Dog|40"}));
  QFileTotal = 1;
  // T does nothing, a stray key redraws, cursor down plays today's game, then q quits.
  Type({"t", "?", "\x1B[B", "dog\r", "x", "x", "q"});
  MainMenu();
  EXPECT_TRUE(ScriptDone());
  EXPECT_FALSE(std::filesystem::exists(PREF_FILE));
  EXPECT_EQ(ReadFile(SCORE_FILE), "2026-12-05|Tester|65" + std::string(LINE_END));
  EXPECT_EQ(ScreenAt(6).Row(7, 12, 35), "(played - you scored 65)");  // the menu drawn afresh
  EXPECT_EQ(ScreenAt(1).Text(), ScreenAt(0).Text());
}

TEST_F(Menu, EachKeyOpensItsScreenAndComesBack) {
  CfgMusic = false;
  const struct {
    std::vector<std::string> Keys;  // the menu key, then what leaves the screen
    std::string Title;
  } cases[] = {
      {{"a", "x"}, "*** ABOUT HOLMAR VRAK 26 ***"},
      {{"I", "x"}, "*** HOW TO PLAY HOLMAR VRAK 26 ***"},
      {{"s", "q"}, "S C O R E B O A R D S"},
      {{"\x1B[C", "\r"}, "MAKE-UP"},  // cursor right reads as M
  };
  for (const auto &c : cases) {
    Shots.clear();
    for (const std::string &k : c.Keys) Type({k});
    Type({"q"});
    MainMenu();
    EXPECT_TRUE(ScriptDone());
    ASSERT_EQ(Shots.size(), 3u);
    EXPECT_TRUE(Shots[1].Shows(c.Title)) << c.Title << "\n" << Shots[1].Text();
    EXPECT_TRUE(Shots[2].Shows("Your choice: ")) << c.Title;
  }
}

TEST_F(Menu, UpdateNoticeBelowThePrompt) {
  CfgMusic = false;
  UpdateAvail = true;
  UpdateVer = "2027.1.2|0C";
  Type({"x", "q"});
  MainMenu();
  UpdateAvail = false;
  UpdateVer.clear();
  for (std::size_t i = 0; i < 2; i++) {  // on every redraw
    const TScreenShot &s = ScreenAt(i);
    EXPECT_EQ(s.Line(22), "       * Update 2027.1.2|0C available at " + std::string(UPDATE_SITE_NAME) + " *");
    EXPECT_EQ(s.Attr(8, 22), 0x0E);
    EXPECT_EQ(s.Line(21), "       Your choice:");
  }
  EXPECT_EQ(ConWhereY(), 21);  // the cursor waits on the prompt row, above the notice
}
