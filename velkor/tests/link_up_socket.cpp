// The socket link holds its carrier as a flag: a fresh module has it on.
#include "velkor/comm.h"
#include "velkor/tests/link_up.h"

void TestLinkUp() { CommResetState(); }
