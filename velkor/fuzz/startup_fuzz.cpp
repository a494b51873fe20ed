// Fuzz target: the command line through the switch walk and the mode choice of start-up. The
// input is the arguments, separated by NUL bytes. The ends of start-up (the usage text, the
// failures' pause) end the run here instead of the process; a socket pair stands at a fixed
// descriptor for the switches or a drop file to name.
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "velkor/comm.h"
#include "velkor/door.h"

namespace {

// The door's end of the caller's socket, as a board would hand it over, and the caller's end
// (the lowest free descriptors, numbers a fuzzer finds soon); the switches may name either.
int DOOR_FD = -1, PEER_FD = -1;

// Start-up ended the way it ends the process: through the usage hook or the 2500 ms pause.
struct TStartEnded {};

void EndByUsage() { throw TStartEnded{}; }

void SleepOrEnd(int AMilliseconds) {
  if (AMilliseconds == 2500) throw TStartEnded{};
}

// Switch letters the kit hands on: taken as they come.
void TakeSwitch(char AKey, const std::string &) {
  if (AKey >= 'a' && AKey <= 'z') std::abort();  // the letter comes upper-cased
}

// A fresh socket pair at DOOR_FD and PEER_FD (start-up may have closed one of them).
void MakeLine() {
  int fds[2];
  if (socketpair(AF_UNIX, SOCK_STREAM, 0, fds) != 0) std::abort();
  if (DOOR_FD < 0) {
    DOOR_FD = fds[0];
    PEER_FD = fds[1];
    return;
  }
  if (dup2(fds[0], DOOR_FD) != DOOR_FD || dup2(fds[1], PEER_FD) != PEER_FD) std::abort();
  close(fds[0]);
  close(fds[1]);
}

// Reads what the door sent on either end.
void DrainLine() {
  static char buf[65536];
  for (int fd : {DOOR_FD, PEER_FD})
    while (recv(fd, buf, sizeof buf, MSG_DONTWAIT) > 0) {
    }
}

void Start() {
  const int null = open("/dev/null", O_RDWR);
  dup2(null, STDOUT_FILENO);  // the local console's messages
  dup2(null, STDIN_FILENO);
  close(null);
  MakeLine();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize) {
  static const bool started = (Start(), true);
  (void)started;
  if (ASize > 512) return 0;
  DoorResetState();
  CommResetState();
  DoorOnUsage = EndByUsage;
  DoorOnLocalLogin = nullptr;
  DoorOnCLP = TakeSwitch;
  ClockSleepHook = SleepOrEnd;
  std::vector<std::string> args{"door"};
  std::string arg;
  for (std::size_t i = 0; i <= ASize; ++i) {
    if (i == ASize || AData[i] == 0) {
      args.push_back(arg);
      arg.clear();
    } else {
      arg += static_cast<char>(AData[i]);
    }
  }
  DoorCommandLine = args;
  bool ended = false;
  try {
    DoorStartup();
  } catch (const TStartEnded &) {
    ended = true;
  } catch (const std::exception &) {
    ended = true;  // a drop file that could not be read: the caller of start-up is told
  }
  if (!ended) {
    // Connection mode exactly when a usable connection was opened, with the checks on.
    if (Stdio == DoorCommIsOpen() || DoorSession.Events == Stdio) std::abort();
    if (!Stdio && DoorDropInfo.ComNum != DOOR_FD && DoorDropInfo.ComNum != PEER_FD) std::abort();
  }
  DrainLine();
  const bool wasOpen = DoorCommIsOpen();
  DoorShutdown();
  if (wasOpen) {
    close(DOOR_FD);  // the end start-up did not take
    close(PEER_FD);
    MakeLine();
  }
  return 0;
}
