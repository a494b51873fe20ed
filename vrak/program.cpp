// The whole session: start-up, title, main menu and farewell, inside one error handler, and
// the door's shutdown on every way out of it.
#include <exception>

#include "velkor/door.h"
#include "vmatch/vmatch.h"
#include "vrak/amusic.h"
#include "vrak/vnet.h"
#include "vrak/vrak.h"

namespace {

// A round question file without questions: the two lines and one key; the session ends.
void ShowNoQuestions() {
  DoorWriteLn("ERROR: no questions found (vrakq.txt)");
  DoorWriteLn("Press any key...");
  DoorReadKey();
}

// The music style the setting asks for, or the probe's when it leaves the choice to it.
void ChooseMusicStyle() {
  if (CfgMusicFmt == "SYNC")
    AnsiMusicStyle = msSyncTerm;
  else if (CfgMusicFmt == "CLASSIC")
    AnsiMusicStyle = msClassic;
  else if (SyncTermDetected)
    AnsiMusicStyle = msSyncTerm;
}

// The first visit from a terminal that plays music: music on, said on a screen of its own.
void ShowMusicSplash() {
  DoorClrScr();
  DoorTextColour(11);
  WriteCenteredAt(11, "SyncTERM detected!");
  DoorTextColour(10);
  WriteCenteredAt(13, "ANSI music is ON - enjoy the show. ([T] on the menu toggles it)");
  SoundTest();
  DoorDelay(1800);
}

// The update check's result, shown only on the menu.
void LookForUpdate() {
  if (!CfgUpdateCheck) return;
  UpdateVer.clear();
  UpdateAvail = CheckForUpdate(CfgUpdateUrl, VERSION, UpdateVer);
}

// The terminal probe, the style and the caller's stored choice.
void SetUpMusic() {
  if (!CfgMusic) return;
  SyncTermVer.clear();
  SyncTermDetected = DetectSyncTerm(SyncTermVer);
  ChooseMusicStyle();
  GetUserMusicPref(DoorDropInfo.Alias, HasMusicPref, PrefMusicOn);
  if (HasMusicPref) {
    MusicOn = PrefMusicOn;
  } else if (SyncTermDetected) {
    MusicOn = true;
    ShowMusicSplash();
  }
}

void ShowFarewell() {
  DoorClrScr();
  DoorTextColour(14);
  WriteCenteredPlainAt(11, "Thanks for playing HOLMAR VRAK 26, " + DoorDropInfo.Alias + "!");
  WriteCenteredAt(13, "See you tomorrow for a new survey...");
  DoorGotoXY(0, 23);
}

// Everything after the door kit has started: settings, questions, music, title, menu, farewell.
void RunSession() {
  DoorHoldOutput = true;  // each screen leaves in one send, when the game waits
  DoorProgramNameAndVersion = PROGRAM_NAME_AND_VERSION;
  LoadConfig();
  InitSynonyms();
  QFileTotal = CountQuestions(QuestionFileName());
  FmFileTotal = CountQuestions(FastMoneyFileName());
  if (QFileTotal == 0) {
    ShowNoQuestions();
    return;
  }
  if (FmFileTotal == 0) CfgFastMoney = false;
  LookForUpdate();
  SetUpMusic();
  ShowIntro();
  MainMenu();
  ShowFarewell();
}

// An error that ended the session, shown once; a failing output (the caller gone) is let be.
void ShowFatalError(const char *AMessage) {
  try {
    DoorWriteLn();
    DoorWriteLn(std::string("** ERROR: ") + AMessage + " **");
    DoorWrite("Hit a key to quit");
    DoorReadKey();
  } catch (...) {
  }
}

}  // namespace

void ShowIntro() {
  DoorClrScr();
  for (const char *piece : HV_SCREEN) DoorWrite(piece);
  DoorGotoXY(1, 24);
  DoorTextColour(8);
  WriteCenteredAt(24, "Press any key...");
  DoorReadKey();
}

int HolmarVrak26(int argc, char **argv) {
  try {
    DoorStartup(argc, argv);
    RunSession();
  } catch (const std::exception &e) {
    ShowFatalError(e.what());
  } catch (...) {
    ShowFatalError("unknown error");
  }
  try {
    DoorShutdown();
  } catch (...) {
  }
  return 0;
}
