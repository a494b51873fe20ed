#include "velkor/door.h"

bool DoorKeyPressed() { return false; }
unsigned char DoorReadKey() { return 0; }
