// The update check against real HTTPS servers on 127.0.0.1 (tests/https_server.py), with a
// test CA made here by the openssl tool and handed to OpenSSL through SSL_CERT_FILE.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "tests/support/test_child.h"
#include "vrak/vnet.h"

namespace {

// The servers' ports, as the server process reports them.
struct TPorts {
  int Main = 0, Self = 0, Other = 0, Silent = 0;
};

std::string CertDir;
TPorts Ports;
pid_t ServerPid = -1;
int ServerStdin = -1;

// Starts the server process (which makes the test CA) and reads the line with its ports.
void StartServer() {
  const char *source = std::getenv("VRAK_SOURCE_DIR");
  ASSERT_NE(source, nullptr) << "VRAK_SOURCE_DIR must name the source tree";
  const std::string script = std::string(source) + "/vrak/tests/https_server.py";
  int in[2], out[2];
  ASSERT_EQ(pipe(in), 0);
  ASSERT_EQ(pipe(out), 0);
  ServerPid = TestFork();
  if (ServerPid == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    close(in[1]);
    close(out[0]);
    execl("/usr/bin/python3", "python3", script.c_str(), CertDir.c_str(), static_cast<char *>(nullptr));
    _exit(127);
  }
  ASSERT_GT(ServerPid, 0);
  close(in[0]);
  close(out[1]);
  ServerStdin = in[1];
  fcntl(ServerStdin, F_SETFD, FD_CLOEXEC);
  std::string line;
  char c;
  pollfd p = {out[0], POLLIN, 0};
  while (line.find('\n') == std::string::npos && poll(&p, 1, 30000) > 0 && read(out[0], &c, 1) == 1) line += c;
  close(out[0]);
  ASSERT_EQ(std::sscanf(line.c_str(), "main=%d self=%d other=%d silent=%d", &Ports.Main, &Ports.Self, &Ports.Other,
                        &Ports.Silent),
            4)
      << "the test server (/usr/bin/python3 " << script << ") did not start: " << line;
}

class Https : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    char dir[] = "/tmp/vrak-https-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    CertDir = dir;
    StartServer();
    // Only the test CA is trusted: the file the server made, and a folder without certificates.
    setenv("SSL_CERT_FILE", (CertDir + "/ca.pem").c_str(), 1);
    setenv("SSL_CERT_DIR", CertDir.c_str(), 1);
  }
  static void TearDownTestSuite() {
    if (ServerStdin >= 0) close(ServerStdin);  // the server ends when its input ends
    if (ServerPid > 0) {
      int status;
      waitpid(ServerPid, &status, 0);
    }
    for (const char *name : {"ca.key", "ca.pem", "ca.srl", "localhost.key", "localhost.csr", "localhost.ext",
                             "localhost.pem", "other.key", "other.csr", "other.ext", "other.pem", "self.key", "self.pem"})
      std::remove((CertDir + "/" + name).c_str());
    rmdir(CertDir.c_str());
  }
  void SetUp() override {
    ASSERT_GT(Ports.Main, 0) << "no test server";
    SavedSsl = NetSslLibraryName;
    SavedCrypto = NetCryptoLibraryName;
    SavedResolve = NetResolveHook;
  }
  void TearDown() override {
    NetSslLibraryName = SavedSsl;
    NetCryptoLibraryName = SavedCrypto;
    NetResolveHook = SavedResolve;
  }
  std::string SavedSsl, SavedCrypto;
  bool (*SavedResolve)(const std::string &, std::uint16_t, std::vector<TNetAddress> &) = nullptr;
};

std::string On(int APort, const std::string &APath) { return "https://localhost:" + std::to_string(APort) + APath; }

// One update check: its result, the version it gives and the milliseconds it took.
struct TCheck {
  bool Result;
  std::string Latest;
  long long Ms;
};

TCheck Check(const std::string &AUrl) {
  TCheck c = {false, "unset", 0};
  const auto start = std::chrono::steady_clock::now();
  c.Result = CheckForUpdate(AUrl, "2026.8.9", c.Latest);
  c.Ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  return c;
}

// A listening TCP socket on 127.0.0.1 that is never accepted from; its port.
int Listener(int &APort, int ABacklog) {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a = {};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  if (s < 0 || bind(s, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0 || listen(s, ABacklog) != 0 ||
      getsockname(s, reinterpret_cast<sockaddr *>(&a), &len) != 0)
    return -1;
  APort = ntohs(a.sin_port);
  return s;
}

// A connection waits on the listener.
bool HasPendingConnection(int AListener) {
  pollfd p = {AListener, POLLIN, 0};
  return poll(&p, 1, 100) > 0;
}

}  // namespace

TEST_F(Https, Answers) {
  struct TCase {
    int Port;
    const char *Path;
    bool Result;
    const char *Latest;
    long long MinMs, MaxMs;
  };
  const TCase cases[] = {
      {Ports.Main, "/new", true, "2026.9.1", 0, 3000},
      {Ports.Main, "/equal", false, "2026.8.9", 0, 3000},
      {Ports.Main, "/older", false, "2025.12.31", 0, 3000},
      {Ports.Main, "/bom", true, "2026.9.1", 0, 3000},
      {Ports.Main, "/crlf", true, "2026.8.10", 0, 3000},
      {Ports.Main, "/letter", false, "", 0, 3000},
      {Ports.Main, "/short", false, "", 0, 3000},
      {Ports.Main, "/beta", true, "2026.9.1", 0, 3000},   // compared as 2026.9.0
      {Ports.Main, "/codes", true, "2026.9.1", 0, 3000},  // shown without the pipe code and ESC
      {Ports.Main, "/long", true, "2026.9.1.1.1.1.1.1.1", 0, 3000},
      {Ports.Main, "/chunked", true, "2026.9.1", 0, 3000},
      {Ports.Main, "/close", true, "2026.9.1", 0, 3000},
      {Ports.Main, "/short-body", false, "", 0, 3000},    // closed before its Content-Length
      {Ports.Main, "/404", false, "", 0, 3000},
      {Ports.Main, "/big", true, "2026.9.1", 0, 3000},    // 1 MB: the first 64 KiB are read
      {Ports.Main, "/big-chunked", true, "2026.9.1", 0, 3000},
      {Ports.Main, "/rel/5", true, "2026.9.1", 0, 5000},  // five relative 302s
      {Ports.Main, "/abs/5", true, "2026.9.1", 0, 5000},  // five absolute 301s
      {Ports.Main, "/path/3", true, "2026.9.1", 0, 5000},
      {Ports.Main, "/rel/6", false, "", 0, 5000},         // a sixth redirect is too many
      {Ports.Main, "/abs/6", false, "", 0, 5000},
      {Ports.Main, "/to-http", false, "", 0, 3000},
      {Ports.Main, "/to-other", false, "", 0, 3000},      // to a certificate for another name
      {Ports.Self, "/new", false, "", 0, 3000},           // self-signed
      {Ports.Other, "/new", false, "", 0, 3000},          // a certificate for another name
      {Ports.Silent, "/new", false, "", 2800, 4500},      // accepts, never answers: 3 s
      {Ports.Main, "/drip", false, "", 9800, 11500},      // a byte a second: the 10 s deadline
  };
  for (const TCase &c : cases) {
    const TCheck r = Check(On(c.Port, c.Path));
    std::printf("  %-14s %-5s %-22s %5lld ms\n", c.Path, r.Result ? "true" : "false", ("\"" + r.Latest + "\"").c_str(), r.Ms);
    EXPECT_EQ(r.Result, c.Result) << c.Path << " on " << c.Port;
    EXPECT_EQ(r.Latest, c.Latest) << c.Path << " on " << c.Port;
    EXPECT_GE(r.Ms, c.MinMs) << c.Path << " on " << c.Port;
    EXPECT_LE(r.Ms, c.MaxMs) << c.Path << " on " << c.Port;
  }
}

TEST_F(Https, NoRequestWithoutHttpsOrLibraries) {
  int port = 0;
  const int listener = Listener(port, 8);
  ASSERT_GE(listener, 0);
  const std::string http = "http://localhost:" + std::to_string(port) + "/new";
  const std::string https = On(port, "/new");
  struct TCase {
    const char *Name;
    std::string Url, Ssl, Crypto;
  };
  const TCase cases[] = {
      {"http", http, SavedSsl, SavedCrypto},
      {"empty", "", SavedSsl, SavedCrypto},
      {"blank", " \t ", SavedSsl, SavedCrypto},
      {"no libssl", https, "libvrak-missing-ssl.so.3", SavedCrypto},
      {"no libcrypto", https, SavedSsl, "libvrak-missing-crypto.so.3"},
      {"a library without OpenSSL", https, "libm.so.6", "libm.so.6"},
  };
  for (const TCase &c : cases) {
    NetSslLibraryName = c.Ssl;
    NetCryptoLibraryName = c.Crypto;
    const TCheck r = Check(c.Url);
    std::printf("  %-26s %-5s %5lld ms\n", c.Name, r.Result ? "true" : "false", r.Ms);
    EXPECT_FALSE(r.Result) << c.Name;
    EXPECT_EQ(r.Latest, "") << c.Name;
    EXPECT_LE(r.Ms, 500) << c.Name;
    EXPECT_FALSE(HasPendingConnection(listener)) << c.Name << ": a connection was made";
  }
  close(listener);
}

TEST_F(Https, ConnectionFailures) {
  int closedPort = 0, fullPort = 0;
  const int closed = Listener(closedPort, 1);
  ASSERT_GE(closed, 0);
  close(closed);  // nothing listens there now: refused at once
  // A listener whose one-place queue is already taken drops further connection requests, so
  // the connect waits for its time-out.
  const int full = Listener(fullPort, 0);
  ASSERT_GE(full, 0);
  const int filler = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a = {};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(static_cast<std::uint16_t>(fullPort));
  ASSERT_EQ(connect(filler, reinterpret_cast<sockaddr *>(&a), sizeof a), 0);
  struct TCase {
    const char *Name;
    int Port;
    long long MinMs, MaxMs;
  };
  const TCase cases[] = {
      {"refused", closedPort, 0, 1000},
      {"connect time-out", fullPort, 2800, 4500},
  };
  for (const TCase &c : cases) {
    const TCheck r = Check(On(c.Port, "/new"));
    std::printf("  %-18s %-5s %5lld ms\n", c.Name, r.Result ? "true" : "false", r.Ms);
    EXPECT_FALSE(r.Result) << c.Name;
    EXPECT_EQ(r.Latest, "") << c.Name;
    EXPECT_GE(r.Ms, c.MinMs) << c.Name;
    EXPECT_LE(r.Ms, c.MaxMs) << c.Name;
  }
  close(filler);
  close(full);
}

// The platform's resolver waits on a helper thread: a lookup that hangs gives up at the deadline.
TEST_F(Https, ResolverGivesUpAtTheDeadline) {
  NetResolveHook = [](const std::string &, std::uint16_t, std::vector<TNetAddress> &) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    return false;
  };
  std::vector<TNetAddress> found;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(NetResolve("localhost", 443, NetDeadlineIn(200), found));
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  EXPECT_GE(ms, 150);
  EXPECT_LE(ms, 800);
  EXPECT_TRUE(found.empty());
  NetResolveHook = SavedResolve;
  EXPECT_TRUE(NetResolve("localhost", 443, NetDeadlineIn(5000), found));
  EXPECT_FALSE(found.empty());
}

// Bodies exactly as the three framings give them, and cut at 64 KiB.
TEST_F(Https, Bodies) {
  const std::pair<const char *, std::string> cases[] = {
      {"/new", "2026.9.1\n"},
      {"/chunked", "2026.9.1\nnext line\n"},
      {"/close", "2026.9.1\n"},
      {"/big", "2026.9.1\n" + std::string(NET_MAX_BODY - 9, 'x')},
      {"/big-chunked", "2026.9.1\n" + std::string(NET_MAX_BODY - 9, 'y')},
  };
  for (const auto &[path, body] : cases) {
    std::string got = "unset";
    EXPECT_TRUE(HttpsGet(On(Ports.Main, path), got)) << path;
    EXPECT_EQ(got.size(), body.size()) << path;
    EXPECT_TRUE(got == body) << path;
  }
  std::string got = "unset";
  EXPECT_FALSE(HttpsGet(On(Ports.Main, "/404"), got));
  EXPECT_EQ(got, "");
}

// The refusals above are the certificate checks' doing: trusting the self-signed certificate,
// or reaching the other server by the name its certificate carries, makes them succeed.
TEST_F(Https, RefusalsComeFromTheCertificate) {
  NetResolveHook = [](const std::string &AHost, std::uint16_t APort, std::vector<TNetAddress> &AOut) {
    return NetSysResolve(AHost == "otherhost.example" ? "127.0.0.1" : AHost, APort, AOut);
  };
  const TCheck byName = Check("https://otherhost.example:" + std::to_string(Ports.Other) + "/new");
  EXPECT_TRUE(byName.Result);
  EXPECT_EQ(byName.Latest, "2026.9.1");
  EXPECT_FALSE(Check(On(Ports.Other, "/new")).Result);
  setenv("SSL_CERT_FILE", (CertDir + "/self.pem").c_str(), 1);
  const TCheck trusted = Check(On(Ports.Self, "/new"));
  setenv("SSL_CERT_FILE", (CertDir + "/ca.pem").c_str(), 1);
  EXPECT_TRUE(trusted.Result);
  EXPECT_EQ(trusted.Latest, "2026.9.1");
}
