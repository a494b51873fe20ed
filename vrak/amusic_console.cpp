// The terminal probe of the Windows and DOS builds: local and stdio sessions are drawn on the
// console, so there is no terminal to ask; with a connection the caller's terminal is asked.
#include "velkor/door.h"
#include "vrak/amusic.h"

bool DetectSyncTerm(std::string &AVer) {
  AVer.clear();
  if (DoorStdio()) return false;
  return DetectSyncTermOnComm(AVer);
}
