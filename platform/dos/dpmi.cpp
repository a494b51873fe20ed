#include "platform/dos/dpmi.h"

#include <cstring>

#include "platform/dos/bios.h"
#include "platform/dos/fossil.h"
#include "platform/dos/host.h"

unsigned char DosMemory[DOS_MEMORY_SIZE];

namespace {

// One DOS-memory block handed out by the host.
struct TDosBlock {
  bool Used;
  std::uint16_t Segment;
  std::uint32_t Paragraphs;
};

constexpr int MAX_BLOCKS = 64;
constexpr std::uint16_t FIRST_FREE_SEGMENT = 0x1000;  // above the program's own low memory
constexpr std::uint16_t END_OF_FREE_SEGMENTS = 0xA000; // conventional memory ends at 640 KiB
constexpr std::uint16_t CONVENTIONAL_SELECTOR = 0x0008;
constexpr std::uint16_t FIRST_BLOCK_SELECTOR = 0x0100;

TDosBlock Blocks[MAX_BLOCKS];
// The real-mode services resident before the program starts: FOSSIL driver, BIOS keyboard and
// video, and the links to the host machine that a test may ask for.
TRealModeService Services[256] = {};
const bool ServicesLoaded = (Services[FOSSIL_INTERRUPT] = FossilInterrupt,
                             Services[BIOS_KEYBOARD_INTERRUPT] = BiosKeyboardInterrupt,
                             Services[BIOS_VIDEO_INTERRUPT] = BiosVideoInterrupt, DosHostStart(), true);
int RefuseCount = 0;
std::vector<std::uint16_t> AllocationRequests;

// The block behind a block selector, or null.
TDosBlock *BlockOf(std::uint16_t ASelector) {
  if (ASelector < FIRST_BLOCK_SELECTOR) return nullptr;
  const int i = (ASelector - FIRST_BLOCK_SELECTOR) / 8;
  // Selectors are 8 apart, so 0x0110 is slot 2 while 0x0104 belongs to no slot. A freed slot is
  // refused too, which makes a second free or a late copy fail.
  if (i >= MAX_BLOCKS || (ASelector - FIRST_BLOCK_SELECTOR) % 8 != 0 || !Blocks[i].Used) return nullptr;
  return &Blocks[i];
}

// Linear base and size of a selector's memory; false for an unknown selector.
bool SelectorRange(std::uint16_t ASelector, std::uint32_t &ABase, std::uint32_t &ASize) {
  if (ASelector == CONVENTIONAL_SELECTOR) {
    ABase = 0;
    ASize = DOS_MEMORY_SIZE;
    return true;
  }
  const TDosBlock *b = BlockOf(ASelector);
  if (!b) return false;
  // A segment counts 16-byte paragraphs: segment 0x1000 starts at linear address 0x10000.
  ABase = static_cast<std::uint32_t>(b->Segment) * 16;
  ASize = b->Paragraphs * 16;
  return true;
}

// Whether a run of paragraphs is free of every block in use.
bool ParagraphsFree(std::uint32_t AStart, std::uint32_t ACount) {
  // Two half-open runs overlap when each starts before the other ends, so blocks that merely touch
  // do not clash.
  for (const auto &b : Blocks)
    if (b.Used && AStart < b.Segment + b.Paragraphs && b.Segment < AStart + ACount) return false;
  return true;
}

}  // namespace

std::uint8_t RegAH(const TRealModeRegs &R) { return static_cast<std::uint8_t>(R.EAX >> 8); }
std::uint8_t RegAL(const TRealModeRegs &R) { return static_cast<std::uint8_t>(R.EAX); }
std::uint16_t RegAX(const TRealModeRegs &R) { return static_cast<std::uint16_t>(R.EAX); }
void SetRegAH(TRealModeRegs &R, std::uint8_t V) { R.EAX = (R.EAX & 0xFFFF00FFu) | (std::uint32_t{V} << 8); }
void SetRegAL(TRealModeRegs &R, std::uint8_t V) { R.EAX = (R.EAX & 0xFFFFFF00u) | V; }
void SetRegAX(TRealModeRegs &R, std::uint16_t V) { R.EAX = (R.EAX & 0xFFFF0000u) | V; }

bool DpmiRealModeInterrupt(std::uint8_t AInterrupt, TRealModeRegs &ARegs) {
  if (!Services[AInterrupt]) return false;
  Services[AInterrupt](ARegs);
  return true;
}

void DpmiSetRealModeService(std::uint8_t AInterrupt, TRealModeService AService) { Services[AInterrupt] = AService; }

bool DpmiAllocDosMemory(std::uint16_t AParagraphs, std::uint16_t &ASegment, std::uint16_t &ASelector) {
  AllocationRequests.push_back(AParagraphs);
  if (RefuseCount > 0) {
    --RefuseCount;
    return false;
  }
  const std::uint32_t paragraphs = AParagraphs;
  if (paragraphs == 0) return false;
  for (int i = 0; i < MAX_BLOCKS; ++i) {
    if (Blocks[i].Used) continue;
    for (std::uint32_t seg = FIRST_FREE_SEGMENT; seg + paragraphs <= END_OF_FREE_SEGMENTS; ++seg) {
      if (!ParagraphsFree(seg, paragraphs)) continue;
      Blocks[i] = {true, static_cast<std::uint16_t>(seg), paragraphs};
      ASegment = static_cast<std::uint16_t>(seg);
      ASelector = static_cast<std::uint16_t>(FIRST_BLOCK_SELECTOR + i * 8);
      return true;
    }
    return false;
  }
  return false;
}

bool DpmiFreeDosMemory(std::uint16_t ASelector) {
  TDosBlock *b = BlockOf(ASelector);
  if (!b) return false;
  // Only the slot is released. The bytes stay in DosMemory, and the same selector can be handed
  // out again by a later allocation.
  b->Used = false;
  return true;
}

std::uint16_t DpmiConventionalSelector() { return CONVENTIONAL_SELECTOR; }

bool DpmiCopyTo(std::uint16_t ASelector, std::uint32_t AOffset, const void *AData, std::size_t ALen) {
  std::uint32_t base = 0, size = 0;
  if (!SelectorRange(ASelector, base, size) || AOffset > size || ALen > size - AOffset) return false;
  if (ALen) std::memcpy(DosMemory + base + AOffset, AData, ALen);
  if (ALen && base + AOffset < VIDEO_TEXT_END && base + AOffset + ALen > VIDEO_TEXT_BASE) DosHostVideoWritten();
  return true;
}

bool DpmiCopyFrom(std::uint16_t ASelector, std::uint32_t AOffset, void *AData, std::size_t ALen) {
  std::uint32_t base = 0, size = 0;
  if (!SelectorRange(ASelector, base, size) || AOffset > size || ALen > size - AOffset) return false;
  if (ALen) std::memcpy(AData, DosMemory + base + AOffset, ALen);
  return true;
}

void DpmiRefuseNextAllocations(int ACount) { RefuseCount = ACount; }

int DpmiBlocksInUse() {
  int n = 0;
  for (const auto &b : Blocks) n += b.Used;
  return n;
}

bool DpmiSegmentInUse(std::uint16_t ASegment) {
  for (const auto &b : Blocks)
    if (b.Used && b.Segment == ASegment) return true;
  return false;
}

std::vector<std::uint16_t> DpmiTakeAllocationRequests() {
  std::vector<std::uint16_t> r;
  r.swap(AllocationRequests);
  return r;
}
