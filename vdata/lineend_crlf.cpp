// The line end the Windows and DOS builds write.
#include "vdata/vdata.h"

extern constinit const std::string_view LINE_END = "\r\n";
