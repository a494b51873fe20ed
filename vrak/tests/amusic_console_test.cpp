// The terminal probe of the Windows and DOS builds in local and stdio modes: no terminal to ask.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#if VRAK_PLATFORM_WINDOWS
#include <io.h>
#else
#include <unistd.h>
#endif

#include "platform/textcon.h"
#include "velkor/door.h"
#include "vrak/amusic.h"

TEST(ProbeConsole, FalseAtOnceInStdioMode) {
  DoorResetState();
  Stdio = true;
  // Standard output into a file, and the console's screen kept for comparison.
  std::fflush(stdout);
  const char name[] = "amusic_console_test.out";
  const int file = open(name, O_RDWR | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(file, 0);
  const int savedOut = dup(1);
  dup2(file, 1);
  const TConScreen before = ConScreen;

  std::string ver = "unset";
  const auto start = std::chrono::steady_clock::now();
  const bool found = DetectSyncTerm(ver);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  std::fflush(stdout);
  const long written = lseek(file, 0, SEEK_END);
  dup2(savedOut, 1);
  close(savedOut);
  close(file);
  std::remove(name);

  EXPECT_FALSE(found);
  EXPECT_EQ(ver, "");
  EXPECT_LE(ms, 50);
  EXPECT_EQ(written, 0) << "the query was sent";
  EXPECT_EQ(std::memcmp(&before, &ConScreen, sizeof before), 0) << "the query was drawn";
  DoorResetState();
}
