// The terminal probe in local and stdio modes of the Linux build: the query straight to
// standard output after what was written before it, the reply from standard input.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/clock.h"
#include "platform/textcon.h"
#include "tests/support/test_child.h"
#include "velkor/door.h"
#include "vrak/amusic.h"

namespace {

const std::string CTERM_REPLY = "\x1B[=67;84;101;114;109;1;316c";

// Standard input and output put on other descriptors for one test, and back.
class ProbeStdio : public ::testing::Test {
 protected:
  int SavedIn = -1, SavedOut = -1;
  void Swap(int AIn, int AOut) {
    std::fflush(stdout);
    SavedIn = dup(0);
    SavedOut = dup(1);
    dup2(AIn, 0);
    dup2(AOut, 1);
  }
  void SetUp() override {
    DoorResetState();
    Stdio = true;
  }
  void TearDown() override {
    ConKeyboardReset();  // the terminal's mode back, while standard input is still the test's
    std::fflush(stdout);
    if (SavedIn >= 0) dup2(SavedIn, 0);
    if (SavedOut >= 0) dup2(SavedOut, 1);
    if (SavedIn >= 0) close(SavedIn);
    if (SavedOut >= 0) close(SavedOut);
    DoorResetState();
  }
};

// Reads from AFd until AText has arrived (true) or AMs have passed; AGot holds what came.
bool ReadUntil(int AFd, const std::string &AText, std::string &AGot, int AMs = 3000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(AMs);
  char c;
  while (AGot.find(AText) == std::string::npos && std::chrono::steady_clock::now() < end) {
    pollfd p = {AFd, POLLIN, 0};
    if (poll(&p, 1, 50) > 0 && read(AFd, &c, 1) == 1) AGot += c;
  }
  return AGot.find(AText) != std::string::npos;
}

// Waits for a child process; its exit status or -1.
int Join(pid_t AChild) {
  int status = 0;
  if (AChild <= 0 || waitpid(AChild, &status, 0) != AChild || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

}  // namespace

// The query follows the text written before it (held in the output buffer of a pipe), and a
// byte after the reply stays for the game.
TEST_F(ProbeStdio, QueryAfterEarlierOutputOverPipes) {
  int in[2], out[2];
  ASSERT_EQ(pipe(in), 0);
  ASSERT_EQ(pipe(out), 0);
  const pid_t terminal = TestFork();
  if (terminal == 0) {
    std::string got;
    const bool asked = ReadUntil(out[0], "\x1B[c", got);
    const std::string answer = CTERM_REPLY + "k";
    if (write(in[1], answer.data(), answer.size()) < 0) _exit(3);
    _exit(!asked ? 1 : got != "before\x1B[c" ? 2 : 0);
  }
  Swap(in[0], out[1]);
  DoorWrite("before");
  std::string ver;
  const bool found = DetectSyncTerm(ver);
  unsigned char next = 0;
  const bool more = RawStdInChar(1000, next);
  EXPECT_TRUE(found);
  EXPECT_EQ(ver, "1.316");
  EXPECT_TRUE(more);
  EXPECT_EQ(next, 'k');
  EXPECT_EQ(Join(terminal), 0) << "1: no query, 2: the query overtook earlier output";
  for (int fd : {in[0], in[1], out[0], out[1]}) close(fd);
}

// On a terminal in its usual line mode the reply is still read as it comes, and never echoed.
TEST_F(ProbeStdio, TerminalInLineMode) {
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  const int slave = open(ptsname(master), O_RDWR | O_NOCTTY);
  ASSERT_GE(slave, 0);
  const pid_t terminal = TestFork();
  if (terminal == 0) {
    std::string got;
    if (!ReadUntil(master, "\x1B[c", got)) _exit(1);
    if (write(master, CTERM_REPLY.data(), CTERM_REPLY.size()) < 0) _exit(3);
    std::string echo;
    ReadUntil(master, "=67", echo, 300);
    _exit(echo.find("=67") != std::string::npos ? 2 : 0);
  }
  Swap(slave, slave);
  std::string ver;
  const auto start = std::chrono::steady_clock::now();
  const bool found = DetectSyncTerm(ver);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  EXPECT_TRUE(found);
  EXPECT_EQ(ver, "1.316");
  EXPECT_LE(ms, 1000);
  EXPECT_EQ(Join(terminal), 0) << "1: no query, 2: the reply was echoed to the caller";
  close(slave);
  close(master);
}

// Silence ends the probe after 1.5 s; the raw reading routines see what comes later.
TEST_F(ProbeStdio, SilenceThenRawReads) {
  int in[2], out[2];
  ASSERT_EQ(pipe(in), 0);
  ASSERT_EQ(pipe(out), 0);
  Swap(in[0], out[1]);
  std::string ver = "unset";
  const auto start = std::chrono::steady_clock::now();
  const bool found = DetectSyncTerm(ver);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  const bool availBefore = RawStdInAvail();
  ASSERT_EQ(write(in[1], "zy", 2), 2);
  const bool availAfter = RawStdInAvail();
  const unsigned char first = RawStdInRead();
  unsigned char second = 0;
  const bool gotSecond = RawStdInChar(100, second);
  unsigned char none = 'u';
  const bool gotNone = RawStdInChar(100, none);
  char query[8] = {};
  const ssize_t queryLen = read(out[0], query, sizeof query);
  EXPECT_FALSE(found);
  EXPECT_EQ(ver, "");
  EXPECT_GE(ms, 1400);
  EXPECT_LE(ms, 2100);
  EXPECT_EQ(std::string(query, queryLen > 0 ? static_cast<std::size_t>(queryLen) : 0), "\x1B[c");
  EXPECT_FALSE(availBefore);
  EXPECT_TRUE(availAfter);
  EXPECT_EQ(first, 'z');
  EXPECT_TRUE(gotSecond);
  EXPECT_EQ(second, 'y');
  EXPECT_FALSE(gotNone);
  EXPECT_EQ(none, 0);
  for (int fd : {in[0], in[1], out[0], out[1]}) close(fd);
}
