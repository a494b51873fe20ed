/*
 * Keeps a shadow text attribute in step with the console: each setter changes the console first,
 * then the copy that GetTextAttr returns.
 */
#include "velkor/crt2.h"

#include "platform/textcon.h"

static unsigned char FTextAttr;

void Crt2Init() {
  const unsigned char a = ConGetTextAttr();
  FTextAttr = a > 0 ? a : 7;
}

// Module start: right after the console text library.
static const bool Crt2Started = (Crt2Init(), true);

unsigned char GetTextAttr() { return FTextAttr; }

void SetTextAttr(unsigned char AAttr) {
  ConSetTextAttr(AAttr);
  FTextAttr = AAttr;
}

void SetTextColour(unsigned char AColour) {
  ConTextColour(AColour);
  FTextAttr = static_cast<unsigned char>((FTextAttr & 0x70) | (AColour & 0x8F));
}

void SetTextBackground(unsigned char AColour) {
  ConTextBackground(AColour);
  // Background 4 over 0x1F: 0x0F is kept, 0x40 added, giving 0x4F.
  FTextAttr = static_cast<unsigned char>((FTextAttr & 0x8F) | ((AColour << 4) & 0x70));
}
