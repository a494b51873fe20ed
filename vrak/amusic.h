// AMusic: ANSI music cues for terminals that play them, and the probe that recognises the
// terminal kind whose emulation answers the device-attributes query as CTerm.
#pragma once
#include <cstdint>
#include <string>

// The escape style a tune is framed in.
enum TAnsiMusicStyle : std::uint8_t { msSyncTerm = 0, msClassic = 1 };

inline constexpr char ESC = '\x1B';
inline constexpr char SO = '\x0E';

// Music on for this caller: with it off no cue but SoundTest sends anything.
extern bool MusicOn;
extern TAnsiMusicStyle AnsiMusicStyle;

// Sends the tune framed in the current style (a leading music prefix stripped).
void EmitAnsiMusicSequence(const std::string &ATune);
// EmitAnsiMusicSequence, only while MusicOn.
void Emit(const std::string &ATune);

void SoundIntro();
void SoundDing();
void SoundStrike();
void SoundSweep();
void SoundFmWin();
// Plays even while MusicOn is false.
void SoundTest();

// ---- Terminal probe ----------------------------------------------------------------------

// Asks the caller's terminal for its device attributes: true for the CTerm reply, AVer its version.
bool DetectSyncTerm(std::string &AVer);
// The reply's parameter text (without ESC, "[" and "c") is the CTerm signature; AVer its version.
bool ParseCTermDA(const std::string &AParams, std::string &AVer);
// Waits up to ATimeoutMs for standard input and reads one byte (0 when none came).
bool RawStdInChar(std::int32_t ATimeoutMs, char &Ch);
// Standard input readable now.
bool RawStdInAvail();
// One byte from standard input, 0 when the read fails.
char RawStdInRead();
