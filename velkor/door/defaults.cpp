// The default hooks: the three ends of a session and the status line.
#include <cstdlib>
#include <string>

#include "platform/textcon.h"
#include "velkor/crt2.h"
#include "velkor/door.h"
#include "velkor/stringutils.h"
#include "velkor/videoutils.h"

// The pause before every exit of the kit, in milliseconds.
static constexpr int DOOR_EXIT_PAUSE = 2500;

// Columns of the status line's separator character (a small filled square, 254).
static constexpr int STATUS_SEPARATOR_COLUMNS[] = {1, 29, 49, 63, 80};
static constexpr unsigned char STATUS_SEPARATOR = 254;
static constexpr int STATUS_ROW = 25;

// The text padded with blanks on the right to AWidth characters; a longer text stays whole.
static std::string PadRight(std::string AText, std::size_t AWidth) {
  if (AText.size() < AWidth) AText.append(AWidth - AText.size(), ' ');
  return AText;
}

// Tells the caller why the session ends, pauses and ends the process; the exit procedure
// then sends the closing reset and closes the connection.
[[noreturn]] static void EndSessionForCaller(const std::string &AMessage) {
  DoorTextAttr(15);
  DoorClrScr();
  DoorWriteLn();
  DoorWriteLn(AMessage);
  DoorDelay(DOOR_EXIT_PAUSE);
  std::exit(0);
}

void DefaultOnHangup() {
  SetTextAttr(15);
  ConMessageClrScr();
  ConMessageWriteLn("");
  ConMessageWriteLn("   Caller Dropped Carrier.  Returning To BBS...");
  DoorDelay(DOOR_EXIT_PAUSE);
  std::exit(0);
}

void DefaultOnTimeOut() { EndSessionForCaller("  Idle Time Limit Exceeded.  Returning To BBS..."); }

void DefaultOnTimeUp() { EndSessionForCaller("  Your Time Has Expired.  Returning To BBS..."); }

// The blank status line with its separators.
static std::string StatusLineFrame() {
  std::string line(80, ' ');
  for (const int col : STATUS_SEPARATOR_COLUMNS) line[col - 1] = static_cast<char>(STATUS_SEPARATOR);
  return line;
}

void DefaultOnStatusBar() {
  FastWrite(StatusLineFrame(), 1, STATUS_ROW, 0x1E);
  FastWrite(PadRight(DoorDropInfo.RealName, 22), 3, STATUS_ROW, 0x1F);
  FastWrite(DoorProgramNameAndVersion, 31, STATUS_ROW, 0x1F);
  FastWrite(PadRight("Idle: " + SecToMS(DoorSecondsIdle()), 11), 51, STATUS_ROW, 0x1F);
  FastWrite("Left: " + SecToHMS(DoorSecondsLeft()), 65, STATUS_ROW, 0x1F);
}
