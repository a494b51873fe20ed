#include "vrak/amusic.h"

#include "velkor/door.h"

bool MusicOn = false;
TAnsiMusicStyle AnsiMusicStyle = msClassic;

// The letters that may follow "M" in a music prefix.
static bool IsPrefixLetter(unsigned char C) {
  switch (C & ~0x20u) {
    case 'B': case 'F': case 'L': case 'N': case 'S': return true;
    default: return false;
  }
}

// The tune without its music prefix ("MF", "ML", ... or a lone "M"), letters in either case.
static std::string StripMusicPrefix(const std::string &ATune) {
  if (ATune.empty() || (static_cast<unsigned char>(ATune[0]) & ~0x20u) != 'M') return ATune;
  if (ATune.size() >= 2 && IsPrefixLetter(static_cast<unsigned char>(ATune[1]))) return ATune.substr(2);
  return ATune.substr(1);
}

void EmitAnsiMusicSequence(const std::string &ATune) {
  const char *introducer = AnsiMusicStyle == msSyncTerm ? "\x1B[|" : "\x1B[MF";
  DoorWrite(introducer + StripMusicPrefix(ATune) + SO);
}

void Emit(const std::string &ATune) {
  if (MusicOn) EmitAnsiMusicSequence(ATune);
}

void SoundIntro() { Emit("T160O3L8CEGO4C L4E"); }
void SoundDing() { Emit("T200O4L16CEG"); }
void SoundStrike() { Emit("T120O1L8F#F"); }
void SoundSweep() { Emit("T170O3L8GGO4L8C L16DEFL4G"); }
void SoundFmWin() { Emit("T150O3L8CCGGO4L8AAL4G"); }
void SoundTest() { EmitAnsiMusicSequence("T180O3L16CDEFGAB O4C"); }
