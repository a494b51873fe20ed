#include "velkor/door.h"

void DefaultOnHangup() {}

void DefaultOnStatusBar() {}

void DefaultOnTimeOut() {}

void DefaultOnTimeUp() {}
