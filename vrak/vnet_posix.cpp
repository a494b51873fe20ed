// The update check's network on Linux: sockets, the resolver, OpenSSL loaded with dlopen.
#include <cerrno>
#include <csignal>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "vrak/vnet.h"

std::string NetSslLibraryName = "libssl.so.3";
std::string NetCryptoLibraryName = "libcrypto.so.3";
bool (*NetResolveHook)(const std::string &, std::uint16_t, std::vector<TNetAddress> &) = NetSysResolve;

namespace {

// SIGPIPE's disposition before the request: OpenSSL writes to the socket with write(), and a
// server that closes early must give an error, not end the door.
struct sigaction SavedPipe;
bool PipeSaved = false;

}  // namespace

bool NetSysBegin() {
  struct sigaction ignore = {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  PipeSaved = sigaction(SIGPIPE, &ignore, &SavedPipe) == 0;
  return true;
}

void NetSysEnd() {
  if (PipeSaved) sigaction(SIGPIPE, &SavedPipe, nullptr);
  PipeSaved = false;
}

bool NetSysResolve(const std::string &AHost, std::uint16_t APort, std::vector<TNetAddress> &AOut) {
  addrinfo hints = {};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICSERV;
  addrinfo *list = nullptr;
  if (getaddrinfo(AHost.c_str(), std::to_string(APort).c_str(), &hints, &list) != 0) return false;
  for (const addrinfo *a = list; a != nullptr; a = a->ai_next)
    AOut.push_back({a->ai_family, std::string(reinterpret_cast<const char *>(a->ai_addr), a->ai_addrlen)});
  freeaddrinfo(list);
  return !AOut.empty();
}

int NetSysWait(std::int64_t ASocket, bool AWrite, int AWaitMs) {
  pollfd p = {static_cast<int>(ASocket), static_cast<short>(AWrite ? POLLOUT : POLLIN), 0};
  int r;
  do r = poll(&p, 1, AWaitMs);
  while (r < 0 && errno == EINTR);
  if (r < 0 || (p.revents & POLLNVAL) != 0) return -1;
  return r > 0 ? 1 : 0;  // an error or hang-up shows in the call that follows
}

std::int64_t NetSysConnect(const TNetAddress &AAddress, int AWaitMs) {
  sockaddr_storage address = {};
  if (AAddress.Record.size() > sizeof address) return NET_NO_SOCKET;
  std::memcpy(&address, AAddress.Record.data(), AAddress.Record.size());
  const int s = socket(AAddress.Family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (s < 0) return NET_NO_SOCKET;
  const socklen_t len = static_cast<socklen_t>(AAddress.Record.size());
  int error = 0;
  socklen_t errorLen = sizeof error;
  if (connect(s, reinterpret_cast<const sockaddr *>(&address), len) == 0) return s;
  if (errno == EINPROGRESS && NetSysWait(s, true, AWaitMs) == 1 &&
      getsockopt(s, SOL_SOCKET, SO_ERROR, &error, &errorLen) == 0 && error == 0)
    return s;
  close(s);
  return NET_NO_SOCKET;
}

void NetSysClose(std::int64_t ASocket) { close(static_cast<int>(ASocket)); }

void *NetSysLoadLibrary(const std::string &AName) { return dlopen(AName.c_str(), RTLD_NOW | RTLD_LOCAL); }

void *NetSysSymbol(void *ALibrary, const char *AName) { return dlsym(ALibrary, AName); }

void NetSysEachRootCertificate(void (*)(const unsigned char *, long, void *), void *) {}
