// Local console messages: what every build shares (the forms are in textcon_message_*.cpp).
#include "platform/textcon.h"

void ConMessageWriteLn(std::string_view AText) {
  ConMessageWrite(AText);
  ConMessageWrite("\r\n");
}
