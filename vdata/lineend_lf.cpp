// The line end the Linux build writes.
#include "vdata/vdata.h"

extern constinit const std::string_view LINE_END = "\n";
