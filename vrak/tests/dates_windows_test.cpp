// Month names of the Windows builds: text of the regional settings' code page in the PC set.
#include <gtest/gtest.h>

#include "vrak/vrak.h"

TEST(RegionalText, AnsiCodePageToPcCharacters) {
  // Wine's regional settings use code page 1252; the caller's screen shows code page 437.
  EXPECT_EQ(RegionalToPcText("August"), "August");
  EXPECT_EQ(RegionalToPcText("f\xE9vrier"), "f\x82vrier");
  EXPECT_EQ(RegionalToPcText("M\xE4rz"), "M\x84rz");
  EXPECT_EQ(RegionalToPcText("ao\xFBt"), "ao\x96t");
  EXPECT_EQ(RegionalToPcText(""), "");
}
