// Door start-up, the 64-bit Windows and the DOS builds: W is a letter for the application.
#include "velkor/door.h"

const bool DoorSysWildcatSwitch = false;
