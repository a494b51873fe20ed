// Output path, the console forms (Windows and DOS builds): in local and stdio modes the text is
// rendered on the local console and nothing goes to standard output; in connection mode it is
// sent to the caller and the console mirrors it.
#include <cerrno>

#include "platform/textcon.h"
#include "velkor/ansi.h"
#include "velkor/door.h"

const bool DoorSysRendersLocally = true;

// Renders the text through the local ANSI interpreter and shows it; false when the console
// could not be written.
static bool DoorRender(const std::string &AText) {
  AnsiWrite(AText);
  return ConUpdateScreen();
}

void DoorSysWriteText(const std::string &AText) {
  if (Stdio) {
    if (!DoorRender(AText)) DoorRaiseIOError("Write error on the console", EIO);
    return;
  }
  DoorSysSend(AText);
  DoorSysMirror(AText);
}

// The mirror is the sysop's view: a console that cannot be written does not end the session.
void DoorSysMirror(const std::string &AText) {
  if (!DisplayingSixel) DoorRender(AText);
}
