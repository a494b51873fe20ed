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

// Idle time (in polls of PROBE_POLL_MS) after which the probe gives up.
inline constexpr std::int32_t PROBE_IDLE_MS = 1500;
inline constexpr std::int32_t PROBE_POLL_MS = 25;
// Wall time after which the probe gives up however the bytes keep coming.
inline constexpr std::int32_t PROBE_DEADLINE_MS = 2000;
// Parameter bytes the probe collects before it stops listening to a reply.
inline constexpr std::size_t PROBE_MAX_PARAMS = 60;

// Asks the caller's terminal for its device attributes: true for the CTerm reply, AVer its version.
bool DetectSyncTerm(std::string &AVer);
// The reply's parameter text (without ESC, "[" and "c") is the CTerm signature; AVer its version.
bool ParseCTermDA(const std::string &AParams, std::string &AVer);

// One poll for a byte of the reply: true with one; false once PROBE_POLL_MS passed without.
using TProbePoll = bool (*)(unsigned char &ACh);
// Reads the reply to a query already sent, a byte per poll, until it is complete, refused,
// idle for PROBE_IDLE_MS or PROBE_DEADLINE_MS have passed.
bool ProbeReply(TProbePoll APoll, std::string &AVer);
// The probe over the connection: the query through DoorWrite, the reply from the connection.
bool DetectSyncTermOnComm(std::string &AVer);

// Standard input as raw bytes (Linux build only; the other builds probe no standard input).
// Waits up to ATimeoutMs for standard input and reads one byte (0 when none came).
bool RawStdInChar(std::int32_t ATimeoutMs, unsigned char &Ch);
// Standard input readable now.
bool RawStdInAvail();
// One byte from standard input, 0 when the read fails.
unsigned char RawStdInRead();
