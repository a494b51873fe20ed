// DropFiles: readers of the four drop-file kinds a board writes, into DoorDropInfo.
#pragma once
#include <cstdint>
#include <string>

// ---- Readers: a missing or unreadable file changes nothing --------------------------

// DOOR32.SYS (11 lines).
void ReadDoor32(const std::string &AFileName);
// DOOR.SYS (52 lines).
void ReadDoorSys(const std::string &AFileName);
// DORINFO*.DEF (13 lines).
void ReadDorInfo(const std::string &AFileName);
// INFO.* (14 lines).
void ReadLordInfo(const std::string &AFileName);

// ---- Text helpers shared with start-up ----------------------------------------------

// A whole text read as a 32-bit decimal integer (leading blanks and a sign allowed).
bool DropStrToInt(const std::string &AText, std::int32_t &AValue);
// The text with ASCII letters a to z turned to upper case.
std::string DropUpperCase(const std::string &AText);
// True when the path names an existing file that is not a directory.
bool DropFileExists(const std::string &AFileName);
