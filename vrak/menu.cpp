// The main menu: the choices, today's leaders from the ledger, and one key per pass.
#include <cstdio>

#include "velkor/door.h"
#include "vrak/amusic.h"
#include "vrak/vnet.h"
#include "vrak/vrak.h"

namespace {

// A menu key and what it starts.
struct TMenuAction {
  unsigned char Key;
  void (*Action)();
};

// A menu choice drawn as "[K] " in yellow and its name in white.
struct TMenuRow {
  std::int32_t Row;
  const char *Key;
  const char *Name;
};

// The leaderboard figures a menu pass shows, read fresh from the ledger.
struct TMenuLeaders {
  std::array<TLeader, 3> Top;
  std::int32_t TopCount = 0;
  std::array<TLeader, 1> Month, AllTime;
  std::int32_t MonthCount = 0, AllTimeCount = 0;
};

void PlayToday();
void ToggleTunes();

const TMenuAction MENU_ACTIONS[] = {
    {'P', PlayToday}, {'M', MakeUpDay}, {'S', ShowScores}, {'I', Instructions}, {'A', About}, {'T', ToggleTunes},
};

// The choices above the tunes row; Quit follows at row 17, or row 19 below the tunes row.
const TMenuRow MENU_ROWS[] = {
    {6, "[P] ", "Play Today's Game"}, {9, "[M] ", "Make-Up a Missed Day"}, {11, "[S] ", "Scoreboards"},
    {13, "[I] ", "Instructions"},     {15, "[A] ", "About"},
};

// Cursor to a column and row of the 80 by 25 screen.
void GotoXY(std::int32_t AX, std::int32_t AY) {
  DoorGotoXY(static_cast<unsigned char>(AX), static_cast<unsigned char>(AY));
}

// The name cut to its first AWidth characters and padded with blanks to AWidth.
std::string PaddedName(const std::string &AName, std::int32_t AWidth) {
  std::string s = AName.substr(0, static_cast<std::size_t>(AWidth));
  s.resize(static_cast<std::size_t>(AWidth), ' ');
  return s;
}

void PlayToday() { PlayDate(TodayY, TodayM, TodayD); }

// T: music on or off for this caller, stored at once; the test tune when it comes on.
void ToggleTunes() {
  if (!CfgMusic) return;
  MusicOn = !MusicOn;
  SaveUserMusicPref(DoorDropInfo.Alias, MusicOn);
  if (MusicOn) SoundTest();
}

void DrawChoice(std::int32_t ARow, const char *AKey, const char *AName) {
  GotoXY(8, ARow);
  DoorTextColour(14);
  DoorWrite(AKey);
  DoorTextColour(15);
  DoorWrite(AName);
}

void DrawMenuHeader() {
  char date[16];
  std::snprintf(date, sizeof date, "%.2d/%.2d/%.4d", static_cast<int>(TodayM), static_cast<int>(TodayD),
                static_cast<int>(TodayY));
  DoorTextColour(14);
  DoorTextBackground(1);
  WriteCenteredAt(1, "  ***  H O L M A R   V R A K   2 6  ***  ");
  DoorTextBackground(0);
  DoorTextColour(8);
  WriteCenteredAt(2, CfgBbsName + "  -  " + date);
  DoorTextColour(4);
  GotoXY(8, 3);
  DoorWrite(RepChar(CH_H, 66));
}

void DrawChoices(bool APlayed) {
  DrawChoice(MENU_ROWS[0].Row, MENU_ROWS[0].Key, MENU_ROWS[0].Name);
  if (APlayed) {
    GotoXY(12, 7);
    DoorTextColour(10);
    DoorWrite("(played - you scored " + std::to_string(GetPlayerScore(DoorDropInfo.Alias, TodayY, TodayM, TodayD)) +
              ")");
  }
  for (std::size_t i = 1; i < std::size(MENU_ROWS); i++) DrawChoice(MENU_ROWS[i].Row, MENU_ROWS[i].Key, MENU_ROWS[i].Name);
  if (CfgMusic) {
    DrawChoice(17, "[T] ", MusicOn ? "Tunes: ON " : "Tunes: OFF");
    if (SyncTermDetected) {
      DoorTextColour(8);
      DoorWrite(" (SyncTERM)");
    }
  }
  DrawChoice(CfgMusic ? 19 : 17, "[Q] ", "Quit");
}

void DrawLeaderBox() {
  DoorTextColour(4);
  GotoXY(BOXX, BOXY);
  DoorWrite(std::string(1, CH_TL) + RepChar(CH_H, BOXW - 2) + CH_TR);
  for (std::int32_t y = BOXY + 1; y < BOXY + BOXH - 1; y++) {
    GotoXY(BOXX, y);
    DoorWrite(std::string(1, CH_V));
    GotoXY(BOXX + BOXW - 1, y);
    DoorWrite(std::string(1, CH_V));
  }
  GotoXY(BOXX, BOXY + BOXH - 1);
  DoorWrite(std::string(1, CH_BL) + RepChar(CH_H, BOXW - 2) + CH_BR);
}

// Row i (0 to 2) of today's top three, "---" where there is no such place or no score.
void DrawTopRow(const TMenuLeaders &ALeaders, std::int32_t I) {
  char text[64];
  GotoXY(44, 7 + I);
  const TLeader &row = ALeaders.Top[static_cast<std::size_t>(I)];
  if (I < ALeaders.TopCount && row.Score > 0) {
    std::snprintf(text, sizeof text, "%d. %s %5d", static_cast<int>(I + 1), PaddedName(row.Name, 20).c_str(),
                  static_cast<int>(row.Score));
    DoorTextColour(OwnColour(row.Name));
  } else {
    std::snprintf(text, sizeof text, "%d. %-20s", static_cast<int>(I + 1), "---");
    DoorTextColour(8);
  }
  WritePlain(text);
}

// The month leader's or all-time great's row.
void DrawLeaderRow(std::int32_t AY, const TLeader &ARow, std::int32_t ACount) {
  GotoXY(44, AY);
  if (ACount > 0 && ARow.Score > 0) {
    char text[64];
    std::snprintf(text, sizeof text, "%s %5d", PaddedName(ARow.Name, 23).c_str(), static_cast<int>(ARow.Score));
    DoorTextColour(OwnColour(ARow.Name));
    WritePlain(text);
  } else {
    DoorTextColour(8);
    DoorWrite("---");
  }
}

// A heading of the leader box with its dark grey note.
void DrawBoxHeading(std::int32_t AY, const char *ATitle, const char *ANote) {
  GotoXY(44, AY);
  DoorTextColour(11);
  DoorWrite(ATitle);
  DoorTextColour(8);
  DoorWrite(ANote);
}

void DrawLeaders(const TMenuLeaders &ALeaders) {
  DrawLeaderBox();
  DrawBoxHeading(6, "TODAY'S TOP 3", "");
  for (std::int32_t i = 0; i < 3; i++) DrawTopRow(ALeaders, i);
  DrawBoxHeading(11, "MONTH LEADER", " (total points)");
  DrawLeaderRow(12, ALeaders.Month[0], ALeaders.MonthCount);
  DrawBoxHeading(14, "ALL-TIME GREAT", " (total points)");
  DrawLeaderRow(15, ALeaders.AllTime[0], ALeaders.AllTimeCount);
  GotoXY(44, 17);
  DoorTextColour(8);
  DoorWrite("More: press S for scoreboards");
}

void DrawMenuFoot() {
  GotoXY(62, 23);
  DoorTextColour(8);
  DoorWrite(std::string("v") + VERSION);
  if (UpdateAvail) {
    GotoXY(8, 22);
    DoorTextColour(14);
    WritePlain("* Update " + UpdateVer + " available at " + UPDATE_SITE_NAME + " *");
  }
  GotoXY(8, 21);
  DoorTextColour(14);
  DoorWrite("Your choice: ");
}

TMenuLeaders ReadMenuLeaders() {
  TMenuLeaders l;
  l.TopCount = GetDayTop(TodayY, TodayM, TodayD, l.Top);
  l.MonthCount = GetMonthlyLeaders(TodayY, TodayM, l.Month);
  l.AllTimeCount = GetAllTimeLeaders(l.AllTime);
  return l;
}

// One pass: fresh date and figures, the whole screen, one key.
unsigned char MenuPass() {
  GetToday();
  const bool played = DayPlayed(DoorDropInfo.Alias, TodayY, TodayM, TodayD);
  const TMenuLeaders leaders = ReadMenuLeaders();
  DoorClrScr();
  DrawMenuHeader();
  DrawChoices(played);
  DrawLeaders(leaders);
  DrawMenuFoot();
  const unsigned char key = DoorReadKey();
  return key >= 'a' && key <= 'z' ? static_cast<unsigned char>(key - 32) : key;
}

}  // namespace

void MainMenu() {
  for (unsigned char key; (key = MenuPass()) != 'Q';)
    for (const TMenuAction &a : MENU_ACTIONS)
      if (a.Key == key) a.Action();
}
