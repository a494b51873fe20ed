#include <gtest/gtest.h>

#include <string>

#include "platform/clock.h"
#include "platform/textcon.h"
#include "velkor/crt2.h"
#include "velkor/door.h"
#include "velkor/tests/status_row.h"

namespace {

TDateTime FakeNow = 1'700'000'000'000;
TDateTime FakeClockNow() { return FakeNow; }

class StatusBar : public ::testing::Test {
 protected:
  void SetUp() override {
    ConReset();
    BlankScreen();
    Crt2Init();
    DoorResetState();
    ClockTicksHook = FakeClockNow;
    DoorLastKey.TimeTicks = FakeNow - 75'000;       // idle 75 s
    DoorSession.TimeOnTicks = FakeNow - 100'000;    // on for 100 s
    DoorDropInfo.MaxSeconds = 3825;            // 3725 s left
  }
  void TearDown() override { ClockTicksHook = ClockSystemTicks; }
};

TEST_F(StatusBar, FiveWritesOnRow25) {
  DoorDropInfo.RealName = "Ann Example";
  ConWindow(1, 1, 80, 24);
  ConGotoXY(12, 7);
  SetTextAttr(0x2A);
  DoorOnStatusBar();
  const std::string sep(1, static_cast<char>(254));
  EXPECT_EQ(StatusText(1, 80), sep + " " + "Ann Example           " + "    " + sep + " " + "Velkor v13.09.02" + "  " + sep + " " +
                                   "Idle: 01:15" + " " + sep + " " + "Left: 01:02:05" + " " + kLastCellCh);
  EXPECT_EQ(StatusAttr(1), 0x1E);
  EXPECT_EQ(StatusAttr(2), 0x1E);
  EXPECT_EQ(StatusAttr(3), 0x1F);
  EXPECT_EQ(StatusAttr(24), 0x1F);  // padding is written in the name's colour
  EXPECT_EQ(StatusAttr(29), 0x1E);
  EXPECT_EQ(StatusAttr(31), 0x1F);
  EXPECT_EQ(StatusAttr(51), 0x1F);
  EXPECT_EQ(StatusAttr(63), 0x1E);
  EXPECT_EQ(StatusAttr(78), 0x1F);
  EXPECT_EQ(StatusAttr(79), 0x1E);
  EXPECT_EQ(StatusAttr(80), kLastCellAttr);
  EXPECT_EQ(ConWhereX(), 12);
  EXPECT_EQ(ConWhereY(), 7);
  EXPECT_EQ(GetTextAttr(), 0x2A);
  EXPECT_EQ(ConGetTextAttr(), 0x2A);
  for (unsigned char y = 1; y <= 24; ++y) ASSERT_EQ(GetCharAt(1, y), ' ') << y;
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
  DoorLastKey.TimeTicks = FakeNow - 6'000'000;  // 100 minutes idle: 12 characters, not cut
  DoorDropInfo.MaxSeconds = 99;            // -1 s left
  DefaultOnStatusBar();
  EXPECT_EQ(StatusText(51, 62), "Idle: 100:00");
  EXPECT_EQ(StatusText(63, 64), std::string(1, static_cast<char>(254)) + " ");
  EXPECT_EQ(StatusText(65, 79), "Left: 00:00:-1 ");
}

}  // namespace
