#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/dos/bios.h"
#include "platform/dos/dpmi.h"
#include "platform/dos/fossil.h"
#include "platform/textcon.h"

namespace {

// A FOSSIL call through the host, as the DOS forms make it.
TRealModeRegs Fossil(std::uint8_t AH, std::uint16_t APort, std::uint16_t ACX = 0, std::uint16_t AES = 0) {
  TRealModeRegs r{};
  SetRegAH(r, AH);
  r.EDX = APort;
  r.ECX = ACX;
  r.ES = AES;
  // Initialise needs this value in BX; without it the driver answers AX 0 and leaves the port
  // alone.
  if (AH == 0x04) r.EBX = 0x4F50;
  EXPECT_TRUE(DpmiRealModeInterrupt(FOSSIL_INTERRUPT, r));
  return r;
}

TEST(DosStandIn, DosBlocksAreParagraphsAndCanBeRefused) {
  std::uint16_t seg1 = 0, sel1 = 0, seg2 = 0, sel2 = 0;
  DpmiTakeAllocationRequests();
  ASSERT_TRUE(DpmiAllocDosMemory(2, seg1, sel1));
  ASSERT_TRUE(DpmiAllocDosMemory(64, seg2, sel2));
  EXPECT_EQ(seg2, seg1 + 2) << "the second block follows the two paragraphs of the first";
  EXPECT_TRUE(DpmiSegmentInUse(seg1));
  const char text[] = "hello";
  EXPECT_TRUE(DpmiCopyTo(sel1, 0, text, 5));
  EXPECT_EQ(std::memcmp(DosMemory + seg1 * 16, "hello", 5), 0);
  EXPECT_FALSE(DpmiCopyTo(sel1, 30, text, 5)) << "past the block's end";
  EXPECT_TRUE(DpmiFreeDosMemory(sel1));
  EXPECT_FALSE(DpmiFreeDosMemory(sel1));
  EXPECT_FALSE(DpmiSegmentInUse(seg1));
  EXPECT_TRUE(DpmiFreeDosMemory(sel2));
  EXPECT_EQ(DpmiBlocksInUse(), 0);

  DpmiRefuseNextAllocations(1);
  EXPECT_FALSE(DpmiAllocDosMemory(1, seg1, sel1));
  ASSERT_TRUE(DpmiAllocDosMemory(1, seg1, sel1));
  EXPECT_TRUE(DpmiFreeDosMemory(sel1));
  EXPECT_EQ(DpmiTakeAllocationRequests(), (std::vector<std::uint16_t>{2, 64, 1, 1})) << "refused requests too";
}

TEST(DosStandIn, VideoMemoryThroughTheConventionalSelector) {
  const unsigned char cells[] = {'A', 0x1F, 'B', 0x1F};
  ASSERT_TRUE(DpmiCopyTo(DpmiConventionalSelector(), VIDEO_TEXT_BASE, cells, 4));
  EXPECT_EQ(DosMemory[0xB8000], 'A');
  EXPECT_EQ(DosMemory[0xB8003], 0x1F);
}

TEST(DosStandIn, FossilDriverMovesBlocksAndReportsCarrier) {
  FossilReset();
  EXPECT_EQ(RegAX(Fossil(0x04, 1)), 0x1954);
  EXPECT_TRUE(FossilPortInitialised(1));
  EXPECT_FALSE(FossilPortInitialised(0));

  TRealModeRegs st = Fossil(0x03, 1);
  EXPECT_EQ(RegAH(st) & 1, 0) << "nothing received yet";
  EXPECT_NE(RegAL(st) & 0x80, 0) << "carrier";

  std::uint16_t seg = 0, sel = 0;
  ASSERT_TRUE(DpmiAllocDosMemory(64, seg, sel));
  FossilLineReceive(1, std::string("\xff\xfb\x01x", 4));
  EXPECT_EQ(RegAH(Fossil(0x03, 1)) & 1, 1);
  EXPECT_EQ(RegAX(Fossil(0x18, 1, 1024, seg)), 4);
  EXPECT_EQ(std::memcmp(DosMemory + seg * 16, "\xff\xfb\x01x", 4), 0);

  std::memcpy(DosMemory + seg * 16, "ab\xff", 3);
  EXPECT_EQ(RegAX(Fossil(0x19, 1, 3, seg)), 3);
  EXPECT_EQ(FossilLineTakeSent(1), std::string("ab\xff", 3));
  FossilSetTransmitRoom(1, 1);
  EXPECT_EQ(RegAX(Fossil(0x19, 1, 3, seg)), 1);
  EXPECT_EQ(FossilLineTakeSent(1), "a");
  DpmiFreeDosMemory(sel);

  FossilSetCarrier(1, false);
  EXPECT_EQ(RegAL(Fossil(0x03, 1)) & 0x80, 0);
  Fossil(0x05, 1);
  EXPECT_FALSE(FossilPortInitialised(1));
  EXPECT_EQ(RegAX(Fossil(0x04, 9)), 0) << "no such port";
}

TEST(DosStandIn, FossilRecordsEveryCallAndTheControlCFlag) {
  FossilReset();
  TRealModeRegs r{};
  SetRegAH(r, 0x04);
  r.EDX = 2;
  r.EBX = 0x4F50;
  r.ES = 0x2345;
  r.ECX = 0x0006;
  ASSERT_TRUE(DpmiRealModeInterrupt(FOSSIL_INTERRUPT, r));
  EXPECT_EQ(FossilControlCFlag(2), 0x23456);
  SetRegAH(r, 0x04);
  r.EBX = 0;
  ASSERT_TRUE(DpmiRealModeInterrupt(FOSSIL_INTERRUPT, r));
  EXPECT_EQ(RegAX(r), 0x1954) << "the flag is optional";
  EXPECT_EQ(FossilControlCFlag(2), -1);

  const std::vector<TFossilCall> calls = FossilTakeCalls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(RegAH(calls[0].In), 0x04);
  EXPECT_EQ(calls[0].In.ES, 0x2345);
  EXPECT_EQ(RegAX(calls[0].Out), 0x1954);
  EXPECT_EQ(calls[1].In.EBX, 0u);
  EXPECT_TRUE(FossilTakeCalls().empty());
}

TEST(DosStandIn, BiosKeysReachTheConsoleLibrary) {
  BiosKeyboardReset();
  EXPECT_FALSE(ConKeyPressed());
  BiosKeyboardPush('q', 0x10);
  BiosKeyboardPush(0, 0x48);     // cursor up
  // Both 0 and 0xE0 mark an extended key when a scan code comes with them, so this one also reads
  // as 0 and then 0x50.
  BiosKeyboardPush(0xE0, 0x50);  // grey cursor down
  ASSERT_TRUE(ConKeyPressed());
  EXPECT_EQ(ConReadKey(), 'q');
  EXPECT_EQ(ConReadKey(), 0);
  // The key has already left the BIOS buffer; its scan code is still owed by the console code,
  // which counts as a key waiting.
  EXPECT_TRUE(ConKeyPressed());
  EXPECT_EQ(ConReadKey(), 0x48);
  EXPECT_EQ(ConReadKey(), 0);
  EXPECT_EQ(ConReadKey(), 0x50);
  EXPECT_FALSE(ConKeyPressed());
}

}  // namespace
