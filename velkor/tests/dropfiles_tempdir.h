// Test helper: a fresh working directory per test, where drop files and other inputs are written.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#if VRAK_PLATFORM_WINDOWS
#include <process.h>
#define VRAK_TEST_PID _getpid()
#else
#include <unistd.h>
#define VRAK_TEST_PID getpid()
#endif

struct TTestDir {
  std::filesystem::path Dir;

  // A new empty directory named after the running test.
  void Make(const std::string &APrefix) {
    Dir = std::filesystem::temp_directory_path() /
          (APrefix + std::to_string(VRAK_TEST_PID) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(Dir);
    std::filesystem::create_directories(Dir);
  }
  void Remove() {
    std::error_code ec;
    std::filesystem::remove_all(Dir, ec);
  }
  // Writes the bytes to a file of the directory; gives its path.
  std::string Write(const std::string &AName, const std::string &AContent) const {
    const std::string path = (Dir / AName).string();
    std::ofstream(path, std::ios::binary) << AContent;
    return path;
  }
};
