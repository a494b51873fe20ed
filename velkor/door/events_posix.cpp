// Session events, the Linux form: nothing follows the checks (no status line on Linux).
#include "velkor/door.h"

void DoorSysAfterChecks() {}
