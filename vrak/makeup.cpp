// The make-up day: the calendar's pick is played.
#include "vrak/vrak.h"

void MakeUpDay() {
  const std::int32_t day = PickMakeUpDay();
  if (day > 0) PlayDate(TodayY, TodayM, day);
}
