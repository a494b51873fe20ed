// Month names of the Linux and DOS builds: English.
#include "vrak/vrak.h"

std::string MonthName(std::int32_t AMonth) { return EnglishMonthName(AMonth); }

std::string MonthShortName(std::int32_t AMonth) { return EnglishMonthShortName(AMonth); }
