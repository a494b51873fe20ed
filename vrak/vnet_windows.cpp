// The update check's network on Windows: Windows sockets, the resolver, the system's root
// certificates, and OpenSSL's DLLs loaded from the program's folder or the system folder only.
#ifndef _WIN32_WINNT
#define _WIN32_WINNT 0x0600
#endif
#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>
#include <wincrypt.h>

#include <cstring>

#include "vrak/vnet.h"

namespace {

constexpr bool WIN64_BUILD = sizeof(void *) == 8;

}  // namespace

std::string NetSslLibraryName = WIN64_BUILD ? "libssl-3-x64.dll" : "libssl-3.dll";
std::string NetCryptoLibraryName = WIN64_BUILD ? "libcrypto-3-x64.dll" : "libcrypto-3.dll";
bool (*NetResolveHook)(const std::string &, std::uint16_t, std::vector<TNetAddress> &) = NetSysResolve;

// Windows sockets started; they stay started (a resolver thread may still be at work).
bool NetSysBegin() {
  static WSADATA data;
  static const bool started = WSAStartup(MAKEWORD(2, 2), &data) == 0;
  return started;
}

void NetSysEnd() {}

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
  const SOCKET s = static_cast<SOCKET>(ASocket);
  fd_set ready, failed;
  FD_ZERO(&ready);
  FD_ZERO(&failed);
  FD_SET(s, &ready);
  FD_SET(s, &failed);  // a failed connect shows here, not as writable
  timeval wait = {AWaitMs / 1000, (AWaitMs % 1000) * 1000};
  const int r = select(0, AWrite ? nullptr : &ready, AWrite ? &ready : nullptr, &failed, &wait);
  if (r < 0) return -1;
  if (r == 0) return 0;
  return FD_ISSET(s, &failed) && !FD_ISSET(s, &ready) ? -1 : 1;
}

std::int64_t NetSysConnect(const TNetAddress &AAddress, int AWaitMs) {
  sockaddr_storage address = {};
  if (AAddress.Record.size() > sizeof address) return NET_NO_SOCKET;
  std::memcpy(&address, AAddress.Record.data(), AAddress.Record.size());
  const SOCKET s = socket(AAddress.Family, SOCK_STREAM, IPPROTO_TCP);
  if (s == INVALID_SOCKET) return NET_NO_SOCKET;
  u_long nonBlocking = 1;
  int error = 0;
  int errorLen = sizeof error;
  if (ioctlsocket(s, FIONBIO, &nonBlocking) == 0) {
    const int len = static_cast<int>(AAddress.Record.size());
    if (connect(s, reinterpret_cast<const sockaddr *>(&address), len) == 0) return static_cast<std::int64_t>(s);
    if (WSAGetLastError() == WSAEWOULDBLOCK && NetSysWait(static_cast<std::int64_t>(s), true, AWaitMs) == 1 &&
        getsockopt(s, SOL_SOCKET, SO_ERROR, reinterpret_cast<char *>(&error), &errorLen) == 0 && error == 0)
      return static_cast<std::int64_t>(s);
  }
  closesocket(s);
  return NET_NO_SOCKET;
}

void NetSysClose(std::int64_t ASocket) { closesocket(static_cast<SOCKET>(ASocket)); }

// The program's own folder and the system folder, never the working directory or the path.
void *NetSysLoadLibrary(const std::string &AName) {
  const DWORD where = LOAD_LIBRARY_SEARCH_APPLICATION_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32;
  return reinterpret_cast<void *>(LoadLibraryExA(AName.c_str(), nullptr, where));
}

void *NetSysSymbol(void *ALibrary, const char *AName) {
  return reinterpret_cast<void *>(GetProcAddress(static_cast<HMODULE>(ALibrary), AName));
}

void NetSysEachRootCertificate(void (*AProc)(const unsigned char *ADer, long ALen, void *AContext), void *AContext) {
  HCERTSTORE store = CertOpenSystemStoreA(0, "ROOT");
  if (store == nullptr) return;
  PCCERT_CONTEXT cert = nullptr;
  while ((cert = CertEnumCertificatesInStore(store, cert)) != nullptr)
    AProc(cert->pbCertEncoded, static_cast<long>(cert->cbCertEncoded), AContext);
  CertCloseStore(store, 0);
}
