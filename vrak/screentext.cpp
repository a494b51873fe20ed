// Text of the score lists and the small input helpers the make-up and score screens share.
#include "velkor/door.h"
#include "vrak/vrak.h"

std::string CutText(const std::string &S, std::int32_t N) {
  return N <= 0 ? std::string() : S.substr(0, static_cast<std::size_t>(N));
}

std::string PadRight(const std::string &S, std::int32_t W) {
  return static_cast<std::int32_t>(S.size()) >= W ? S : S + RepChar(' ', W - static_cast<std::int32_t>(S.size()));
}

std::string PadLeft(const std::string &S, std::int32_t W) {
  return RepChar(' ', W - static_cast<std::int32_t>(S.size())) + S;
}

std::string IntRight(std::int64_t N, std::int32_t W) { return PadLeft(std::to_string(N), W); }

bool IsOwnName(const std::string &AName) { return SameName(AName, StoredName(DoorDropInfo.Alias)); }

unsigned char OwnColour(const std::string &AName) { return IsOwnName(AName) ? 14 : 15; }

std::int32_t TypedNumber(const std::string &AText) {
  std::int32_t n = 0;
  return TryStrToInt32(TrimText(AText), n) ? n : 0;
}

unsigned char UpKey(unsigned char AKey) {
  return AKey >= 'a' && AKey <= 'z' ? static_cast<unsigned char>(AKey - 'a' + 'A') : AKey;
}

void WriteIn(unsigned char AColour, const std::string &AText) {
  DoorTextColour(AColour);
  DoorWrite(AText);
}

void WritePlainIn(unsigned char AColour, const std::string &AText) {
  DoorTextColour(AColour);
  WritePlain(AText);
}

void DrawTitleBar(const std::string &AText) {
  DoorTextBackground(1);
  DoorTextColour(14);
  WriteCenteredAt(1, AText);
  DoorTextBackground(0);
}

void DrawRuleAt(std::int32_t AX, std::int32_t AY, std::int32_t N) {
  DoorGotoXY(static_cast<unsigned char>(AX), static_cast<unsigned char>(AY));
  WriteIn(4, RepChar(CH_H, N));
}

void WriteDayNumber(std::int32_t ADay) {
  if (ADay == TodayD) {
    DoorTextColour(15);
    DoorTextBackground(1);
    DoorWrite(IntRight(ADay, 2));
    DoorTextBackground(0);
  } else {
    WriteIn(3, IntRight(ADay, 2));
  }
}

void PressAnyKeyAt(std::int32_t AX, std::int32_t AY) {
  DoorGotoXY(static_cast<unsigned char>(AX), static_cast<unsigned char>(AY));
  WriteIn(8, "Press any key...");
  DoorReadKey();
}
