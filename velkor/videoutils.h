// VideoUtils: cells of the local 80 by 25 screen, read and written at absolute positions
// without moving the cursor or touching the text window and attribute.
#pragma once
#include <array>
#include <cstdint>
#include <string>

// One screen cell: the character, then its text attribute.
struct TCharInfo {
  unsigned char Ch;
  unsigned char Attr;
};

// A whole screen: [row - 1][column - 1], rows of 80 cells one after another.
using TScreenBuffer = std::array<std::array<TCharInfo, 80>, 25>;

void CursorHide();
void CursorShow();
// Writes the text from column AX of row AY in attribute AAttr, cut at column 80. The Linux
// form (into the console model) leaves the screen's last cell (column 80, row 25) alone; the
// Windows form (the console's cells) and the DOS form (video memory) write it.
void FastWrite(const std::string &ALine, unsigned char AX, unsigned char AY, unsigned char AAttr);
// The attribute of a cell; 7 off the screen.
unsigned char GetAttrAt(unsigned char AX, unsigned char AY);
// The character of a cell; a blank off the screen.
unsigned char GetCharAt(unsigned char AX, unsigned char AY);
// Moves the cursor to a packed position: column - 1 in bits 0 to 7, row - 1 in bits 8 to 15.
void GotoXYAbs(std::uint16_t AXY);
// The cursor's packed position within the current window.
std::uint16_t WhereXYAbs();
// Writes every cell back through FastWrite (so the Linux form does not restore the last cell).
void ScreenRestore(const TScreenBuffer &AScreenBuffer);
// Copies every cell of the screen into the buffer.
void ScreenSave(TScreenBuffer &AScreenBuffer);
std::uint16_t ScreenSizeX();
std::uint16_t ScreenSizeY();
// Gives one cell the attribute, keeping its character.
void SetAttrAt(unsigned char AAttr, unsigned char AX, unsigned char AY);
// Puts the character into one cell, keeping its attribute.
void SetCharAt(unsigned char ACh, unsigned char AX, unsigned char AY);

// Windows builds: the console's output handle, the standard output device's when the module
// starts; FastWrite writes through it.
extern void *StdOut;
