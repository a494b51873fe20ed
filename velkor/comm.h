// Comm: the connection to the caller, handed over by the board: a socket (Linux and Windows),
// or in the DOS build a serial port behind the FOSSIL driver.
//
// Over a socket, received bytes are cleaned of telnet commands and byte 255 is doubled on the
// way out; on the serial line bytes pass as they are. Line ends are folded to CR on both. The
// filters keep their state from one receive to the next, so a command or a CR LF split over two
// receives is handled as if it had come whole.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// ---- Connection -----------------------------------------------------------------------

// Takes the descriptor and switches it to blocking mode (sends block, receives never do);
// serial: initialises FOSSIL port ACommNumber - 1.
void CommOpen(std::int32_t ACommNumber);
// False once a receive failed, the peer closed, or a send failed; serial: the driver's
// carrier-detect bit, asked at each call.
bool CommCarrier();
// True when a received byte is waiting (one receive attempt when the buffer is empty).
bool CommCharAvail();
// The first waiting byte, not taken; waits for one (0 when the carrier is lost meanwhile).
unsigned char CommPeekChar();
// The first waiting byte, taken; waits for one (0 when the carrier is lost meanwhile).
unsigned char CommReadChar();
// Sends the text with every byte 255 doubled (on a link that speaks telnet).
void CommWrite(const std::string &AText);
// Sends the text unchanged.
void CommWriteRaw(const std::string &AText);
// Sends the whole block, continuing partial sends; a failed send marks the carrier lost.
// While the caller takes nothing (a full socket, a full transmit buffer of the serial driver)
// the send waits in short slices and calls CommOnSendStall between them; once the carrier is
// lost, a send that would wait is dropped.
void CommWriteBlock(const void *Block, std::int32_t BlockLen);
// Called between the short waits of a send that makes no progress, with how long it has made
// none (ms, monotonic clock): true waits on, false gives the send up as a lost carrier. Empty:
// waits on. The door sets it to run its session checks meanwhile (DoorSendStalled).
extern bool (*CommOnSendStall)(std::int64_t AStalledMs);
// The connection counts as lost from now on (as after a failed receive).
void CommDropCarrier();
// Closes the descriptor, first shutting it down both ways when ADisconnect is true; serial:
// de-initialises the port when ADisconnect is true, else leaves it initialised.
void CommClose(bool ADisconnect);
// Does nothing (kept for the kit's interface).
void CommFlushOutBuffer();
// Does nothing (kept for the kit's interface).
void CommPurgeOutBuffer();
// Does nothing (kept for the kit's interface).
void CommSetBaud(std::int32_t ABaud);
// Empty buffer, carrier true, number -1, filters at rest (module start; tests use it).
void CommResetState();

// ---- Receive filters --------------------------------------------------------------------

// Where the telnet filter stands between two receives.
enum TTelnetStep : std::uint8_t { tsData, tsIAC, tsOption, tsSub, tsSubIAC };
// Where the line-end folding stands: 1 right after CR, 2 after CR LF, 0 otherwise.
enum TFoldStep : std::uint8_t { fsNone, fsAfterCR, fsAfterCRLF };

// The state both filters carry from one receive to the next.
struct TCommFilter {
  TTelnetStep Telnet;
  TFoldStep Fold;
};

// Removes telnet commands (IAC 255 doubled gives one 255) from one received block.
std::string StripTelnetIAC(TCommFilter &AFilter, const std::string &AData);
// Folds CR LF, CR NUL and a lone LF to a single CR.
std::string FoldLineEnds(TCommFilter &AFilter, const std::string &AData);
// Doubles every byte 255.
std::string CommDoubleIAC(const std::string &AText);

// ---- Module state and the link's form (one per build) ---------------------------------
// comm.cpp holds the receive buffer and what is built on it; the link's form (comm_socket.cpp,
// or dos/comm_fossil.cpp) opens, closes, sends, receives and answers the carrier.

// Received bytes not yet taken, already filtered.
extern std::string FBuffer;
// The carrier as last seen.
extern bool FCarrier;
// The connection as the link knows it: the descriptor, or the FOSSIL port number.
extern std::int32_t FCommNumber;
// The receive filters' state between receives.
extern TCommFilter FFilter;

// One receive attempt while the buffer is empty: the link's bytes, filtered, into FBuffer.
void ReceiveData();
// True when the link speaks telnet (commands stripped, 255 doubled); false on a serial line.
extern const bool CommSysTelnet;
// Whether the handle can be the connection: an open stream socket, the only kind a board hands
// over; on a serial line, a number that names a port.
bool CommSysUsable(std::int32_t AHandle);

// One step of a send on the link: hands over up to ALen bytes from offset AAt of the send that
// AContext names; the count taken, 0 when the link takes nothing now, -1 for a failure.
using TCommHandStep = int (*)(const void *AContext, std::int32_t AAt, std::int32_t ALen);
// Waits up to AMilliseconds until the link takes more: 1 ready (or failed, which the next step
// tells), 0 not yet, -1 the wait failed (the carrier is gone).
using TCommRoomWait = int (*)(const void *AContext, int AMilliseconds);
// Hands a send of ALen bytes to the link step by step, as CommWriteBlock says: the waits, the
// stall hook, the carrier lost on a failure. True when every byte was taken.
bool CommHandOver(std::int32_t ALen, TCommHandStep AStep, TCommRoomWait AWait, const void *AContext);

// ---- Socket calls behind comm_socket.cpp (Linux and Windows) ------------------------------

// Prepares the handle (blocking mode); false when the link cannot be used at all.
bool CommSysOpen(std::int32_t AHandle);
// Readiness with zero timeout: 1 readable (or hung up), 0 nothing, -1 the test failed.
int CommSysReadable(std::int32_t AHandle);
// One receive of up to ALen bytes: the count, 0 for the peer's close, -1 for an error.
int CommSysReceive(std::int32_t AHandle, unsigned char *ABuf, int ALen);
// One send that never waits and raises no signal: the count sent, 0 when the link takes nothing
// now, -1 for a failure.
int CommSysSend(std::int32_t AHandle, const unsigned char *ABuf, int ALen);
// Waits up to AMilliseconds until the link takes more: 1 ready (or failed, which the next send
// tells), 0 not yet, -1 the wait failed.
int CommSysWaitWritable(std::int32_t AHandle, int AMilliseconds);
// Shuts the link down in both directions.
void CommSysShutdown(std::int32_t AHandle);
// Closes the handle.
void CommSysClose(std::int32_t AHandle);
