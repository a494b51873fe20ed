// DropFiles: readers of the four drop-file kinds a board writes, into DoorDropInfo.
#pragma once
#include <cstddef>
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
// True when the path names an existing regular file: a directory, a FIFO or a device (also
// through a link) counts as missing.
bool DropFileExists(const std::string &AFileName);

// ---- Platform form of the file reading (one per build) ------------------------------

// What DropSysReadFile found.
enum TDropRead : std::uint8_t { drRead, drNone, drError };

// Reads at most AMax bytes of a regular file into AText without waiting on anything else: drNone
// when the path names no regular file or it cannot be opened, drError for a read error.
TDropRead DropSysReadFile(const std::string &AFileName, std::size_t AMax, std::string &AText);
