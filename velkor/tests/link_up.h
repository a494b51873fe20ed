// The connection module up with the carrier on, as right after a successful open, for tests of
// what is built on it (one form per link, chosen by CMake).
#pragma once

// Fresh module state; on the serial link also a fresh driver with port 0 opened.
void TestLinkUp();
