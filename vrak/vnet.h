// VNet: the update check, one HTTPS GET of the newest-version text.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// True when the text at AUrl names a version newer than ACurrent. ALatest gets the accepted
// version as the update notice shows it (see NoticeVersion), empty after any failure.
// The DOS build has no network: false at once, ALatest empty.
bool CheckForUpdate(const std::string &AUrl, const std::string &ACurrent, std::string &ALatest);
// Part-by-part comparison of dotted numbers: 1 when A is newer, -1 when older, 0 when equal.
std::int32_t CompareVersions(const std::string &A, const std::string &B);

// The name of the site where updates are published, shown in the update notice.
extern const char *const UPDATE_SITE_NAME;

// ---- Version texts (every build) --------------------------------------------------------

// The longest version text the notice shows.
inline constexpr std::size_t NOTICE_VERSION_MAX = 20;

// The version a version file's body names: its first non-blank line from the first digit on,
// or empty when the line is refused (shorter than 3, or starting with neither a digit nor EFh).
std::string AcceptVersionLine(const std::string &ABody);
// The leading digits and dots of an accepted version, at most NOTICE_VERSION_MAX of them.
std::string NoticeVersion(const std::string &AAccepted);

// ---- HTTPS client (Linux and Windows builds) ----------------------------------------------

inline constexpr int NET_CONNECT_TIMEOUT_MS = 3000;  // per address tried
inline constexpr int NET_READ_TIMEOUT_MS = 3000;     // without data, handshake included
inline constexpr int NET_DEADLINE_MS = 10000;        // the whole check, redirects included
inline constexpr int NET_MAX_REDIRECTS = 5;
inline constexpr std::size_t NET_MAX_BODY = 64 * 1024;
inline constexpr std::size_t NET_MAX_HEAD = 16 * 1024;

// A point on the monotonic clock (ClockTicks), in milliseconds.
using TNetDeadline = std::int64_t;
// The deadline AMilliseconds from now.
TNetDeadline NetDeadlineIn(int AMilliseconds);
// The wait allowed now: ACap, or less when the deadline is nearer (0 once it has passed).
int NetWaitMs(TNetDeadline ADeadline, int ACap);

// An https location taken apart; Host without brackets, Target the path and query sent.
struct TNetUrl {
  std::string Host;
  std::uint16_t Port;
  std::string Target;
};

// Takes an https URL apart; false for another scheme, user information, a bad port, or any
// byte that cannot stand in a request line (blanks and control bytes).
bool NetParseUrl(const std::string &AUrl, TNetUrl &AOut);
// The URL a redirect's Location names, seen from ABase: absolute, scheme-relative,
// absolute-path, query-only or relative to ABase's directory.
std::string NetJoinLocation(const TNetUrl &ABase, const std::string &ALocation);
// True for a host that is an IPv4 or IPv6 address literal (no name to check or send as SNI).
bool NetIsAddressLiteral(const std::string &AHost);

// Chunked transfer coding, decoded as it arrives.
enum TChunkStep : std::uint8_t { csSize, csExtension, csSizeLF, csData, csDataCR, csDataLF, csTrailer, csDone };
struct TChunkDecoder {
  TChunkStep Step;
  std::uint64_t Left;      // data bytes left in the chunk, or the size read so far
  bool SizeDigits;         // the size line has a digit
  std::size_t TrailerLen;  // bytes of the trailer line being read
};
// Decodes the next received bytes, appending data to AOut; false on a malformed stream.
bool ChunkDecode(TChunkDecoder &ADecoder, const char *AData, std::size_t ALen, std::string &AOut);

// One GET with redirects followed, within NET_DEADLINE_MS: true with the body (at most
// NET_MAX_BODY bytes of it) when the final status is 200.
bool HttpsGet(const std::string &AUrl, std::string &ABody);

// ---- TLS through OpenSSL, loaded by name when a request is made -------------------------

// The library names tried (the platform's OpenSSL 3; tests name missing ones).
extern std::string NetSslLibraryName;
extern std::string NetCryptoLibraryName;

// A TLS connection: the socket and OpenSSL's context and session.
struct TTlsConn {
  std::int64_t Socket;
  void *Ctx;
  void *Ssl;
};
// Loads both libraries and every function used; false when one is missing.
bool TlsLoad();
// Resolves, connects and completes a verified handshake with AHost within the deadline.
bool TlsConnect(TTlsConn &AConn, const std::string &AHost, std::uint16_t APort, TNetDeadline ADeadline);
// Sends the whole text; false on failure or time-out.
bool TlsWriteAll(TTlsConn &AConn, const std::string &AText, TNetDeadline ADeadline);
// Reads up to ALen bytes: the count, 0 at the end of the stream, -1 on failure or time-out.
int TlsRead(TTlsConn &AConn, char *ABuf, int ALen, TNetDeadline ADeadline);
// Frees the session and context and closes the socket (each only when there is one).
void TlsClose(TTlsConn &AConn);

// ---- Platform forms of the network (one per build) --------------------------------------

inline constexpr std::int64_t NET_NO_SOCKET = -1;

// One address of a stream socket: its family and the platform's address record.
struct TNetAddress {
  int Family;
  std::string Record;
};
// The platform's resolver (blocking), replaceable for tests; false when the name is unknown.
extern bool (*NetResolveHook)(const std::string &AHost, std::uint16_t APort, std::vector<TNetAddress> &AOut);
bool NetSysResolve(const std::string &AHost, std::uint16_t APort, std::vector<TNetAddress> &AOut);
// NetResolveHook on a helper thread, given up when the deadline passes first.
bool NetResolve(const std::string &AHost, std::uint16_t APort, TNetDeadline ADeadline, std::vector<TNetAddress> &AOut);
// Before and after one request (socket start, SIGPIPE kept off while OpenSSL writes).
bool NetSysBegin();
void NetSysEnd();
// A non-blocking stream socket connected to the address within AWaitMs, or NET_NO_SOCKET.
std::int64_t NetSysConnect(const TNetAddress &AAddress, int AWaitMs);
// Waits up to AWaitMs until the socket is readable (or writable): 1 ready, 0 time-out, -1 error.
int NetSysWait(std::int64_t ASocket, bool AWrite, int AWaitMs);
void NetSysClose(std::int64_t ASocket);
// Loads a library by name from the platform's safe places only; null when it is not there.
void *NetSysLoadLibrary(const std::string &AName);
void *NetSysSymbol(void *ALibrary, const char *AName);
// Calls AProc with each of the system's trusted root certificates (DER) that OpenSSL's
// default store lacks: Windows has its own store; Linux has none beyond OpenSSL's.
void NetSysEachRootCertificate(void (*AProc)(const unsigned char *ADer, long ALen, void *AContext), void *AContext);
