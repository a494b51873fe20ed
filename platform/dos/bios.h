// The BIOS keyboard service of the DOS build, on real-mode interrupt 16h: our stand-in,
// with controls for tests playing the person at the keyboard.
#pragma once
#include <cstdint>

constexpr std::uint8_t BIOS_KEYBOARD_INTERRUPT = 0x16;

// The interrupt 16h service: AH=00h read key (AL character, AH scan code), AH=01h key waiting (ZF clear).
void BiosKeyboardInterrupt(struct TRealModeRegs &ARegs);
// Empties the keyboard buffer.
void BiosKeyboardReset();
// A key typed at the console: its character (0 for an extended key) and scan code.
void BiosKeyboardPush(std::uint8_t AChar, std::uint8_t AScan);
