// Output path pieces that need a key or a broken pipe: the "more" prompt, a missing file's
// report, and a write to a reader that has gone.
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <ios>
#include <unistd.h>

#include "comm_test_pair.h"
#include "velkor/comm.h"
#include "velkor/crt2.h"
#include "velkor/door.h"

namespace {

const std::string E = "\x1b";

// Connection mode over a socket pair: what the door sends is read on the peer.
class OutputComm : public TDoorOnPair {
 protected:
  void SetUp() override {
    TDoorOnPair::SetUp();
    SetTextAttr(7);
  }
};

}  // namespace

TEST_F(OutputComm, WriteDoublesByte255) {
  DoorWrite("a\xff" "b");
  EXPECT_EQ(TestPeerDrain(Pair), "a\xff\xff" "b");
}

TEST_F(OutputComm, MorePrompt) {
  DoorSession.VeskWrite = true;
  TestPeerSendSettled(Pair, " ");
  DoorWrite("a`kb");
  const std::string prompt = E + "[40m  " + E + "[0;32m" + E + "[40m" + E + "[0m" + E + "[40m" + E + "[0;32m" + E +
                             "[40m<" + E + "[1;32m" + E + "[0m" + E + "[40m" + E + "[1;32mMORE" + E + "[0;32m" + E +
                             "[40m" + E + "[0m" + E + "[40m" + E + "[0;32m" + E + "[40m>";
  EXPECT_EQ(TestPeerDrain(Pair), "a" + prompt + "\b\b\b\b\b\b\b\b        \b\b\b\b\b\b\b\bb");
  EXPECT_EQ(GetTextAttr(), 0x02);
  EXPECT_FALSE(CommCharAvail());  // the key was taken
}

TEST_F(OutputComm, MissingFileIsReportedAndWaitsForAKey) {
  TestPeerSendSettled(Pair, "k");
  DoorDisplayFile("no_such_file.ans");
  EXPECT_EQ(TestPeerDrain(Pair),
            "Error reading \"no_such_file.ans\": No such file or directory\r\nHit a key to continue\r\n");
  EXPECT_EQ(DoorLastKey.Ch, 'k');
}

// Standard output on a pipe whose reader has gone: an I/O error, and the process lives on.
TEST(OutputStdout, WriteToGoneReaderIsAnIOError) {
  DoorResetState();
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  close(fds[0]);
  fflush(stdout);
  const int saved = dup(STDOUT_FILENO);
  dup2(fds[1], STDOUT_FILENO);
  close(fds[1]);
  bool raised = false;
  try {
    for (int i = 0; i < 100 && !raised; i++) DoorWrite(std::string(4096, 'x'));
  } catch (const std::ios_base::failure &) {
    raised = true;
  }
  DoorFlush();  // quiet: the failure has been reported
  dup2(saved, STDOUT_FILENO);
  close(saved);
  std::clearerr(stdout);
  EXPECT_TRUE(raised);
  DoorResetState();
}
