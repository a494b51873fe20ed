// A board ends a door with a signal while the door changes a shared file: the signal waits
// until the change is whole, then ends the process as it would have. The shared file is a FIFO
// here, so the test can hold the door in the middle of its write.
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>

#include "tests/support/test_child.h"
#include "vdata/tests/workdir.h"
#include "vdata/vdata.h"

namespace {

// The signals a board may end a door with.
const int EndSignals[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM};

// A node process doing one change of a shared file.
struct TNode {
  pid_t Pid = -1;
  int Status = 0;
  bool Ended = false;
};

// Starts a node that runs AWork in the working directory (no core file for SIGQUIT).
TNode StartNode(int (*AWork)()) {
  TNode node;
  node.Pid = TestFork();
  if (node.Pid == 0) {
    const rlimit none = {0, 0};
    setrlimit(RLIMIT_CORE, &none);
    _exit(AWork());
  }
  return node;
}

bool StillRunning(TNode &ANode) {
  if (!ANode.Ended && waitpid(ANode.Pid, &ANode.Status, WNOHANG) == ANode.Pid) ANode.Ended = true;
  return !ANode.Ended;
}

// The signal that ended the node (-1 when it exited or did not end within 10 s: then killed).
int EndingSignal(TNode &ANode) {
  for (int i = 0; i < 2000 && StillRunning(ANode); ++i) usleep(5000);
  if (StillRunning(ANode)) {
    kill(ANode.Pid, SIGKILL);
    waitpid(ANode.Pid, &ANode.Status, 0);
    return -1;
  }
  return WIFSIGNALED(ANode.Status) ? WTERMSIG(ANode.Status) : -1;
}

// Whether another process holds a lock on the file (a probe that opens without waiting).
bool LockedElsewhere(const char *AName) {
  const int fd = open(AName, O_RDONLY | O_NONBLOCK);
  if (fd < 0) return false;
  const bool locked = flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  close(fd);
  return locked;
}

// Waits up to 10 s for the node to hold the lock on AName.
bool NodeHoldsLock(const char *AName) {
  for (int i = 0; i < 2000; ++i) {
    if (LockedElsewhere(AName)) return true;
    usleep(5000);
  }
  return false;
}

// Fills a FIFO opened without blocking until it takes nothing more; the bytes written.
std::size_t FillFifo(int AFd) {
  std::size_t filled = 0;
  const char block[4096] = {};
  for (std::size_t size : {sizeof block, std::size_t{1}})
    for (ssize_t n; (n = write(AFd, block, size)) > 0;) filled += static_cast<std::size_t>(n);
  return filled;
}

// Reads from AFd until AWant bytes have come or nothing comes for 10 s.
std::string ReadFifo(int AFd, std::size_t AWant) {
  std::string got;
  char buf[4096];
  while (got.size() < AWant) {
    pollfd p = {AFd, POLLIN, 0};
    if (poll(&p, 1, 10000) <= 0) break;
    const ssize_t n = read(AFd, buf, sizeof buf);
    if (n <= 0) break;
    got.append(buf, static_cast<std::size_t>(n));
  }
  return got;
}

}  // namespace

using EndSignalsTest = WorkDirTest;

// The ledger's append waits in its write (the FIFO is full) when the board's signal comes: the
// process lives on until the whole line is out, then ends by that signal.
TEST_F(EndSignalsTest, LedgerAppendEndsOnlyOnceTheLineIsWhole) {
  const std::string line = "2026-08-09|Ann|215" + std::string(LINE_END);
  for (const int sig : EndSignals) {
    SCOPED_TRACE(strsignal(sig));
    unlink(SCORE_FILE);
    ASSERT_EQ(mkfifo(SCORE_FILE, 0600), 0);
    const int fifo = open(SCORE_FILE, O_RDWR | O_NONBLOCK);
    ASSERT_GE(fifo, 0);
    const std::size_t filled = FillFifo(fifo);
    TNode node = StartNode([] {
      SaveScore("Ann", 2026, 8, 9, 215);
      return 0;
    });
    ASSERT_TRUE(NodeHoldsLock(SCORE_FILE));
    kill(node.Pid, sig);
    usleep(300'000);
    EXPECT_TRUE(StillRunning(node)) << "ended in the middle of the append";
    const std::string out = ReadFifo(fifo, filled + line.size());
    EXPECT_EQ(EndingSignal(node), sig);
    EXPECT_EQ(out.size() >= filled ? out.substr(filled) : "", line);
    close(fifo);
  }
}

// Opens the FIFO for writing once a reader has it open (the node, waiting in its open); -1 when
// none comes within 10 s.
static int OpenWhenRead(const char *AName) {
  for (int i = 0; i < 2000; ++i) {
    const int fd = open(AName, O_WRONLY | O_NONBLOCK);
    if (fd >= 0 || errno != ENXIO) return fd;
    usleep(5000);
  }
  return -1;
}

// The preference rewrite waits while it reads the old file (a FIFO whose writer sends nothing
// yet) when the board's signal comes: the process lives on until the new file has replaced the
// old one whole.
TEST_F(EndSignalsTest, PreferenceRewriteEndsOnlyOnceTheFileIsWhole) {
  const std::string le(LINE_END);
  for (const int sig : EndSignals) {
    SCOPED_TRACE(strsignal(sig));
    unlink(PREF_FILE);
    ASSERT_EQ(mkfifo(PREF_FILE, 0600), 0);
    TNode node = StartNode([] {
      SaveUserMusicPref("Ann", true);
      return 0;
    });
    const int fifo = OpenWhenRead(PREF_FILE);  // the node reads the old file, under its lock
    ASSERT_GE(fifo, 0);
    kill(node.Pid, sig);
    usleep(300'000);
    EXPECT_TRUE(StillRunning(node)) << "ended in the middle of the rewrite";
    const std::string old = "Bob|0" + le;
    EXPECT_EQ(write(fifo, old.data(), old.size()), static_cast<ssize_t>(old.size()));
    close(fifo);  // the old file ends here
    EXPECT_EQ(EndingSignal(node), sig);
    struct stat st {};
    ASSERT_EQ(stat(PREF_FILE, &st), 0);
    ASSERT_TRUE(S_ISREG(st.st_mode)) << "the old file was not replaced";
    EXPECT_EQ(ReadFileBytes(PREF_FILE), old + "Ann|1" + le);
  }
}
