// Test fixture for the game's screens: a caller on the far end of the door's real connection, a
// fixed "today", a fresh working directory for the ledger, and what the caller received read back
// as screens through the kit's own ANSI interpreter rendering into the console model.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/textcon.h"
#include "velkor/ansi.h"
#include "velkor/crt2.h"
#include "velkor/door.h"
#include "velkor/comm.h"
#include "velkor/tests/dropfiles_tempdir.h"
#include "vdata/vdata.h"
#include "vrak/vrak.h"

// The caller's end of the door's connection, one form per link (caller_line_*.cpp, chosen by
// CMake): a socket pair, or the DOS build's serial port behind the stand-in driver.

// Brings the door's connection up with the caller on its far end.
void CallerLineOpen();
// Keys the caller types ahead.
void CallerLineType(const std::string &AKeys);
// Runs a screen while the caller takes everything it sends; gives those bytes. A scratch file
// of the test's directory may carry them.
std::string CallerLineRun(const std::function<void()> &AScreen, const std::string &AScratchFile);
// Takes the connection down.
void CallerLineClose();

// The row forms of the expectations, written out: "%-*s" and "%*d".
inline std::string Pad(const std::string &S, size_t W) { return S.size() >= W ? S : S + std::string(W - S.size(), ' '); }
inline std::string Num(long long N, size_t W) {
  const std::string d = std::to_string(N);
  return d.size() >= W ? d : std::string(W - d.size(), ' ') + d;
}

// One screen as the caller saw it just before the next clear (or at the end).
struct TShot {
  TConCell Cells[CON_ROWS][CON_COLS];

  // ACount characters of row AY from column AX.
  std::string Text(int AX, int AY, int ACount) const {
    std::string s;
    for (int x = AX; x < AX + ACount && x <= CON_COLS; ++x) s.push_back(static_cast<char>(Cells[AY - 1][x - 1].Ch));
    return s;
  }
  // The whole row with trailing blanks removed.
  std::string Row(int AY) const {
    std::string s = Text(1, AY, CON_COLS);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  }
  unsigned char Attr(int AX, int AY) const { return Cells[AY - 1][AX - 1].Attr; }
  // Foreground of a cell (bits 0 to 3 of its attribute).
  int Fg(int AX, int AY) const { return Attr(AX, AY) & 15; }
  int Bg(int AX, int AY) const { return (Attr(AX, AY) >> 4) & 7; }
  // The column where the text starts on row AY, 0 when it is not there.
  int Find(int AY, const std::string &AText) const {
    const std::size_t at = Text(1, AY, CON_COLS).find(AText);
    return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
  }
  // Whether AText stands at (AX, AY) in foreground AFg throughout.
  ::testing::AssertionResult Has(int AX, int AY, const std::string &AText, int AFg) const {
    const std::string got = Text(AX, AY, static_cast<int>(AText.size()));
    if (got != AText)
      return ::testing::AssertionFailure() << "row " << AY << " col " << AX << ": \"" << got << "\", wanted \"" << AText
                                           << "\"; the row reads \"" << Row(AY) << "\"";
    for (int x = AX; x < AX + static_cast<int>(AText.size()); ++x)
      if (AText[static_cast<std::size_t>(x - AX)] != ' ' && Fg(x, AY) != AFg)
        return ::testing::AssertionFailure() << "row " << AY << " col " << x << " of \"" << AText << "\" in colour "
                                             << Fg(x, AY) << ", wanted " << AFg;
    return ::testing::AssertionSuccess();
  }
};

// The caller waited on for a key the test never typed: the screen would wait for ever.
inline void ScreenTestNoKey() { throw std::runtime_error("the screen waited for a key the test never typed"); }

// Today's fixed date for the screens, with the clock running on from noon of it.
inline TDateTime ScreenTestBase = 0;
inline TDateTime ScreenTestStart = 0;
inline TDateTime ScreenTestNow() { return ScreenTestBase + (ClockSystemNow() - ScreenTestStart); }

class TScreenTest : public ::testing::Test {
 protected:
  TTestDir Dir;
  std::filesystem::path OldDir;

  void SetUp() override {
    DoorResetState();
    CallerLineOpen();
    Stdio = false;
    Dir.Make("vrak_screens_");
    OldDir = std::filesystem::current_path();
    std::filesystem::current_path(Dir.Dir);
    LoadConfig();
    DoorDropInfo.Alias = "Ann";
    // A missing key ends the wait with an error instead of hanging the test.
    DoorSession.Events = true;
    DoorSession.DoIdleCheck = true;
    DoorSession.MaxIdle = 10;
    DoorDropInfo.MaxSeconds = 3600;
    DoorSession.TimeOnTicks = ClockTicks();
    DoorLastKey.TimeTicks = ClockTicks();
    SetToday(2026, 8, 9);
    DoorOnTimeOut = ScreenTestNoKey;
    DoorOnHangup = ScreenTestNoKey;
    DoorOnTimeUp = ScreenTestNoKey;
    DoorOnTimeOutWarning = nullptr;
    DoorOnTimeUpWarning = nullptr;
    SetTextAttr(7);
  }
  void TearDown() override {
    ClockNowHook = ClockSystemNow;
    std::filesystem::current_path(OldDir);
    Dir.Remove();
    CallerLineClose();
    DoorResetState();
    LoadConfig();
  }
  // Sets today's date for the screens.
  static void SetToday(int AYear, int AMonth, int ADay) {
    ScreenTestBase = ClockEncode(AYear, AMonth, ADay, 12, 0, 0);
    ScreenTestStart = ClockSystemNow();
    ClockNowHook = ScreenTestNow;
  }
  // The ledger's lines.
  void Ledger(const std::vector<std::string> &ALines) {
    std::string text;
    for (const std::string &l : ALines) text += l + "\n";
    Dir.Write(SCORE_FILE, text);
  }
  // Keys the caller types ahead; the screens read them as they come to them.
  void Keys(const std::string &AKeys) { CallerLineType(AKeys); }
  // Runs a screen as the caller watches; gives every screen received, one per clear of the screen.
  std::vector<TShot> Run(const std::function<void()> &AScreen) {
    return Render(CallerLineRun(AScreen, (Dir.Dir / "received.bin").string()));
  }
  // The one screen a run shows.
  TShot RunOne(const std::function<void()> &AScreen) {
    const std::vector<TShot> shots = Run(AScreen);
    EXPECT_EQ(shots.size(), 1u);
    return shots.empty() ? TShot{} : shots.back();
  }

 private:
  // The screens in the bytes, rendered by the kit's interpreter: a snapshot before every clear.
  static std::vector<TShot> Render(const std::string &ABytes) {
    const std::string clear = "\x1b[2J";
    ConReset();
    Crt2Init();
    AnsiInterpreterReset();
    std::vector<TShot> shots;
    std::size_t from = ABytes.find(clear);
    while (from != std::string::npos) {
      const std::size_t next = ABytes.find(clear, from + clear.size());
      AnsiWrite(std::string_view(ABytes).substr(from, next == std::string::npos ? std::string::npos : next - from));
      TShot shot;
      std::memcpy(shot.Cells, ConScreen.Cells, sizeof shot.Cells);
      shots.push_back(shot);
      from = next;
    }
    return shots;
  }
};
