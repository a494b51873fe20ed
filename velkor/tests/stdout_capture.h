// Test helper: standard output taken into a temporary file while a piece of code runs.
#pragma once
#include <cstdio>
#include <functional>
#include <string>

#if VRAK_PLATFORM_WINDOWS
#include <io.h>
#define dup _dup
#define dup2 _dup2
#define close _close
#define fileno _fileno
#else
#include <unistd.h>
#endif

inline std::string Captured(const std::function<void()> &ARun) {
  std::fflush(stdout);
  std::FILE *tmp = std::tmpfile();
  const int saved = dup(fileno(stdout));
  dup2(fileno(tmp), fileno(stdout));
  ARun();
  std::fflush(stdout);
  dup2(saved, fileno(stdout));
  close(saved);
  std::rewind(tmp);
  std::string got;
  for (int c; (c = std::getc(tmp)) != EOF;) got += static_cast<char>(c);
  std::fclose(tmp);
  return got;
}
