// Door start-up: the Linux forms.
#include "velkor/door.h"

const char *const DoorSysPathDelimiters = "/";
