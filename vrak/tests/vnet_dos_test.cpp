// The DOS build's update check: no update, at once, and nothing reaches the network.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "vrak/vnet.h"

namespace {

// A listening TCP socket on 127.0.0.1 that takes no connection on its own; its port in APort.
int Listener(int &APort) {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  if (s < 0 || bind(s, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0 || listen(s, 4) != 0 ||
      getsockname(s, reinterpret_cast<sockaddr *>(&a), &len) != 0)
    return -1;
  APort = ntohs(a.sin_port);
  fcntl(s, F_SETFL, O_NONBLOCK);
  return s;
}

TEST(DosUpdateCheck, NoUpdateAtOnceAndNoConnection) {
  int port = 0;
  const int listener = Listener(port);
  ASSERT_GE(listener, 0);
  const std::string here = "127.0.0.1:" + std::to_string(port);
  const struct {
    std::string Url, Current;
  } cases[] = {
      {"https://" + here + "/vrakversion.txt", "2026.8.9"},
      {"http://" + here + "/vrakversion.txt", "0.0.1"},
      {"", ""},
      {"not a location", "9999.99.99"},
  };
  for (const auto &c : cases) {
    std::string latest = "stale text";
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(CheckForUpdate(c.Url, c.Current, latest)) << c.Url;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50)) << c.Url;
    EXPECT_EQ(latest, "") << c.Url;
  }
  EXPECT_LT(accept(listener, nullptr, nullptr), 0) << "something connected to the listener";
  close(listener);
}

}  // namespace
