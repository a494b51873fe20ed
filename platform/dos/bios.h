// The BIOS services of the DOS build: the keyboard on real-mode interrupt 16h and the video
// service's text cursor on interrupt 10h. Our stand-ins, with controls for tests playing the
// person at the keyboard and looking at the screen.
#pragma once
#include <cstdint>

constexpr std::uint8_t BIOS_KEYBOARD_INTERRUPT = 0x16;
constexpr std::uint8_t BIOS_VIDEO_INTERRUPT = 0x10;

// The interrupt 16h service: AH=00h read key (AL character, AH scan code), AH=01h key waiting (ZF clear).
void BiosKeyboardInterrupt(struct TRealModeRegs &ARegs);
// Empties the keyboard buffer.
void BiosKeyboardReset();
// A key typed at the console: its character (0 for an extended key) and scan code.
void BiosKeyboardPush(std::uint8_t AChar, std::uint8_t AScan);

// The interrupt 10h service: AH=01h cursor shape (CH start line, bit 5 set: hidden; CL end
// line), AH=02h cursor position (BH page, DH row, DL column, from 0).
void BiosVideoInterrupt(struct TRealModeRegs &ARegs);
// The cursor as the video service was last told: page 0's row and column (from 0), and the shape.
int BiosCursorRow();
int BiosCursorColumn();
std::uint16_t BiosCursorShape();
// Puts the cursor back to its power-on state (row 0, column 0, lines 6 to 7) and forgets how
// many calls were made.
void BiosVideoReset();
// How many times the cursor's position or shape has been set since the last reset.
int BiosVideoCalls();
