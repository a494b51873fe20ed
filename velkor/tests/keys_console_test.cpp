// Key reading in stdio mode from standard input: a pipe and a pty put in its place.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include "comm_test_pair.h"
#include "platform/textcon.h"
#include "velkor/door.h"

namespace {

// Standard input replaced by the read end of a pipe for the test's length.
class KeysStdin : public ::testing::Test {
 protected:
  int SavedStdin = -1;
  int Writer = -1;
  void SetUp() override {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    SavedStdin = dup(STDIN_FILENO);
    dup2(fds[0], STDIN_FILENO);
    close(fds[0]);
    Writer = fds[1];
    ConKeyboardReset();
    DoorResetState();
  }
  void TearDown() override {
    if (Writer >= 0) close(Writer);
    dup2(SavedStdin, STDIN_FILENO);
    close(SavedStdin);
    ConKeyboardReset();
    DoorResetState();
  }
  void Type(const std::string &AText) { ASSERT_EQ(write(Writer, AText.data(), AText.size()), ssize_t(AText.size())); }
  // Every key the console has now, as bytes.
  std::string Keys() {
    std::string got;
    while (ConKeyPressed()) got += static_cast<char>(ConReadKey());
    return got;
  }
};

std::string B(std::initializer_list<int> ABytes) {
  std::string s;
  for (int b : ABytes) s += static_cast<char>(b);
  return s;
}

}  // namespace

TEST_F(KeysStdin, Translation) {
  const struct { const char *Name; std::string In, Keys; } cases[] = {
      {"cursor keys", "\x1b[A\x1b[B\x1b[C\x1b[D", B({0, 'H', 0, 'P', 0, 'M', 0, 'K'})},
      {"application cursor keys", "\x1bOA\x1bOD", B({0, 'H', 0, 'K'})},
      {"page down and F1 are no keys", "\x1b[6~\x1bOP\x1b[1;5C" "a", "a"},
      {"ESC then a letter", "\x1bx", B({27, 'x'})},
      {"DEL is backspace", B({127, 8}), B({8, 8})},
      {"CR LF, CR NUL, lone LF", B({'a', 13, 10, 'b', 13, 0, 'c', 10}), "a\rb\rc\r"},
      {"CR CR LF", "\r\r\n", "\r\r"},
      {"high bytes pass", B({200, 255}), B({200, 255})},
  };
  for (auto &c : cases) {
    Type(c.In);
    EXPECT_EQ(Keys(), c.Keys) << c.Name;
  }
}

TEST_F(KeysStdin, SplitSequencesAndLineEnds) {
  Type("\x1b[");
  EXPECT_FALSE(ConKeyPressed());  // waits for the rest
  Type("C\r");
  EXPECT_EQ(Keys(), B({0, 'M', 13}));
  Type("\n");
  EXPECT_EQ(Keys(), "");  // the LF of the CR LF
}

TEST_F(KeysStdin, LoneEscAfterItsWait) {
  Type("\x1b");
  const TDateTime t0 = ClockSystemNow();
  EXPECT_EQ(DoorReadKey(), 27);
  EXPECT_FALSE(DoorLastKey.Extended);
  EXPECT_GE(ClockSystemNow() - t0, 450);
}

TEST_F(KeysStdin, DoorReadKeyExtended) {
  Type("\x1b[Aq");
  EXPECT_EQ(DoorReadKey(), 'H');
  EXPECT_TRUE(DoorLastKey.Extended);
  EXPECT_EQ(DoorLastKey.Location, lkUser);
  EXPECT_EQ(DoorReadKey(), 'q');
  EXPECT_FALSE(DoorLastKey.Extended);
}

// No limit is checked in stdio mode, however long the caller is idle or over time.
TEST_F(KeysStdin, NoSessionChecksInStdioMode) {
  DoorDropInfo.MaxSeconds = 0;
  DoorLastKey.Time = 1;
  DoorOnTimeUp = [] { std::abort(); };
  DoorOnTimeOut = [] { std::abort(); };
  Type("k");
  EXPECT_EQ(DoorReadKey(), 'k');
}

// End of standard input ends the session with exit status 0 instead of waiting for ever.
TEST_F(KeysStdin, EndOfInputEndsTheSession) {
  close(Writer);
  Writer = -1;
  std::fflush(stdout);
  const pid_t child = TestFork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    DoorOnHangup = nullptr;
    DoorReadKey();
    _exit(92);  // DoorReadKey returned: wrong
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(KeysStdin, KeysBeforeEndOfInputAreStillRead) {
  Type("ab");
  close(Writer);
  Writer = -1;
  EXPECT_EQ(DoorReadKey(), 'a');
  EXPECT_EQ(DoorReadKey(), 'b');
  EXPECT_FALSE(DoorCarrier());
}

// What a reader of standard output on a pipe has received when the door first sleeps.
static int FlushProbe = -1;
static std::string FlushSeen;
static bool FlushProbed = false;

static void FlushProbeNow() {
  if (FlushProbed) return;
  FlushProbed = true;
  pollfd p = {FlushProbe, POLLIN, 0};
  char buf[64];
  const ssize_t n = poll(&p, 1, 0) == 1 ? read(FlushProbe, buf, sizeof buf) : 0;
  FlushSeen.assign(buf, n > 0 ? std::size_t(n) : 0);
}

// Each prompt reaches a caller on a pipe before the door waits: for a key, or in a pause.
TEST_F(KeysStdin, OutputFlushedBeforeEveryWait) {
  const struct { const char *Name; void (*Wait)(); } waits[] = {
      {"key check", [] { DoorKeyPressed(); }},
      {"pause", [] { DoorDelay(100); }},
      {"backtick pause", [] {
         DoorSession.VeskWrite = true;
         DoorWrite("`l");
       }},
  };
  for (const auto &w : waits) {
    SCOPED_TRACE(w.Name);
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    fflush(stdout);
    const int savedOut = dup(STDOUT_FILENO);
    dup2(out[1], STDOUT_FILENO);
    close(out[1]);
    FlushProbe = out[0];
    FlushProbed = false;
    ClockSleepHook = [](int) { FlushProbeNow(); };  // seen at the start of the sleep
    DoorWrite("Name: ");
    w.Wait();
    FlushProbeNow();  // a key check does not sleep: seen when it returns
    ClockSleepHook = ClockSystemSleep;
    fflush(stdout);
    dup2(savedOut, STDOUT_FILENO);
    close(savedOut);
    close(out[0]);
    DoorSession.VeskWrite = false;
    EXPECT_EQ(FlushSeen, "Name: ");
  }
}

// ---- A terminal on standard input -------------------------------------------------------

namespace {

class KeysTerminal : public ::testing::Test {
 protected:
  int Master = -1, Slave = -1, SavedStdin = -1;
  termios Before{};
  void SetUp() override {
    Master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(Master, 0);
    ASSERT_EQ(grantpt(Master), 0);
    ASSERT_EQ(unlockpt(Master), 0);
    Slave = open(ptsname(Master), O_RDWR | O_NOCTTY);
    ASSERT_GE(Slave, 0);
    ASSERT_EQ(tcgetattr(Slave, &Before), 0);
    SavedStdin = dup(STDIN_FILENO);
    dup2(Slave, STDIN_FILENO);
    ConKeyboardReset();
    DoorResetState();
  }
  void TearDown() override {
    ConKeyboardReset();
    dup2(SavedStdin, STDIN_FILENO);
    close(SavedStdin);
    close(Slave);
    close(Master);
    DoorResetState();
  }
  termios Now() {
    termios t{};
    tcgetattr(Slave, &t);
    return t;
  }
};

}  // namespace

TEST_F(KeysTerminal, RawWhileReadingAndRestoredAfter) {
  ASSERT_TRUE(Before.c_lflag & ICANON);
  ASSERT_EQ(write(Master, "\x1b[Bz\r", 5), 5);
  ClockSystemSleep(20);
  EXPECT_EQ(DoorReadKey(), 'P');  // no line buffering: keys arrive without Enter
  EXPECT_TRUE(DoorLastKey.Extended);
  EXPECT_EQ(DoorReadKey(), 'z');
  EXPECT_EQ(DoorReadKey(), 13);  // CR stays CR (no translation to LF)
  const termios raw = Now();
  EXPECT_FALSE(raw.c_lflag & (ICANON | ECHO | ISIG));
  ConKeyboardReset();
  const termios after = Now();
  EXPECT_EQ(after.c_lflag, Before.c_lflag);
  EXPECT_EQ(after.c_iflag, Before.c_iflag);
}

// A process that ends through exit (as the default hooks end it) leaves the terminal as it was.
TEST_F(KeysTerminal, RestoredWhenTheProcessExits) {
  const pid_t child = TestFork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ConKeyboardReset();
    ConKeyPressed();
    termios t{};
    tcgetattr(STDIN_FILENO, &t);
    std::exit((t.c_lflag & ICANON) ? 3 : 0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);  // raw in the child
  EXPECT_EQ(Now().c_lflag, Before.c_lflag);
  EXPECT_EQ(Now().c_iflag, Before.c_iflag);
}
