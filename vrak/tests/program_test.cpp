// The whole program in a child process: the top-level handler when the caller's output is gone.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tests/support/test_child.h"
#include "vrak/vrak.h"

namespace {

// Runs the program as a board runs a stdio door, with standard output a pipe nobody reads.
int RunWithOutputGone(const std::filesystem::path &ADir) {
  int in[2], out[2];
  if (pipe(in) != 0 || pipe(out) != 0) return -1;
  close(out[0]);  // the reader has gone before the first byte
  const pid_t child = TestFork();
  if (child == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    std::setvbuf(stdout, nullptr, _IONBF, 0);  // every write meets the closed pipe at once
    std::filesystem::current_path(ADir);
    char name[] = "vrak", node[] = "-N1", stdio[] = "-S-1";
    char *argv[] = {name, node, stdio, nullptr};
    _exit(HolmarVrak26(3, argv) == 0 ? 0 : 10);
  }
  close(out[1]);
  close(in[0]);
  int status = 0;
  for (int waited = 0; waitpid(child, &status, WNOHANG) == 0; waited++) {
    if (waited == 1000) {  // ten seconds: it waits for a key it cannot show a prompt for
      close(in[1]);
      in[1] = -1;
    }
    usleep(10000);
  }
  if (in[1] >= 0) close(in[1]);
  return status;
}

}  // namespace

TEST(Program, HandlerSurvivesTheCallersOutputGone) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("vrak-program-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "vrakq.txt") << "#QUESTION\nName a pet\n#ANSWERS\nDog|40\n#END\n";
  std::ofstream(dir / "vrak.cfg") << "UPDATECHECK=0\n";  // music stays on: the terminal is asked first
  const int status = RunWithOutputGone(dir);
  std::filesystem::remove_all(dir);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}
