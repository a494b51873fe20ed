// Key reading, the Linux forms: keys come from the console in local and stdio modes and from
// the connection otherwise, never from both.
#include "platform/textcon.h"
#include "velkor/comm.h"
#include "velkor/door.h"

bool DoorSysKeyWaiting() {
  if (!Stdio) return DoorCommKeyWaiting();
  DoorFlush();
  return DoorConsoleKeyWaiting();
}

void DoorSysTakeKey(unsigned char &ACh) {
  if (Stdio) {
    if (ConKeyPressed()) DoorReadConsoleKey(ACh);
  } else if (CommCharAvail()) {
    DoorReadCommKey(ACh);
  }
}
