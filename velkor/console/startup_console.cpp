// Door start-up: the forms the Windows and DOS builds share.
#include "velkor/door.h"

const char *const DoorSysPathDelimiters = "/\\:";
