// The console forms in the DOS build, on its stand-ins: a session started on the FOSSIL port,
// the caller's screen mirrored into colour text video memory, the status line on row 25 there,
// and keys typed on the BIOS keyboard read as sysop keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dos/bios.h"
#include "platform/dos/dpmi.h"
#include "platform/dos/fossil.h"
#include "platform/textcon.h"
#include "velkor/ansi.h"
#include "velkor/comm.h"
#include "velkor/crt2.h"
#include "velkor/door.h"

namespace {

std::int64_t FakeTicks;
std::int64_t FakeTicksNow() { return FakeTicks; }

// The characters of a row of video memory, columns AX1 to AX2.
std::string VideoRow(int AY, int AX1 = 1, int AX2 = 80) {
  std::string s;
  for (int x = AX1; x <= AX2; ++x) s += static_cast<char>(DosMemory[VIDEO_TEXT_BASE + (AY - 1) * 160 + (x - 1) * 2]);
  return s;
}

// The attribute of a cell of video memory.
unsigned char VideoAttr(int AX, int AY) { return DosMemory[VIDEO_TEXT_BASE + (AY - 1) * 160 + (AX - 1) * 2 + 1]; }

class ConsoleDos : public ::testing::Test {
 protected:
  void SetUp() override {
    DoorResetState();
    CommResetState();
    FossilReset();
    BiosKeyboardReset();
    BiosVideoReset();
    ConKeyboardReset();
    ConReset();
    AnsiInterpreterReset();
    Crt2Init();
    SetTextAttr(7);
    for (std::uint32_t i = 0; i < 80 * 25; ++i) {
      DosMemory[VIDEO_TEXT_BASE + i * 2] = ' ';
      DosMemory[VIDEO_TEXT_BASE + i * 2 + 1] = 7;
    }
    ClockTicksHook = FakeTicksNow;
    FakeTicks = 5'000'000;
    std::vector<std::string> args = {"vrak-dos", "-N1", "-S1"};
    std::vector<char *> argv;
    for (auto &a : args) argv.push_back(a.data());
    DoorStartup(static_cast<int>(argv.size()), argv.data());
    ASSERT_FALSE(DoorStdio());
    ASSERT_EQ(FossilLineTakeSent(0), "\x1b[2J\x1b[1;1f");
  }
  void TearDown() override {
    DoorShutdown();
    ClockTicksHook = ClockSystemTicks;
    BiosKeyboardReset();
    ConKeyboardReset();
    ConReset();
    DoorResetState();
    CommResetState();
  }
};

}  // namespace

TEST_F(ConsoleDos, CallerGetsTheBytesAsTheyAreTheScreenShowsThem) {
  DoorWrite("a\xff" "b");
  EXPECT_EQ(FossilLineTakeSent(0), "a\xff" "b") << "byte 255 goes out once on the serial line";
  EXPECT_EQ(VideoRow(1, 1, 4), "a\xff" "b ");
  DisplayingSixel = true;
  DoorWrite("sixel");
  DisplayingSixel = false;
  EXPECT_EQ(FossilLineTakeSent(0), "sixel");
  EXPECT_EQ(VideoRow(1, 1, 8), "a\xff" "b     ") << "nothing drawn while a sixel file is shown";
  DoorTextColour(14);
  DoorWrite("Y");
  EXPECT_EQ(VideoAttr(4, 1), 0x0E);
  EXPECT_EQ(GetTextAttr(), 0x0E) << "the shadow attribute follows the rendering";
}

TEST_F(ConsoleDos, StatusLineInVideoMemoryFromTheFirstCheck) {
  DoorDropInfo.RealName = "Ann Example";
  EXPECT_EQ(VideoRow(25), std::string(80, ' '));
  EXPECT_FALSE(DoorKeyPressed());
  const std::string sep(1, static_cast<char>(254));
  EXPECT_EQ(VideoRow(25, 1, 14), sep + " Ann Example ");
  EXPECT_EQ(VideoRow(25, 80, 80), sep) << "the screen's last cell is written";
  EXPECT_EQ(VideoAttr(80, 25), 0x1E);
  for (int i = 0; i < 30; ++i) DoorWriteLn("line");  // scrolls rows 1 to 24 only
  DoorWrite("\x1b[2J");
  EXPECT_EQ(VideoRow(24), std::string(80, ' '));
  EXPECT_EQ(VideoRow(25, 1, 14), sep + " Ann Example ");
}

namespace {

bool SysOpHookTakesH(char AKey) { return AKey == 'H'; }

}  // namespace

TEST_F(ConsoleDos, KeyboardKeysAreSysOpKeysAfterTheCallers) {
  BiosKeyboardPush('s', 0x1F);
  FossilLineReceive(0, "c");
  EXPECT_EQ(DoorReadKey(), 'c');
  EXPECT_EQ(DoorLastKey.Location, lkUser);
  EXPECT_EQ(DoorReadKey(), 's');
  EXPECT_EQ(DoorLastKey.Location, lkSysOp);
  EXPECT_FALSE(DoorLastKey.Extended);
  DoorOnSysOpKey = SysOpHookTakesH;
  BiosKeyboardPush(0, 0x48);  // Up: taken by the hook
  BiosKeyboardPush(0xE0, 0x50);  // Down from the cursor block
  EXPECT_EQ(DoorReadKey(), 'P');
  EXPECT_TRUE(DoorLastKey.Extended);
  EXPECT_EQ(DoorLastKey.Location, lkSysOp);
  EXPECT_EQ(FossilLineTakeSent(0), "") << "the caller is sent nothing for the sysop's keys";
}

// The hardware cursor follows the model's, through the BIOS video service: where the caller's
// screen has its cursor (inside rows 1 to 24), and hidden or shown as the model's; a screen
// update that moves nothing calls nothing.
TEST_F(ConsoleDos, HardwareCursorFollowsTheScreen) {
  EXPECT_EQ(BiosCursorRow(), 0);
  EXPECT_EQ(BiosCursorColumn(), 0);
  DoorGotoXY(10, 5);
  DoorWrite("ab");
  EXPECT_EQ(BiosCursorRow(), 4);
  EXPECT_EQ(BiosCursorColumn(), 11);
  DoorWrite("\x1b[30B");
  EXPECT_EQ(BiosCursorRow(), 23) << "the window ends at row 24";
  const int calls = BiosVideoCalls();
  DoorWrite("\x1b[2C\x1b[2D");
  EXPECT_EQ(BiosVideoCalls(), calls);
  ConCursorShow(false);
  ConUpdateScreen();
  EXPECT_EQ(BiosCursorShape() & 0x2000, 0x2000) << "hidden";
  ConCursorShow(true);
  ConUpdateScreen();
  EXPECT_EQ(BiosCursorShape(), 0x0607);
}
