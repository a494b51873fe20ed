#include "platform/dos/host.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/dos/bios.h"
#include "platform/dos/dpmi.h"
#include "platform/dos/fossil.h"

namespace {

// Everything here is set up from the DPMI host's own start, before other modules: plain data only.
constexpr std::uint32_t SCREEN_BYTES = 80 * 25 * 2;
// How long the end of the program waits for the line to take what the driver still holds (ms).
constexpr int DRAIN_LIMIT = 5000;

int LinePort = -1, LineFd = -1;
bool LineUp = false;
unsigned char Transmit[HOST_TRANSMIT_BUFFER];
int TransmitLen = 0;

int KeyboardFd = -1;
bool ExtendedPending = false;  // a 0 has been read: the next byte is its scan code

int ScreenFd = -1;
unsigned char ScreenShown[SCREEN_BYTES];

[[noreturn]] void HostRefuse(const char *AName, const char *AValue) {
  std::fprintf(stderr, "DOS stand-in: %s=%s names nothing usable\n", AName, AValue);
  std::_Exit(3);
}

// A whole non-negative number, or -1.
int HostNumber(const char *AText) {
  char *end = nullptr;
  errno = 0;
  const long v = std::strtol(AText, &end, 10);
  return (end == AText || *end != '\0' || errno != 0 || v < 0 || v > 0x7FFFFFFF) ? -1 : static_cast<int>(v);
}

// ---- The serial line ---------------------------------------------------------------------

// The far end has gone: the carrier drops and nothing more is sent.
void LineDown() {
  LineUp = false;
  TransmitLen = 0;
  FossilSetCarrier(LinePort, false);
}

// Bytes that came in on the socket, onto the port's receive queue.
void LineReceive() {
  char buf[4096];
  for (;;) {
    const ssize_t n = recv(LineFd, buf, sizeof buf, MSG_DONTWAIT);
    if (n > 0) {
      FossilLineReceive(LinePort, std::string(buf, static_cast<std::size_t>(n)));
      continue;
    }
    if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) LineDown();
    return;
  }
}

// What the transmit buffer holds, onto the socket as far as it takes it now.
void LineTransmit() {
  while (LineUp && TransmitLen > 0) {
    const ssize_t n = send(LineFd, Transmit, static_cast<std::size_t>(TransmitLen), MSG_DONTWAIT | MSG_NOSIGNAL);
    if (n < 0) {
      if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) LineDown();
      return;
    }
    std::memmove(Transmit, Transmit + n, static_cast<std::size_t>(TransmitLen - n));
    TransmitLen -= static_cast<int>(n);
  }
}

// The line both ways, and the driver told how much its transmit buffer takes now; once the far
// end has gone, what the program sends is lost.
void LinePump() {
  if (LineFd < 0) return;
  if (LineUp) LineReceive();
  const std::string sent = FossilLineTakeSent(LinePort);
  if (LineUp) {
    const std::size_t n = std::min<std::size_t>(sent.size(), HOST_TRANSMIT_BUFFER - TransmitLen);
    std::memcpy(Transmit + TransmitLen, sent.data(), n);
    TransmitLen += static_cast<int>(n);
    LineTransmit();
  }
  FossilSetTransmitRoom(LinePort, HOST_TRANSMIT_BUFFER - TransmitLen);
}

// ---- Keyboard and screen -----------------------------------------------------------------------

// Bytes read from the keyboard's descriptor, as keys typed.
void KeyboardReceive() {
  unsigned char buf[256];
  pollfd p = {KeyboardFd, POLLIN, 0};
  while (poll(&p, 1, 0) == 1 && (p.revents & POLLIN) != 0) {
    const ssize_t n = read(KeyboardFd, buf, sizeof buf);
    if (n <= 0) {
      KeyboardFd = -1;  // the keyboard has ended: no more keys
      return;
    }
    for (ssize_t i = 0; i < n; ++i) {
      if (ExtendedPending) BiosKeyboardPush(0, buf[i]);
      else if (buf[i] != 0) BiosKeyboardPush(buf[i], 0);
      ExtendedPending = !ExtendedPending && buf[i] == 0;
    }
  }
}

// The screen onto the end of its file when it changed since it was last written.
void ScreenShow() {
  if (ScreenFd < 0 || std::memcmp(ScreenShown, DosMemory + VIDEO_TEXT_BASE, SCREEN_BYTES) == 0) return;
  std::memcpy(ScreenShown, DosMemory + VIDEO_TEXT_BASE, SCREEN_BYTES);
  if (write(ScreenFd, ScreenShown, SCREEN_BYTES) != static_cast<ssize_t>(SCREEN_BYTES)) {
    std::fprintf(stderr, "DOS stand-in: the screen file cannot be written\n");
    std::_Exit(3);
  }
}

// ---- The services as the host runs them -------------------------------------------------------

// The program has ended: what the driver still holds goes onto the line.
void HostLineEnd() {
  LinePump();
  for (int waited = 0; LineUp && TransmitLen > 0 && waited < DRAIN_LIMIT; waited += 10) {
    pollfd p = {LineFd, POLLOUT, 0};
    poll(&p, 1, 10);
    LineTransmit();
  }
}

void HostFossilInterrupt(TRealModeRegs &ARegs) {
  // Registered at the program's first call, after every module has started, so it runs before
  // the stand-in driver's queues are gone, and after the door's own exit (its closing reset).
  static const bool drainAtEnd = LineFd >= 0 && std::atexit(HostLineEnd) == 0;
  (void)drainAtEnd;
  LinePump();
  FossilInterrupt(ARegs);
  LinePump();
}

void HostKeyboardInterrupt(TRealModeRegs &ARegs) {
  if (KeyboardFd >= 0) KeyboardReceive();
  BiosKeyboardInterrupt(ARegs);
}

// DOS_STANDIN_LINE: "P:FD".
void HostLineStart(const char *AValue) {
  const char *colon = std::strchr(AValue, ':');
  if (colon == nullptr) HostRefuse("DOS_STANDIN_LINE", AValue);
  const std::string port(AValue, colon);
  LinePort = HostNumber(port.c_str());
  LineFd = HostNumber(colon + 1);
  int type = 0;
  socklen_t len = sizeof type;
  if (LinePort < 0 || LinePort >= FOSSIL_PORTS || LineFd < 0 ||
      getsockopt(LineFd, SOL_SOCKET, SO_TYPE, &type, &len) != 0 || type != SOCK_STREAM)
    HostRefuse("DOS_STANDIN_LINE", AValue);
  LineUp = true;
}

}  // namespace

void DosHostStart() {
  bool any = false;
  if (const char *line = std::getenv("DOS_STANDIN_LINE")) {
    HostLineStart(line);
    any = true;
  }
  if (const char *keyboard = std::getenv("DOS_STANDIN_KEYBOARD")) {
    KeyboardFd = HostNumber(keyboard);
    if (KeyboardFd < 0 || fcntl(KeyboardFd, F_GETFD) < 0) HostRefuse("DOS_STANDIN_KEYBOARD", keyboard);
    any = true;
  }
  if (const char *screen = std::getenv("DOS_STANDIN_SCREEN")) {
    ScreenFd = open(screen, O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
    if (ScreenFd < 0) HostRefuse("DOS_STANDIN_SCREEN", screen);
    std::memset(ScreenShown, 0xFF, SCREEN_BYTES);  // unlike any screen: written at once
    ScreenShow();
    any = true;
  }
  if (!any) return;
  DpmiSetRealModeService(BIOS_KEYBOARD_INTERRUPT, HostKeyboardInterrupt);
  DpmiSetRealModeService(FOSSIL_INTERRUPT, HostFossilInterrupt);
}

void DosHostVideoWritten() { ScreenShow(); }
