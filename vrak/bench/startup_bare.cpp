// The start-up benchmark's bare program: starts as a door like the game and sends the caller
// the same bytes the game sends up to its menu, recorded in a file (-B<path>): the part up to
// the title's "Press any key...", one key, the rest; then one more key and the end.
#include <fstream>
#include <iterator>
#include <string>

#include "velkor/door.h"
#include "vrak/vrak.h"

namespace {

std::string RecordPath;

void BareSwitch(char AKey, const std::string &AValue) {
  if (AKey == 'B') RecordPath = AValue;
}

}  // namespace

int main(int argc, char **argv) {
  DoorOnCLP = BareSwitch;
  DoorStartup(argc, argv);
  std::ifstream in(RecordPath, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string title = "Press any key...";
  const std::size_t split = bytes.find(title);
  const std::size_t cut = split == std::string::npos ? bytes.size() : split + title.size();
  DoorSession.PipeWrite = false;
  DoorWrite(bytes.substr(0, cut));
  DoorReadKey();
  DoorWrite(bytes.substr(cut));
  DoorReadKey();
  DoorShutdown();
  return 0;
}
