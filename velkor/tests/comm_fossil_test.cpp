// The serial link of the DOS build against the stand-in FOSSIL driver and DPMI host: every
// driver call's registers as the driver saw them, the DOS-memory blocks, and the bytes on the line.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/dos/dpmi.h"
#include "platform/dos/fossil.h"
#include "velkor/comm.h"

namespace {

// The wall clock and the monotonic clock, moved only by the link's own sleeps.
TDateTime FakeNow = 1'800'000'000'000;
std::int64_t FakeTicks = 0;
int Sleeps = 0;
TDateTime FakeClock() { return FakeNow; }
std::int64_t FakeClockTicks() { return FakeTicks; }
void FakeSleep(int AMilliseconds) {
  FakeNow += AMilliseconds;
  FakeTicks += AMilliseconds;
  ++Sleeps;
}

std::uint16_t Low16(std::uint32_t AReg) { return static_cast<std::uint16_t>(AReg); }

// A text of the given length whose bytes follow a pattern (every byte value, 255 included).
std::string Pattern(std::size_t ALen) {
  std::string s(ALen, '\0');
  for (std::size_t i = 0; i < ALen; ++i) s[i] = static_cast<char>(i * 131 + i / 256);
  return s;
}

class FossilLink : public ::testing::Test {
 protected:
  void SetUp() override {
    ClockNowHook = FakeClock;
    ClockTicksHook = FakeClockTicks;
    ClockSleepHook = FakeSleep;
    FakeTicks = 0;
    Sleeps = 0;
    CommOnSendStall = nullptr;
    CommClose(true);  // lets go of a control-C flag block an earlier test left held
    CommResetState();
    FossilReset();
    DpmiRefuseNextAllocations(0);
    DpmiTakeAllocationRequests();
    BlocksBefore = DpmiBlocksInUse();
  }
  void TearDown() override {
    DpmiSetRealModeService(FOSSIL_INTERRUPT, FossilInterrupt);
    ClockNowHook = ClockSystemNow;
    ClockTicksHook = ClockSystemTicks;
    ClockSleepHook = ClockSystemSleep;
    CommOnSendStall = nullptr;
  }
  // Opens connection ANumber and forgets the calls and block requests that took.
  void Open(std::int32_t ANumber) {
    CommOpen(ANumber);
    FossilTakeCalls();
    DpmiTakeAllocationRequests();
  }
  // Every byte the link has received, as the key reader takes them.
  static std::string ReceiveAll() {
    std::string s;
    while (CommCharAvail()) s += static_cast<char>(CommReadChar());
    return s;
  }
  int BlocksBefore = 0;
};

// The function of each call, in order.
std::vector<int> Functions(const std::vector<TFossilCall> &ACalls) {
  std::vector<int> f;
  for (const auto &c : ACalls) f.push_back(RegAH(c.In));
  return f;
}

// ---- Opening, status and carrier -------------------------------------------------------

TEST_F(FossilLink, OpenInitialisesPortNumberLessOneWithTheControlCFlag) {
  const int numbers[] = {1, 2, 4};
  std::uint16_t flagSegment = 0;
  for (const int n : numbers) {
    const std::uint16_t port = static_cast<std::uint16_t>(n - 1);
    CommOpen(n);
    const std::vector<TFossilCall> calls = FossilTakeCalls();
    ASSERT_EQ(calls.size(), 1u) << n;
    const TRealModeRegs &in = calls[0].In;
    EXPECT_EQ(RegAH(in), 0x04) << n;
    EXPECT_EQ(Low16(in.EDX), port) << n;
    EXPECT_EQ(Low16(in.EBX), 0x4F50) << n;
    EXPECT_EQ(Low16(in.ECX), 0) << n;
    EXPECT_EQ(in.SP, 0) << n;
    EXPECT_EQ(in.SS, 0) << n;
    EXPECT_TRUE(DpmiSegmentInUse(in.ES)) << "the flag byte lies in a block the program holds";
    EXPECT_EQ(FossilControlCFlag(port), in.ES * 16) << n;
    EXPECT_EQ(DosMemory[in.ES * 16], 0) << n;
    EXPECT_EQ(RegAX(calls[0].Out), 0x1954) << n;
    EXPECT_TRUE(FossilPortInitialised(port)) << n;
    if (n == 1) flagSegment = in.ES;
    EXPECT_EQ(in.ES, flagSegment) << "one flag block for the whole run";

    EXPECT_TRUE(CommCarrier()) << n;
    const std::vector<TFossilCall> status = FossilTakeCalls();
    ASSERT_EQ(status.size(), 1u);
    EXPECT_EQ(RegAH(status[0].In), 0x03);
    EXPECT_EQ(Low16(status[0].In.EDX), port);
  }
  EXPECT_EQ(DpmiTakeAllocationRequests(), std::vector<std::uint16_t>{1}) << "one paragraph, asked for once";
  EXPECT_EQ(DpmiBlocksInUse(), BlocksBefore + 1);
}

TEST_F(FossilLink, CarrierIsTheDriversCarrierDetectAtEveryCall) {
  Open(2);
  const bool answers[] = {true, false, false, true};
  for (const bool carrier : answers) {
    FossilSetCarrier(1, carrier);
    EXPECT_EQ(CommCarrier(), carrier);
    const std::vector<TFossilCall> calls = FossilTakeCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(RegAL(calls[0].Out) & 0x80, carrier ? 0x80 : 0);
  }
}

TEST_F(FossilLink, PortTheDriverDoesNotTakeHasNoCarrier) {
  FossilSetTakesPort(1, false);  // the port still answers the status call with carrier detect
  CommOpen(2);
  const std::vector<TFossilCall> calls = FossilTakeCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_NE(RegAX(calls[0].Out), 0x1954);
  EXPECT_FALSE(CommCarrier());
  EXPECT_EQ(CommReadChar(), 0) << "a wait for a byte ends at once";

  CommOpen(9);  // a port the driver has not got
  EXPECT_FALSE(CommCarrier());
}

// The host cannot make the call (no driver behind interrupt 14h): nothing counts as an answer.
TEST_F(FossilLink, CallsTheHostCannotMakeAnswerNothing) {
  FossilLineReceive(0, "abc");
  DpmiSetRealModeService(FOSSIL_INTERRUPT, nullptr);
  CommOpen(1);
  EXPECT_FALSE(CommCarrier());
  EXPECT_FALSE(CommCharAvail());
  CommWriteRaw("lost");
  EXPECT_EQ(DpmiBlocksInUse(), BlocksBefore + 1) << "only the flag block is held";
  DpmiSetRealModeService(FOSSIL_INTERRUPT, FossilInterrupt);
  EXPECT_EQ(FossilLineTakeSent(0), "");
}

TEST_F(FossilLink, ConnectionNumbersThatNameAPort) {
  const struct {
    std::int32_t Number;
    bool Usable;
  } cases[] = {{1, true}, {2, true}, {65536, true}, {0, true}, {-1, false}, {65537, false}, {-2147483647 - 1, false}};
  for (const auto &c : cases) EXPECT_EQ(CommSysUsable(c.Number), c.Usable) << c.Number;
}

// ---- Receiving ------------------------------------------------------------------------------

TEST_F(FossilLink, IdleLineCostsOneStatusCallAndNoBlock) {
  Open(1);
  EXPECT_FALSE(CommCharAvail());
  EXPECT_EQ(Functions(FossilTakeCalls()), std::vector<int>{0x03});
  EXPECT_TRUE(DpmiTakeAllocationRequests().empty());
}

TEST_F(FossilLink, ReadBlockIntoTheTransferBlock) {
  Open(1);
  const std::string line("\xff\xfb\x01x\0y", 6);
  FossilLineReceive(0, line);
  ASSERT_TRUE(CommCharAvail());
  const std::vector<TFossilCall> calls = FossilTakeCalls();
  ASSERT_EQ(Functions(calls), (std::vector<int>{0x03, 0x18}));
  EXPECT_EQ(RegAH(calls[0].Out) & 0x01, 0x01) << "received data ready";
  const TRealModeRegs &in = calls[1].In;
  EXPECT_EQ(Low16(in.EDX), 0);
  EXPECT_EQ(Low16(in.ECX), 1024);
  EXPECT_EQ(Low16(in.EDI), 0);
  EXPECT_EQ(RegAX(calls[1].Out), 6);
  EXPECT_EQ(DpmiTakeAllocationRequests(), std::vector<std::uint16_t>{64});
  EXPECT_FALSE(DpmiSegmentInUse(in.ES)) << "the block is given back after the read";
  EXPECT_EQ(std::memcmp(DosMemory + in.ES * 16, line.data(), line.size()), 0) << "the driver wrote into the block";
  EXPECT_EQ(ReceiveAll(), line) << "byte 255 and what follows arrive as data, NUL included";
  EXPECT_EQ(DpmiBlocksInUse(), BlocksBefore + 1);
}

TEST_F(FossilLink, MoreThanOneBlockWaiting) {
  Open(1);
  const std::string line = Pattern(2500);
  std::string plain = line;
  for (char &c : plain)
    if (c == '\r' || c == '\n' || c == '\0') c = 'z';
  FossilLineReceive(0, plain);
  EXPECT_EQ(ReceiveAll(), plain);
  EXPECT_EQ(DpmiTakeAllocationRequests(), (std::vector<std::uint16_t>{64, 64, 64}));
}

TEST_F(FossilLink, LineEndsFoldToOneCR) {
  const struct {
    const char *Name;
    std::vector<std::string> Receives;
    std::string Keys;
  } cases[] = {
      {"CR LF", {"a\r\nb"}, "a\rb"},
      {"CR NUL", {std::string("a\r\0b", 4)}, "a\rb"},
      {"lone LF", {"a\nb"}, "a\rb"},
      {"lone CR", {"a\rb"}, "a\rb"},
      {"LF CR", {"\n\r"}, "\r\r"},
      {"CR CR LF", {"\r\r\n"}, "\r\r"},
      {"CR LF NUL", {std::string("\r\n\0x", 4)}, "\rx"},
      {"NUL after a letter", {std::string("a\0b", 3)}, std::string("a\0b", 3)},
      {"CR LF split over two reads", {"a\r", "\nb"}, "a\rb"},
      {"CR NUL split over two reads", {"a\r", std::string("\0b", 2)}, "a\rb"},
  };
  for (const auto &c : cases) {
    CommResetState();
    Open(1);
    std::string keys;
    for (const auto &r : c.Receives) {
      FossilLineReceive(0, r);
      keys += ReceiveAll();
    }
    EXPECT_EQ(keys, c.Keys) << c.Name;
  }
}

TEST_F(FossilLink, WaitForAByteEndsWhenTheCarrierGoes) {
  Open(1);
  FossilSetCarrier(0, false);
  EXPECT_EQ(CommReadChar(), 0);
  EXPECT_EQ(CommPeekChar(), 0);
  FossilLineReceive(0, "k");
  ASSERT_TRUE(CommCharAvail()) << "bytes the driver holds are still read";
  EXPECT_EQ(CommReadChar(), 'k');
}

// ---- Sending --------------------------------------------------------------------------------

TEST_F(FossilLink, WriteBlockFromTheTransferBlock) {
  Open(1);
  const std::string text("a\xff" "b", 3);
  CommWriteRaw(text);
  CommWrite(text);
  const std::vector<TFossilCall> calls = FossilTakeCalls();
  ASSERT_EQ(Functions(calls), (std::vector<int>{0x19, 0x19}));
  for (const auto &c : calls) {
    EXPECT_EQ(Low16(c.In.EDX), 0);
    EXPECT_EQ(Low16(c.In.ECX), 3);
    EXPECT_EQ(Low16(c.In.EDI), 0);
    EXPECT_EQ(RegAX(c.Out), 3);
    EXPECT_FALSE(DpmiSegmentInUse(c.In.ES)) << "the block is given back after the write";
  }
  EXPECT_EQ(FossilLineTakeSent(0), text + text) << "byte 255 goes out once";
  EXPECT_EQ(DpmiTakeAllocationRequests(), (std::vector<std::uint16_t>{1, 1}));
  EXPECT_EQ(DpmiBlocksInUse(), BlocksBefore + 1);
}

TEST_F(FossilLink, BlocksAreWholeParagraphs) {
  Open(1);
  const struct {
    std::size_t Bytes;
    std::uint16_t Paragraphs;
  } cases[] = {{1, 1}, {16, 1}, {17, 2}, {1024, 64}, {1025, 65}, {65535, 4096}};
  for (const auto &c : cases) {
    const std::string text = Pattern(c.Bytes);
    CommWriteRaw(text);
    EXPECT_EQ(DpmiTakeAllocationRequests(), std::vector<std::uint16_t>{c.Paragraphs}) << c.Bytes;
    EXPECT_EQ(FossilLineTakeSent(0), text) << c.Bytes;
  }
  CommWriteRaw("");
  EXPECT_EQ(FossilTakeCalls().size(), std::size(cases)) << "one call each, none for the empty text";
  EXPECT_TRUE(DpmiTakeAllocationRequests().empty());
}

TEST_F(FossilLink, SendLongerThanTheCountRegisterGoesInPieces) {
  Open(1);
  const std::string text = Pattern(100000);
  CommWriteRaw(text);
  const std::vector<TFossilCall> calls = FossilTakeCalls();
  ASSERT_EQ(Functions(calls), (std::vector<int>{0x19, 0x19}));
  EXPECT_EQ(Low16(calls[0].In.ECX), 65535);
  EXPECT_EQ(Low16(calls[1].In.ECX), 100000 - 65535);
  EXPECT_EQ(DpmiTakeAllocationRequests(), (std::vector<std::uint16_t>{4096, 2155}));
  EXPECT_EQ(FossilLineTakeSent(0), text);
  EXPECT_EQ(DpmiBlocksInUse(), BlocksBefore + 1);
}

// The driver's transmit buffer takes 300 bytes a call: the rest follows from where it stopped.
TEST_F(FossilLink, WhatTheDriverDidNotTakeIsHandedOverAgain) {
  Open(1);
  FossilSetTransmitRoom(0, 300);
  const std::string text = Pattern(1000);
  CommWriteRaw(text);
  const std::vector<TFossilCall> calls = FossilTakeCalls();
  const std::uint16_t expect[][2] = {{1000, 0}, {700, 300}, {400, 600}, {100, 900}};  // CX, DI
  ASSERT_EQ(calls.size(), std::size(expect));
  for (std::size_t i = 0; i < calls.size(); ++i) {
    EXPECT_EQ(RegAH(calls[i].In), 0x19) << i;
    EXPECT_EQ(Low16(calls[i].In.ECX), expect[i][0]) << i;
    EXPECT_EQ(Low16(calls[i].In.EDI), expect[i][1]) << i;
    EXPECT_EQ(calls[i].In.ES, calls[0].In.ES) << "one block for the whole send";
  }
  EXPECT_EQ(FossilLineTakeSent(0), text);
  EXPECT_EQ(Sleeps, 0) << "no wait while the driver takes bytes";
}

// ---- A caller who takes nothing ---------------------------------------------------------------

// What the stall hook saw, and what it does at its calls.
std::vector<std::int64_t> StallCalls;
int StallGiveUpAt = -1;  // the call (from 0) that answers false; -1: none
int StallRoomAt = -1;    // the call at which the transmit buffer takes bytes again
int StallCarrierOffAt = -1;

bool RecordStall(std::int64_t AStalledMs) {
  const int call = static_cast<int>(StallCalls.size());
  StallCalls.push_back(AStalledMs);
  if (call == StallRoomAt) FossilSetTransmitRoom(0, -1);
  if (call == StallCarrierOffAt) FossilSetCarrier(0, false);
  return call != StallGiveUpAt;
}

class FossilStall : public FossilLink {
 protected:
  void SetUp() override {
    FossilLink::SetUp();
    StallCalls.clear();
    StallGiveUpAt = StallRoomAt = StallCarrierOffAt = -1;
    CommOnSendStall = RecordStall;
    Open(1);
    FossilSetTransmitRoom(0, 0);
  }
};

// While the driver's transmit buffer is full the send waits in 50 ms slices of status calls on
// the monotonic clock, the stall hook between them; once there is room again the rest follows.
TEST_F(FossilStall, WaitsInSlicesUntilTheBufferTakesMore) {
  StallRoomAt = 3;
  const std::string text = Pattern(700);
  CommWriteRaw(text);
  EXPECT_EQ(StallCalls, (std::vector<std::int64_t>{50, 100, 150, 200}));
  EXPECT_EQ(FossilLineTakeSent(0), text);
  const std::vector<TFossilCall> calls = FossilTakeCalls();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(RegAH(calls.front().In), 0x19);
  EXPECT_EQ(RegAH(calls.back().In), 0x19);
  EXPECT_EQ(Low16(calls.back().In.ECX), 700) << "nothing was taken before";
  int status = 0;
  for (const auto &c : calls) {
    if (RegAH(c.In) != 0x03) continue;
    ++status;
    EXPECT_EQ(RegAH(c.Out) & 0x20, 0) << "status calls only while the buffer has no room";
  }
  EXPECT_EQ(status, 4 * 50) << "one status call a millisecond";
  EXPECT_TRUE(CommCarrier());
  EXPECT_EQ(DpmiBlocksInUse(), BlocksBefore + 1);
}

// The hook gives the send up: the carrier counts as lost, the bytes are lost, and a later send
// that would wait is dropped at once; one the driver takes still goes out.
TEST_F(FossilStall, HookThatGivesUpEndsTheSend) {
  StallGiveUpAt = 1;
  CommWriteRaw("stalled");
  EXPECT_EQ(StallCalls.size(), 2u);
  EXPECT_EQ(FossilLineTakeSent(0), "");
  EXPECT_EQ(DpmiBlocksInUse(), BlocksBefore + 1) << "the block is given back";

  Sleeps = 0;
  CommWriteRaw("to nobody");
  EXPECT_EQ(Sleeps, 0);
  EXPECT_EQ(StallCalls.size(), 2u);

  FossilSetTransmitRoom(0, -1);
  CommWriteRaw("taken");
  EXPECT_EQ(FossilLineTakeSent(0), "taken");
}

// A carrier that goes while the send waits ends it within the slice, without the hook.
TEST_F(FossilStall, CarrierLostMeanwhileEndsTheWait) {
  StallCarrierOffAt = 0;
  CommWriteRaw(Pattern(10));
  EXPECT_EQ(StallCalls.size(), 1u);
  EXPECT_EQ(FakeTicks, 51) << "the first status call of the next slice saw it";
  EXPECT_FALSE(CommCarrier());
}

// Without a hook a stalled send waits on while the carrier lasts.
TEST_F(FossilStall, WithoutAHookWaitsWhileTheCarrierLasts) {
  CommOnSendStall = nullptr;
  DpmiSetRealModeService(FOSSIL_INTERRUPT, [](TRealModeRegs &R) {
    if (FakeTicks >= 10'000) FossilSetCarrier(0, false);
    FossilInterrupt(R);
  });
  CommWriteRaw("held");
  EXPECT_EQ(FakeTicks, 10'000);
  EXPECT_EQ(FossilLineTakeSent(0), "");
}

// ---- Refused DOS-memory blocks ---------------------------------------------------------------

TEST_F(FossilLink, RefusedBlockLosesOnlyThatTransfer) {
  Open(1);
  DpmiRefuseNextAllocations(1);
  CommWriteRaw("lost");
  EXPECT_TRUE(FossilTakeCalls().empty()) << "no write call without a block";
  CommWriteRaw("kept");
  EXPECT_EQ(FossilLineTakeSent(0), "kept");

  FossilTakeCalls();
  FossilLineReceive(0, "xy");
  DpmiRefuseNextAllocations(1);
  EXPECT_FALSE(CommCharAvail());
  EXPECT_EQ(Functions(FossilTakeCalls()), std::vector<int>{0x03}) << "the bytes stay with the driver";
  EXPECT_EQ(ReceiveAll(), "xy");
  EXPECT_EQ(DpmiBlocksInUse(), BlocksBefore + 1);
}

// Without a block for the control-C flag byte the port is initialised without one.
TEST_F(FossilLink, RefusedFlagBlockOpensWithoutTheFlag) {
  DpmiRefuseNextAllocations(1);
  CommOpen(1);
  const std::vector<TFossilCall> calls = FossilTakeCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_NE(Low16(calls[0].In.EBX), 0x4F50);
  EXPECT_EQ(RegAX(calls[0].Out), 0x1954);
  EXPECT_EQ(FossilControlCFlag(0), -1) << "the driver was given no address";
  EXPECT_EQ(DpmiBlocksInUse(), BlocksBefore);
  EXPECT_TRUE(CommCarrier());
  CommWriteRaw("works");
  EXPECT_EQ(FossilLineTakeSent(0), "works");
}

// ---- Closing ----------------------------------------------------------------------------------

TEST_F(FossilLink, CloseLeavesThePortInitialised) {
  Open(3);
  const std::int32_t flag = FossilControlCFlag(2);
  CommClose(false);
  EXPECT_TRUE(FossilTakeCalls().empty());
  EXPECT_TRUE(FossilPortInitialised(2));
  EXPECT_EQ(FossilDeinitCount(2), 0);
  EXPECT_TRUE(DpmiSegmentInUse(static_cast<std::uint16_t>(flag / 16))) << "the driver may still count control-C";

  CommClose(true);
  const std::vector<TFossilCall> calls = FossilTakeCalls();
  ASSERT_EQ(Functions(calls), std::vector<int>{0x05});
  EXPECT_EQ(Low16(calls[0].In.EDX), 2);
  EXPECT_FALSE(FossilPortInitialised(2));
  EXPECT_EQ(DpmiBlocksInUse(), BlocksBefore) << "the flag block goes once the port is de-initialised";
}

// ---- The register set ------------------------------------------------------------------------

// Each call's registers on entry are the previous call's on return, but for what it names.
void ExpectOnlyNamedSet(const TRealModeRegs &APrev, const TRealModeRegs &AIn) {
  const std::uint8_t fn = RegAH(AIn);
  const bool block = fn == 0x18 || fn == 0x19;
  const bool flag = fn == 0x04 && Low16(AIn.EBX) == 0x4F50;
  const std::uint32_t high = 0xFFFF0000u;
  EXPECT_EQ(AIn.EAX & 0xFFFF00FFu, APrev.EAX & 0xFFFF00FFu) << "AL, function " << int(fn);
  EXPECT_EQ(AIn.EDX & high, APrev.EDX & high) << int(fn);
  EXPECT_EQ(AIn.EBX & (fn == 0x04 ? high : ~0u), APrev.EBX & (fn == 0x04 ? high : ~0u)) << int(fn);
  EXPECT_EQ(AIn.ECX & (block || flag ? high : ~0u), APrev.ECX & (block || flag ? high : ~0u)) << int(fn);
  EXPECT_EQ(AIn.EDI & (block ? high : ~0u), APrev.EDI & (block ? high : ~0u)) << int(fn);
  if (!block && !flag) {
    EXPECT_EQ(AIn.ES, APrev.ES) << int(fn);
  }
  EXPECT_EQ(AIn.ESI, APrev.ESI);
  EXPECT_EQ(AIn.EBP, APrev.EBP);
  EXPECT_EQ(AIn.Reserved, APrev.Reserved);
  EXPECT_EQ(AIn.Flags, APrev.Flags);
  EXPECT_EQ(AIn.DS, APrev.DS);
  EXPECT_EQ(AIn.FS, APrev.FS);
  EXPECT_EQ(AIn.GS, APrev.GS);
  EXPECT_EQ(AIn.IP, APrev.IP);
  EXPECT_EQ(AIn.CS, APrev.CS);
  EXPECT_EQ(AIn.SP, 0);
  EXPECT_EQ(AIn.SS, 0);
}

TEST_F(FossilLink, EveryCallSetsOnlyTheRegistersItNames) {
  FossilLineReceive(1, "in");
  CommOpen(2);
  CommCarrier();
  ReceiveAll();
  FossilSetTransmitRoom(1, 2);
  CommWriteRaw("out");
  CommClose(false);
  CommClose(true);
  const std::vector<TFossilCall> calls = FossilTakeCalls();
  ASSERT_EQ(Functions(calls), (std::vector<int>{0x04, 0x03, 0x03, 0x18, 0x03, 0x19, 0x19, 0x05}));
  for (std::size_t i = 1; i < calls.size(); ++i) {
    SCOPED_TRACE("call " + std::to_string(i));
    ExpectOnlyNamedSet(calls[i - 1].Out, calls[i].In);
    EXPECT_EQ(Low16(calls[i].In.EDX), 1);
  }
}

}  // namespace
