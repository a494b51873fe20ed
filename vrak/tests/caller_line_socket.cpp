// The caller on a socket pair: a reader beside the screen takes what it sends, as a terminal
// does, so a long run never stalls on a full socket.
#include <fstream>
#include <iterator>

#include "velkor/tests/comm_test_pair.h"
#include "vrak/tests/screen_fixture.h"

namespace {

TTestPair Pair;

// Sent by the test after a run; no screen sends it.
constexpr const char *RUN_END = "\x1b[0;0;0;0zend of the test's run";

// The caller's side of a run: reads until the end mark, keeps what came before it in a file.
int ReadUntilEnd(TTestPair APair, const std::string &AFile) {
#if !VRAK_PLATFORM_WINDOWS
  TestDoorClose(APair);  // the child's copy of the door's end
#endif
  const std::string end = RUN_END;
  std::string got;
  char buf[4096];
  while (got.size() < end.size() || got.compare(got.size() - end.size(), end.size(), end) != 0) {
    if (TestPeerReadable(APair, 20000) <= 0) return 1;
    const int n = TestPeerRecv(APair, buf, sizeof buf);
    if (n <= 0) return 2;
    got.append(buf, static_cast<size_t>(n));
  }
  got.resize(got.size() - end.size());
  std::ofstream(AFile, std::ios::binary) << got;
  return 0;
}

}  // namespace

void CallerLineOpen() {
  ASSERT_TRUE(TestPairOpen(Pair));
  CommResetState();
  CommOpen(static_cast<std::int32_t>(Pair.Door));
  TestDoorSendTimeout(Pair, 10);
}

void CallerLineType(const std::string &AKeys) { TestPeerSendSettled(Pair, AKeys); }

std::string CallerLineRun(const std::function<void()> &AScreen, const std::string &AScratchFile) {
  TTestBeside reader;
  const TTestPair pair = Pair;
  TestBesideStart(reader, [pair, AScratchFile] { return ReadUntilEnd(pair, AScratchFile); });
  try {
    AScreen();
  } catch (...) {
    CommWrite(RUN_END);
    TestBesideJoin(reader);
    throw;
  }
  CommWrite(RUN_END);
  EXPECT_EQ(TestBesideJoin(reader), 0) << "the caller's end read everything up to the end mark";
  std::ifstream in(AScratchFile, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void CallerLineClose() {
  TestPeerClose(Pair);
  TestDoorClose(Pair);
  CommResetState();
}
