// Door start-up, the 32-bit Windows build: the switch W opens connection 1 of type 3.
#include "velkor/door.h"

const bool DoorSysWildcatSwitch = true;
