// Test fixture: the game's screens run in this process for a caller on a socket pair, in a
// fresh working directory, on a fake clock. The caller's keys are typed one at a time, each
// when the game next waits for input, and everything sent is rendered on the console model as
// the caller's terminal shows it, with a snapshot of the screen taken as each key is typed.
//
//   Type({"P", "dog\r"});          // keys, each typed at the next wait for input
//   TypeAfter(31000, "");          // nothing for 31 s of game time (a countdown runs out)
//   PlayDate(2026, 12, 5);         // runs on the fake clock; fails if it waits after the last key
//   EXPECT_EQ(ScreenAt(1).Row(22), ...);  // the screen when the second key was typed
//
// Pauses and countdowns take no real time. A game still waiting for input ten minutes of game
// time after the last scripted key has run out of script: the wait throws, and the test fails.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/textcon.h"
#include "velkor/ansi.h"
#include "velkor/crt2.h"
#include "velkor/tests/comm_test_pair.h"
#include "vdata/vdata.h"
#include "vrak/amusic.h"
#include "vrak/vrak.h"

#if !VRAK_PLATFORM_WINDOWS
#include <netinet/in.h>
#include <netinet/tcp.h>
#endif

// The caller's screen at one moment: 25 rows of 80 cells.
struct TScreenShot {
  TConCell Cells[CON_ROWS][CON_COLS];

  // Row y (1 to 25), columns x1 to x2, as the characters shown (code page 437 bytes).
  std::string Row(int AY, int AX1 = 1, int AX2 = CON_COLS) const {
    std::string s;
    for (int x = AX1; x <= AX2; x++) s += static_cast<char>(Cells[AY - 1][x - 1].Ch);
    return s;
  }
  // Row y with trailing blanks removed.
  std::string Line(int AY) const {
    std::string s = Row(AY);
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
  }
  unsigned char Attr(int AX, int AY) const { return Cells[AY - 1][AX - 1].Attr; }
  unsigned char Char(int AX, int AY) const { return Cells[AY - 1][AX - 1].Ch; }
  // The whole screen, rows joined by line ends (for failure messages).
  std::string Text() const {
    std::string s;
    for (int y = 1; y <= CON_ROWS; y++) s += Line(y) + "\n";
    return s;
  }
  // Whether any row holds the text.
  bool Shows(const std::string &AText) const {
    for (int y = 1; y <= CON_ROWS; y++)
      if (Row(y).find(AText) != std::string::npos) return true;
    return false;
  }
};

// The test's game time when the fixture starts: 2026-12-05 12:00 local time.
inline constexpr TDateTime GAME_SESSION_START = 1796472000000;

// A loopback TCP pair, the accepted end the door's: unlike a local socket pair, it takes the
// many small writes of a whole screen without the writer blocking.
inline bool TestLoopbackPairOpen(TTestPair &APair) {
#if VRAK_PLATFORM_WINDOWS
  return TestPairOpen(APair);
#else
  const int lst = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a = {};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  if (lst < 0 || bind(lst, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0 || listen(lst, 1) != 0 ||
      getsockname(lst, reinterpret_cast<sockaddr *>(&a), &len) != 0)
    return false;
  const int peer = socket(AF_INET, SOCK_STREAM, 0);
  if (peer < 0 || connect(peer, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0) return false;
  const int door = accept(lst, nullptr, nullptr);
  close(lst);
  const int one = 1;
  setsockopt(peer, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  setsockopt(door, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);  // no write waits for an acknowledgement
  APair.Door = door;
  APair.Peer = peer;
  return door >= 0;
#endif
}

class TGameSession : public ::testing::Test {
 protected:
  TTestPair Pair;
  // A key typed once the game waits for input and AAfterMs of game time have passed since the last one.
  struct TScriptKey {
    std::int64_t AfterMs;
    std::string Bytes;
  };

  std::filesystem::path OldDir, Dir;
  std::deque<TScriptKey> Script;
  std::vector<TScreenShot> Shots;  // the screen as each scripted key was typed
  std::string Sent;                // every byte the game sent
  std::int64_t Now = 0;            // game time in milliseconds since the start
  std::int64_t LastKeyAt = 0;
  std::int64_t SleptMs = 0;        // game time spent in fixed pauses of more than 50 ms
  static inline TGameSession *Current = nullptr;

  void SetUp() override {
    ASSERT_TRUE(TestLoopbackPairOpen(Pair));
    TestDoorSendTimeout(Pair, 20);
    DoorResetState();
    CommResetState();
    CommOpen(static_cast<std::int32_t>(Pair.Door));
    Stdio = false;
    static int serial = 0;
    OldDir = std::filesystem::current_path();
    Dir = std::filesystem::temp_directory_path() /
          ("vrak-game-" + std::to_string(std::random_device{}()) + "-" + std::to_string(serial++));
    std::filesystem::remove_all(Dir);
    std::filesystem::create_directories(Dir);
    std::filesystem::current_path(Dir);
    Current = this;
    ClockNowHook = [] { return GAME_SESSION_START + Current->Now; };
    ClockTicksHook = [] { return Current->Now; };
    ClockSleepHook = [](int AMs) { Current->Sleep(AMs); };
    ConReset();
    AnsiParserState = TAnsiParserState::None;
    LoadConfig();
    MusicOn = false;
    AnsiMusicStyle = msClassic;
    TotalScore = 0;
    Questions.fill(TVrakQuestion{});
    FmQuestions.fill(TVrakQuestion{});
    DoorDropInfo.Alias = "Tester";
    DoorLastKey.Time = ClockNow();
    GetToday();
  }

  void TearDown() override {
    ClockNowHook = ClockSystemNow;
    ClockTicksHook = ClockSystemTicks;
    ClockSleepHook = ClockSystemSleep;
    Current = nullptr;
    std::filesystem::current_path(OldDir);
    std::error_code ec;
    std::filesystem::remove_all(Dir, ec);
    TestPeerClose(Pair);
    TestDoorClose(Pair);
    CommResetState();
    DoorResetState();
  }

  // Keys, each typed at the next wait for input.
  void Type(std::initializer_list<std::string> AKeys) {
    for (const std::string &k : AKeys) Script.push_back({0, k});
  }
  // A key typed at a wait once AAfterMs of game time have passed since the key before.
  void TypeAfter(std::int64_t AAfterMs, const std::string &AKey) { Script.push_back({AAfterMs, AKey}); }

  // The screen as the caller sees it now (after everything sent so far).
  TScreenShot Screen() {
    Pump(20);
    TScreenShot s;
    std::copy(&ConScreen.Cells[0][0], &ConScreen.Cells[0][0] + CON_ROWS * CON_COLS, &s.Cells[0][0]);
    return s;
  }
  // The screen as scripted key number AIndex (from 0) was typed.
  const TScreenShot &ScreenAt(std::size_t AIndex) {
    if (AIndex >= Shots.size()) throw std::runtime_error("no screen was taken for key " + std::to_string(AIndex));
    return Shots[AIndex];
  }
  // Whether every scripted key has been typed.
  bool ScriptDone() const { return Script.empty(); }


 public:
  // A row as WriteCenteredAt leaves it on a blank screen: the text behind (80 - length) div 2 blanks.
  static std::string CentredLine(const std::string &AText) {
    return std::string(static_cast<std::size_t>(std::max(0, (80 - static_cast<int>(AText.size())) / 2)), ' ') + AText;
  }
  // Writes a file of the working directory.
  static void WriteFile(const std::string &AName, const std::string &ABytes) {
    std::ofstream(AName, std::ios::binary | std::ios::trunc) << ABytes;
  }
  // A question record with its answers, as the loader leaves one.
  static TVrakQuestion Question(const std::string &AText, std::initializer_list<TVrakAnswer> AAnswers) {
    TVrakQuestion q;
    q.Text = AText;
    for (const TVrakAnswer &a : AAnswers) q.Answers[static_cast<std::size_t>(q.AnswerCount++)] = a;
    return q;
  }
  // One question block of a question file: the text, then "answer|points" lines.
  static std::string QuestionBlock(const std::string &AText, std::initializer_list<std::string> AAnswers) {
    std::string b = "#QUESTION\n" + AText + "\n#ANSWERS\n";
    for (const std::string &a : AAnswers) b += a + "\n";
    return b + "#END\n";
  }
  static std::string ReadFile(const std::string &AName) {
    std::ifstream f(AName, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
  }

 protected:
  // Takes what the game sent and renders it; the door's shadow attribute is left as it was.
  // Where the door renders locally, its mirror has drawn the caller's screen already.
  void Pump(int AWaitMs = 0) {
    std::string got;
    char buf[8192];
    while (TestPeerReadable(Pair, AWaitMs) > 0) {
      const int n = TestPeerRecv(Pair, buf, sizeof buf);
      if (n <= 0) break;
      got.append(buf, static_cast<std::size_t>(n));
    }
    if (got.empty()) return;
    Sent += got;
    if (DoorSysRendersLocally) return;
    const unsigned char shadow = GetTextAttr();
    AnsiWrite(got);
    SetTextAttr(shadow);
  }

  // The fake sleep: game time moves on, and a short sleep is a wait for input where the next key is typed.
  void Sleep(int AMs) {
    Now += AMs;
    Pump();
    if (AMs > 50) {
      SleptMs += AMs;
      return;
    }
    if (!Script.empty() && Now - LastKeyAt >= Script.front().AfterMs) {
      Shots.push_back(Screen());
      if (!Script.front().Bytes.empty()) TestPeerSendSettled(Pair, Script.front().Bytes);
      Script.pop_front();
      LastKeyAt = Now;
    } else if (Script.empty() && Now - LastKeyAt > 600000) {
      throw std::runtime_error("the game waits for input after the last scripted key\n" + Screen().Text());
    }
  }
};
