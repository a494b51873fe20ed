// The once-a-second session checks with faked clocks (the wall clock and the monotonic one) and
// recording hooks.
#include <gtest/gtest.h>

#include "velkor/comm.h"
#include "velkor/door.h"
#include "velkor/tests/link_up.h"
#include "velkor/tests/session_fakes.h"

namespace {

std::int64_t FakeTicks;
std::int64_t FakeTicksNow() { return FakeTicks; }

constexpr TDateTime START = 1'800'000'000'000;
constexpr std::int64_t TICKS0 = 5'000'000;

class DoorEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    DoorResetState();
    TestLinkUp();
    ClockNowHook = FakeClock;
    ClockTicksHook = FakeTicksNow;
    At(0);
    Stdio = false;
    DoorSession.Events = true;
    DoorSession.EventsTime = 0;
    DoorSession.TimeOn = START;
    DoorSession.TimeOnTicks = TICKS0;
    DoorLastKey.Time = START;
    DoorLastKey.TimeTicks = TICKS0;
    RecordSessionHooks();
  }
  void TearDown() override {
    ClockNowHook = ClockSystemNow;
    ClockTicksHook = ClockSystemTicks;
    DoorResetState();
    CommResetState();
  }
  // Both clocks AMs after the start.
  static void At(std::int64_t AMs) {
    FakeNow = START + AMs;
    FakeTicks = TICKS0 + AMs;
  }
  // One pass at the given number of seconds after start, with the checks due again.
  std::vector<std::string> PassAt(std::int64_t ASeconds) {
    Calls.clear();
    At(ASeconds * 1000);
    DoorSession.EventsTicks = DOOR_TICKS_NEVER;
    DoorDoEvents();
    return Calls;
  }
};

using V = std::vector<std::string>;

}  // namespace

TEST_F(DoorEvents, Queries) {
  DoorDropInfo.MaxSeconds = 100;
  At(30'999);
  EXPECT_EQ(DoorSecondsIdle(), 30);
  EXPECT_EQ(DoorSecondsLeft(), 70);
  At(150'000);
  EXPECT_EQ(DoorSecondsLeft(), -50);
  EXPECT_TRUE(DoorCarrier());
  Stdio = true;
  EXPECT_TRUE(DoorCarrier());
}

TEST_F(DoorEvents, AtMostOnceASecond) {
  DoorDropInfo.MaxSeconds = 0;  // every pass that runs calls the time-up hook
  At(0);
  DoorDoEvents();
  EXPECT_EQ(Calls.size(), 1u);
  At(999);
  DoorDoEvents();
  EXPECT_EQ(Calls.size(), 1u);
  At(1000);
  DoorDoEvents();
  EXPECT_EQ(Calls.size(), 2u);
  EXPECT_EQ(DoorSession.EventsTime, START + 1000);
  EXPECT_EQ(DoorSession.EventsTicks, TICKS0 + 1000);
}

TEST_F(DoorEvents, NothingInLocalAndStdioModes) {
  DoorSession.Events = false;  // as start-up leaves it there
  DoorDropInfo.MaxSeconds = 0;
  EXPECT_EQ(PassAt(100000), V{});
  // A pass with events off does not even stamp its time.
  EXPECT_EQ(DoorSession.EventsTime, 0);
}

TEST_F(DoorEvents, IdleLimitAndWarnings) {
  DoorDropInfo.MaxSeconds = 100000;
  // The limit here is 300 s and must be exceeded: 300 gives nothing, 301 times out. Warnings come
  // one second past a whole minute left: 300 - 239 = 61 gives 1, while 240 left gives none.
  struct { int Idle; V Expect; } cases[] = {
      {300, {}}, {301, {"timeout"}}, {299, {"idle-warn 0"}}, {239, {"idle-warn 1"}},
      {59, {"idle-warn 4"}}, {60, {}}, {298, {}}, {400, {"timeout"}},
  };
  for (auto &c : cases) EXPECT_EQ(PassAt(c.Idle), c.Expect) << "idle " << c.Idle;
  DoorSession.MaxIdle = 600;
  EXPECT_EQ(PassAt(299), V{"idle-warn 5"});
  EXPECT_EQ(PassAt(239), V{});  // 361 s left: above five minutes
}

TEST_F(DoorEvents, TimeLeftAndWarnings) {
  DoorSession.DoIdleCheck = false;  // the time checks do not depend on it
  DoorDropInfo.MaxSeconds = 400;
  // Unlike the idle limit, time is up as soon as nothing is left: 400 - 400 = 0 already calls the
  // hook.
  struct { int Used; V Expect; } cases[] = {
      {99, {"time-warn 5"}}, {100, {}}, {339, {"time-warn 1"}}, {398, {}},
      {399, {"time-warn 0"}}, {400, {"timeup"}}, {500, {"timeup"}},
  };
  for (auto &c : cases) EXPECT_EQ(PassAt(c.Used), c.Expect) << "used " << c.Used;
}

TEST_F(DoorEvents, NoIdleCheckWhenSwitchedOff) {
  DoorSession.DoIdleCheck = false;
  EXPECT_EQ(PassAt(299), V{});
  EXPECT_EQ(PassAt(1000), V{});
}

TEST_F(DoorEvents, ZeroAllowanceEndsAtFirstPass) {
  DoorDropInfo.MaxSeconds = 0;
  DoorDoEvents();
  EXPECT_EQ(Calls, V{"timeup"});
}

TEST_F(DoorEvents, LostCarrierAndLaterChecksInOnePass) {
  CommOpen(987654);  // not a socket: the first send fails
  CommWriteRaw("x");
  ASSERT_FALSE(CommCarrier());
  DoorDropInfo.MaxSeconds = 0;
  // The recording hooks return, so the pass goes on to the later checks. The extra parentheses
  // keep the macro from splitting the list at its commas.
  EXPECT_EQ(PassAt(301), (V{"hangup", "timeout", "timeup"}));
}

TEST_F(DoorEvents, EmptyHooksAreSkipped) {
  DoorOnTimeOut = nullptr;
  DoorOnTimeOutWarning = nullptr;
  DoorOnTimeUp = nullptr;
  DoorDropInfo.MaxSeconds = 0;
  EXPECT_EQ(PassAt(301), V{});
  // The pass still ran and stamped its time, though no hook was there to call.
  EXPECT_EQ(DoorSession.EventsTime, START + 301'000);
}

// A daylight-saving change or a clock set by hand: the wall clock steps an hour either way
// while 20 real seconds pass. The counts follow the monotonic clock, nobody is cut off or given
// an hour, and the records keep the wall-clock times.
TEST_F(DoorEvents, WallClockStepsDoNotCount) {
  DoorDropInfo.MaxSeconds = 1000;
  for (const std::int64_t step : {3600'000, -3600'000}) {
    SCOPED_TRACE(step);
    Calls.clear();
    DoorSession.EventsTicks = DOOR_TICKS_NEVER;
    At(20'000);
    FakeNow += step;
    EXPECT_EQ(DoorSecondsIdle(), 20);
    EXPECT_EQ(DoorSecondsLeft(), 980);
    DoorDoEvents();
    EXPECT_EQ(Calls, V{});
    EXPECT_EQ(DoorSession.EventsTime, START + 20'000 + step);
    // The checks stay once a second by the monotonic clock, whatever the wall clock does.
    FakeTicks += 999;
    FakeNow -= step;
    DoorDoEvents();
    EXPECT_EQ(DoorSession.EventsTicks, TICKS0 + 20'000);
    FakeTicks += 1;
    DoorDoEvents();
    EXPECT_EQ(DoorSession.EventsTicks, TICKS0 + 21'000);
    EXPECT_EQ(Calls, V{});
  }
}
