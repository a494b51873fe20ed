// The main program of the Windows console tests: GoogleTest's report goes to standard error's
// file, so the console shows only what the tests draw there. Moving the C library's standard
// output closes the console handle it held, so the kit's console output (taken from standard
// output when the program started) is pointed at a copy of that handle kept open, as is the
// process's standard output handle.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <io.h>

#include "platform/textcon.h"
#include "velkor/videoutils.h"

int main(int argc, char **argv) {
  HANDLE console = nullptr;
  DuplicateHandle(GetCurrentProcess(), GetStdHandle(STD_OUTPUT_HANDLE), GetCurrentProcess(), &console, 0, FALSE,
                  DUPLICATE_SAME_ACCESS);
  std::fflush(stdout);
  _dup2(_fileno(stderr), _fileno(stdout));
  SetStdHandle(STD_OUTPUT_HANDLE, console);
  ConOutputHandle = console;
  StdOut = console;
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
