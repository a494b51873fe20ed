// Test helpers: a fresh temporary working directory per test, and whole-file reads and writes.
#pragma once
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

// Runs each test inside its own empty temporary directory.
class WorkDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static std::atomic<unsigned> serial{0};
    std::random_device rd;
    Old = std::filesystem::current_path();
    Dir = std::filesystem::temp_directory_path() /
          ("vdata-" + std::to_string(rd()) + "-" + std::to_string(serial++));
    std::filesystem::create_directories(Dir);
    std::filesystem::current_path(Dir);
  }
  void TearDown() override {
    std::filesystem::current_path(Old);
    std::error_code ec;
    std::filesystem::remove_all(Dir, ec);
  }
  std::filesystem::path Old, Dir;
};

// Writes the bytes as the whole file.
inline void WriteFileBytes(const std::string &AName, const std::string &ABytes) {
  std::ofstream f(AName, std::ios::binary | std::ios::trunc);
  f << ABytes;
}

// The whole file's bytes, empty when it is missing.
inline std::string ReadFileBytes(const std::string &AName) {
  std::ifstream f(AName, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}
