#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "velkor/door.h"
#include "velkor/dropfiles.h"
#include "velkor/tests/dropfiles_tempdir.h"

#if VRAK_PLATFORM_WINDOWS
#include <windows.h>

#include <atomic>
#include <thread>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// Lines joined with LF.
std::string Lines(const std::vector<std::string> &ALines) {
  // The last line gets its LF too, so {"a", "b"} gives "a\nb\n" and a single empty string gives a
  // file of one empty line, not an empty file.
  std::string s;
  for (const auto &l : ALines) s += l + "\n";
  return s;
}

// A file of N lines, all empty but the given ones (1-based).
std::string LinesAt(int ACount, const std::vector<std::pair<int, std::string>> &ASet) {
  // ACount must reach the highest line number given, as the index is not checked: {10, "2"} goes
  // to slot 9 and needs at least 10 lines.
  std::vector<std::string> lines(static_cast<std::size_t>(ACount));
  for (const auto &[n, text] : ASet) lines[static_cast<std::size_t>(n - 1)] = text;
  return Lines(lines);
}

using TReader = void (*)(const std::string &);

// One drop file, and what the reader must leave in DoorDropInfo.
struct TDropCase {
  const char *Name;
  TReader Reader;
  std::string Content;
  // Gets the record once the reader has returned; Run's trace puts the case's Name beside a failed
  // check.
  std::function<void(const TDoorDropInfo &)> Check;
};

class DropFiles : public ::testing::Test {
 protected:
  TTestDir Files;
  // A reference, so it shows the path that Make sets later in SetUp. It must stay declared after
  // Files, to which it is bound.
  std::filesystem::path &Dir = Files.Dir;

  void SetUp() override {
    DoorResetState();
    Files.Make("vrak_dropfiles_");
  }
  void TearDown() override {
    Files.Remove();
    DoorResetState();
  }
  std::string Write(const std::string &AName, const std::string &AContent) { return Files.Write(AName, AContent); }
  // Each case's file under the one name, read by its reader from the start values.
  void Run(const std::vector<TDropCase> &ACases, const char *AFileName) {
    for (const auto &c : ACases) {
      SCOPED_TRACE(c.Name);
      // Without this, a field the reader leaves alone would keep the previous case's value and
      // could pass for one read from the file.
      DoorResetState();
      c.Reader(Write(AFileName, c.Content));
      c.Check(DoorDropInfo);
    }
  }
};

}  // namespace

// An empty DOOR32.SYS gives the table's defaults.
TEST_F(DropFiles, Door32EmptyGivesDefaults) {
  ReadDoor32(Write("DOOR32.SYS", ""));
  // These values come from the reader, not from the reset: a fresh record has ComNum 0, Baud 0 and
  // MaxSeconds 3600. A file that opens but holds no lines therefore still changes the record.
  EXPECT_EQ(DoorDropInfo.ComType, 0);
  EXPECT_EQ(DoorDropInfo.ComNum, -1);
  EXPECT_EQ(DoorDropInfo.Baud, 38400);
  EXPECT_EQ(DoorDropInfo.RecPos, 0);
  EXPECT_EQ(DoorDropInfo.Emulation, etANSI);
  EXPECT_EQ(DoorDropInfo.MaxSeconds, 0);
  EXPECT_EQ(DoorDropInfo.Access, 0);
  EXPECT_EQ(DoorDropInfo.Node, 0);
  EXPECT_TRUE(DoorDropInfo.Alias.empty());
  EXPECT_TRUE(DoorDropInfo.RealName.empty());
  EXPECT_TRUE(DoorDropInfo.AliasOrRealName.empty());
  EXPECT_TRUE(DoorDropInfo.RealNameOrAlias.empty());
}

TEST_F(DropFiles, Door32Lines) {
  const std::vector<TDropCase> cases = {
      {"full file", ReadDoor32,
       Lines({"2", "7", "115200", "Some BBS 1.0", "12", "Jane Doe  ", "jdoe", "110", "45", "1", "3"}),
       [](const TDoorDropInfo &d) {
         EXPECT_EQ(d.ComType, 2);
         EXPECT_EQ(d.ComNum, 7);
         EXPECT_EQ(d.Baud, 115200);
         EXPECT_EQ(d.RecPos, 11);
         // Blanks at the end of a name are kept.
         EXPECT_EQ(d.RealName, "Jane Doe  ");
         EXPECT_EQ(d.Alias, "jdoe");
         EXPECT_EQ(d.Access, 110);
         // 45 minutes * 60 = 2700 s.
         EXPECT_EQ(d.MaxSeconds, 2700);
         EXPECT_EQ(d.Emulation, etANSI);
         EXPECT_EQ(d.Node, 3);
       }},
      {"CR LF and lone CR line ends", ReadDoor32, "2\r\n7\r38400\r\nx\n1\r\nReal\rAli\r\n",
       [](const TDoorDropInfo &d) {
         EXPECT_EQ(d.ComType, 2);
         EXPECT_EQ(d.ComNum, 7);
         EXPECT_EQ(d.RealName, "Real");
         EXPECT_EQ(d.Alias, "Ali");
       }},
      {"emulation 2 is ANSI", ReadDoor32, LinesAt(10, {{10, "2"}}),
       [](const TDoorDropInfo &d) { EXPECT_EQ(d.Emulation, etANSI); }},
      {"emulation 0 is ASCII", ReadDoor32, LinesAt(10, {{10, "0"}}),
       [](const TDoorDropInfo &d) { EXPECT_EQ(d.Emulation, etASCII); }},
      {"bad numbers give defaults", ReadDoor32,
       LinesAt(11, {{1, "x"}, {2, "7 "}, {3, "fast"}, {5, ""}, {8, "1e3"}, {9, "--1"}, {10, "+"}, {11, "0x3"}}),
       [](const TDoorDropInfo &d) {
         // One bad character refuses the whole line instead of keeping the digits before it: "7 "
         // gives the default -1, not 7. An empty line counts as a bad number too.
         EXPECT_EQ(d.ComType, 0);
         EXPECT_EQ(d.ComNum, -1);
         EXPECT_EQ(d.Baud, 38400);
         EXPECT_EQ(d.RecPos, 0);
         EXPECT_EQ(d.Access, 0);
         EXPECT_EQ(d.MaxSeconds, 0);
         EXPECT_EQ(d.Emulation, etANSI);
         EXPECT_EQ(d.Node, 0);
       }},
      {"leading blanks and signs", ReadDoor32, LinesAt(11, {{2, "  +7"}, {8, " -5"}, {11, "\t4"}}),
       [](const TDoorDropInfo &d) {
         // Blanks and tabs before the number are skipped and one sign is accepted; a blank after
         // the number is not, as the case above shows.
         EXPECT_EQ(d.ComNum, 7);
         EXPECT_EQ(d.Access, -5);
         EXPECT_EQ(d.Node, 4);
       }},
      {"connection type keeps its low byte", ReadDoor32, LinesAt(2, {{1, "258"}}),
       [](const TDoorDropInfo &d) { EXPECT_EQ(d.ComType, 2); }},
      {"negative connection type wraps", ReadDoor32, LinesAt(2, {{1, "-1"}}),
       [](const TDoorDropInfo &d) { EXPECT_EQ(d.ComType, 255); }},
      {"minutes times 60 clamp high", ReadDoor32, LinesAt(9, {{9, "99999999"}}),
       [](const TDoorDropInfo &d) { EXPECT_EQ(d.MaxSeconds, kMax); }},
      {"minutes times 60 clamp low", ReadDoor32, LinesAt(9, {{9, "-99999999"}}),
       [](const TDoorDropInfo &d) { EXPECT_EQ(d.MaxSeconds, kMin); }},
      {"large minutes a board writes", ReadDoor32, LinesAt(9, {{9, "32699"}}),
       [](const TDoorDropInfo &d) { EXPECT_EQ(d.MaxSeconds, 32699 * 60); }},
      {"record minus 1 clamps", ReadDoor32, LinesAt(5, {{5, "-2147483648"}}),
       [](const TDoorDropInfo &d) { EXPECT_EQ(d.RecPos, kMin); }},
      {"number beyond 32 bits gives the default", ReadDoor32, LinesAt(9, {{3, "2147483648"}, {9, "99999999999"}}),
       [](const TDoorDropInfo &d) {
         // A text that does not fit 32 bits is refused before any arithmetic, so 99999999999
         // minutes give the default 0 and not the clamped kMax.
         EXPECT_EQ(d.Baud, 38400);
         EXPECT_EQ(d.MaxSeconds, 0);
       }},
      {"lines past the 11th are not read", ReadDoor32, LinesAt(12, {{11, "1"}, {12, "9"}}),
       [](const TDoorDropInfo &d) { EXPECT_EQ(d.Node, 1); }},
  };
  Run(cases, "DOOR32.SYS");
}

TEST_F(DropFiles, DoorSysLines) {
  const std::vector<TDropCase> cases = {
      {"the nine lines used", ReadDoorSys,
       LinesAt(52, {{1, "COM2:"},
                    {4, "3"},
                    {5, "19200"},
                    {10, "John Smith"},
                    {15, "20"},
                    {18, "3600"},
                    {20, "GR"},
                    {26, "5"},
                    {36, "Smitty "}}),
       [](const TDoorDropInfo &d) {
         // The colon is cut off with the last character, which leaves "2"; a number above zero
         // also makes the type serial.
         EXPECT_EQ(d.ComNum, 2);
         EXPECT_EQ(d.ComType, 1);
         EXPECT_EQ(d.Node, 3);
         EXPECT_EQ(d.Baud, 19200);
         EXPECT_EQ(d.RealName, "John Smith");
         EXPECT_EQ(d.Access, 20);
         EXPECT_EQ(d.MaxSeconds, 3600);  // seconds, not minutes
         EXPECT_EQ(d.Emulation, etANSI);
         EXPECT_EQ(d.RecPos, 4);
         EXPECT_EQ(d.Alias, "Smitty ");
       }},
      {"COM10: is ten", ReadDoorSys, Lines({"COM10:"}),
       [](const TDoorDropInfo &d) {
         EXPECT_EQ(d.ComNum, 10);
         EXPECT_EQ(d.ComType, 1);
       }},
      {"gr in lower case is ANSI", ReadDoorSys, LinesAt(20, {{20, "gr"}}),
       [](const TDoorDropInfo &d) { EXPECT_EQ(d.Emulation, etANSI); }},
      {"anything else is ASCII", ReadDoorSys, LinesAt(20, {{20, "NG"}}),
       [](const TDoorDropInfo &d) { EXPECT_EQ(d.Emulation, etASCII); }},
      {"fewer than 36 lines leave the alias empty", ReadDoorSys, LinesAt(30, {{10, "Real"}}),
       [](const TDoorDropInfo &d) {
         EXPECT_TRUE(d.Alias.empty());
         EXPECT_EQ(d.RealName, "Real");
         EXPECT_EQ(d.MaxSeconds, 0);
         EXPECT_EQ(d.RecPos, 0);
         EXPECT_EQ(d.Baud, 38400);
       }},
  };
  Run(cases, "DOOR.SYS");
}

// The port line's number sits between the 3rd and the last character; ComType only turns serial.
TEST_F(DropFiles, DoorSysPortLine) {
  // "COM2" without a colon loses its 2 as the last character and gives 0. "COM-3:" is a valid
  // number and is stored, but not being above zero it leaves the type alone. 99999999999 does not
  // fit 32 bits and gives 0.
  struct {
    const char *Line;
    std::int32_t ComNum;
    std::uint8_t ComType;
  } cases[] = {
      {"COM2:", 2, 1}, {"COM2", 0, 2}, {"COM0:", 0, 2}, {"CO", 0, 2},  {"", 0, 2},
      {"COM:", 0, 2},  {"COMx:", 0, 2}, {"COM-3:", -3, 2}, {"COM99999999999:", 0, 2},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Line);
    DoorResetState();
    // Set to 2 beforehand, so that a type left alone can be told from one set to 0 or 1.
    DoorDropInfo.ComType = 2;
    ReadDoorSys(Write("DOOR.SYS", Lines({c.Line})));
    EXPECT_EQ(DoorDropInfo.ComNum, c.ComNum);
    EXPECT_EQ(DoorDropInfo.ComType, c.ComType);
  }
}

TEST_F(DropFiles, DorInfoLines) {
  const std::vector<TDropCase> cases = {
      {"full file", ReadDorInfo,
       Lines({"My BBS", "SYS", "OP", "COM1", "38400 BAUD,N,8,1", "0", "JANE", "DOE", "City", "1", "30", "20",
              "-1"}),
       [](const TDoorDropInfo &d) {
         // The number runs to the end of the line here; no last character is cut off as in
         // DOOR.SYS.
         EXPECT_EQ(d.ComNum, 1);
         EXPECT_EQ(d.ComType, 1);
         EXPECT_EQ(d.Baud, 38400);
         EXPECT_EQ(d.Alias, "JANE");
         EXPECT_EQ(d.RealName, "JANE DOE");
         EXPECT_EQ(d.Emulation, etANSI);
         EXPECT_EQ(d.Access, 30);
         EXPECT_EQ(d.MaxSeconds, 1200);
         // The -1 on the last line does not reach Node.
         EXPECT_EQ(d.Node, 0);
       }},
      {"COM0 leaves local", ReadDorInfo, LinesAt(13, {{4, "COM0"}}),
       [](const TDoorDropInfo &d) {
         EXPECT_EQ(d.ComNum, 0);
         EXPECT_EQ(d.ComType, 0);
       }},
      {"baud without a blank gives the default", ReadDorInfo, LinesAt(13, {{5, "19200"}}),
       [](const TDoorDropInfo &d) { EXPECT_EQ(d.Baud, 38400); }},
      {"baud before the first blank", ReadDorInfo, LinesAt(13, {{5, "2400 BAUD"}}),
       [](const TDoorDropInfo &d) { EXPECT_EQ(d.Baud, 2400); }},
      {"baud line starting with a blank", ReadDorInfo, LinesAt(13, {{5, " 2400 BAUD"}}),
       [](const TDoorDropInfo &d) { EXPECT_EQ(d.Baud, 38400); }},
      {"empty last name gives the first name", ReadDorInfo, LinesAt(13, {{7, "BOB  "}}),
       [](const TDoorDropInfo &d) {
         EXPECT_EQ(d.Alias, "BOB  ");
         EXPECT_EQ(d.RealName, "BOB  ");
       }},
      {"emulation other than 1 is ASCII", ReadDorInfo, LinesAt(13, {{10, "0"}}),
       [](const TDoorDropInfo &d) { EXPECT_EQ(d.Emulation, etASCII); }},
      {"empty emulation line is ANSI", ReadDorInfo, LinesAt(13, {}),
       [](const TDoorDropInfo &d) {
         // An empty line falls back to ANSI, while the 0 of the case before is a valid number
         // other than 1 and means ASCII.
         EXPECT_EQ(d.Emulation, etANSI);
         EXPECT_EQ(d.MaxSeconds, 0);
       }},
  };
  Run(cases, "DORINFO1.DEF");
}

TEST_F(DropFiles, LordInfoLines) {
  const std::vector<TDropCase> cases = {
      {"full file", ReadLordInfo,
       Lines({"4", "3", "x", "fairy yes", "25", "Hero", "Joe", "Bloggs", "5", "57600", "x", "telnet", "x",
              "Clean Mode On"}),
       [](const TDoorDropInfo &d) {
         // Taken as it stands, without the 1 that the DOOR32.SYS and DOOR.SYS readers subtract.
         EXPECT_EQ(d.RecPos, 4);
         EXPECT_EQ(d.Emulation, etANSI);
         EXPECT_TRUE(d.Fairy);
         // 25 minutes * 60 = 1500 s.
         EXPECT_EQ(d.MaxSeconds, 1500);
         EXPECT_EQ(d.Alias, "Hero");
         EXPECT_EQ(d.RealName, "Joe Bloggs");
         EXPECT_EQ(d.ComNum, 5);
         EXPECT_EQ(d.Baud, 57600);
         EXPECT_EQ(d.ComType, 2);
         EXPECT_TRUE(d.Clean);
         EXPECT_EQ(d.Node, 0);
       }},
      {"WC5", ReadLordInfo, LinesAt(14, {{12, "WC5"}}), [](const TDoorDropInfo &d) { EXPECT_EQ(d.ComType, 3); }},
      {"LOCAL", ReadLordInfo, LinesAt(14, {{12, "local"}}),
       [](const TDoorDropInfo &d) { EXPECT_EQ(d.ComType, 0); }},
      {"other word is serial", ReadLordInfo, LinesAt(14, {{12, "TELNET "}}),
       [](const TDoorDropInfo &d) { EXPECT_EQ(d.ComType, 1); }},
      {"empty file", ReadLordInfo, "",
       [](const TDoorDropInfo &d) {
         EXPECT_EQ(d.ComType, 1);
         EXPECT_EQ(d.ComNum, 0);
         EXPECT_EQ(d.Emulation, etANSI);
         EXPECT_EQ(d.MaxSeconds, 0);
         EXPECT_EQ(d.Baud, 38400);
         EXPECT_FALSE(d.Fairy);
         EXPECT_FALSE(d.Clean);
         EXPECT_TRUE(d.RealName.empty());
       }},
      {"emulation other than 3 is ASCII", ReadLordInfo, LinesAt(14, {{2, "1"}}),
       [](const TDoorDropInfo &d) { EXPECT_EQ(d.Emulation, etASCII); }},
      {"first name alone", ReadLordInfo, LinesAt(14, {{7, "Joe"}}),
       [](const TDoorDropInfo &d) { EXPECT_EQ(d.RealName, "Joe"); }},
      {"flags need the whole words", ReadLordInfo, LinesAt(14, {{4, "FAIRY YES "}, {14, "CLEAN MODE"}}),
       [](const TDoorDropInfo &d) {
         // The blank at the end of "FAIRY YES " and the missing ON are each enough to leave the
         // flag off.
         EXPECT_FALSE(d.Fairy);
         EXPECT_FALSE(d.Clean);
       }},
  };
  Run(cases, "INFO.1");
}

// A missing file, or a directory of the name, changes nothing.
TEST_F(DropFiles, MissingFileChangesNothing) {
  // A directory under the file's name exists as a path but cannot be read as a file. The other two
  // paths lie in a folder that does not exist and are empty.
  std::filesystem::create_directories(Dir / "DOOR32.SYS");
  const std::string paths[] = {(Dir / "nothere" / "DOOR32.SYS").string(), (Dir / "DOOR32.SYS").string(), ""};
  for (const auto &p : paths) {
    SCOPED_TRACE(p);
    for (TReader r : {ReadDoor32, ReadDoorSys, ReadDorInfo, ReadLordInfo}) {
      DoorResetState();
      r(p);
      // These are the start values. An empty file would give 0 seconds and 38400 baud, so a reader
      // that took a failed open for an empty file would be caught here.
      EXPECT_EQ(DoorDropInfo.ComNum, 0);
      EXPECT_EQ(DoorDropInfo.MaxSeconds, 3600);
      EXPECT_EQ(DoorDropInfo.Baud, 0);
      EXPECT_EQ(DoorDropInfo.ComType, 0);
    }
  }
}

namespace {

#if VRAK_PLATFORM_WINDOWS
// Device names that open without being files.
std::vector<std::string> NotFiles(const std::filesystem::path &) { return {"NUL", "CON"}; }
// A reader that blocks ends the test program after 30 s instead of hanging it.
std::atomic<bool> WatchdogDone{false};
struct TWatchdog {
  TWatchdog() {
    WatchdogDone = false;
    std::thread([] {
      for (int i = 0; i < 300 && !WatchdogDone; i++) Sleep(100);
      if (!WatchdogDone) std::_Exit(1);
    }).detach();
  }
  ~TWatchdog() { WatchdogDone = true; }
};
#else
// A FIFO named as the drop file (which would block at open for ever) and links to devices
// (/dev/zero would grow one line until memory runs out).
std::vector<std::string> NotFiles(const std::filesystem::path &ADir) {
  const std::string fifo = (ADir / "fifo" / "DOOR32.SYS").string();
  std::filesystem::create_directories(ADir / "fifo");
  EXPECT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::create_directories(ADir / "zero");
  std::filesystem::create_symlink("/dev/zero", ADir / "zero" / "DOOR32.SYS");
  std::filesystem::create_directories(ADir / "link");
  std::filesystem::create_symlink(fifo, ADir / "link" / "DOOR32.SYS");
  return {fifo, (ADir / "zero" / "DOOR32.SYS").string(), (ADir / "link" / "DOOR32.SYS").string(), "/dev/null"};
}
// A reader that blocks or floods ends the test program (SIGALRM) instead of hanging it.
struct TWatchdog {
  TWatchdog() { alarm(30); }
  ~TWatchdog() { alarm(0); }
};
#endif

}  // namespace

// Anything but a regular file counts as missing: nothing is read, nothing changes, at once.
TEST_F(DropFiles, OnlyRegularFilesAreRead) {
  const TWatchdog watchdog;
  for (const auto &p : NotFiles(Dir)) {
    SCOPED_TRACE(p);
    EXPECT_FALSE(DropFileExists(p));
    for (TReader r : {ReadDoor32, ReadDoorSys, ReadDorInfo, ReadLordInfo}) {
      DoorResetState();
      r(p);
      EXPECT_EQ(DoorDropInfo.ComNum, 0);
      EXPECT_EQ(DoorDropInfo.MaxSeconds, 3600);
      EXPECT_TRUE(DoorDropInfo.Alias.empty());
    }
  }
  EXPECT_TRUE(DropFileExists(Write("DOOR32.SYS", "")));
}

// At most 64 KiB of a drop file are read, and each line is cut at 1 KiB; the lines after a cut
// one keep their places.
TEST_F(DropFiles, LongLinesAndFilesAreCut) {
  const std::string longName(5000, 'r'), hugeName(70000, 'r');
  const std::vector<TDropCase> cases = {
      {"a long line", ReadDoor32, LinesAt(11, {{6, longName}, {7, "Alias"}, {9, "10"}, {11, "3"}}),
       [](const TDoorDropInfo &d) {
         EXPECT_EQ(d.RealName, std::string(1024, 'r'));
         EXPECT_EQ(d.Alias, "Alias");
         EXPECT_EQ(d.MaxSeconds, 600);
         EXPECT_EQ(d.Node, 3);
       }},
      {"a line running past 64 KiB", ReadDoor32, LinesAt(11, {{6, hugeName}, {7, "Alias"}, {9, "10"}}),
       [](const TDoorDropInfo &d) {
         EXPECT_EQ(d.RealName, std::string(1024, 'r'));
         EXPECT_EQ(d.Alias, "");  // beyond what is read
         EXPECT_EQ(d.MaxSeconds, 0);
       }},
      {"a long line ended by CR LF", ReadDoor32, "0\r\n-1\r\n" + longName + "\r\nx\r\n1\r\nReal\r\n",
       [](const TDoorDropInfo &d) {
         EXPECT_EQ(d.Baud, 38400);  // 1024 digits do not read as a number
         EXPECT_EQ(d.RealName, "Real");
       }},
  };
  Run(cases, "DOOR32.SYS");
}

// Bytes of every value are taken into the names as they stand.
TEST_F(DropFiles, NamesKeepEveryByte) {
  // The zero byte is added by itself because a string built from a literal ends at the first zero.
  // The Z behind it shows that the reader does not stop there.
  std::string name = "A\x01\xB0\xFF";
  name.push_back('\0');
  name += "Z";
  ReadDoor32(Write("door32.sys", LinesAt(7, {{7, name}})));
  EXPECT_EQ(DoorDropInfo.Alias, name);
}

TEST(DropStrToInt, Table) {
  // The limit is on the value, not on the number of digits: 1 behind twenty zeros is accepted,
  // while 2147483648 is one too many. Blanks may stand before the sign but not between sign and
  // digits.
  struct {
    const char *Text;
    bool Ok;
    std::int32_t Value;
  } cases[] = {
      {"0", true, 0},
      {"42", true, 42},
      {"  42", true, 42},
      {"+42", true, 42},
      {"-42", true, -42},
      {"2147483647", true, kMax},
      {"-2147483648", true, kMin},
      {"2147483648", false, 0},
      {"-2147483649", false, 0},
      {"000000000000000000001", true, 1},
      {"99999999999999999999999", false, 0},
      {"", false, 0},
      {"   ", false, 0},
      {"-", false, 0},
      {"42 ", false, 0},
      {"4 2", false, 0},
      {"- 4", false, 0},
      {"$2A", false, 0},
      {"12a", false, 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Text);
    // A marker value: a refused text must return false and leave the variable as it was.
    std::int32_t v = 12345;
    EXPECT_EQ(DropStrToInt(c.Text, v), c.Ok);
    EXPECT_EQ(v, c.Ok ? c.Value : 12345);
  }
}

TEST(DropUpperCase, AsciiOnly) {
  // Only ASCII letters change; 0xE4 and 0xB5 come back as the same bytes.
  EXPECT_EQ(DropUpperCase("door32.Sys \xE4\xB5"), "DOOR32.SYS \xE4\xB5");
}
