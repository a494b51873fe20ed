// Door start-up and shutdown: switches, drop file, local login, the connection and its close.
#include <cstdlib>
#include <string>

#include "platform/textcon.h"
#include "velkor/comm.h"
#include "velkor/door.h"
#include "velkor/dropfiles.h"

std::vector<std::string> DoorCommandLine;
void (*DoorExitProc)() = nullptr;
void (*OldExitProc)() = nullptr;

// The connection is open: from a successful DoorOpenComm until it is first closed.
static bool DoorCommOpen = false;

// What the switches asked for.
struct TDoorSwitches {
  std::string DropFile;
  bool ForceStdio;
  bool Local;
  std::int32_t Node;
  std::int32_t Socket;
  bool Wildcat;  // W (32-bit Windows build): connection 1 of type 3, no drop file
};

// ---- Exit procedures --------------------------------------------------------------------

// Runs the exit procedures at process exit, newest first, each taken off before it runs.
static void DoorRunExitProcs() {
  while (DoorExitProc != nullptr) {
    void (*proc)() = DoorExitProc;
    DoorExitProc = nullptr;
    proc();
  }
}

// Makes NewExitProc the exit procedure in force, keeping the one it replaces.
static void DoorInstallExitProc() {
  static bool registered = false;
  if (!registered) registered = std::atexit(DoorRunExitProcs) == 0;
  if (DoorExitProc == NewExitProc) return;  // already in force: a second start must not chain it to itself
  OldExitProc = DoorExitProc;
  DoorExitProc = NewExitProc;
}

// Light grey on black, cursor to the bottom-left corner: the caller's screen as the board expects it.
static void DoorSendClosingReset() {
  DoorTextAttr(7);
  DoorCursorDown(255);
  DoorCursorLeft(255);
}

// The closing reset, then the close, when the connection is still open.
static void DoorEndConnection() {
  if (!DoorCommOpen) return;
  DoorSendClosingReset();
  DoorClose(false);
}

void NewExitProc() {
  DoorExitProc = OldExitProc;
  try {
    DoorEndConnection();
  } catch (...) {  // an exit handler that throws would end the process by a signal
    DoorClose(false);
  }
}

// ---- Connection -------------------------------------------------------------------------

bool DoorOpenComm() {
  if (Stdio) return true;
  if (!CommSysUsable(DoorDropInfo.ComNum)) return false;
  CommOpen(DoorDropInfo.ComNum);
  DoorCommOpen = CommCarrier();
  return DoorCommOpen;
}

void DoorClose(bool ADisconnect) {
  if (Stdio || !DoorCommOpen) return;
  DoorFlush();  // held output leaves before the close
  DoorCommOpen = false;
  CommClose(ADisconnect);
}

bool DoorCommIsOpen() { return DoorCommOpen; }

// ---- Local console messages -------------------------------------------------------------

// A start-up failure: the message between empty lines on the local console, a pause, the end.
[[noreturn]] static void DoorStartupFail(const std::string &ALine1, const std::string &ALine2 = {}) {
  ConMessageClrScr();
  ConMessageWriteLn("");
  ConMessageWriteLn(ALine1);
  if (!ALine2.empty()) ConMessageWriteLn(ALine2);
  ConMessageWriteLn("");
  DoorDelay(2500);
  std::exit(0);
}

std::string DoorProgramFileName() {
  const std::string path = DoorCommandLine.empty() ? std::string() : DoorCommandLine[0];
  const std::size_t slash = path.find_last_of(DoorSysPathDelimiters);
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The usage text's lines; "@" stands for the program's file name.
static const char *const DoorUsageLines[] = {
    "",
    " USAGE: @ <PARAMETERS>",
    "",
    " Load settings from a dropfile (DOOR32.SYS, DOOR.SYS, DORINFO*.DEF or INFO.*)",
    "  -D         PATH\\FILENAME OF DROPFILE",
    " Example: @ -DC:\\BBS\\NODE1\\DOOR32.SYS",
    "",
    " Pass settings on command-line",
    "  -N         NODE NUMBER",
    "  -S         SOCKET HANDLE",
    " Example: @ -N1 -S1000",
    "",
    " Run in local mode",
    "  -L         LOCAL MODE",
    " Example: @ -L",
    "",
    " Optional parameters",
    "  -X         DISABLE COMM ROUTINES (STDIO MODE)",
    "",
};

void DefaultOnUsage() {
  const std::string name = DoorProgramFileName();
  ConMessageClrScr();
  for (const char *line : DoorUsageLines) {
    std::string text = line;
    const std::size_t at = text.find('@');
    if (at != std::string::npos) text.replace(at, 1, name);
    ConMessageWriteLn(text);
  }
  std::exit(0);
}

// ---- Local login ------------------------------------------------------------------------

void DefaultOnLocalLogin() {
  DoorTextAttr(7);
  DoorClrScr();
  DoorWriteLn();
  DoorWriteLn();
  DoorWriteLn("  |1F  LOCAL LOGIN - FOR NODE " + std::to_string(DoorDropInfo.Node) + "|07");
  DoorWriteLn();
  DoorWriteLn();
  DoorWriteLn("  |09Run " + DoorProgramFileName() + " /? for command-line usage help|07");
  DoorWriteLn();
  std::string name;
  do {
    DoorWrite("  |0AName or handle |0F:|07 ");
    name = DoorInput("SYSOP", std::string(DOOR_INPUT_CHARS_ALPHA) + " ", 0, 40, 40, 0x1F);
  } while (name.empty());
  DoorDropInfo.RealName = name;
  DoorDropInfo.Alias = name;
}

// ---- Start-up ---------------------------------------------------------------------------

// An integer switch value, or the fallback when it does not parse.
static std::int32_t DoorSwitchInt(const std::string &AValue, std::int32_t AFallback) {
  std::int32_t v;
  return DropStrToInt(AValue, v) ? v : AFallback;
}

// Walks the arguments after the program's path.
static TDoorSwitches DoorReadSwitches() {
  TDoorSwitches sw{"", false, true, 0, -99, false};
  for (std::size_t i = 1; i < DoorCommandLine.size(); ++i) {
    const std::string &arg = DoorCommandLine[i];
    if (arg.size() < 2 || (arg[0] != '-' && arg[0] != '/')) continue;
    const char letter = DropUpperCase(arg.substr(1, 1))[0];
    const std::string value = arg.substr(2);
    switch (letter) {
      case '?': sw.Local = false; break;
      case 'D': sw.Local = false; sw.DropFile = value; break;
      case 'N': sw.Node = DoorSwitchInt(value, 0); break;
      case 'S': sw.Local = false; sw.Socket = DoorSwitchInt(value, -1); break;
      case 'X': sw.ForceStdio = true; break;
      case 'W':
        if (DoorSysWildcatSwitch) { sw.Local = false; sw.Wildcat = true; break; }
        [[fallthrough]];
      default:
        if (DoorOnCLP != nullptr) DoorOnCLP(letter, value);
    }
  }
  return sw;
}

// The drop-file kinds, tested in this order against the path.
static const struct {
  const char *Text;
  void (*Reader)(const std::string &AFileName);
} DoorDropKinds[] = {
    {"DOOR32.SYS", ReadDoor32},
    {"DOOR.SYS", ReadDoorSys},
    {"DORINFO", ReadDorInfo},
    {"INFO.", ReadLordInfo},
};

// Reads the drop file by its kind and takes the session mode from what it says.
static void DoorUseDropFile(const TDoorSwitches &ASwitches) {
  const std::string path = DropUpperCase(ASwitches.DropFile);
  void (*reader)(const std::string &) = nullptr;
  if (DropFileExists(ASwitches.DropFile))
    for (const auto &kind : DoorDropKinds)
      if (reader == nullptr && path.find(kind.Text) != std::string::npos) reader = kind.Reader;
  if (reader == nullptr)
    DoorStartupFail("  Drop File Does Not Exist Or Is Not Supported:", "  " + ASwitches.DropFile);
  reader(ASwitches.DropFile);
  const std::uint8_t type = DoorDropInfo.ComType;
  if (type == 0) {
    Stdio = true;
  } else if (type == 1 || type == 2) {
    if (ASwitches.ForceStdio || (DoorSysMinusOneIsStdio && DoorDropInfo.ComNum == -1))
      Stdio = true;
    else if (DoorDropInfo.ComNum >= 0)
      Stdio = false;
    else
      DoorStartupFail("  Invalid comm number: " + std::to_string(DoorDropInfo.ComNum));
  }
}

// Fixes the session mode from the switches; the first rule that applies wins.
static void DoorChooseMode(const TDoorSwitches &ASwitches) {
  if (ASwitches.Local) {
    DoorDropInfo.Node = ASwitches.Node;
    Stdio = true;
    if (DoorOnLocalLogin != nullptr) {
      DoorOnLocalLogin();
      DoorClrScr();
    }
  } else if (ASwitches.Wildcat) {
    DoorDropInfo.ComNum = 1;
    DoorDropInfo.ComType = 3;
    Stdio = false;
  } else if (ASwitches.Node > 0 && (ASwitches.Socket >= 0 || (DoorSysMinusOneIsStdio && ASwitches.Socket == -1))) {
    DoorDropInfo.ComNum = ASwitches.Socket;
    DoorDropInfo.ComType = 2;
    DoorDropInfo.Node = ASwitches.Node;
    Stdio = ASwitches.Socket == -1;
  } else if (!ASwitches.DropFile.empty()) {
    DoorUseDropFile(ASwitches);
  } else {
    if (DoorOnUsage != nullptr) DoorOnUsage();
    std::exit(0);
  }
}

// The common end of start-up: times, derived names, and in connection mode the connection.
static void DoorFinishStartup() {
  DoorLastKey.Time = DoorSession.TimeOn = ClockNow();
  DoorLastKey.TimeTicks = DoorSession.TimeOnTicks = ClockTicks();
  TDoorDropInfo &d = DoorDropInfo;
  d.RealNameOrAlias = d.RealName.empty() ? d.Alias : d.RealName;
  d.AliasOrRealName = d.Alias.empty() ? d.RealName : d.Alias;
  if (Stdio) return;
  if (!DoorOpenComm()) DoorStartupFail("  No Carrier Detected");
  DoorInstallExitProc();
  DoorSession.Events = true;
  DoorSession.EventsTime = 0;
  DoorSession.EventsTicks = DOOR_TICKS_NEVER;
  DoorClrScr();
  DoorSysConnectionOpened();
}

void DoorStartup(int argc, char **argv) {
  DoorCommandLine.assign(argv, argv + (argc > 0 ? argc : 0));
  DoorStartup();
}

void DoorStartup() {
  DoorChooseMode(DoorReadSwitches());
  DoorFinishStartup();
}

// ---- Shutdown ---------------------------------------------------------------------------

void DoorShutdown() {
  DoorEndConnection();
  DoorLiteBarOptions.clear();
  DoorLiteBarOptions.shrink_to_fit();
}
