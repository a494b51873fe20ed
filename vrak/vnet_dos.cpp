// The update check of the DOS build: there is no network, so no newer version is ever found.
#include "vrak/vnet.h"

bool CheckForUpdate(const std::string &, const std::string &, std::string &ALatest) {
  ALatest.clear();
  return false;
}
