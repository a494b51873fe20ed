// Drop files on POSIX hosts (Linux and the DOS build): read only when the opened file is a
// regular one, so a FIFO or a device named as the drop file never blocks or floods start-up.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "velkor/dropfiles.h"

TDropRead DropSysReadFile(const std::string &AFileName, std::size_t AMax, std::string &AText) {
  const int fd = open(AFileName.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return drNone;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return drNone;
  }
  AText.assign(AMax, '\0');
  std::size_t got = 0;
  while (got < AMax) {
    const ssize_t n = read(fd, AText.data() + got, AMax - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      close(fd);
      return drError;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  close(fd);
  AText.resize(got);
  return drRead;
}
