// Door start-up: the forms the Windows and DOS builds share. A negative connection number is
// never a usable connection here, and a connected session keeps rows 1 to 24 of the console.
#include "platform/textcon.h"
#include "velkor/door.h"

const char *const DoorSysPathDelimiters = "/\\:";
const bool DoorSysMinusOneIsStdio = false;

void DoorSysConnectionOpened() {
  ConWindow(1, 1, CON_COLS, CON_ROWS - 1);
  ConUpdateScreen();
}
