// The connection module up with the carrier on, as right after a successful open, for tests of
// what is built on it; and a connection to hand over as a board does, whose far end the test
// holds (one form per link, chosen by CMake).
#pragma once
#include <cstdint>
#include <string>

// Fresh module state; on the serial link also a fresh driver with port 0 opened.
void TestLinkUp();
// A fresh connection for the door to open: its number (a socket's, or serial port 1 on a fresh
// driver). The test holds the far end; an earlier one's far end is closed.
std::int32_t TestLinkOffer();
// What the door has sent on the connection last offered, since the last call.
std::string TestLinkSent();
