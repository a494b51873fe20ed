// Test helper: a faked clock, and session hooks that record their calls.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "velkor/door.h"

inline TDateTime FakeNow = 0;
inline TDateTime FakeClock() { return FakeNow; }

inline std::vector<std::string> Calls;
inline void OnHangup() { Calls.push_back("hangup"); }
inline void OnTimeOut() { Calls.push_back("timeout"); }
inline void OnTimeUp() { Calls.push_back("timeup"); }
inline void OnTimeOutWarning(std::uint8_t AMinutes) { Calls.push_back("idle-warn " + std::to_string(AMinutes)); }
inline void OnTimeUpWarning(std::uint8_t AMinutes) { Calls.push_back("time-warn " + std::to_string(AMinutes)); }

// The recording hooks in place of those the session checks call; the calls forgotten.
inline void RecordSessionHooks() {
  Calls.clear();
  DoorOnHangup = OnHangup;
  DoorOnTimeOut = OnTimeOut;
  DoorOnTimeUp = OnTimeUp;
  DoorOnTimeOutWarning = OnTimeOutWarning;
  DoorOnTimeUpWarning = OnTimeUpWarning;
}
