// Test helper: the screen's cells where FastWrite puts them (the console model, also the console
// in the Windows builds, or video memory in the DOS build), read through the build's cell readers.
#pragma once
#include <string>

#include "velkor/videoutils.h"

// Whether FastWrite writes the screen's last cell (column 80, row 25): the DOS form in video memory
// and the Windows form on the console do, the Linux form in the console model leaves it alone.
#if VRAK_PLATFORM_LINUX
inline constexpr bool kLastCellWritten = false;
#else
inline constexpr bool kLastCellWritten = true;
#endif
// The screen's last cell after the status line: the frame's separator where it is written.
inline constexpr char kLastCellCh = kLastCellWritten ? static_cast<char>(254) : ' ';
inline constexpr unsigned char kLastCellAttr = kLastCellWritten ? 0x1E : 0x07;

// The characters of row 25, columns AX1 to AX2.
inline std::string StatusText(int AX1 = 1, int AX2 = 80) {
  std::string s;
  for (int x = AX1; x <= AX2; ++x) s += static_cast<char>(GetCharAt(static_cast<unsigned char>(x), 25));
  return s;
}

// The attribute of column AX of row 25.
inline unsigned char StatusAttr(int AX) { return GetAttrAt(static_cast<unsigned char>(AX), 25); }

// Every cell of the screen blank in light grey.
inline void BlankScreen() {
  for (unsigned char y = 1; y <= 25; ++y)
    for (unsigned char x = 1; x <= 80; ++x) {
      SetCharAt(' ', x, y);
      SetAttrAt(7, x, y);
    }
}
