// Local console messages of the Windows and DOS builds: the screen model, shown on the real
// screen at once (a screen that cannot be written loses the message, nothing more).
#include "platform/textcon.h"

void ConMessageClrScr() {
  ConClrScr();
  ConUpdateScreen();
}

void ConMessageWrite(std::string_view AText) {
  ConWrite(AText);
  ConUpdateScreen();
}
