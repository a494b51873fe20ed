// Ansi: ANSI sequence builders, and the local ANSI interpreter.
#pragma once
#include <cstdint>
#include <string>

// PC colour number 0 to 7 to ANSI colour offset; its own inverse.
extern const std::int32_t AnsiColours[8];

// ---- Sequence builders: each returns the sequence and changes nothing ------------------

std::string AnsiTextColour(unsigned char AColour);
std::string AnsiTextBackground(unsigned char AColour);
std::string AnsiTextAttr(unsigned char AAttr);
std::string AnsiBlink(bool ABlink);
std::string AnsiClrScr();
std::string AnsiClrEol();
std::string AnsiGotoXY(unsigned char AX, unsigned char AY);
std::string AnsiGotoX(unsigned char AX);
std::string AnsiGotoY(unsigned char AY);
std::string AnsiCursorUp(unsigned char ACount);
std::string AnsiCursorDown(unsigned char ACount);
std::string AnsiCursorRight(unsigned char ACount);
std::string AnsiCursorLeft(unsigned char ACount);
std::string AnsiCursorSave();
std::string AnsiCursorRestore();

// ---- Local ANSI interpreter -------------------------------------------------------------
