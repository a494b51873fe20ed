// The update check's HTTPS GET: the URL and its redirects, the request, the response's head
// and body (Content-Length, chunked, or ended by the close), the time-outs and the deadline.
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string_view>
#include <system_error>
#include <thread>

#include "platform/clock.h"
#include "vdata/vdata.h"
#include "vrak/vnet.h"
#include "vrak/vrak.h"

// ---- Deadlines ------------------------------------------------------------------------------

TNetDeadline NetDeadlineIn(int AMilliseconds) { return ClockTicks() + AMilliseconds; }

int NetWaitMs(TNetDeadline ADeadline, int ACap) {
  const TNetDeadline left = ADeadline - ClockTicks();
  if (left <= 0) return 0;
  return left < ACap ? static_cast<int>(left) : ACap;
}

// ---- URLs -----------------------------------------------------------------------------------

// ASCII letters compared without regard to case.
static bool SameNoCase(std::string_view A, std::string_view B) {
  if (A.size() != B.size()) return false;
  for (std::size_t i = 0; i < A.size(); ++i) {
    unsigned char a = static_cast<unsigned char>(A[i]), b = static_cast<unsigned char>(B[i]);
    if (a >= 'A' && a <= 'Z') a = static_cast<unsigned char>(a + 32);
    if (b >= 'A' && b <= 'Z') b = static_cast<unsigned char>(b + 32);
    if (a != b) return false;
  }
  return true;
}

static bool IsDigit(unsigned char C) { return C >= '0' && C <= '9'; }
static bool IsAlpha(unsigned char C) { return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z'); }
static bool IsHexDigit(unsigned char C) { return IsDigit(C) || ((C | 0x20) >= 'a' && (C | 0x20) <= 'f'); }

// A host name's bytes: letters, digits, "-", "." and "_".
static bool IsHostName(std::string_view AHost) {
  for (unsigned char c : AHost)
    if (!IsAlpha(c) && !IsDigit(c) && c != '-' && c != '.' && c != '_') return false;
  return !AHost.empty();
}

// An IPv6 literal's bytes (without the brackets): hex digits, ":" and ".".
static bool IsIPv6Text(std::string_view AHost) {
  for (unsigned char c : AHost)
    if (!IsHexDigit(c) && c != ':' && c != '.') return false;
  return AHost.find(':') != std::string_view::npos;
}

// Four dotted decimal parts of 0 to 255.
static bool IsIPv4Text(std::string_view AHost) {
  int parts = 0;
  std::size_t i = 0;
  while (parts < 4) {
    std::size_t digits = 0;
    unsigned value = 0;
    while (i < AHost.size() && IsDigit(static_cast<unsigned char>(AHost[i])) && digits < 4) {
      value = value * 10 + static_cast<unsigned>(AHost[i++] - '0');
      ++digits;
    }
    if (digits == 0 || digits > 3 || value > 255) return false;
    if (++parts < 4 && (i >= AHost.size() || AHost[i++] != '.')) return false;
  }
  return i == AHost.size();
}

bool NetIsAddressLiteral(const std::string &AHost) { return IsIPv4Text(AHost) || IsIPv6Text(AHost); }

// A port of 1 to 65535 in decimal; an empty port is the default.
static bool ParsePort(std::string_view AText, std::uint16_t &APort) {
  if (AText.empty()) return true;
  if (AText.size() > 5) return false;
  unsigned v = 0;
  for (unsigned char c : AText) {
    if (!IsDigit(c)) return false;
    v = v * 10 + (c - '0');
  }
  if (v == 0 || v > 65535) return false;
  APort = static_cast<std::uint16_t>(v);
  return true;
}

bool NetParseUrl(const std::string &AUrl, TNetUrl &AOut) {
  constexpr std::string_view SCHEME = "https://";
  if (AUrl.size() < SCHEME.size() || !SameNoCase(std::string_view(AUrl).substr(0, SCHEME.size()), SCHEME)) return false;
  for (unsigned char c : AUrl)
    if (c <= 32 || c >= 127) return false;
  std::string_view rest = std::string_view(AUrl).substr(SCHEME.size());
  rest = rest.substr(0, rest.find('#'));
  const std::size_t end = rest.find_first_of("/?");
  const std::string_view authority = rest.substr(0, end);
  std::string_view target = end == std::string_view::npos ? std::string_view() : rest.substr(end);
  std::string_view host = authority, port;
  if (!authority.empty() && authority[0] == '[') {
    const std::size_t close = authority.find(']');
    if (close == std::string_view::npos) return false;
    host = authority.substr(1, close - 1);
    const std::string_view after = authority.substr(close + 1);
    if (!after.empty() && after[0] != ':') return false;
    if (!after.empty()) port = after.substr(1);
    if (!IsIPv6Text(host)) return false;
  } else {
    const std::size_t colon = authority.find(':');
    if (colon != std::string_view::npos) {
      host = authority.substr(0, colon);
      port = authority.substr(colon + 1);
    }
    if (!IsHostName(host)) return false;
  }
  AOut.Port = 443;
  if (!ParsePort(port, AOut.Port)) return false;
  AOut.Host = std::string(host);
  AOut.Target = target.empty() || target[0] == '?' ? "/" + std::string(target) : std::string(target);
  return true;
}

// The host and port as the Host header and a URL write them (the port only when not 443).
static std::string NetAuthority(const TNetUrl &AUrl) {
  std::string a = AUrl.Host.find(':') != std::string::npos ? "[" + AUrl.Host + "]" : AUrl.Host;
  if (AUrl.Port != 443) a += ":" + std::to_string(AUrl.Port);
  return a;
}

// A Location that starts with a scheme ("letter, then letters, digits, +, - or ., then :").
static bool HasScheme(std::string_view ALocation) {
  if (ALocation.empty() || !IsAlpha(static_cast<unsigned char>(ALocation[0]))) return false;
  for (unsigned char c : ALocation.substr(1)) {
    if (c == ':') return true;
    if (!IsAlpha(c) && !IsDigit(c) && c != '+' && c != '-' && c != '.') return false;
  }
  return false;
}

std::string NetJoinLocation(const TNetUrl &ABase, const std::string &ALocation) {
  if (HasScheme(ALocation)) return ALocation;
  if (ALocation.compare(0, 2, "//") == 0) return "https:" + ALocation;
  const std::string origin = "https://" + NetAuthority(ABase);
  const std::string path = ABase.Target.substr(0, ABase.Target.find('?'));
  if (ALocation.empty() || ALocation[0] == '#') return origin + ABase.Target;
  if (ALocation[0] == '/') return origin + ALocation;
  if (ALocation[0] == '?') return origin + path + ALocation;
  return origin + path.substr(0, path.rfind('/') + 1) + ALocation;
}

// ---- Chunked transfer coding ------------------------------------------------------------------

// Starts the next chunk's size line.
static void ChunkNextSize(TChunkDecoder &D) {
  D.Step = csSize;
  D.Left = 0;
  D.SizeDigits = false;
}

// The size line has ended: data follows, or the trailer after the last chunk.
static bool ChunkSizeEnd(TChunkDecoder &D) {
  if (!D.SizeDigits) return false;
  D.Step = D.Left == 0 ? csTrailer : csData;
  D.TrailerLen = 0;
  return true;
}

// One byte of a size line.
static bool ChunkSizeByte(TChunkDecoder &D, unsigned char B) {
  if (IsHexDigit(B)) {
    if (D.Left > (UINT64_MAX >> 4)) return false;
    D.Left = D.Left * 16 + (IsDigit(B) ? B - '0' : (B | 0x20) - 'a' + 10);
    D.SizeDigits = true;
    return true;
  }
  if (B == ';' || B == ' ' || B == '\t') D.Step = csExtension;
  else if (B == '\r') D.Step = csSizeLF;
  else if (B == '\n') return ChunkSizeEnd(D);
  else return false;
  return true;
}

// One byte of a trailer line; the empty line ends the body.
static void ChunkTrailerByte(TChunkDecoder &D, unsigned char B) {
  if (B == '\n') {
    if (D.TrailerLen == 0) D.Step = csDone;
    D.TrailerLen = 0;
  } else if (B != '\r') {
    ++D.TrailerLen;
  }
}

bool ChunkDecode(TChunkDecoder &D, const char *AData, std::size_t ALen, std::string &AOut) {
  std::size_t i = 0;
  while (i < ALen && D.Step != csDone) {
    if (D.Step == csData) {
      const std::size_t n = D.Left < ALen - i ? static_cast<std::size_t>(D.Left) : ALen - i;
      AOut.append(AData + i, n);
      i += n;
      D.Left -= n;
      if (D.Left == 0) D.Step = csDataCR;
      continue;
    }
    const unsigned char b = static_cast<unsigned char>(AData[i++]);
    switch (D.Step) {
      case csSize: if (!ChunkSizeByte(D, b)) return false; break;
      case csExtension: if (b == '\r') D.Step = csSizeLF; else if (b == '\n' && !ChunkSizeEnd(D)) return false; break;
      case csSizeLF: if (b != '\n' || !ChunkSizeEnd(D)) return false; break;
      case csDataCR: if (b == '\r') D.Step = csDataLF; else if (b == '\n') ChunkNextSize(D); else return false; break;
      case csDataLF: if (b != '\n') return false; ChunkNextSize(D); break;
      case csTrailer: ChunkTrailerByte(D, b); break;
      default: break;
    }
  }
  return true;
}

// ---- The response -----------------------------------------------------------------------------

namespace {

// How the body's end is found.
enum TBodyFraming : std::uint8_t { bfClose, bfLength, bfChunked };

// What the response's head says.
struct THttpHead {
  int Status;
  TBodyFraming Framing;
  std::uint64_t Length;
  std::string Location;
};

// The connection and the bytes received but not yet used.
struct THttpReader {
  TTlsConn &Conn;
  TNetDeadline Deadline;
  std::string Pending;
};

}  // namespace

// Receives more bytes into Pending: 1 when some came, 0 at the end of the stream, -1 on
// failure or time-out.
static int HttpReceive(THttpReader &R) {
  char buf[4096];
  const int n = TlsRead(R.Conn, buf, sizeof buf, R.Deadline);
  if (n > 0) R.Pending.append(buf, static_cast<std::size_t>(n));
  return n > 0 ? 1 : n;
}

// The length of the head at the start of Pending (its empty line included), 0 while unended.
static std::size_t HttpHeadLength(const std::string &APending) {
  for (std::size_t i = APending.find('\n'); i != std::string::npos; i = APending.find('\n', i + 1)) {
    if (i + 1 < APending.size() && APending[i + 1] == '\n') return i + 2;
    if (i + 2 < APending.size() && APending[i + 1] == '\r' && APending[i + 2] == '\n') return i + 3;
  }
  return 0;
}

// "HTTP/1.x NNN ...": the status, or -1.
static int HttpStatus(std::string_view ALine) {
  if (ALine.size() < 12 || ALine.substr(0, 7) != "HTTP/1." || ALine[8] != ' ') return -1;
  int status = 0;
  for (std::size_t i = 9; i < 12; ++i) {
    if (!IsDigit(static_cast<unsigned char>(ALine[i]))) return -1;
    status = status * 10 + (ALine[i] - '0');
  }
  return ALine.size() == 12 || ALine[12] == ' ' ? status : -1;
}

// A Content-Length value: decimal digits only.
static bool HttpLength(std::string_view AValue, std::uint64_t &ALength) {
  if (AValue.empty() || AValue.size() > 18) return false;
  std::uint64_t v = 0;
  for (unsigned char c : AValue) {
    if (!IsDigit(c)) return false;
    v = v * 10 + (c - '0');
  }
  ALength = v;
  return true;
}

// One header line into the head; false for a malformed or contradictory framing header.
static bool HttpHeader(std::string_view ALine, THttpHead &AHead, bool &AHasLength) {
  const std::size_t colon = ALine.find(':');
  if (colon == std::string_view::npos) return true;
  const std::string_view name = ALine.substr(0, colon);
  const std::string_view value = TrimView(ALine.substr(colon + 1));
  if (SameNoCase(name, "Location")) {
    AHead.Location = std::string(value);
  } else if (SameNoCase(name, "Content-Length")) {
    std::uint64_t length = 0;
    if (!HttpLength(value, length) || (AHasLength && length != AHead.Length)) return false;
    AHead.Length = length;
    AHasLength = true;
    if (AHead.Framing != bfChunked) AHead.Framing = bfLength;
  } else if (SameNoCase(name, "Transfer-Encoding")) {
    const std::size_t comma = value.rfind(',');
    const bool chunked = SameNoCase(TrimView(comma == std::string_view::npos ? value : value.substr(comma + 1)), "chunked");
    AHead.Framing = chunked ? bfChunked : bfClose;
  }
  return true;
}

// Parses a complete head; false when it is not an HTTP/1.x response.
static bool HttpParseHead(std::string_view AText, THttpHead &AHead) {
  AHead = THttpHead{-1, bfClose, 0, ""};
  bool hasLength = false, first = true;
  while (!AText.empty()) {
    std::size_t lf = AText.find('\n');
    std::string_view line = AText.substr(0, lf);
    AText = lf == std::string_view::npos ? std::string_view() : AText.substr(lf + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (first) {
      AHead.Status = HttpStatus(line);
      if (AHead.Status < 0) return false;
      first = false;
    } else if (!HttpHeader(line, AHead, hasLength)) {
      return false;
    }
  }
  return !first;
}

// Reads the response's final head (interim 1xx heads skipped).
static bool HttpReadHead(THttpReader &R, THttpHead &AHead) {
  while (true) {
    std::size_t len;
    while ((len = HttpHeadLength(R.Pending)) == 0) {
      if (R.Pending.size() > NET_MAX_HEAD || HttpReceive(R) <= 0) return false;
    }
    if (len > NET_MAX_HEAD || !HttpParseHead(std::string_view(R.Pending).substr(0, len), AHead)) return false;
    R.Pending.erase(0, len);
    if (AHead.Status >= 200) return true;
  }
}

// Reads the body as the head frames it, stopping at NET_MAX_BODY bytes (which are kept).
static bool HttpReadBody(THttpReader &R, const THttpHead &AHead, std::string &ABody) {
  TChunkDecoder chunks = {csSize, 0, false, 0};
  ABody.clear();
  while (true) {
    if (AHead.Framing == bfChunked) {
      if (!ChunkDecode(chunks, R.Pending.data(), R.Pending.size(), ABody)) return false;
    } else {
      ABody += R.Pending;
    }
    R.Pending.clear();
    if (ABody.size() >= NET_MAX_BODY) break;
    if (AHead.Framing == bfChunked && chunks.Step == csDone) break;
    if (AHead.Framing == bfLength && ABody.size() >= AHead.Length) break;
    const int got = HttpReceive(R);
    if (got < 0) return false;
    if (got == 0) return AHead.Framing == bfClose;  // a body cut short of its framing is no body
  }
  if (AHead.Framing == bfLength && ABody.size() > AHead.Length) ABody.resize(static_cast<std::size_t>(AHead.Length));
  if (ABody.size() > NET_MAX_BODY) ABody.resize(NET_MAX_BODY);
  return true;
}

// ---- The request --------------------------------------------------------------------------------

// The GET request for one URL; the server closes the connection after its answer.
static std::string HttpRequest(const TNetUrl &AUrl) {
  return "GET " + AUrl.Target + " HTTP/1.1\r\nHost: " + NetAuthority(AUrl) +
         "\r\nUser-Agent: HolmarVrak26/" + VERSION + "\r\nAccept: */*\r\nConnection: close\r\n\r\n";
}

static bool IsRedirect(int AStatus) {
  return AStatus == 301 || AStatus == 302 || AStatus == 303 || AStatus == 307 || AStatus == 308;
}

// One request on its own connection: the final head, and the body when the status is 200.
static bool HttpsExchange(const TNetUrl &AUrl, TNetDeadline ADeadline, THttpHead &AHead, std::string &ABody) {
  TTlsConn conn = {NET_NO_SOCKET, nullptr, nullptr};
  THttpReader reader = {conn, ADeadline, ""};
  bool ok = TlsConnect(conn, AUrl.Host, AUrl.Port, ADeadline) && TlsWriteAll(conn, HttpRequest(AUrl), ADeadline) &&
            HttpReadHead(reader, AHead);
  if (ok && AHead.Status == 200) ok = HttpReadBody(reader, AHead, ABody);
  TlsClose(conn);
  return ok;
}

// HttpsGet inside NetSysBegin and NetSysEnd.
static bool HttpsGetWithin(const std::string &AUrl, TNetDeadline ADeadline, std::string &ABody) {
  TNetUrl url;
  if (!NetParseUrl(AUrl, url) || !TlsLoad()) return false;
  for (int redirects = 0;; ++redirects) {
    THttpHead head;
    if (!HttpsExchange(url, ADeadline, head, ABody)) return false;
    if (head.Status == 200) return true;
    if (!IsRedirect(head.Status) || redirects == NET_MAX_REDIRECTS) return false;
    if (!NetParseUrl(NetJoinLocation(url, head.Location), url)) return false;
  }
}

bool HttpsGet(const std::string &AUrl, std::string &ABody) {
  const TNetDeadline deadline = NetDeadlineIn(NET_DEADLINE_MS);
  ABody.clear();
  if (!NetSysBegin()) return false;
  const bool ok = HttpsGetWithin(AUrl, deadline, ABody);
  NetSysEnd();
  if (!ok) ABody.clear();
  return ok;
}

// ---- The resolver on a helper thread ----------------------------------------------------------

namespace {

// One lookup, shared by the waiting caller and the helper thread (which may outlive the wait).
struct TResolveJob {
  std::mutex Lock;
  std::condition_variable Done;
  bool Finished = false;
  bool Found = false;
  std::vector<TNetAddress> Addresses;
};

}  // namespace

bool NetResolve(const std::string &AHost, std::uint16_t APort, TNetDeadline ADeadline, std::vector<TNetAddress> &AOut) {
  AOut.clear();
  auto job = std::make_shared<TResolveJob>();
  try {
    std::thread([job, AHost, APort, hook = NetResolveHook] {
      std::vector<TNetAddress> found;
      const bool ok = hook(AHost, APort, found);
      std::lock_guard<std::mutex> hold(job->Lock);
      job->Found = ok;
      job->Addresses = std::move(found);
      job->Finished = true;
      job->Done.notify_all();
    }).detach();
  } catch (const std::system_error &) {
    return false;
  }
  std::unique_lock<std::mutex> hold(job->Lock);
  const auto wait = std::chrono::milliseconds(NetWaitMs(ADeadline, NET_DEADLINE_MS));
  if (!job->Done.wait_for(hold, wait, [&job] { return job->Finished; })) return false;
  AOut = std::move(job->Addresses);
  return job->Found && !AOut.empty();
}

// ---- The update check ---------------------------------------------------------------------------

bool CheckForUpdate(const std::string &AUrl, const std::string &ACurrent, std::string &ALatest) {
  ALatest.clear();
  if (TrimView(AUrl).empty()) return false;
  std::string body;
  try {
    if (!HttpsGet(AUrl, body)) return false;
  } catch (...) {
    return false;  // out of memory or a thread that could not start: no update, silently
  }
  const std::string accepted = AcceptVersionLine(body);
  if (accepted.empty()) return false;
  ALatest = NoticeVersion(accepted);
  return CompareVersions(accepted, ACurrent) > 0;
}
