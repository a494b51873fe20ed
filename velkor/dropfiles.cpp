#include "velkor/dropfiles.h"

#include <sys/stat.h>

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "velkor/door.h"

// ---- Text helpers ---------------------------------------------------------------------

bool DropStrToInt(const std::string &AText, std::int32_t &AValue) {
  std::size_t i = 0;
  while (i < AText.size() && (AText[i] == ' ' || AText[i] == '\t')) ++i;
  bool negative = false;
  if (i < AText.size() && (AText[i] == '+' || AText[i] == '-')) negative = AText[i++] == '-';
  if (i == AText.size()) return false;
  const std::int64_t limit = negative ? std::int64_t{1} << 31 : (std::int64_t{1} << 31) - 1;
  std::int64_t value = 0;
  for (; i < AText.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(AText[i]);
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
    if (value > limit) return false;
  }
  AValue = static_cast<std::int32_t>(negative ? -value : value);
  return true;
}

std::string DropUpperCase(const std::string &AText) {
  std::string s = AText;
  for (char &c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

bool DropFileExists(const std::string &AFileName) {
  struct stat st;
  return !AFileName.empty() && stat(AFileName.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// A 64-bit result held to the 32-bit range.
static std::int32_t DropClamp(std::int64_t AValue) {
  if (AValue > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (AValue < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(AValue);
}

// The line as a number, or the default when it does not read as one.
static std::int32_t DropNumber(const std::string &ALine, std::int32_t ADefault) {
  std::int32_t v;
  return DropStrToInt(ALine, v) ? v : ADefault;
}

// Minutes on the line (default 0) as seconds.
static std::int32_t DropMinutesAsSeconds(const std::string &ALine) {
  return DropClamp(std::int64_t{DropNumber(ALine, 0)} * 60);
}

// A 1-based record number on the line (default 1) counted from 0.
static std::int32_t DropRecordFromOne(const std::string &ALine) {
  return DropClamp(std::int64_t{DropNumber(ALine, 1)} - 1);
}

// Up to ACount characters from the 1-based AIndex; empty where the text is too short.
static std::string DropCopy(const std::string &AText, std::int64_t AIndex, std::int64_t ACount) {
  if (AIndex < 1 || ACount <= 0 || AIndex > static_cast<std::int64_t>(AText.size())) return "";
  return AText.substr(static_cast<std::size_t>(AIndex - 1), static_cast<std::size_t>(ACount));
}

// A serial port's number: ComNum from the digits, and serial ComType when above 0.
static void DropSetPort(const std::string &ADigits) {
  DoorDropInfo.ComNum = DropNumber(ADigits, 0);
  if (DoorDropInfo.ComNum > 0) DoorDropInfo.ComType = 1;
}

// ---- Line reading ---------------------------------------------------------------------

// The most read of a drop file, and kept of one of its lines: a board's drop file is a few
// hundred bytes, and a file or line beyond these is no drop file a board wrote.
static constexpr std::size_t DROP_FILE_MAX = 64 * 1024;
static constexpr std::size_t DROP_LINE_MAX = 1024;

// A drop file's bytes read line by line; past its end every line reads as empty.
struct TDropReader {
  std::string Text;
  std::size_t Pos;
};

// The next line without its end (CR LF, LF or a lone CR), cut at DROP_LINE_MAX characters.
static std::string DropReadLine(TDropReader &AReader) {
  const std::string &t = AReader.Text;
  std::size_t end = AReader.Pos;
  while (end < t.size() && t[end] != '\n' && t[end] != '\r') ++end;
  std::string line = t.substr(AReader.Pos, std::min(end - AReader.Pos, DROP_LINE_MAX));
  if (end < t.size() && t[end] == '\r' && end + 1 < t.size() && t[end + 1] == '\n') ++end;
  AReader.Pos = std::min(end + 1, t.size());
  return line;
}

// What one line of a drop file sets.
struct TDropLineRule {
  int Line;
  void (*Apply)(const std::string &ALine);
};

// Reads ALineCount lines of the file and applies each line's rule.
template <std::size_t N>
static void ReadDropFile(const std::string &AFileName, int ALineCount, const TDropLineRule (&ARules)[N]) {
  if (!DropFileExists(AFileName)) return;
  TDropReader reader{"", 0};
  const TDropRead read = DropSysReadFile(AFileName, DROP_FILE_MAX, reader.Text);
  if (read == drNone) return;
  if (read == drError) throw std::runtime_error("Error reading drop file \"" + AFileName + "\"");
  std::size_t next = 0;
  for (int line = 1; line <= ALineCount; ++line) {
    const std::string text = DropReadLine(reader);
    for (; next < N && ARules[next].Line == line; ++next) ARules[next].Apply(text);
  }
}

// ---- DOOR32.SYS -----------------------------------------------------------------------

// Line 1: connection type, its low byte.
static void Door32ComType(const std::string &L) {
  DoorDropInfo.ComType = static_cast<std::uint8_t>(DropNumber(L, 0) & 0xFF);
}
// Line 2: the connection's descriptor.
static void Door32ComNum(const std::string &L) { DoorDropInfo.ComNum = DropNumber(L, -1); }
// Line 3 (also DOOR.SYS line 5): connection speed.
static void DropBaud(const std::string &L) { DoorDropInfo.Baud = DropNumber(L, 38400); }
// Line 5 (also DOOR.SYS line 26): record number from 1.
static void DropRecPos(const std::string &L) { DoorDropInfo.RecPos = DropRecordFromOne(L); }
// Line 6 (also DOOR.SYS line 10): real name.
static void DropRealName(const std::string &L) { DoorDropInfo.RealName = L; }
// Line 7 (also DOOR.SYS line 36, DORINFO line 7, INFO line 6): alias.
static void DropAlias(const std::string &L) { DoorDropInfo.Alias = L; }
// Line 8 (also DOOR.SYS line 15, DORINFO line 11): access level.
static void DropAccess(const std::string &L) { DoorDropInfo.Access = DropNumber(L, 0); }
// Line 9 (also DORINFO line 12, INFO line 5): minutes left.
static void DropMinutes(const std::string &L) { DoorDropInfo.MaxSeconds = DropMinutesAsSeconds(L); }
// Line 10: emulation, 0 for plain ASCII.
static void Door32Emulation(const std::string &L) {
  DoorDropInfo.Emulation = DropNumber(L, 1) == 0 ? etASCII : etANSI;
}
// Line 11 (also DOOR.SYS line 4): node number.
static void DropNode(const std::string &L) { DoorDropInfo.Node = DropNumber(L, 0); }

static const TDropLineRule Door32Rules[] = {
    {1, Door32ComType}, {2, Door32ComNum}, {3, DropBaud},        {5, DropRecPos},      {6, DropRealName},
    {7, DropAlias},     {8, DropAccess},   {9, DropMinutes},     {10, Door32Emulation}, {11, DropNode},
};

void ReadDoor32(const std::string &AFileName) { ReadDropFile(AFileName, 11, Door32Rules); }

// ---- DOOR.SYS -------------------------------------------------------------------------

// Line 1: port name with a closing colon, "COM1:": characters 4 to next-to-last.
static void DoorSysPort(const std::string &L) {
  DropSetPort(DropCopy(L, 4, static_cast<std::int64_t>(L.size()) - 4));
}
// Line 18: seconds left, not converted.
static void DoorSysSeconds(const std::string &L) { DoorDropInfo.MaxSeconds = DropNumber(L, 0); }
// Line 20: "GR" for graphics (ANSI).
static void DoorSysEmulation(const std::string &L) {
  DoorDropInfo.Emulation = DropUpperCase(L) == "GR" ? etANSI : etASCII;
}

static const TDropLineRule DoorSysRules[] = {
    {1, DoorSysPort},     {4, DropNode},          {5, DropBaud},    {10, DropRealName}, {15, DropAccess},
    {18, DoorSysSeconds}, {20, DoorSysEmulation}, {26, DropRecPos}, {36, DropAlias},
};

void ReadDoorSys(const std::string &AFileName) { ReadDropFile(AFileName, 52, DoorSysRules); }

// ---- DORINFO*.DEF ---------------------------------------------------------------------

// Line 4: port name, "COM1": characters 4 to the end.
static void DorInfoPort(const std::string &L) { DropSetPort(DropCopy(L, 4, static_cast<std::int64_t>(L.size()))); }
// Line 5: speed before the first blank, "38400 BAUD,N,8,1".
static void DorInfoBaud(const std::string &L) {
  const std::size_t blank = L.find(' ');
  DoorDropInfo.Baud = blank == std::string::npos ? 38400 : DropNumber(L.substr(0, blank), 38400);
}
// Line 8: last name, joined to the first name of line 7.
static void DorInfoLastName(const std::string &L) {
  DoorDropInfo.RealName = L.empty() ? DoorDropInfo.Alias : DoorDropInfo.Alias + " " + L;
}
// Line 10: emulation, 1 for ANSI.
static void DorInfoEmulation(const std::string &L) {
  DoorDropInfo.Emulation = DropNumber(L, 1) == 1 ? etANSI : etASCII;
}

static const TDropLineRule DorInfoRules[] = {
    {4, DorInfoPort},       {5, DorInfoBaud}, {7, DropAlias},    {8, DorInfoLastName},
    {10, DorInfoEmulation}, {11, DropAccess}, {12, DropMinutes},
};

void ReadDorInfo(const std::string &AFileName) { ReadDropFile(AFileName, 13, DorInfoRules); }

// ---- INFO.* ---------------------------------------------------------------------------

// Line 1: record number, already from 0.
static void LordRecPos(const std::string &L) { DoorDropInfo.RecPos = DropNumber(L, 0); }
// Line 2: emulation, 3 for ANSI.
static void LordEmulation(const std::string &L) {
  DoorDropInfo.Emulation = DropNumber(L, 3) == 3 ? etANSI : etASCII;
}
// Line 4: the fairy flag.
static void LordFairy(const std::string &L) { DoorDropInfo.Fairy = DropUpperCase(L) == "FAIRY YES"; }
// Line 8: last name, joined to the first name of line 7 when present.
static void LordLastName(const std::string &L) {
  if (!L.empty()) DoorDropInfo.RealName += " " + L;
}
// Line 9: connection number.
static void LordComNum(const std::string &L) { DoorDropInfo.ComNum = DropNumber(L, 0); }

// Connection-type words of line 12; any other word is a serial line.
static const struct {
  const char *Word;
  std::uint8_t ComType;
} LordComTypes[] = {{"LOCAL", 0}, {"TELNET", 2}, {"WC5", 3}};

// Line 12: connection type by word.
static void LordComType(const std::string &L) {
  const std::string word = DropUpperCase(L);
  DoorDropInfo.ComType = 1;
  for (const auto &t : LordComTypes)
    if (word == t.Word) DoorDropInfo.ComType = t.ComType;
}
// Line 14: the clean-mode flag.
static void LordClean(const std::string &L) { DoorDropInfo.Clean = DropUpperCase(L) == "CLEAN MODE ON"; }

static const TDropLineRule LordInfoRules[] = {
    {1, LordRecPos},   {2, LordEmulation}, {4, LordFairy}, {5, DropMinutes},  {6, DropAlias},
    {7, DropRealName}, {8, LordLastName},  {9, LordComNum}, {10, DropBaud}, {12, LordComType},
    {14, LordClean},
};

void ReadLordInfo(const std::string &AFileName) { ReadDropFile(AFileName, 14, LordInfoRules); }
