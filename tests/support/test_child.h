// Child processes for tests on POSIX builds.
#pragma once
#include <csignal>
#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

// fork() for a test. Under the Arm emulator the child of the C library's fork() crashes at once,
// so the Arm build makes the bare clone system call that fork() stands on (tests have one thread).
inline pid_t TestFork() {
#if defined(__arm__)
  return static_cast<pid_t>(syscall(SYS_clone, SIGCHLD, 0, 0, 0, 0));
#else
  return fork();
#endif
}
