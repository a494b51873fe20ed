// Door start-up: the Linux forms.
#include "velkor/door.h"

const char *const DoorSysPathDelimiters = "/";
const bool DoorSysMinusOneIsStdio = true;
const bool DoorSysWildcatSwitch = false;

void DoorSysConnectionOpened() {}
