#include "velkor/door.h"

bool DoorCarrier() { return true; }
std::int32_t DoorSecondsIdle() { return 0; }
std::int32_t DoorSecondsLeft() { return DoorDropInfo.MaxSeconds; }
void DoorDoEvents() {}
