// The connection over a Windows socket.
#ifndef _WIN32_WINNT
#define _WIN32_WINNT 0x0600  // WSAPoll
#endif
#include <winsock2.h>

#include <cstdint>

#include "velkor/comm.h"

const bool CommSysTelnet = true;

// The socket number as Windows knows it.
static SOCKET CommSocket(std::int32_t AHandle) { return static_cast<SOCKET>(static_cast<std::uintptr_t>(AHandle)); }

// Starts Winsock once per process and keeps it started: a cleanup could take the process's
// sockets with it.
static bool CommWinsockStarted() {
  static WSADATA data;
  static const bool started = WSAStartup(MAKEWORD(2, 2), &data) == 0;
  return started;
}

bool CommSysUsable(std::int32_t AHandle) {
  if (!CommWinsockStarted()) return false;
  int type = 0;
  int len = sizeof(type);
  return getsockopt(CommSocket(AHandle), SOL_SOCKET, SO_TYPE, reinterpret_cast<char *>(&type), &len) == 0 &&
         type == SOCK_STREAM;
}

bool CommSysOpen(std::int32_t AHandle) {
  CommWinsockStarted();
  u_long nonBlocking = 0;
  ioctlsocket(CommSocket(AHandle), FIONBIO, &nonBlocking);
  return true;
}

// WSAPoll, not select: any socket number works.
int CommSysReadable(std::int32_t AHandle) {
  WSAPOLLFD p = {};
  p.fd = CommSocket(AHandle);
  p.events = POLLRDNORM;
  const int r = WSAPoll(&p, 1, 0);
  if (r == SOCKET_ERROR) return -1;
  if (r == 0) return 0;
  // A hang-up or socket error still gives 1, so that ReceiveData goes on to recv, whose 0 or -1
  // then clears the carrier.
  return (p.revents & POLLNVAL) ? -1 : 1;
}

int CommSysReceive(std::int32_t AHandle, unsigned char *ABuf, int ALen) {
  const int n = recv(CommSocket(AHandle), reinterpret_cast<char *>(ABuf), ALen, 0);
  return n == SOCKET_ERROR ? -1 : n;
}

// Non-blocking for this one send only (Winsock has no per-call flag), so a full socket gives 0
// at once; the socket is back in blocking mode before the call returns.
int CommSysSend(std::int32_t AHandle, const unsigned char *ABuf, int ALen) {
  const SOCKET s = CommSocket(AHandle);
  u_long mode = 1;
  if (ioctlsocket(s, FIONBIO, &mode) != 0) return -1;
  const int n = send(s, reinterpret_cast<const char *>(ABuf), ALen, 0);
  const int error = n == SOCKET_ERROR ? WSAGetLastError() : 0;
  mode = 0;
  ioctlsocket(s, FIONBIO, &mode);
  if (n != SOCKET_ERROR) return n;
  return error == WSAEWOULDBLOCK ? 0 : -1;
}

int CommSysWaitWritable(std::int32_t AHandle, int AMilliseconds) {
  WSAPOLLFD p = {};
  p.fd = CommSocket(AHandle);
  p.events = POLLWRNORM;
  const int r = WSAPoll(&p, 1, AMilliseconds);
  if (r == SOCKET_ERROR) return -1;
  if (r == 0) return 0;
  return (p.revents & POLLNVAL) ? -1 : 1;
}

void CommSysShutdown(std::int32_t AHandle) { shutdown(CommSocket(AHandle), SD_BOTH); }

void CommSysClose(std::int32_t AHandle) { closesocket(CommSocket(AHandle)); }
