#include "velkor/stringutils.h"

std::string PipeToAnsi(const std::string &AText) { return AText; }
std::string VeskStrip(const std::string &AText) { return AText; }
