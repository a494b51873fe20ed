#include <algorithm>

#include "velkor/door.h"
#include "vrak/vrak.h"

std::string RepChar(char C, std::int32_t N) { return N > 0 ? std::string(static_cast<std::size_t>(N), C) : ""; }

static bool IsBlankByte(char C) { return static_cast<unsigned char>(C) <= 32; }

std::string TrimText(const std::string &S) {
  std::size_t first = 0, last = S.size();
  while (first < last && IsBlankByte(S[first])) ++first;
  while (last > first && IsBlankByte(S[last - 1])) --last;
  return S.substr(first, last - first);
}

void WrapTwo(const std::string &AText, std::int32_t AWidth, std::string &L1, std::string &L2) {
  const std::int32_t len = static_cast<std::int32_t>(AText.size());
  if (len <= AWidth) {
    L1 = AText;
    L2.clear();
    return;
  }
  // P is 1-based: the blank at or before AWidth + 1 where the first line ends.
  std::int32_t p = AWidth + 1;
  while (p > 1 && AText[static_cast<std::size_t>(p - 1)] != ' ') --p;
  if (p == 1) p = AWidth + 1;
  L1 = TrimText(AText.substr(0, static_cast<std::size_t>(p - 1)));
  L2 = TrimText(AText.substr(static_cast<std::size_t>(p - 1)));
  if (static_cast<std::int32_t>(L2.size()) > AWidth) L2 = L2.substr(0, static_cast<std::size_t>(std::max(AWidth - 3, 0))) + "...";
}

std::string FitText(const std::string &S, std::int32_t AWidth) {
  if (static_cast<std::int32_t>(S.size()) <= AWidth) return S;
  std::string r = S.substr(0, static_cast<std::size_t>(std::max(AWidth - 3, 0)));
  std::int32_t p = static_cast<std::int32_t>(r.size());
  while (p > 1 && r[static_cast<std::size_t>(p - 1)] != ' ') --p;
  if (p > AWidth / 2) r.resize(static_cast<std::size_t>(p - 1));
  return r + "...";
}

// The cursor to the column that centres S on row Y.
static void GotoCentred(std::int32_t Y, const std::string &S) {
  const std::int32_t x = std::max<std::int32_t>((80 - static_cast<std::int32_t>(S.size())) / 2 + 1, 1);
  DoorGotoXY(static_cast<unsigned char>(x), static_cast<unsigned char>(Y));
}

void WriteCenteredAt(std::int32_t Y, const std::string &S) {
  GotoCentred(Y, S);
  DoorWrite(S);
}

void WriteCenteredPlainAt(std::int32_t Y, const std::string &S) {
  GotoCentred(Y, S);
  WritePlain(S);
}

void WritePlain(const std::string &S) {
  const bool pipe = DoorSession.PipeWrite, vesk = DoorSession.VeskWrite;
  DoorSession.PipeWrite = false;
  DoorSession.VeskWrite = false;
  try {
    DoorWrite(S);
  } catch (...) {
    DoorSession.PipeWrite = pipe;
    DoorSession.VeskWrite = vesk;
    throw;
  }
  DoorSession.PipeWrite = pipe;
  DoorSession.VeskWrite = vesk;
}
