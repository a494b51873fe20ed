// Key reading, the console forms (Windows and DOS builds): in connection mode the keys typed at
// the local console are sysop keys, read whenever the caller has no byte waiting.
#include "platform/textcon.h"
#include "velkor/comm.h"
#include "velkor/door.h"

bool DoorSysKeyWaiting() {
  if (Stdio) return DoorConsoleKeyWaiting();
  return DoorCommKeyWaiting() || ConKeyPressed();
}

// One key typed at the console beside a caller; an extended key the sysop hook takes is consumed.
static void DoorReadSysOpKey(unsigned char &ACh) {
  ACh = ConReadKey();
  DoorLastKey.Extended = ACh == 0;
  if (ACh == 0) {
    ACh = ConReadKey();
    if (DoorOnSysOpKey != nullptr && DoorOnSysOpKey(static_cast<char>(ACh))) return;
  }
  DoorLastKey.Location = lkSysOp;
}

void DoorSysTakeKey(unsigned char &ACh) {
  if (Stdio) {
    if (ConKeyPressed()) DoorReadConsoleKey(ACh);
    return;
  }
  if (CommCharAvail()) DoorReadCommKey(ACh);
  if (DoorLastKey.Location == lkNone && ConKeyPressed()) DoorReadSysOpKey(ACh);
}
