// The session records, globals and hooks at work: a fresh door, and a door put back by
// DoorResetState after a session that changed them, behave as a door starts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/textcon.h"
#include "velkor/door.h"
#include "velkor/tests/dropfiles_tempdir.h"
#include "velkor/tests/link_up.h"
#include "velkor/tests/session_fakes.h"
#include "velkor/tests/status_row.h"
#include "velkor/tests/stdout_capture.h"

namespace {

void OnCLP(char AKey, const std::string &) { Calls.push_back(std::string("switch ") + AKey); }

// Starts the door as a board does with switches alone.
void StartFromSwitches(std::vector<std::string> AArgs) {
  AArgs.insert(AArgs.begin(), "door");
  std::vector<char *> argv;
  for (auto &a : AArgs) argv.push_back(a.data());
  argv.push_back(nullptr);
  DoorStartup(static_cast<int>(AArgs.size()), argv.data());
}

// What a door does before its start-up changes anything, checked through its operations.
void ExpectStartBehaviour() {
  ClockNowHook = FakeClock;
  ClockTicksHook = FakeClock;
  FakeNow = 0;

  // Stdio mode, pipe codes expanded, backtick codes as they are: the text goes to standard
  // output (Linux), or is drawn on the local console and nowhere else (Windows and DOS).
  EXPECT_TRUE(DoorStdio());
  ConReset();
  if (DoorSysRendersLocally) {
    EXPECT_EQ(Captured([] { DoorWrite("|0Ax`1"); }), "");
    EXPECT_EQ(ConGetCell(1, 1).Ch, 'x');
    EXPECT_EQ(ConGetCell(1, 1).Attr, 0x0A);
    EXPECT_EQ(ConGetCell(2, 1).Ch, '`');
    EXPECT_EQ(ConGetCell(3, 1).Ch, '1');
  } else {
    EXPECT_EQ(Captured([] { DoorWrite("|0Ax`1"); }), "\x1b[1;32m\x1b[40mx`1");
  }

  // The whole default allowance left, no idle time, at the clock's start.
  EXPECT_EQ(DoorSecondsLeft(), 3600);
  EXPECT_EQ(DoorSecondsIdle(), 0);

  // The status line: no name, the kit's own name and version, an hour left.
  ConReset();
  BlankScreen();
  DoorOnStatusBar();
  const std::string sep(1, static_cast<char>(254));
  EXPECT_EQ(StatusText(), sep + " " + std::string(22, ' ') + "    " + sep + " " + "Velkor v13.09.02" + "  " + sep + " " +
                              "Idle: 00:00" + " " + sep + " " + "Left: 01:00:00" + " " + kLastCellCh);

  // The default hooks in place, the optional ones empty.
  const struct { const char *Name; bool InPlace; } hooks[] = {
      {"hang-up", DoorOnHangup == &DefaultOnHangup},       {"local login", DoorOnLocalLogin == &DefaultOnLocalLogin},
      {"status bar", DoorOnStatusBar == &DefaultOnStatusBar}, {"time-out", DoorOnTimeOut == &DefaultOnTimeOut},
      {"time-up", DoorOnTimeUp == &DefaultOnTimeUp},        {"usage", DoorOnUsage == &DefaultOnUsage},
      {"switch", DoorOnCLP == nullptr},                      {"sysop key", DoorOnSysOpKey == nullptr},
      {"idle warning", DoorOnTimeOutWarning == nullptr},     {"time warning", DoorOnTimeUpWarning == nullptr},
  };
  for (const auto &h : hooks) EXPECT_TRUE(h.InPlace) << h.Name;
  EXPECT_TRUE(DoorLiteBarOptions.empty());
  EXPECT_EQ(DoorLiteBarIndex, 0);

  // Switches alone: the caller's name stays empty and the allowance keeps its default. On Linux
  // -S-1 puts the caller on standard input and output; the other builds know no such switch,
  // so there the board hands over a connection.
  FakeNow = 5000;
  StartFromSwitches({"-N2", "-S" + (DoorSysMinusOneIsStdio ? std::string("-1") : std::to_string(TestLinkOffer()))});
  EXPECT_EQ(DoorStdio(), DoorSysMinusOneIsStdio);
  EXPECT_EQ(DoorDropInfo.Node, 2);
  EXPECT_EQ(DoorDropInfo.AliasOrRealName, "");
  EXPECT_EQ(DoorSecondsLeft(), 3600);
  DoorShutdown();

  // The session checks run only once a connection has switched them on (the connection above
  // has been closed, its checks are switched off again), with the idle limit at 300 seconds and
  // the idle check on.
  TestLinkUp();
  RecordSessionHooks();
  Stdio = false;
  DoorSession.Events = false;
  FakeNow = 5000 + 4000'000;
  DoorDoEvents();
  EXPECT_TRUE(Calls.empty());
  DoorSession.Events = true;
  DoorSession.EventsTime = 0;
  FakeNow = 5000 + 300'000;
  DoorDoEvents();
  EXPECT_TRUE(Calls.empty());
  FakeNow = 5000 + 301'000;
  DoorSession.EventsTime = 0;
  DoorDoEvents();
  EXPECT_EQ(Calls, std::vector<std::string>{"timeout"});

  ClockNowHook = ClockSystemNow;
  ClockTicksHook = ClockSystemTicks;
  DoorResetState();
}

}  // namespace

// Runs first in its program, before anything has touched the records.
TEST(DoorRecords, FreshDoorStartsAsSpecified) {
  SCOPED_TRACE("fresh door");
  ExpectStartBehaviour();
}

// A session from a drop file that changes every record, global and hook, then a reset.
TEST(DoorRecords, ResetDoorStartsAsAFreshOne) {
  TTestDir dir;
  dir.Make("vrak_records_");
  const std::string dropFile =
      dir.Write("DOOR32.SYS", "0\r\n7\r\n19200\r\nBoard\r\n12\r\nAnn Example\r\nAnn\r\n50\r\n5\r\n0\r\n4\r\n");
  ClockNowHook = FakeClock;
  ClockTicksHook = FakeClock;
  FakeNow = 9000'000;
  Calls.clear();
  DoorOnCLP = OnCLP;
  StartFromSwitches({"-D" + dropFile, "-Q"});
  EXPECT_EQ(Calls, std::vector<std::string>{"switch Q"});
  EXPECT_EQ(DoorDropInfo.AliasOrRealName, "Ann");
  EXPECT_EQ(DoorSecondsLeft(), 300);
  DoorSession = TDoorSession{false, true, FakeNow, 5, false, true, FakeNow, FakeNow, FakeNow};
  DoorLastKey = TDoorLastKey{'x', true, lkUser, FakeNow, FakeNow};
  Stdio = false;
  DoorProgramNameAndVersion = "Another Door v1";
  DoorLiteBarOptions = {"one", "two"};
  DoorLiteBarIndex = 1;
  DoorMOREPrompts.ANSITextLength = 0;
  DoorOnHangup = nullptr;
  DoorOnLocalLogin = nullptr;
  DoorOnStatusBar = nullptr;
  DoorOnTimeOut = nullptr;
  DoorOnTimeUp = nullptr;
  DoorOnUsage = nullptr;
  DoorOnSysOpKey = [](char) { return true; };
  DoorOnTimeOutWarning = OnTimeOutWarning;
  DoorOnTimeUpWarning = OnTimeUpWarning;
  dir.Remove();

  DoorResetState();
  SCOPED_TRACE("after a reset");
  ExpectStartBehaviour();
}
