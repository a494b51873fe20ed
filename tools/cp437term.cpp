// cp437term: runs a program on a pty of its own and shows what it writes in this terminal with
// the PC character set (code page 437) turned into UTF-8, so the game's art and frames show right
// in a UTF-8 terminal. Keys typed here reach the program unchanged. Its exit status is the
// program's. Usage: cp437term PROGRAM [ARGUMENTS...]
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The Unicode characters of bytes 128 to 255 in code page 437.
constexpr char16_t CP437_HIGH[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC,
    0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2,
    0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310,
    0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C,
    0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF,
    0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2,
    0x25A0, 0x00A0,
};

// One byte of code page 437 appended as UTF-8; bytes below 128 (the controls among them) as they are.
void AppendUtf8(std::string &AOut, unsigned char AByte) {
  if (AByte < 128) {
    AOut += static_cast<char>(AByte);
    return;
  }
  const char16_t c = CP437_HIGH[AByte - 128];
  if (c < 0x800) {
    AOut += static_cast<char>(0xC0 | (c >> 6));
  } else {
    AOut += static_cast<char>(0xE0 | (c >> 12));
    AOut += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
  }
  AOut += static_cast<char>(0x80 | (c & 0x3F));
}

// Writes the whole buffer, continuing after interruptions and partial writes.
bool WriteAll(int AFd, const char *AData, std::size_t ALen) {
  while (ALen > 0) {
    const ssize_t n = write(AFd, AData, ALen);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    AData += n;
    ALen -= static_cast<std::size_t>(n);
  }
  return true;
}

termios SavedTerminal;
bool TerminalRaw = false;

// This terminal raw while the program runs: every key goes to it as typed.
void TerminalMakeRaw() {
  if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &SavedTerminal) != 0) return;
  termios raw = SavedTerminal;
  cfmakeraw(&raw);
  TerminalRaw = tcsetattr(STDIN_FILENO, TCSANOW, &raw) == 0;
}

void TerminalRestore() {
  if (TerminalRaw) tcsetattr(STDIN_FILENO, TCSANOW, &SavedTerminal);
}

// Copies the program's output (converted) and this terminal's keys until the program's side closes.
void Relay(int AMaster) {
  bool keysOpen = true;
  char buf[4096];
  std::string out;
  for (;;) {
    pollfd fds[2] = {{AMaster, POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
    if (poll(fds, keysOpen ? 2 : 1, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
      const ssize_t n = read(AMaster, buf, sizeof buf);
      if (n <= 0) return;  // EIO once the program and its children have closed the pty
      out.clear();
      for (ssize_t i = 0; i < n; i++) AppendUtf8(out, static_cast<unsigned char>(buf[i]));
      if (!WriteAll(STDOUT_FILENO, out.data(), out.size())) return;
    }
    if (keysOpen && (fds[1].revents & (POLLIN | POLLHUP | POLLERR))) {
      const ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
      if (n <= 0 || !WriteAll(AMaster, buf, static_cast<std::size_t>(n))) keysOpen = false;
    }
  }
}

}  // namespace

int main(int argc, char **argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s PROGRAM [ARGUMENTS...]\n", argv[0]);
    return 2;
  }
  winsize size = {25, 80, 0, 0};
  if (isatty(STDIN_FILENO)) ioctl(STDIN_FILENO, TIOCGWINSZ, &size);
  int master = -1;
  const pid_t child = forkpty(&master, nullptr, nullptr, &size);
  if (child < 0) {
    std::perror("cp437term: forkpty");
    return 1;
  }
  if (child == 0) {
    execvp(argv[1], argv + 1);
    std::fprintf(stderr, "cp437term: %s: %s\n", argv[1], std::strerror(errno));
    _exit(127);
  }
  std::signal(SIGPIPE, SIG_IGN);
  TerminalMakeRaw();
  Relay(master);
  TerminalRestore();
  close(master);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}
