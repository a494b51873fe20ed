// Crt2: the shadow text attribute, the door's record of the attribute on the caller's screen.
#pragma once

unsigned char GetTextAttr();
void SetTextAttr(unsigned char AAttr);
// Bits 0 to 3 and 7 from the argument, bits 4 to 6 kept.
void SetTextColour(unsigned char AColour);
// Bits 4 to 6 from the argument, bits 0 to 3 and 7 kept.
void SetTextBackground(unsigned char AColour);
// Takes the shadow attribute from the console again, as at module start (7 when that is 0).
void Crt2Init();
