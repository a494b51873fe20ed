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

// The records below hold their start values as declared; DoorResetState puts them back.
// Their times are local wall-clock date-times, for the dates and times shown; beside each, a
// stamp of the monotonic clock (ClockTicks) from which the session checks count, so a change
// of the wall clock (daylight saving, a set clock) neither cuts a caller off nor gives time.

// A monotonic stamp before every other: the session checks next run at once.
inline constexpr std::int64_t DOOR_TICKS_NEVER = INT64_MIN;

// What the board told the door.
struct TDoorDropInfo {
  std::int32_t Access = 0;
  std::string Alias;
  std::string AliasOrRealName;
  std::int32_t Baud = 0;
  bool Clean = false;
  std::int32_t ComNum = 0;
  std::uint8_t ComType = 0;
  TDoorEmulationType Emulation = etANSI;
  bool Fairy = false;
  std::int32_t MaxSeconds = 3600;
  std::int32_t Node = 0;
  std::string RealName;
  std::string RealNameOrAlias;
  std::int32_t RecPos = 0;
};

// Session switches and times.
struct TDoorSession {
  bool DoIdleCheck = true;
  bool Events = false;
  TDateTime EventsTime = 0;  // far in the past: the first check runs at once
  std::int32_t MaxIdle = 300;
  bool PipeWrite = true;
  bool VeskWrite = false;
  TDateTime TimeOn = 0;
  std::int64_t EventsTicks = DOOR_TICKS_NEVER;  // EventsTime on the monotonic clock
  std::int64_t TimeOnTicks = 0;                 // TimeOn on the monotonic clock
};

// The last key read.
struct TDoorLastKey {
  unsigned char Ch = 0;
  bool Extended = false;
  TDoorLastKeyType Location = lkNone;
  TDateTime Time = 0;
  std::int64_t TimeTicks = 0;  // Time on the monotonic clock: the idle count starts here
};

// Texts for a MORE prompt, offered to applications.
struct TDoorMOREPrompts {
  std::string ASCII = " <MORE>";
  std::string ANSI = " |0A<|02MORE|0A>";
  std::int32_t ANSITextLength = 7;  // the visible characters of ANSI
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

// True in local and stdio modes while standard input lasts; otherwise the connection's carrier.
bool DoorCarrier();
// Whole seconds since the last key read (or the end of start-up).
std::int32_t DoorSecondsIdle();
// Seconds of the allowance left; negative once it is exceeded.
std::int32_t DoorSecondsLeft();
// The once-a-second carrier, idle and time-left checks (connection mode only). A pass does not
// start inside another (a hook's send that stalls).
void DoorDoEvents();
// The connection's stall hook (CommOnSendStall), set at module start: while a send to a caller
// who takes nothing makes no progress the session checks go on; once it has made none for the
// idle limit (MaxIdle) the caller counts as gone: carrier lost, DoorOnHangup, send given up.
bool DoorSendStalled(std::int64_t AStalledMs);
// Standard input has ended in local or stdio mode: DoorOnHangup, then the process ends (status 0).
[[noreturn]] void DoorInputEnded();

// ---- Output path and door screen operations -------------------------------------------

// While true DoorWrite expands neither pipe nor backtick codes (set by DoorDisplaySixel).
extern bool DisplayingSixel;

// Expands pipe and backtick codes and writes the text to standard output or the connection.
void DoorWrite(const std::string &AText);
// Writes CR LF.
void DoorWriteLn();
// Writes the text and CR LF as one text.
void DoorWriteLn(const std::string &AText);
// Moves to the column that centres the text on 80 columns, then writes it.
void DoorWriteCentered(const std::string &AText);
// Writes a text file line by line; an I/O error is reported to the caller, who hits a key.
void DoorDisplayFile(const std::string &AFileName);
// DoorDisplayFile with code expansion switched off.
void DoorDisplaySixel(const std::string &AFileName);

void DoorTextColour(unsigned char AColour);
void DoorTextBackground(unsigned char AColour);
void DoorTextAttr(unsigned char AAttr);
// Foreground colour, then blink on or off, as two sends.
void DoorTextColourAndBlink(unsigned char AColour, bool ABlink);
void DoorClrScr();
void DoorGotoXY(unsigned char AX, unsigned char AY);
void DoorGotoX(unsigned char AX);
void DoorGotoY(unsigned char AY);
void DoorCursorUp(unsigned char ACount);
void DoorCursorDown(unsigned char ACount);
void DoorCursorRight(unsigned char ACount);
void DoorCursorLeft(unsigned char ACount);
void DoorCursorSave();
void DoorCursorRestore();

// Connection mode: while true, what DoorWrite sends is kept until the next DoorFlush, which
// every wait for a key, every pause and the close of the connection call first, so a screen
// leaves in one send instead of hundreds. False at start; an application turns it on.
extern bool DoorHoldOutput;
// Forgets the held text without sending it (tests start afresh with it).
void DoorDropHeldOutput();
// The last step of DoorWrite, after the code passes: the text held, or written out at once.
void DoorWriteOut(const std::string &AText);
// Pushes buffered output out: standard output (local and stdio modes), or the connection's
// held text; call before any wait.
void DoorFlush();
// A fixed pause: DoorFlush, then sleep. Every pause of the kit goes through it.
void DoorDelay(int AMilliseconds);

// ---- Key reading ----------------------------------------------------------------------

// Runs the session checks, then tells whether a key is waiting.
bool DoorKeyPressed();
// Waits for one key and returns it; cursor keys come as extended keys H, P, M, K.
unsigned char DoorReadKey();
// Takes one key from the connection (a byte must be waiting) into ACh and DoorLastKey's
// Extended and Location. After ESC a control sequence is read through its final byte (40h to
// 7Eh), each byte after a wait of up to 500 ms, and swallowed whole, leaving Location lkNone;
// only the parameterless ESC [ A to D give the extended keys H, P, M, K. Every build's key
// reader takes the connection's keys through it.
void DoorReadCommKey(unsigned char &ACh);
// Records the key being returned: DoorLastKey.Ch, Time and TimeTicks (the idle count restarts).
void DoorKeyReturned(unsigned char ACh);

// ---- Line editor and light-bar menu ---------------------------------------------------

// Allowed-character sets for DoorInput, in keyboard order.
inline constexpr char DOOR_INPUT_CHARS_ALL[] =
    "`1234567890-=qwertyuiop[]\\asdfghjkl;'zxcvbnm,./~!@#$%^&*()_+QWERTYUIOP{}|ASDFGHJKL:\"ZXCVBNM<>? ";
inline constexpr char DOOR_INPUT_CHARS_ALPHA[] = "qwertyuiopasdfghjklzxcvbnmQWERTYUIOPASDFGHJKLZXCVBNM";
inline constexpr char DOOR_INPUT_CHARS_NUMERIC[] = "1234567890";
inline constexpr char DOOR_INPUT_CHARS_FILENAME[] =
    "1234567890-=qwertyuiop[]\\asdfghjkl;'zxcvbnm,.~!@#$%^&()_+QWERTYUIOP{}ASDFGHJKL:ZXCVBNM ";

// One-line editor in a field of AVisibleLength columns at the cursor, drawn in AAttr; the text
// is at most AMaxLength long. Enter gives the text, ESC the default (cut to AMaxLength).
std::string DoorInput(const std::string &ADefaultText, const std::string &AAllowedCharacters,
                      unsigned char APasswordCharacter, unsigned char AVisibleLength, unsigned char AMaxLength,
                      unsigned char AAttr);
// Vertical light-bar menu over DoorLiteBarOptions from the cursor, at most APageSize items:
// true when Enter chose DoorLiteBarIndex, false for Q.
bool DoorLiteBar(std::int32_t APageSize);

// ---- Start-up and shutdown ------------------------------------------------------------

// The command line: element 0 the path the program was started by, then its arguments.
extern std::vector<std::string> DoorCommandLine;
// The exit procedure in force, run when the process ends (each one hands over to the one it
// replaced); the door's own is installed when the connection opens.
extern void (*DoorExitProc)();
// The exit procedure that was in force when the door installed its own.
extern void (*OldExitProc)();

// Takes the command line from main's arguments, then starts as below.
void DoorStartup(int argc, char **argv);
// Switches, drop file, local login or connection: fixes the session mode for the run. Ends the
// process (status 0) for the usage text, an unusable drop file or connection.
void DoorStartup();
// Sends the closing reset and closes the connection when it is open; frees the light-bar items.
void DoorShutdown();
// Connection mode: opens the connection on DoorDropInfo.ComNum; false when it is no usable
// stream socket or has no carrier. Local and stdio modes: true.
bool DoorOpenComm();
// Connection mode: closes the connection once (shut down both ways first when ADisconnect).
void DoorClose(bool ADisconnect);
// True from a successful DoorOpenComm until the connection is first closed.
bool DoorCommIsOpen();
// The door's exit procedure: the closing reset and close when the connection is still open.
void NewExitProc();
// The file-name part of the path the program was started by.
std::string DoorProgramFileName();
// The bytes that end a path's folder part: "/" on Linux, also "\\" and ":" on Windows and DOS
// (one form per build).
extern const char *const DoorSysPathDelimiters;

// ---- Forms of the door that differ by build (one per build) --------------------------------
// The Linux forms sit beside the shared sources (*_posix.cpp). The Windows and DOS builds share
// the console forms (velkor/console/): everything the door writes is also, or in local and
// stdio modes only, rendered on the local console, whose keys are sysop keys beside a caller.

// True when every text the door writes is rendered on the local console: the shadow attribute
// then follows what is rendered, and the colour operations do not set it themselves.
extern const bool DoorSysRendersLocally;
// The last step of DoorWrite: the expanded text (not empty) to the caller and the console.
void DoorSysWriteText(const std::string &AText);
// Connection mode: the send of that text to the caller: byte 255 doubled on a socket (Linux and
// Windows), the bytes as they are on the serial line (DOS).
void DoorSysSend(const std::string &AText);
// Connection mode: the local mirror of that text, rendered on the console unless DisplayingSixel
// (console builds; nothing on Linux). Held output is mirrored as it is written, so the shadow
// attribute the colour operations build on is the screen's own before it leaves.
void DoorSysMirror(const std::string &AText);
// What DoorKeyPressed tells after the session checks: whether a key is waiting.
bool DoorSysKeyWaiting();
// One turn of DoorReadKey's wait once a key is waiting: reads it into ACh and DoorLastKey, or
// leaves DoorLastKey.Location at lkNone when the bytes made no key.
void DoorSysTakeKey(unsigned char &ACh);
// Run by DoorDoEvents after the five checks: the console builds' status line.
void DoorSysAfterChecks();
// Whether connection number -1 puts the caller on standard input and output (Linux only).
extern const bool DoorSysMinusOneIsStdio;
// Whether the switch letter W opens connection 1 of type 3 (the 32-bit Windows build only).
extern const bool DoorSysWildcatSwitch;
// The end of start-up once the connection is open: the console builds keep rows 1 to 24 for
// the session and row 25 for the status line.
void DoorSysConnectionOpened();

// Pieces the builds' forms share.

// Stdio mode: whether a console key is waiting; the end of the console's input ends the session.
bool DoorConsoleKeyWaiting();
// Connection mode: whether a key from the caller is waiting. Control sequences that make no key
// and stand whole in the receive buffer are dropped here, so a loop polling for keys between
// other work (a countdown) is never held in DoorReadKey by a Home or Delete key.
bool DoorCommKeyWaiting();
// One key from the console (local and stdio modes): an extended key reads as 0 and its scan code.
void DoorReadConsoleKey(unsigned char &ACh);
// Raises an input/output error carrying the platform's error number.
[[noreturn]] void DoorRaiseIOError(const char *AWhat, int AErrno);
