/*
 * Pins the values that the door's global records, mode flag, prompts and hooks have at the start,
 * and checks that DoorResetState brings them back. The first test only reads, while the second
 * changes a sample of that shared state and resets it. Other tests rely on this reset to begin
 * from the same state.
 */
#include <gtest/gtest.h>

#include "velkor/door.h"

// The records, globals and hooks hold their start values before anything runs.
TEST(DoorRecords, StartValues) {
  // No reset comes first, so these checks need globals that are untouched or were restored by
  // whatever ran earlier in the process.
  EXPECT_EQ(DoorDropInfo.Access, 0);
  EXPECT_TRUE(DoorDropInfo.Alias.empty());
  EXPECT_EQ(DoorDropInfo.ComNum, 0);
  EXPECT_EQ(DoorDropInfo.ComType, 0);
  EXPECT_EQ(DoorDropInfo.Emulation, etANSI);
  EXPECT_FALSE(DoorDropInfo.Clean);
  EXPECT_FALSE(DoorDropInfo.Fairy);
  EXPECT_EQ(DoorDropInfo.MaxSeconds, 3600);
  EXPECT_EQ(DoorDropInfo.Node, 0);
  EXPECT_EQ(DoorDropInfo.RecPos, 0);

  EXPECT_TRUE(DoorSession.DoIdleCheck);
  EXPECT_FALSE(DoorSession.Events);
  EXPECT_EQ(DoorSession.EventsTime, 0);
  EXPECT_EQ(DoorSession.MaxIdle, 300);
  EXPECT_TRUE(DoorSession.PipeWrite);
  EXPECT_FALSE(DoorSession.VeskWrite);
  EXPECT_EQ(DoorSession.TimeOn, 0);

  EXPECT_EQ(DoorLastKey.Ch, 0);
  EXPECT_FALSE(DoorLastKey.Extended);
  EXPECT_EQ(DoorLastKey.Location, lkNone);
  EXPECT_EQ(DoorLastKey.Time, 0);

  EXPECT_TRUE(Stdio);
  EXPECT_TRUE(DoorStdio());
  EXPECT_EQ(DoorProgramNameAndVersion, "Velkor v13.09.02");
  EXPECT_EQ(DoorLiteBarIndex, 0);
  EXPECT_TRUE(DoorLiteBarOptions.empty());
  EXPECT_EQ(DoorMOREPrompts.ASCII, " <MORE>");
  EXPECT_EQ(DoorMOREPrompts.ANSI, " |0A<|02MORE|0A>");
  // Counts the visible characters of " <MORE>", not the three pipe codes of three characters each;
  // it has to change along with the prompt's text.
  EXPECT_EQ(DoorMOREPrompts.ANSITextLength, 7);

  EXPECT_EQ(DoorOnCLP, nullptr);
  EXPECT_EQ(DoorOnHangup, &DefaultOnHangup);
  EXPECT_EQ(DoorOnLocalLogin, &DefaultOnLocalLogin);
  EXPECT_EQ(DoorOnStatusBar, &DefaultOnStatusBar);
  EXPECT_EQ(DoorOnSysOpKey, nullptr);
  EXPECT_EQ(DoorOnTimeOut, &DefaultOnTimeOut);
  EXPECT_EQ(DoorOnTimeOutWarning, nullptr);
  EXPECT_EQ(DoorOnTimeUp, &DefaultOnTimeUp);
  EXPECT_EQ(DoorOnTimeUpWarning, nullptr);
  EXPECT_EQ(DoorOnUsage, &DefaultOnUsage);
}

// DoorStdio follows the mode flag, and a reset brings everything back.
TEST(DoorRecords, ResetRestoresStartValues) {
  Stdio = false;
  DoorDropInfo.MaxSeconds = 5;
  DoorSession.MaxIdle = 1;
  DoorOnHangup = nullptr;
  DoorLiteBarOptions.push_back("x");
  // Shows that the flag really took effect, so the check after the reset proves a change back.
  EXPECT_FALSE(DoorStdio());
  DoorResetState();
  EXPECT_TRUE(DoorStdio());
  EXPECT_EQ(DoorDropInfo.MaxSeconds, 3600);
  EXPECT_EQ(DoorSession.MaxIdle, 300);
  EXPECT_EQ(DoorOnHangup, &DefaultOnHangup);
  EXPECT_TRUE(DoorLiteBarOptions.empty());
}
