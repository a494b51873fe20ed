// Clock: the Windows form of the local time.
#include "platform/clock.h"

std::tm ClockSystemLocalTime(std::time_t ATime) {
  std::tm fields{};
  localtime_s(&fields, &ATime);
  return fields;
}
