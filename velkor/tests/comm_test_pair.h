// Test helper: a connected stream socket pair made inside the test process. The door's end is
// handed to the kit by its number, as a board does; the test plays the caller on the other.
#pragma once
#include <functional>
#include <string>

#if VRAK_PLATFORM_WINDOWS
#ifndef _WIN32_WINNT
#define _WIN32_WINNT 0x0600
#endif
#include <winsock2.h>
#include <ws2tcpip.h>
#include <thread>
#else
#include <poll.h>
#include <sys/socket.h>
#include <csignal>
#include <sys/syscall.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/test_child.h"
#endif

#include <gtest/gtest.h>

#include "platform/clock.h"
#include "velkor/comm.h"
#include "velkor/door.h"

struct TTestPair {
  long long Door = -1;
  long long Peer = -1;
};

#if VRAK_PLATFORM_WINDOWS
// A loopback TCP pair: listen, connect, accept; the accepted end is the door's.
inline bool TestPairOpen(TTestPair &APair) {
  static WSADATA data;
  static const bool started = WSAStartup(MAKEWORD(2, 2), &data) == 0;
  if (!started) return false;
  SOCKET lst = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a = {};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  int len = sizeof a;
  if (bind(lst, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0 || listen(lst, 1) != 0 ||
      getsockname(lst, reinterpret_cast<sockaddr *>(&a), &len) != 0)
    return false;
  SOCKET peer = socket(AF_INET, SOCK_STREAM, 0);
  if (connect(peer, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0) return false;
  SOCKET door = accept(lst, nullptr, nullptr);
  closesocket(lst);
  BOOL one = TRUE;
  setsockopt(peer, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char *>(&one), sizeof one);
  setsockopt(door, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char *>(&one), sizeof one);
  APair.Door = static_cast<long long>(door);
  APair.Peer = static_cast<long long>(peer);
  return door != INVALID_SOCKET;
}
inline void TestPeerClose(TTestPair &APair) {
  if (APair.Peer >= 0) closesocket(static_cast<SOCKET>(APair.Peer));
  APair.Peer = -1;
}
inline void TestDoorClose(TTestPair &APair) {
  if (APair.Door >= 0) closesocket(static_cast<SOCKET>(APair.Door));
  APair.Door = -1;
}
inline int TestPeerReadable(TTestPair &APair, int ATimeoutMs) {
  WSAPOLLFD p = {};
  p.fd = static_cast<SOCKET>(APair.Peer);
  p.events = POLLRDNORM;
  return WSAPoll(&p, 1, ATimeoutMs);
}
inline int TestPeerRecv(TTestPair &APair, char *ABuf, int ALen) {
  return recv(static_cast<SOCKET>(APair.Peer), ABuf, ALen, 0);
}
inline void TestPeerSend(TTestPair &APair, const std::string &AData) {
  send(static_cast<SOCKET>(APair.Peer), AData.data(), static_cast<int>(AData.size()), 0);
}
#else
inline bool TestPairOpen(TTestPair &APair) {
  int fds[2];
  if (socketpair(AF_UNIX, SOCK_STREAM, 0, fds) != 0) return false;
  APair.Door = fds[0];
  APair.Peer = fds[1];
  return true;
}
inline void TestPeerClose(TTestPair &APair) {
  if (APair.Peer >= 0) close(static_cast<int>(APair.Peer));
  APair.Peer = -1;
}
inline void TestDoorClose(TTestPair &APair) {
  if (APair.Door >= 0) close(static_cast<int>(APair.Door));
  APair.Door = -1;
}
inline int TestPeerReadable(TTestPair &APair, int ATimeoutMs) {
  pollfd p = {static_cast<int>(APair.Peer), POLLIN, 0};
  return poll(&p, 1, ATimeoutMs);
}
inline int TestPeerRecv(TTestPair &APair, char *ABuf, int ALen) {
  return static_cast<int>(recv(static_cast<int>(APair.Peer), ABuf, static_cast<size_t>(ALen), 0));
}
inline void TestPeerSend(TTestPair &APair, const std::string &AData) {
  send(static_cast<int>(APair.Peer), AData.data(), AData.size(), MSG_NOSIGNAL);
}
#endif

// Everything the door has sent so far (waits briefly for bytes in flight).
inline std::string TestPeerDrain(TTestPair &APair, int ATimeoutMs = 200) {
  std::string got;
  char buf[4096];
  while (TestPeerReadable(APair, ATimeoutMs) > 0) {
    const int n = TestPeerRecv(APair, buf, sizeof buf);
    if (n <= 0) break;
    got.append(buf, static_cast<size_t>(n));
    ATimeoutMs = 50;
  }
  return got;
}

// Sends bytes and waits until the door's end has them, so one receive takes them whole.
inline void TestPeerSendSettled(TTestPair &APair, const std::string &AData) {
  TestPeerSend(APair, AData);
  ClockSystemSleep(20);
}

// Work done beside the test, as a caller would: a child process on POSIX, a thread on Windows.
// Its result is an exit status.
struct TTestBeside {
#if VRAK_PLATFORM_WINDOWS
  std::thread Thread;
  int Result = -1;
#else
  pid_t Child = -1;
#endif
};

inline void TestBesideStart(TTestBeside &ABeside, const std::function<int()> &AWork) {
#if VRAK_PLATFORM_WINDOWS
  ABeside.Thread = std::thread([&ABeside, AWork] { ABeside.Result = AWork(); });
#else
  ABeside.Child = TestFork();
  if (ABeside.Child == 0) _exit(AWork());
#endif
}

// Small socket buffers both ways, so a caller who reads nothing stalls the door's sends soon.
inline void TestPairSmallBuffers(TTestPair &APair) {
  int size = 4096;
  for (long long s : {APair.Door, APair.Peer})
    for (int opt : {SO_SNDBUF, SO_RCVBUF})
#if VRAK_PLATFORM_WINDOWS
      setsockopt(static_cast<SOCKET>(s), SOL_SOCKET, opt, reinterpret_cast<const char *>(&size), sizeof size);
#else
      setsockopt(static_cast<int>(s), SOL_SOCKET, opt, &size, sizeof size);
#endif
}

// Sends from the door's end give up after ASeconds, so a test fails instead of hanging.
inline void TestDoorSendTimeout(TTestPair &APair, int ASeconds) {
#if VRAK_PLATFORM_WINDOWS
  DWORD ms = static_cast<DWORD>(ASeconds) * 1000;
  setsockopt(static_cast<SOCKET>(APair.Door), SOL_SOCKET, SO_SNDTIMEO, reinterpret_cast<const char *>(&ms), sizeof ms);
#else
  timeval tv = {ASeconds, 0};
  setsockopt(static_cast<int>(APair.Door), SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
#endif
}

// Waits for the work and returns its result.
inline int TestBesideJoin(TTestBeside &ABeside) {
#if VRAK_PLATFORM_WINDOWS
  ABeside.Thread.join();
  return ABeside.Result;
#else
  int status = 0;
  if (ABeside.Child <= 0 || waitpid(ABeside.Child, &status, 0) != ABeside.Child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
}

// A door in connection mode on the door's end of a fresh pair; the test is the caller.
class TDoorOnPair : public ::testing::Test {
 protected:
  TTestPair Pair;
  void SetUp() override {
    ASSERT_TRUE(TestPairOpen(Pair));
    DoorResetState();
    CommResetState();
    CommOpen(static_cast<std::int32_t>(Pair.Door));
    Stdio = false;
  }
  void TearDown() override {
    TestPeerClose(Pair);
    TestDoorClose(Pair);
    CommResetState();
    DoorResetState();
  }
};
