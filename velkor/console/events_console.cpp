// Session events, the console form (Windows and DOS builds): the status line on row 25 after
// each pass of the checks, in connection mode.
#include "velkor/door.h"

void DoorSysAfterChecks() {
  if (DoorOnStatusBar != nullptr && !Stdio) DoorOnStatusBar();
}
