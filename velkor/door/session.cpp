// Door session records, globals and hooks.
#include "velkor/door.h"

#include "velkor/comm.h"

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
  DoorSession = TDoorSession{};
  DoorLastKey = TDoorLastKey{};
  DoorMOREPrompts = TDoorMOREPrompts{};
  Stdio = true;
  DoorProgramNameAndVersion = "Velkor v13.09.02";
  DoorLiteBarIndex = 0;
  DoorLiteBarOptions.clear();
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
  CommOnSendStall = DoorSendStalled;
  DoorHoldOutput = false;
  DoorDropHeldOutput();
}

// Module start: the globals and hooks take their start values (the records hold theirs as declared).
static const bool DoorModuleStarted = (DoorResetState(), true);
