#include "velkor/door.h"

void DefaultOnLocalLogin() {}

void DefaultOnUsage() {}
