// Fuzz target: the caller's bytes through the connection's receive path (telnet filter, line-end
// folding, receive buffer) into the key reader, the line editor or the light-bar menu, over a
// real socket pair. The first bytes choose the reader and its settings; the rest is what the
// caller types. When every byte has been taken the reader would wait: its 1 ms wait ends the run.
#include <sys/socket.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "velkor/comm.h"
#include "velkor/door.h"

namespace {

int Door = -1, Peer = -1;

// The caller has typed everything: thrown from the key wait's sleep.
struct TTypedOut {};

// The key wait sleeps 1 ms only when nothing is left; the ESC waits (50 ms) pass at once.
void SleepOrEnd(int AMilliseconds) {
  if (AMilliseconds == 1) throw TTypedOut{};
}

void Start() {
  int fds[2];
  if (socketpair(AF_UNIX, SOCK_STREAM, 0, fds) != 0) std::abort();
  Door = fds[0];
  Peer = fds[1];
  const int big = 4 << 20;
  for (int fd : fds)
    for (int opt : {SO_SNDBUF, SO_RCVBUF}) setsockopt(fd, SOL_SOCKET, opt, &big, sizeof big);
  ClockSleepHook = SleepOrEnd;
}

// Reads everything the door has sent back (echo, fields, menu items).
void DrainPeer() {
  static char buf[65536];
  while (recv(Peer, buf, sizeof buf, MSG_DONTWAIT) > 0) {
  }
}

// Keys until the caller's bytes are used up; a cursor key is one of the four.
void ReadKeys() {
  for (;;) {
    const unsigned char k = DoorReadKey();
    if (DoorLastKey.Extended && k != 'H' && k != 'P' && k != 'M' && k != 'K') std::abort();
    if (DoorLastKey.Location != lkUser || DoorLastKey.Ch != k) std::abort();
  }
}

// Line editor sessions until the bytes are used up; each result fits the field's rules.
void EditLines(const std::uint8_t *ASettings) {
  const char *sets[] = {DOOR_INPUT_CHARS_ALL, DOOR_INPUT_CHARS_ALPHA, DOOR_INPUT_CHARS_NUMERIC,
                        DOOR_INPUT_CHARS_FILENAME};
  const std::string allowed = sets[(ASettings[0] >> 2) % 4];
  const unsigned char password = (ASettings[0] & 16) ? '*' : 0;
  const unsigned char visible = ASettings[1], maxLength = ASettings[2];
  const std::string defaultText = "Default|1F`x";
  for (;;) {
    const std::string cut = defaultText.substr(0, maxLength);
    const std::string got = DoorInput(defaultText, allowed, password, visible, maxLength, ASettings[0]);
    if (got != cut) {
      if (got.size() > maxLength) std::abort();
      for (char c : got)
        if (allowed.find(c) == std::string::npos && cut.find(c) == std::string::npos) std::abort();
    }
    DrainPeer();
  }
}

// Light-bar menus until the bytes are used up; the bar stays on an item of the page.
void ChooseItems(const std::uint8_t *ASettings) {
  const int count = ASettings[1] % 12;
  DoorLiteBarOptions.clear();
  for (int i = 0; i < count; ++i) DoorLiteBarOptions.push_back("Item " + std::to_string(i));
  const std::int32_t page = static_cast<std::int8_t>(ASettings[2]) % 16;
  DoorLiteBarIndex = 0;
  for (;;) {
    DoorLiteBar(page);
    const std::int32_t last = std::min<std::int32_t>(page, count) - 1;
    if (DoorLiteBarIndex < 0 || (DoorLiteBarIndex > 0 && DoorLiteBarIndex > last)) std::abort();
    DrainPeer();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize) {
  static const bool started = (Start(), true);
  (void)started;
  if (ASize < 3 || ASize > 4096) return 0;
  DoorResetState();
  CommResetState();
  CommOpen(Door);
  Stdio = false;
  if (send(Peer, AData + 3, ASize - 3, 0) != static_cast<ssize_t>(ASize - 3)) std::abort();
  try {
    switch (AData[0] % 3) {
      case 0: ReadKeys(); break;
      case 1: EditLines(AData); break;
      default: ChooseItems(AData); break;
    }
  } catch (const TTypedOut &) {
  }
  DrainPeer();
  return 0;
}
