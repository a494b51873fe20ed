// The DPMI host of the DOS build: conventional memory, DOS-memory blocks and real-mode
// interrupt calls. The DOS forms of the kit are built for the host against this layer of ours;
// the real-mode services behind it (FOSSIL driver, BIOS keyboard) are in fossil.h and bios.h.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// The first megabyte: conventional memory, with colour text video memory at B8000h.
constexpr std::uint32_t DOS_MEMORY_SIZE = 0x100000;
constexpr std::uint32_t VIDEO_TEXT_BASE = 0xB8000;
// The end of the 80 by 25 text screen there.
constexpr std::uint32_t VIDEO_TEXT_END = VIDEO_TEXT_BASE + 80 * 25 * 2;
extern unsigned char DosMemory[DOS_MEMORY_SIZE];

// The real-mode register set taken by the real-mode interrupt call (50 bytes).
#pragma pack(push, 1)
struct TRealModeRegs {
  std::uint32_t EDI, ESI, EBP, Reserved, EBX, EDX, ECX, EAX;
  std::uint16_t Flags, ES, DS, FS, GS, IP, CS, SP, SS;
};
#pragma pack(pop)
static_assert(sizeof(TRealModeRegs) == 50, "the real-mode register set is 50 bytes");

// Byte and word views of the general registers.
std::uint8_t RegAH(const TRealModeRegs &R);
std::uint8_t RegAL(const TRealModeRegs &R);
std::uint16_t RegAX(const TRealModeRegs &R);
void SetRegAH(TRealModeRegs &R, std::uint8_t V);
void SetRegAL(TRealModeRegs &R, std::uint8_t V);
void SetRegAX(TRealModeRegs &R, std::uint16_t V);

// A real-mode interrupt service: reads and updates the register set.
using TRealModeService = void (*)(TRealModeRegs &ARegs);

// Service 0300h: simulates a real-mode interrupt; false when no service is installed.
bool DpmiRealModeInterrupt(std::uint8_t AInterrupt, TRealModeRegs &ARegs);
// Installs the real-mode service of an interrupt (the drivers loaded before the program).
void DpmiSetRealModeService(std::uint8_t AInterrupt, TRealModeService AService);

// Service 0100h: a DOS-memory block of AParagraphs 16-byte paragraphs (BX); false when refused.
bool DpmiAllocDosMemory(std::uint16_t AParagraphs, std::uint16_t &ASegment, std::uint16_t &ASelector);
// Service 0101h: gives a DOS-memory block back; false for an unknown selector.
bool DpmiFreeDosMemory(std::uint16_t ASelector);
// The selector of the whole first megabyte (base 0).
std::uint16_t DpmiConventionalSelector();

// Copies between the program's memory and conventional memory (selector plus offset);
// false when the range lies outside the selector's block.
bool DpmiCopyTo(std::uint16_t ASelector, std::uint32_t AOffset, const void *AData, std::size_t ALen);
bool DpmiCopyFrom(std::uint16_t ASelector, std::uint32_t AOffset, void *AData, std::size_t ALen);

// Test controls: the host refuses the next ACount block requests; blocks still held.
void DpmiRefuseNextAllocations(int ACount);
int DpmiBlocksInUse();
// Whether a block that begins at the segment is held.
bool DpmiSegmentInUse(std::uint16_t ASegment);
// The paragraph counts of the block requests since the last take, refused ones included.
std::vector<std::uint16_t> DpmiTakeAllocationRequests();
