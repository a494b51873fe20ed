// The terminal probe of the Linux build: in local and stdio modes the query goes straight to
// standard output and the reply is read from standard input byte by byte, so whatever follows
// the reply stays there for the game; with a connection it goes over the connection.
#include <cerrno>
#include <poll.h>
#include <unistd.h>

#include "platform/textcon.h"
#include "velkor/door.h"
#include "vrak/amusic.h"

bool RawStdInAvail() {
  pollfd p = {STDIN_FILENO, POLLIN, 0};
  return poll(&p, 1, 0) > 0 && (p.revents & POLLNVAL) == 0;
}

unsigned char RawStdInRead() {
  unsigned char b = 0;
  ssize_t n;
  do n = read(STDIN_FILENO, &b, 1);
  while (n < 0 && errno == EINTR);
  return n == 1 ? b : 0;
}

bool RawStdInChar(std::int32_t ATimeoutMs, unsigned char &Ch) {
  Ch = 0;
  pollfd p = {STDIN_FILENO, POLLIN, 0};
  if (poll(&p, 1, ATimeoutMs < 0 ? 0 : ATimeoutMs) <= 0 || (p.revents & POLLNVAL) != 0) return false;
  ssize_t n;
  do n = read(STDIN_FILENO, &Ch, 1);
  while (n < 0 && errno == EINTR);
  if (n == 1) return true;
  Ch = 0;
  return false;
}

// A byte from standard input within one poll.
static bool ProbePollStdIn(unsigned char &ACh) { return RawStdInChar(PROBE_POLL_MS, ACh); }

// The query in one unbuffered write, after everything written before it.
static void ProbeQueryStdOut() {
  static const char query[] = "\x1B[c";
  DoorFlush();
  ConStdoutPrepare();  // a reader that has gone gives a write error, not SIGPIPE
  ssize_t n;
  do n = write(STDOUT_FILENO, query, sizeof query - 1);
  while (n < 0 && errno == EINTR);
}

bool DetectSyncTerm(std::string &AVer) {
  AVer.clear();
  if (!DoorStdio()) return DetectSyncTermOnComm(AVer);
  ConKeyPressed();  // the keyboard's first look puts a terminal in raw mode, so the reply is not echoed
  ProbeQueryStdOut();
  return ProbeReply(ProbePollStdIn, AVer);
}
