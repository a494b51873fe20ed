// The timed line input: typing, editing, the countdown's colours and its end, counted on the
// monotonic clock whatever the wall clock does.
#include <gtest/gtest.h>

#include "vrak/tests/game_session.h"

namespace {

using Timed = TGameSession;

// The wall clock's behaviour during a guess, in game milliseconds since the start.
TDateTime WallFrozen() { return GAME_SESSION_START; }
TDateTime WallBackAnHour() { return GAME_SESSION_START - 3600000; }
TDateTime WallAheadADay() { return GAME_SESSION_START + 86400000; }

}  // namespace

TEST_F(Timed, TypingAndEditing) {
  const struct {
    std::vector<std::string> Keys;
    std::int32_t MaxLen;
    std::string Result;
  } cases[] = {
      {{"a", "b", "\b", "c", "\r"}, 40, "ac"},
      {{"\b", "x", "\x7F", "y", "\r"}, 40, "y"},           // backspace on empty text is ignored; DEL edits
      {{"a", "b", "c", "d", "\r"}, 3, "abc"},              // beyond the length: ignored
      {{"\x1B[A", "\x1B[D", "\x01", "\r"}, 40, "HK"},      // cursor keys type their letters, controls nothing
      {{" ", "|", "0", "C", "\r"}, 40, " |0C"},            // kept untrimmed and unexpanded
      {{"\r"}, 40, ""},
  };
  for (const auto &c : cases) {
    ConReset();
    Sent.clear();
    for (const std::string &k : c.Keys) Type({k});
    bool timedOut = true;
    EXPECT_EQ(TimedInput(18, 21, c.MaxLen, 30, 70, 21, timedOut), c.Result);
    EXPECT_FALSE(timedOut);
    EXPECT_TRUE(ScriptDone());
    const TScreenShot s = Screen();
    EXPECT_EQ(s.Row(21, 18, 17 + static_cast<int>(c.Result.size())), c.Result);
    EXPECT_EQ(s.Row(21, 70, 77), "TIME 30 ");
    EXPECT_EQ(s.Attr(70, 21), 0x0B);
  }
}

TEST_F(Timed, CountdownRunsOut) {
  TypeAfter(0, "a");
  TypeAfter(21000, "b");  // 9 seconds left: the clock is red by now
  bool timedOut = false;
  EXPECT_EQ(TimedInput(31, 8, 35, 30, 70, 8, timedOut), "ab");
  EXPECT_TRUE(timedOut);
  EXPECT_GE(Now, 30000);
  EXPECT_LT(Now, 30100);
  EXPECT_EQ(ScreenAt(1).Row(8, 70, 77), "TIME  9 ");
  EXPECT_EQ(ScreenAt(1).Attr(70, 8), 0x0C);
  EXPECT_EQ(ScreenAt(0).Row(8, 70, 77), "TIME 30 ");
  const TScreenShot s = Screen();
  EXPECT_EQ(s.Row(8, 70, 77), "TIME  0 ");
  EXPECT_EQ(s.Row(8, 31, 32), "ab");
}

TEST_F(Timed, NoTimeAtAll) {
  for (std::int32_t seconds : {0, -5}) {
    Sent.clear();
    bool timedOut = false;
    EXPECT_EQ(TimedInput(18, 21, 40, seconds, 70, 21, timedOut), "");
    EXPECT_TRUE(timedOut);
    EXPECT_EQ(Screen().Row(21, 70, 77), "TIME  0 ");
    EXPECT_EQ(Screen().Attr(70, 21), 0x0C);
  }
  EXPECT_EQ(Now, 0);  // no key was waited for
}

TEST_F(Timed, WallClockChangesDoNotCount) {
  for (TDateTime (*wall)() : {WallFrozen, WallBackAnHour, WallAheadADay}) {
    const std::int64_t start = Now;
    ClockNowHook = wall;
    TypeAfter(10000, "k");
    bool timedOut = false;
    EXPECT_EQ(TimedInput(18, 21, 40, 20, 70, 21, timedOut), "k");
    EXPECT_TRUE(timedOut);
    EXPECT_GE(Now - start, 20000);
    EXPECT_LT(Now - start, 20100);
  }
}

// Editing and function keys make no key (the key reader swallows their sequences whole); typed
// during a guess they neither stop the countdown nor hold the guess past its time.
TEST_F(Timed, SwallowedKeysLeaveTheCountdownRunning) {
  const struct {
    const char *Name, *Bytes;
  } keys[] = {
      {"Delete", "\x1B[3~"}, {"Home", "\x1B[1~"}, {"End", "\x1B[4~"},        {"PgDn", "\x1B[6~"},
      {"Shift-Tab", "\x1B[Z"}, {"F5", "\x1B[15~"}, {"Ctrl-Up", "\x1B[1;5A"},
  };
  for (const auto &k : keys) {
    SCOPED_TRACE(k.Name);
    const std::int64_t start = Now;
    Type({"a", k.Bytes});
    bool timedOut = false;
    EXPECT_EQ(TimedInput(18, 21, 40, 20, 70, 21, timedOut), "a");
    EXPECT_TRUE(timedOut);
    EXPECT_LT(Now - start, 20100);
    EXPECT_EQ(Screen().Row(21, 70, 77), "TIME  0 ");
  }
}
