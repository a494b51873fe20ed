// The Windows form of the update check: OpenSSL's DLLs are looked for in the program's folder and
// the system folder only, and without them there is no update and no request.
#ifndef _WIN32_WINNT
#define _WIN32_WINNT 0x0600
#endif
#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "vrak/vnet.h"

namespace {

// The folder of the running program, with its final backslash.
std::string ProgramFolder() {
  char path[MAX_PATH];
  const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string p(path, n);
  return p.substr(0, p.find_last_of("\\/") + 1);
}

// A fresh folder under the temporary folder, with its final backslash.
std::string FreshFolder(const char *AName) {
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  const std::string folder = std::string(temp) + AName + std::to_string(GetCurrentProcessId()) + "\\";
  CreateDirectoryA(folder.c_str(), nullptr);
  return folder;
}

// The test library's mark, through the module's own loader and symbol look-up.
int MarkOf(void *ALibrary) {
  auto mark = reinterpret_cast<int (*)()>(NetSysSymbol(ALibrary, "VnetSearchMark"));
  return mark != nullptr ? mark() : -1;
}

}  // namespace

TEST(WindowsLibraries, SearchedInTheProgramAndSystemFoldersOnly) {
  const std::string program = ProgramFolder();
  ASSERT_NE(GetFileAttributesA((program + "vnetsearch.dll").c_str()), INVALID_FILE_ATTRIBUTES)
      << "the test library is built beside the test program";
  void *own = NetSysLoadLibrary("vnetsearch.dll");
  EXPECT_NE(own, nullptr) << "the program's own folder";
  EXPECT_EQ(MarkOf(own), 26);
  EXPECT_NE(NetSysLoadLibrary("version.dll"), nullptr) << "the system folder";

  // Copies that only the working directory or the path holds: the plain loader finds each
  // (so the file is loadable), the module's loader does not.
  const std::string cwd = FreshFolder("vnetcwd"), onPath = FreshFolder("vnetpath");
  ASSERT_TRUE(CopyFileA((program + "vnetsearch.dll").c_str(), (cwd + "vnetcwdonly.dll").c_str(), FALSE));
  ASSERT_TRUE(CopyFileA((program + "vnetsearch.dll").c_str(), (onPath + "vnetpathonly.dll").c_str(), FALSE));
  char savedCwd[MAX_PATH];
  GetCurrentDirectoryA(MAX_PATH, savedCwd);
  char savedPath[32767];
  const DWORD pathLen = GetEnvironmentVariableA("PATH", savedPath, sizeof savedPath);
  ASSERT_TRUE(SetCurrentDirectoryA(cwd.c_str()));
  SetEnvironmentVariableA("PATH", (onPath + ";" + std::string(savedPath, pathLen)).c_str());
  for (const char *name : {"vnetcwdonly.dll", "vnetpathonly.dll"}) {
    EXPECT_EQ(NetSysLoadLibrary(name), nullptr) << name;
    HMODULE plain = LoadLibraryA(name);
    EXPECT_NE(plain, nullptr) << name << " (plain loader)";
    if (plain != nullptr) FreeLibrary(plain);
  }
  SetEnvironmentVariableA("PATH", std::string(savedPath, pathLen).c_str());
  SetCurrentDirectoryA(savedCwd);
  DeleteFileA((cwd + "vnetcwdonly.dll").c_str());
  DeleteFileA((onPath + "vnetpathonly.dll").c_str());
  RemoveDirectoryA(cwd.c_str());
  RemoveDirectoryA(onPath.c_str());
}

TEST(WindowsLibraries, NoOpenSslNoUpdate) {
  const std::string expected = sizeof(void *) == 8 ? "libssl-3-x64.dll" : "libssl-3.dll";
  EXPECT_EQ(NetSslLibraryName, expected);
  EXPECT_EQ(NetCryptoLibraryName, sizeof(void *) == 8 ? "libcrypto-3-x64.dll" : "libcrypto-3.dll");
  ASSERT_EQ(NetSysLoadLibrary(NetCryptoLibraryName), nullptr) << "this test runs where OpenSSL's DLLs are absent";
  ASSERT_EQ(NetSysLoadLibrary(NetSslLibraryName), nullptr) << "this test runs where OpenSSL's DLLs are absent";

  WSADATA data;
  ASSERT_EQ(WSAStartup(MAKEWORD(2, 2), &data), 0);
  SOCKET listener = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a = {};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  int len = sizeof a;
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr *>(&a), sizeof a), 0);
  ASSERT_EQ(listen(listener, 4), 0);
  ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr *>(&a), &len), 0);
  const std::string url = "https://localhost:" + std::to_string(ntohs(a.sin_port)) + "/vrakversion.txt";

  std::string latest = "unset";
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(CheckForUpdate(url, "2026.8.9", latest));
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  std::printf("  no OpenSSL: false in %lld ms\n", static_cast<long long>(ms));
  EXPECT_EQ(latest, "");
  EXPECT_LE(ms, 500);
  fd_set ready;
  FD_ZERO(&ready);
  FD_SET(listener, &ready);
  timeval wait = {0, 100000};
  EXPECT_EQ(select(0, &ready, nullptr, nullptr, &wait), 0) << "a connection was made";
  closesocket(listener);
}
