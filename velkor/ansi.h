// Ansi: ANSI sequence builders, and the local ANSI interpreter.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

// Where the parser stands between two bytes (and between two calls).
enum class TAnsiParserState : std::uint8_t { None = 0, HaveEscape = 1, HaveBracket = 2 };

// The most parameters one sequence keeps; later ones are dropped.
constexpr std::size_t ANSI_MAX_PARAMS = 64;

extern TAnsiParserState AnsiParserState;
// The digits of the parameter being collected.
extern std::string AnsiBuffer;
// Element 0 is a placeholder; the parameters of the sequence under way follow it.
extern std::vector<std::int32_t> AnsiParams;
// The attribute saved by SGR 8 and put back by SGR 28.
extern unsigned char AnsiAttr;
// The cursor saved by ESC[s: column in bits 0 to 7, row in bits 8 to 15.
extern std::int32_t AnsiXY;

// Renders text with ANSI sequences on the local console; a sequence may span calls.
void AnsiWrite(std::string_view AText);
// AnsiWrite of the text, then CR LF.
void AnsiWriteLn(std::string_view AText);
// Appends one parameter of the sequence under way.
void AddAnsiParam(std::int32_t AValue);
// Carries out the sequence whose final byte is ACode.
void HandleCode(unsigned char ACode);
// Puts the interpreter back to its state at module start.
void AnsiInterpreterReset();
