/*
 * Holds the state shared by the door's code: session limits, last key, output mode, menu items and
 * event hooks. One reset function gives them their start values; the static initializer at the end
 * runs it once the strings and vectors above are constructed. Start-up then sets the mode and
 * times.
 */
#include "velkor/door.h"

TDoorDropInfo DoorDropInfo;
TDoorSession DoorSession;
TDoorLastKey DoorLastKey;
bool Stdio;
std::string DoorProgramNameAndVersion;
std::int32_t DoorLiteBarIndex;
std::vector<std::string> DoorLiteBarOptions;
TDoorMOREPrompts DoorMOREPrompts;

void (*DoorOnCLP)(char, const std::string &);
void (*DoorOnHangup)();
void (*DoorOnLocalLogin)();
void (*DoorOnStatusBar)();
bool (*DoorOnSysOpKey)(char);
void (*DoorOnTimeOut)();
void (*DoorOnTimeOutWarning)(std::uint8_t);
void (*DoorOnTimeUp)();
void (*DoorOnTimeUpWarning)(std::uint8_t);
void (*DoorOnUsage)();

bool DoorStdio() { return Stdio; }

void DoorResetState() {
  DoorDropInfo = TDoorDropInfo{};
  DoorDropInfo.ComNum = 0;
  DoorDropInfo.Emulation = etANSI;
  DoorDropInfo.MaxSeconds = 3600;
  DoorSession = TDoorSession{};
  DoorSession.DoIdleCheck = true;
  // Stays off until start-up has opened a connection, so stdio sessions skip the carrier, idle and
  // time checks.
  DoorSession.Events = false;
  DoorSession.EventsTime = 0;
  // In seconds: at 59 idle, 241 remain and the warning value is 4; the time-out hook runs from
  // 301.
  DoorSession.MaxIdle = 300;
  DoorSession.PipeWrite = true;
  DoorSession.VeskWrite = false;
  DoorSession.TimeOn = 0;
  DoorLastKey = TDoorLastKey{0, false, lkNone, 0};
  Stdio = true;
  DoorProgramNameAndVersion = "Velkor v13.09.02";
  DoorLiteBarIndex = 0;
  DoorLiteBarOptions.clear();
  DoorMOREPrompts = TDoorMOREPrompts{" <MORE>", " |0A<|02MORE|0A>", 7};
  // While null, start-up ignores switches it does not know.
  DoorOnCLP = nullptr;
  DoorOnHangup = DefaultOnHangup;
  DoorOnLocalLogin = DefaultOnLocalLogin;
  DoorOnStatusBar = DefaultOnStatusBar;
  DoorOnSysOpKey = nullptr;
  DoorOnTimeOut = DefaultOnTimeOut;
  DoorOnTimeOutWarning = nullptr;
  DoorOnTimeUp = DefaultOnTimeUp;
  DoorOnTimeUpWarning = nullptr;
  DoorOnUsage = DefaultOnUsage;
}

// Module start: the records, globals and hooks take their start values.
static const bool DoorModuleStarted = (DoorResetState(), true);
