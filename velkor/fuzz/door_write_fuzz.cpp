// Fuzz target: DoorWrite's pipe-code and backtick-code passes over a socket pair, with the
// pauses faked and a key waiting for every "more" prompt.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

#include "velkor/comm.h"
#include "velkor/door.h"
#include "velkor/stringutils.h"

namespace {

int Peer = -1;

// A sleep that returns at once.
void NoSleep(int) {}

// Reads everything the door has sent so far.
void DrainPeer() {
  char buf[65536];
  while (recv(Peer, buf, sizeof buf, MSG_DONTWAIT) > 0) {
  }
}

void Start() {
  int fds[2];
  if (socketpair(AF_UNIX, SOCK_STREAM, 0, fds) != 0) std::abort();
  Peer = fds[1];
  int big = 4 << 20;
  setsockopt(fds[0], SOL_SOCKET, SO_SNDBUF, &big, sizeof big);
  setsockopt(fds[1], SOL_SOCKET, SO_RCVBUF, &big, sizeof big);
  CommOpen(fds[0]);
  Stdio = false;
  ClockSleepHook = NoSleep;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize) {
  static const bool started = (Start(), true);
  (void)started;
  if (ASize == 0 || ASize > 2048) return 0;
  DoorSession.PipeWrite = (AData[0] & 1) != 0;
  DoorSession.VeskWrite = (AData[0] & 2) != 0;
  const std::string text(reinterpret_cast<const char *>(AData + 1), ASize - 1);
  const std::string keys(text.size() + 1, ' ');  // one key for every possible prompt
  if (send(Peer, keys.data(), keys.size(), 0) != static_cast<ssize_t>(keys.size())) std::abort();
  DoorWrite(text);
  DoorWriteCentered(text);
  if (VeskStrip(text).size() > text.size()) std::abort();
  while (CommCharAvail()) CommReadChar();  // the keys no prompt took
  DrainPeer();
  return 0;
}
