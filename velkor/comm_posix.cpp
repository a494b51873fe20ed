// The connection over a POSIX stream socket.
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "velkor/comm.h"

const bool CommSysTelnet = true;

bool CommSysUsable(std::int32_t AHandle) {
  int type = 0;
  socklen_t len = sizeof(type);
  return AHandle >= 0 && getsockopt(AHandle, SOL_SOCKET, SO_TYPE, &type, &len) == 0 && type == SOCK_STREAM;
}

bool CommSysOpen(std::int32_t AHandle) {
  const int flags = fcntl(AHandle, F_GETFL);
  fcntl(AHandle, F_SETFL, flags & ~O_NONBLOCK);
  return true;
}

// poll, not select: any descriptor number works.
int CommSysReadable(std::int32_t AHandle) {
  pollfd p = {AHandle, POLLIN, 0};
  const int r = poll(&p, 1, 0);
  if (r < 0) return -1;
  if (r == 0) return 0;
  return (p.revents & POLLNVAL) ? -1 : 1;  // POLLHUP and POLLERR read as readable: recv tells
}

int CommSysReceive(std::int32_t AHandle, unsigned char *ABuf, int ALen) {
  ssize_t n;
  do n = recv(AHandle, ABuf, static_cast<std::size_t>(ALen), 0);
  while (n < 0 && errno == EINTR);
  return static_cast<int>(n);
}

// MSG_NOSIGNAL: a peer that has gone gives an error, never SIGPIPE; MSG_DONTWAIT: a full socket
// gives 0 at once, and the socket itself (shared with the board) stays in blocking mode.
int CommSysSend(std::int32_t AHandle, const unsigned char *ABuf, int ALen) {
  ssize_t n;
  do n = send(AHandle, ABuf, static_cast<std::size_t>(ALen), MSG_NOSIGNAL | MSG_DONTWAIT);
  while (n < 0 && errno == EINTR);
  if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return 0;
  return static_cast<int>(n);
}

int CommSysWaitWritable(std::int32_t AHandle, int AMilliseconds) {
  pollfd p = {AHandle, POLLOUT, 0};
  const int r = poll(&p, 1, AMilliseconds);
  if (r < 0) return errno == EINTR ? 0 : -1;
  if (r == 0) return 0;
  return (p.revents & POLLNVAL) ? -1 : 1;  // POLLHUP and POLLERR: the next send tells
}

void CommSysShutdown(std::int32_t AHandle) { shutdown(AHandle, SHUT_RDWR); }

void CommSysClose(std::int32_t AHandle) { close(AHandle); }
