// Clock: the POSIX form of the local time (Linux and the DOS build).
#include "platform/clock.h"

std::tm ClockSystemLocalTime(std::time_t ATime) {
  std::tm fields{};
  localtime_r(&ATime, &fields);
  return fields;
}
