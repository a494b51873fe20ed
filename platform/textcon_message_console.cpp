// Local console messages of the Windows and DOS builds: the screen model, which the console
// layer shows.
#include "platform/textcon.h"

void ConMessageClrScr() { ConClrScr(); }

void ConMessageWrite(std::string_view AText) { ConWrite(AText); }
