// Screen cells read and written straight in the console model (Linux and Windows builds):
// bytes land in their cells as they stand (control bytes included), and no write moves the
// cursor or scrolls the screen.
#include "platform/textcon.h"
#include "velkor/videoutils.h"

static constexpr int SCREEN_COLS = 80;
static constexpr int SCREEN_ROWS = 25;

// True for a position on the 80 by 25 screen.
static bool OnScreen(int AX, int AY) { return AX >= 1 && AX <= SCREEN_COLS && AY >= 1 && AY <= SCREEN_ROWS; }

unsigned char GetAttrAt(unsigned char AX, unsigned char AY) { return OnScreen(AX, AY) ? ConGetCell(AX, AY).Attr : 7; }

unsigned char GetCharAt(unsigned char AX, unsigned char AY) { return OnScreen(AX, AY) ? ConGetCell(AX, AY).Ch : ' '; }

void SetAttrAt(unsigned char AAttr, unsigned char AX, unsigned char AY) {
  if (OnScreen(AX, AY)) ConPutCell(AX, AY, {GetCharAt(AX, AY), AAttr});
}

void SetCharAt(unsigned char ACh, unsigned char AX, unsigned char AY) {
  if (OnScreen(AX, AY)) ConPutCell(AX, AY, {ACh, GetAttrAt(AX, AY)});
}
