// A line typed against a countdown, counted on the monotonic clock so that a change of the
// wall clock neither ends nor stretches a guess.
#include <algorithm>
#include <cstdio>

#include "platform/clock.h"
#include "velkor/door.h"
#include "vrak/vrak.h"

namespace {

constexpr unsigned char KEY_BACKSPACE = 8, KEY_ENTER = 13, KEY_DELETE = 127;

// The countdown "TIME nn " at the clock's place, red from 9 seconds on.
void DrawCountdown(std::int64_t ARemaining, std::int32_t AClockX, std::int32_t AClockY) {
  char clock[32];
  std::snprintf(clock, sizeof clock, "TIME %2lld ", static_cast<long long>(ARemaining));
  DoorGotoXY(static_cast<unsigned char>(AClockX), static_cast<unsigned char>(AClockY));
  DoorTextColour(ARemaining <= 9 ? 12 : 11);
  DoorWrite(clock);
}

// Cursor back behind the text typed so far, in the typing colour.
void ReturnToInput(std::int32_t AInputX, std::int32_t AInputY, const std::string &AText) {
  DoorGotoXY(static_cast<unsigned char>(AInputX + static_cast<std::int32_t>(AText.size())),
             static_cast<unsigned char>(AInputY));
  DoorTextColour(15);
}

}  // namespace

std::string TimedInput(std::int32_t AInputX, std::int32_t AInputY, std::int32_t AMaxLen, std::int32_t ASeconds,
                       std::int32_t AClockX, std::int32_t AClockY, bool &ATimedOut) {
  std::string text;
  ATimedOut = false;
  const std::int64_t start = ClockTicks();
  std::int64_t lastShown = -1;
  DoorGotoXY(static_cast<unsigned char>(AInputX), static_cast<unsigned char>(AInputY));
  DoorTextColour(15);
  for (;;) {
    const std::int64_t elapsed = (ClockTicks() - start) / 1000;
    const std::int64_t remaining = std::max<std::int64_t>(std::int64_t{ASeconds} - elapsed, 0);
    if (remaining != lastShown) {
      lastShown = remaining;
      DrawCountdown(remaining, AClockX, AClockY);
      ReturnToInput(AInputX, AInputY, text);
    }
    if (remaining == 0) {
      ATimedOut = true;
      return text;
    }
    if (!DoorKeyPressed()) {
      DoorDelay(50);
      continue;
    }
    const unsigned char key = DoorReadKey();
    if (key == KEY_BACKSPACE || key == KEY_DELETE) {
      if (!text.empty()) {
        text.pop_back();
        DoorWrite("\b \b");
      }
    } else if (key == KEY_ENTER) {
      return text;
    } else if (key >= 32 && key <= 126 && static_cast<std::int32_t>(text.size()) < AMaxLen) {
      text += static_cast<char>(key);
      DoorWrite(std::string(1, static_cast<char>(key)));
    }
  }
}
