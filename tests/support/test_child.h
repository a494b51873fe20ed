// Child processes for tests on POSIX builds.
#pragma once
#include <sys/types.h>
#include <unistd.h>

// fork() for a test (the Arm build's tests run on Debian's armhf run-time, where it works).
inline pid_t TestFork() { return fork(); }
