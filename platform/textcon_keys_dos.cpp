#include "platform/textcon.h"

bool ConKeyPressed() { return false; }

unsigned char ConReadKey() { return 0; }

bool ConInputEnded() { return false; }

void ConKeyboardReset() {}
