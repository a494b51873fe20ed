// Screen cells of the DOS build, straight in colour text video memory at B8000h, reached
// through the selector of the first megabyte: two bytes a cell (character, then attribute),
// 160 bytes a row. Nothing moves the cursor, and the screen's last cell is written like any other.
#include <algorithm>

#include "platform/dos/dpmi.h"
#include "velkor/videoutils.h"

static constexpr int SCREEN_COLS = 80;
static constexpr int SCREEN_ROWS = 25;
static constexpr std::uint32_t CELL_BYTES = 2;
static constexpr std::uint32_t ROW_BYTES = SCREEN_COLS * CELL_BYTES;

// True for a position on the 80 by 25 screen.
static bool OnScreen(int AX, int AY) { return AX >= 1 && AX <= SCREEN_COLS && AY >= 1 && AY <= SCREEN_ROWS; }

// The linear address of a cell's character byte; its attribute is the byte after it.
static std::uint32_t CellAddress(int AX, int AY) {
  return VIDEO_TEXT_BASE + static_cast<std::uint32_t>(AY - 1) * ROW_BYTES + static_cast<std::uint32_t>(AX - 1) * CELL_BYTES;
}

// One byte of video memory.
static unsigned char VideoByte(std::uint32_t AAddress) {
  unsigned char b = 0;
  DpmiCopyFrom(DpmiConventionalSelector(), AAddress, &b, 1);
  return b;
}

// Stores one byte of video memory.
static void SetVideoByte(std::uint32_t AAddress, unsigned char AByte) {
  DpmiCopyTo(DpmiConventionalSelector(), AAddress, &AByte, 1);
}

void FastWrite(const std::string &ALine, unsigned char AX, unsigned char AY, unsigned char AAttr) {
  if (!OnScreen(AX, AY)) return;
  const std::size_t n = std::min<std::size_t>(ALine.size(), SCREEN_COLS + 1 - AX);
  unsigned char cells[ROW_BYTES];
  for (std::size_t i = 0; i < n; ++i) {
    cells[i * CELL_BYTES] = static_cast<unsigned char>(ALine[i]);
    cells[i * CELL_BYTES + 1] = AAttr;
  }
  DpmiCopyTo(DpmiConventionalSelector(), CellAddress(AX, AY), cells, n * CELL_BYTES);
}

unsigned char GetAttrAt(unsigned char AX, unsigned char AY) { return OnScreen(AX, AY) ? VideoByte(CellAddress(AX, AY) + 1) : 7; }

unsigned char GetCharAt(unsigned char AX, unsigned char AY) { return OnScreen(AX, AY) ? VideoByte(CellAddress(AX, AY)) : ' '; }

void SetAttrAt(unsigned char AAttr, unsigned char AX, unsigned char AY) {
  if (OnScreen(AX, AY)) SetVideoByte(CellAddress(AX, AY) + 1, AAttr);
}

void SetCharAt(unsigned char ACh, unsigned char AX, unsigned char AY) {
  if (OnScreen(AX, AY)) SetVideoByte(CellAddress(AX, AY), ACh);
}
