// TLS for the update check through OpenSSL 3, whose libraries are loaded by name when a request
// is made: nothing of OpenSSL is linked, so the program starts on a machine without it.
#include "vrak/vnet.h"

namespace {

// OpenSSL's values for the calls below.
constexpr int SSL_CTRL_SET_TLSEXT_HOSTNAME = 55;
constexpr int SSL_CTRL_SET_MIN_PROTO_VERSION = 123;
constexpr long TLSEXT_NAMETYPE_host_name = 0;
constexpr long TLS1_2_VERSION = 0x0303;
constexpr int SSL_VERIFY_PEER = 0x01;
constexpr int SSL_ERROR_WANT_READ = 2;
constexpr int SSL_ERROR_WANT_WRITE = 3;
constexpr int SSL_ERROR_ZERO_RETURN = 6;
constexpr std::uint64_t SSL_OP_IGNORE_UNEXPECTED_EOF = std::uint64_t{1} << 7;
constexpr long X509_V_OK = 0;

// The functions used, as the libraries export them (OpenSSL's objects are opaque here).
struct TTlsApi {
  const void *(*TLS_client_method)();
  void *(*SSL_CTX_new)(const void *AMethod);
  void (*SSL_CTX_free)(void *ACtx);
  long (*SSL_CTX_ctrl)(void *ACtx, int ACmd, long ALong, void *APtr);
  void (*SSL_CTX_set_verify)(void *ACtx, int AMode, void *ACallback);
  int (*SSL_CTX_set_default_verify_paths)(void *ACtx);
  std::uint64_t (*SSL_CTX_set_options)(void *ACtx, std::uint64_t AOptions);
  void *(*SSL_CTX_get_cert_store)(const void *ACtx);
  void *(*SSL_new)(void *ACtx);
  void (*SSL_free)(void *ASsl);
  int (*SSL_set_fd)(void *ASsl, int AFd);
  long (*SSL_ctrl)(void *ASsl, int ACmd, long ALong, void *APtr);
  int (*SSL_set1_host)(void *ASsl, const char *AHost);
  void *(*SSL_get0_param)(void *ASsl);
  int (*SSL_connect)(void *ASsl);
  int (*SSL_read)(void *ASsl, void *ABuf, int ALen);
  int (*SSL_write)(void *ASsl, const void *ABuf, int ALen);
  int (*SSL_get_error)(const void *ASsl, int ARet);
  long (*SSL_get_verify_result)(const void *ASsl);
  void (*ERR_clear_error)();
  int (*X509_VERIFY_PARAM_set1_ip_asc)(void *AParam, const char *AAddress);
  void *(*d2i_X509)(void **AOut, const unsigned char **AIn, long ALen);
  int (*X509_STORE_add_cert)(void *AStore, void *ACert);
  void (*X509_free)(void *ACert);
};

TTlsApi Api;

// Where each function comes from and where its address goes.
struct TTlsSymbol {
  const char *Name;
  bool Crypto;  // libcrypto, else libssl
  void **Slot;
};

// Function pointers are stored through a data pointer, as the loaders hand them out.
template <typename F>
void **SlotOf(F &AFunction) {
  return reinterpret_cast<void **>(&AFunction);
}

const TTlsSymbol TlsSymbols[] = {
    {"TLS_client_method", false, SlotOf(Api.TLS_client_method)},
    {"SSL_CTX_new", false, SlotOf(Api.SSL_CTX_new)},
    {"SSL_CTX_free", false, SlotOf(Api.SSL_CTX_free)},
    {"SSL_CTX_ctrl", false, SlotOf(Api.SSL_CTX_ctrl)},
    {"SSL_CTX_set_verify", false, SlotOf(Api.SSL_CTX_set_verify)},
    {"SSL_CTX_set_default_verify_paths", false, SlotOf(Api.SSL_CTX_set_default_verify_paths)},
    {"SSL_CTX_set_options", false, SlotOf(Api.SSL_CTX_set_options)},
    {"SSL_CTX_get_cert_store", false, SlotOf(Api.SSL_CTX_get_cert_store)},
    {"SSL_new", false, SlotOf(Api.SSL_new)},
    {"SSL_free", false, SlotOf(Api.SSL_free)},
    {"SSL_set_fd", false, SlotOf(Api.SSL_set_fd)},
    {"SSL_ctrl", false, SlotOf(Api.SSL_ctrl)},
    {"SSL_set1_host", false, SlotOf(Api.SSL_set1_host)},
    {"SSL_get0_param", false, SlotOf(Api.SSL_get0_param)},
    {"SSL_connect", false, SlotOf(Api.SSL_connect)},
    {"SSL_read", false, SlotOf(Api.SSL_read)},
    {"SSL_write", false, SlotOf(Api.SSL_write)},
    {"SSL_get_error", false, SlotOf(Api.SSL_get_error)},
    {"SSL_get_verify_result", false, SlotOf(Api.SSL_get_verify_result)},
    {"ERR_clear_error", true, SlotOf(Api.ERR_clear_error)},
    {"X509_VERIFY_PARAM_set1_ip_asc", true, SlotOf(Api.X509_VERIFY_PARAM_set1_ip_asc)},
    {"d2i_X509", true, SlotOf(Api.d2i_X509)},
    {"X509_STORE_add_cert", true, SlotOf(Api.X509_STORE_add_cert)},
    {"X509_free", true, SlotOf(Api.X509_free)},
};

}  // namespace

bool TlsLoad() {
  // The libraries stay loaded: OpenSSL's exit handlers must find them at process exit.
  void *crypto = NetSysLoadLibrary(NetCryptoLibraryName);
  void *ssl = crypto != nullptr ? NetSysLoadLibrary(NetSslLibraryName) : nullptr;
  if (ssl == nullptr) return false;
  for (const TTlsSymbol &s : TlsSymbols) {
    *s.Slot = NetSysSymbol(s.Crypto ? crypto : ssl, s.Name);
    if (*s.Slot == nullptr) return false;
  }
  return true;
}

// Adds one of the system's root certificates to the context's store.
static void TlsAddRoot(const unsigned char *ADer, long ALen, void *AStore) {
  const unsigned char *p = ADer;
  void *cert = Api.d2i_X509(nullptr, &p, ALen);
  if (cert == nullptr) return;
  Api.X509_STORE_add_cert(AStore, cert);
  Api.X509_free(cert);
}

// The context and session for AHost: TLS 1.2 or later, the chain verified against the default
// store, the name checked (or the address, for an address literal) and sent as SNI.
static bool TlsStart(TTlsConn &C, const std::string &AHost) {
  Api.ERR_clear_error();
  C.Ctx = Api.SSL_CTX_new(Api.TLS_client_method());
  if (C.Ctx == nullptr) return false;
  if (Api.SSL_CTX_ctrl(C.Ctx, SSL_CTRL_SET_MIN_PROTO_VERSION, TLS1_2_VERSION, nullptr) != 1) return false;
  Api.SSL_CTX_set_verify(C.Ctx, SSL_VERIFY_PEER, nullptr);
  if (Api.SSL_CTX_set_default_verify_paths(C.Ctx) != 1) return false;
  Api.SSL_CTX_set_options(C.Ctx, SSL_OP_IGNORE_UNEXPECTED_EOF);
  NetSysEachRootCertificate(TlsAddRoot, Api.SSL_CTX_get_cert_store(C.Ctx));
  C.Ssl = Api.SSL_new(C.Ctx);
  if (C.Ssl == nullptr || Api.SSL_set_fd(C.Ssl, static_cast<int>(C.Socket)) != 1) return false;
  if (NetIsAddressLiteral(AHost)) return Api.X509_VERIFY_PARAM_set1_ip_asc(Api.SSL_get0_param(C.Ssl), AHost.c_str()) == 1;
  char *name = const_cast<char *>(AHost.c_str());
  return Api.SSL_ctrl(C.Ssl, SSL_CTRL_SET_TLSEXT_HOSTNAME, TLSEXT_NAMETYPE_host_name, name) == 1 &&
         Api.SSL_set1_host(C.Ssl, AHost.c_str()) == 1;
}

// After a call that could not finish: waits for the socket as OpenSSL asks, within the read
// time-out and the deadline; false for any other outcome.
static bool TlsWaitFor(TTlsConn &C, int AError, TNetDeadline ADeadline) {
  if (AError != SSL_ERROR_WANT_READ && AError != SSL_ERROR_WANT_WRITE) return false;
  const int wait = NetWaitMs(ADeadline, NET_READ_TIMEOUT_MS);
  return wait > 0 && NetSysWait(C.Socket, AError == SSL_ERROR_WANT_WRITE, wait) == 1;
}

// The handshake, then the verification's result once more.
static bool TlsHandshake(TTlsConn &C, TNetDeadline ADeadline) {
  while (true) {
    Api.ERR_clear_error();
    const int r = Api.SSL_connect(C.Ssl);
    if (r == 1) return Api.SSL_get_verify_result(C.Ssl) == X509_V_OK;
    if (!TlsWaitFor(C, Api.SSL_get_error(C.Ssl, r), ADeadline)) return false;
  }
}

bool TlsConnect(TTlsConn &C, const std::string &AHost, std::uint16_t APort, TNetDeadline ADeadline) {
  std::vector<TNetAddress> addresses;
  if (!NetResolve(AHost, APort, ADeadline, addresses)) return false;
  for (const TNetAddress &a : addresses) {
    const int wait = NetWaitMs(ADeadline, NET_CONNECT_TIMEOUT_MS);
    if (wait <= 0) return false;
    C.Socket = NetSysConnect(a, wait);
    if (C.Socket != NET_NO_SOCKET) break;
  }
  return C.Socket != NET_NO_SOCKET && TlsStart(C, AHost) && TlsHandshake(C, ADeadline);
}

bool TlsWriteAll(TTlsConn &C, const std::string &AText, TNetDeadline ADeadline) {
  while (true) {
    Api.ERR_clear_error();
    const int r = Api.SSL_write(C.Ssl, AText.data(), static_cast<int>(AText.size()));
    if (r > 0) return true;  // without partial writes a success is the whole text
    if (!TlsWaitFor(C, Api.SSL_get_error(C.Ssl, r), ADeadline)) return false;
  }
}

int TlsRead(TTlsConn &C, char *ABuf, int ALen, TNetDeadline ADeadline) {
  while (true) {
    Api.ERR_clear_error();
    const int r = Api.SSL_read(C.Ssl, ABuf, ALen);
    if (r > 0) return r;
    const int error = Api.SSL_get_error(C.Ssl, r);
    if (error == SSL_ERROR_ZERO_RETURN) return 0;
    if (!TlsWaitFor(C, error, ADeadline)) return -1;
  }
}

void TlsClose(TTlsConn &C) {
  if (C.Ssl != nullptr) Api.SSL_free(C.Ssl);
  if (C.Ctx != nullptr) Api.SSL_CTX_free(C.Ctx);
  if (C.Socket != NET_NO_SOCKET) NetSysClose(C.Socket);
  C = TTlsConn{NET_NO_SOCKET, nullptr, nullptr};
}
