// Session events and limits: carrier, idle limit and time allowance, checked once a second.
#include <cstdlib>

#include "platform/textcon.h"
#include "velkor/comm.h"
#include "velkor/door.h"

// A 64-bit count of seconds held in 32 bits, saturating.
static std::int32_t ClampSeconds(std::int64_t ASeconds) {
  if (ASeconds > INT32_MAX) return INT32_MAX;
  if (ASeconds < INT32_MIN) return INT32_MIN;
  return static_cast<std::int32_t>(ASeconds);
}

bool DoorCarrier() { return Stdio ? !ConInputEnded() : CommCarrier(); }

// Whole seconds of the monotonic clock since the stamp; DOOR_TICKS_NEVER lies before all.
static std::int64_t DoorSecondsSince(std::int64_t AStamp) {
  return AStamp == DOOR_TICKS_NEVER ? INT64_MAX : ClockSecondsBetween(ClockTicks(), AStamp);
}

std::int32_t DoorSecondsIdle() { return ClampSeconds(DoorSecondsSince(DoorLastKey.TimeTicks)); }

std::int32_t DoorSecondsLeft() {
  return ClampSeconds(DoorDropInfo.MaxSeconds - DoorSecondsSince(DoorSession.TimeOnTicks));
}

// The minutes of a warning when ASeconds is 1, 61, ... 301; -1 otherwise.
static int WarningMinutes(std::int32_t ASeconds) {
  return (ASeconds % 60 == 1 && ASeconds / 60 <= 5) ? ASeconds / 60 : -1;
}

// Set while a pass runs: a hook's send that stalls runs the checks again only once it is over.
static bool DoorEventsRunning = false;

// Marks a pass as running for as long as it lasts, also when a hook leaves it by an exception.
struct TDoorEventsPass {
  TDoorEventsPass() { DoorEventsRunning = true; }
  ~TDoorEventsPass() { DoorEventsRunning = false; }
};

void DoorDoEvents() {
  if (!DoorSession.Events || DoorEventsRunning) return;
  if (DoorSecondsSince(DoorSession.EventsTicks) < 1) return;
  const TDoorEventsPass pass;
  if (!DoorCarrier() && DoorOnHangup) DoorOnHangup();
  if (DoorSession.DoIdleCheck) {
    if (DoorSecondsIdle() > DoorSession.MaxIdle && DoorOnTimeOut) DoorOnTimeOut();
    const int idleWarn = WarningMinutes(ClampSeconds(std::int64_t{DoorSession.MaxIdle} - DoorSecondsIdle()));
    if (idleWarn >= 0 && DoorOnTimeOutWarning) DoorOnTimeOutWarning(static_cast<std::uint8_t>(idleWarn));
  }
  if (DoorSecondsLeft() < 1 && DoorOnTimeUp) DoorOnTimeUp();
  const int timeWarn = WarningMinutes(DoorSecondsLeft());
  if (timeWarn >= 0 && DoorOnTimeUpWarning) DoorOnTimeUpWarning(static_cast<std::uint8_t>(timeWarn));
  DoorSysAfterChecks();
  DoorSession.EventsTime = ClockNow();
  DoorSession.EventsTicks = ClockTicks();
}

bool DoorSendStalled(std::int64_t AStalledMs) {
  if (AStalledMs < std::int64_t{DoorSession.MaxIdle} * 1000) {
    DoorDoEvents();
    return true;
  }
  CommDropCarrier();  // the hook's own sends, and the closing reset, wait for nobody
  if (DoorOnHangup) DoorOnHangup();
  return false;
}

// End of standard input in local and stdio modes: the caller has gone, as a dropped carrier.
void DoorInputEnded() {
  if (DoorOnHangup) DoorOnHangup();
  std::exit(0);
}
