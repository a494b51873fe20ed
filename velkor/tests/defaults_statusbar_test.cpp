/*
 * Draws the status bar on the console and reads row 25 back cell by cell, checking text, colours
 * and what happens when a field is too long. The fixture resets the console and the door, then
 * holds the clock at FakeNow so that idle time and time left come out exact; the system clock is
 * put back after each test. The first test draws through DoorOnStatusBar, the others call
 * DefaultOnStatusBar directly.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/clock.h"
#include "platform/textcon.h"
#include "velkor/crt2.h"
#include "velkor/door.h"

namespace {

TDateTime FakeNow = 1'700'000'000'000;
TDateTime FakeClockNow() { return FakeNow; }

// The characters of row 25, columns AX1 to AX2.
std::string StatusText(int AX1, int AX2) {
  std::string s;
  for (int x = AX1; x <= AX2; ++x) s += static_cast<char>(ConGetCell(x, 25).Ch);
  return s;
}

class StatusBar : public ::testing::Test {
 protected:
  void SetUp() override {
    ConReset();
    Crt2Init();
    DoorResetState();
    ClockNowHook = FakeClockNow;
    DoorLastKey.Time = FakeNow - 75'000;       // idle 75 s
    DoorSession.TimeOn = FakeNow - 100'000;    // on for 100 s
    // 3825 - 100 = 3725 s, shown as 01:02:05; the 75 s idle show as 01:15.
    DoorDropInfo.MaxSeconds = 3825;            // 3725 s left
  }
  void TearDown() override { ClockNowHook = ClockSystemNow; }
};

TEST_F(StatusBar, FiveWritesOnRow25) {
  DoorDropInfo.RealName = "Ann Example";
  // A window without row 25, a cursor away from the corner and an unusual colour, so the checks at
  // the end can tell that drawing the bar leaves cursor and colour as they were.
  ConWindow(1, 1, 80, 24);
  ConGotoXY(12, 7);
  SetTextAttr(0x2A);
  DoorOnStatusBar();
  const std::string sep(1, static_cast<char>(254));
  // Separators stand at columns 1, 29, 49 and 63; the name fills 3 to 24, the program name starts
  // at 31, the idle time at 51 and the time left at 65.
  EXPECT_EQ(StatusText(1, 80), sep + " " + "Ann Example           " + "    " + sep + " " + "Velkor v13.09.02" + "  " + sep + " " +
                                   "Idle: 01:15" + " " + sep + " " + "Left: 01:02:05" + "  ");
  EXPECT_EQ(ConGetCell(1, 25).Attr, 0x1E);
  EXPECT_EQ(ConGetCell(2, 25).Attr, 0x1E);
  EXPECT_EQ(ConGetCell(3, 25).Attr, 0x1F);
  EXPECT_EQ(ConGetCell(24, 25).Attr, 0x1F);  // padding is written in the name's colour
  EXPECT_EQ(ConGetCell(29, 25).Attr, 0x1E);
  EXPECT_EQ(ConGetCell(31, 25).Attr, 0x1F);
  EXPECT_EQ(ConGetCell(51, 25).Attr, 0x1F);
  EXPECT_EQ(ConGetCell(63, 25).Attr, 0x1E);
  EXPECT_EQ(ConGetCell(78, 25).Attr, 0x1F);
  EXPECT_EQ(ConGetCell(79, 25).Attr, 0x1E);
  EXPECT_EQ(ConGetCell(80, 25).Ch, ' ');  // the screen's last cell is left alone
  EXPECT_EQ(ConGetCell(80, 25).Attr, 0x07);
  EXPECT_EQ(ConWhereX(), 12);
  EXPECT_EQ(ConWhereY(), 7);
  EXPECT_EQ(GetTextAttr(), 0x2A);
  EXPECT_EQ(ConGetTextAttr(), 0x2A);
  for (int y = 1; y <= 24; ++y) ASSERT_EQ(ConGetCell(1, y).Ch, ' ') << y;
}

TEST_F(StatusBar, EmptyAndLongNames) {
  const std::string sep(1, static_cast<char>(254));
  DefaultOnStatusBar();
  EXPECT_EQ(StatusText(3, 24), std::string(22, ' '));
  EXPECT_EQ(StatusText(29, 29), sep);

  DoorDropInfo.RealName = "Abcdefghijklmnopqrstuvwxyz0123";  // 30 characters
  DefaultOnStatusBar();
  // The 30 characters run from column 3 to 32, but the program name is written later from 31 and
  // covers the last two.
  EXPECT_EQ(StatusText(3, 30), "Abcdefghijklmnopqrstuvwxyz01");  // over the separator at 29
  EXPECT_EQ(StatusText(31, 46), "Velkor v13.09.02");
}

TEST_F(StatusBar, LongProgramNameIsOverwrittenByTheIdleTime) {
  DoorProgramNameAndVersion = "HOLMAR VRAK 26 v2026.8.9";
  DefaultOnStatusBar();
  // The 24 characters would reach column 54; the idle time, written later from 51, leaves the
  // first 20.
  EXPECT_EQ(StatusText(31, 61), "HOLMAR VRAK 26 v2026Idle: 01:15");
}

TEST_F(StatusBar, IdleIsPaddedAndTimeLeftIsNot) {
  DoorLastKey.Time = FakeNow - 6'000'000;  // 100 minutes idle: 12 characters, not cut
  DoorDropInfo.MaxSeconds = 99;            // -1 s left
  DefaultOnStatusBar();
  EXPECT_EQ(StatusText(51, 62), "Idle: 100:00");
  EXPECT_EQ(StatusText(63, 64), std::string(1, static_cast<char>(254)) + " ");
  EXPECT_EQ(StatusText(65, 79), "Left: 00:00:-1 ");
}

}  // namespace
