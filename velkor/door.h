// Door: the caller's session, its records and hooks, and every door operation.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/clock.h"

// ---- Session records, hooks and globals ----------------------------------------------

// The caller's terminal emulation as the drop file gives it.
enum TDoorEmulationType : std::uint8_t { etANSI = 0, etASCII = 1 };

// Where the last key came from.
enum TDoorLastKeyType : std::uint8_t { lkNone = 0, lkSysOp = 1, lkUser = 2 };

// What the board told the door.
struct TDoorDropInfo {
  std::int32_t Access;
  std::string Alias;
  std::string AliasOrRealName;
  std::int32_t Baud;
  bool Clean;
  std::int32_t ComNum;
  std::uint8_t ComType;
  TDoorEmulationType Emulation;
  bool Fairy;
  std::int32_t MaxSeconds;
  std::int32_t Node;
  std::string RealName;
  std::string RealNameOrAlias;
  std::int32_t RecPos;
};

// Session switches and times.
struct TDoorSession {
  bool DoIdleCheck;
  bool Events;
  TDateTime EventsTime;
  std::int32_t MaxIdle;
  bool PipeWrite;
  bool VeskWrite;
  TDateTime TimeOn;
};

// The last key read.
struct TDoorLastKey {
  unsigned char Ch;
  bool Extended;
  TDoorLastKeyType Location;
  TDateTime Time;
};

// Texts for a MORE prompt, offered to applications.
struct TDoorMOREPrompts {
  std::string ASCII;
  std::string ANSI;
  std::int32_t ANSITextLength;
};

extern TDoorDropInfo DoorDropInfo;
extern TDoorSession DoorSession;
extern TDoorLastKey DoorLastKey;
extern bool Stdio;
extern std::string DoorProgramNameAndVersion;
extern std::int32_t DoorLiteBarIndex;
extern std::vector<std::string> DoorLiteBarOptions;
extern TDoorMOREPrompts DoorMOREPrompts;

// Hooks: replaceable by assignment; an empty (null) hook is skipped by its caller.
extern void (*DoorOnCLP)(char AKey, const std::string &AValue);
extern void (*DoorOnHangup)();
extern void (*DoorOnLocalLogin)();
extern void (*DoorOnStatusBar)();
extern bool (*DoorOnSysOpKey)(char AKey);
extern void (*DoorOnTimeOut)();
extern void (*DoorOnTimeOutWarning)(std::uint8_t AMinutes);
extern void (*DoorOnTimeUp)();
extern void (*DoorOnTimeUpWarning)(std::uint8_t AMinutes);
extern void (*DoorOnUsage)();

// The value of Stdio: true in local and stdio modes.
bool DoorStdio();

// Puts every record, global and hook back to its value at module start.
void DoorResetState();

// ---- Default hooks and status line ----------------------------------------------------

void DefaultOnHangup();
void DefaultOnLocalLogin();
void DefaultOnStatusBar();
void DefaultOnTimeOut();
void DefaultOnTimeUp();
void DefaultOnUsage();

// ---- Session events and limits --------------------------------------------------------

// ---- Output path and door screen operations -------------------------------------------

// ---- Key reading ----------------------------------------------------------------------

// ---- Line editor and light-bar menu ---------------------------------------------------

// ---- Start-up and shutdown ------------------------------------------------------------
