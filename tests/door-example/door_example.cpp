// A minimal door for black-box tests of start-up: it starts as a board asks, greets the caller,
// reads one line (or one key with -K), answers, and shuts down (or, with -E, just exits). With
// -R and a path it writes, on every way out, what start-up decided and which switches it was
// handed (the kit's own exits included).
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "velkor/door.h"

static bool ReadOneKey = false;
static bool ExitWithoutShutdown = false;
static std::string RecordPath;
static std::string SwitchesHandedOver;

// At exit: the session's records as start-up left them, one line.
static void ExampleWriteRecord() {
  std::FILE *f = std::fopen(RecordPath.c_str(), "wb");
  if (f == nullptr) return;
  std::fprintf(f, "ComNum=%d ComType=%d Node=%d Stdio=%d Alias=[%s] Switches=[%s]\n", int(DoorDropInfo.ComNum),
               int(DoorDropInfo.ComType), int(DoorDropInfo.Node), DoorStdio() ? 1 : 0, DoorDropInfo.Alias.c_str(),
               SwitchesHandedOver.c_str());
  std::fclose(f);
}

// The example's own switches; the kit hands over every letter it does not know.
static void ExampleSwitch(char AKey, const std::string &AValue) {
  SwitchesHandedOver += AKey;
  if (AKey == 'K') ReadOneKey = true;
  if (AKey == 'E') ExitWithoutShutdown = true;
  if (AKey == 'R' && RecordPath.empty()) {
    RecordPath = AValue;
    std::atexit(ExampleWriteRecord);
  }
}

// One exchange with the caller.
static void ExampleSession() {
  DoorWriteLn("Hello [" + DoorDropInfo.Alias + "] node " + std::to_string(DoorDropInfo.Node) +
              (DoorStdio() ? " stdio" : " connection") + " time " + std::to_string(DoorDropInfo.MaxSeconds));
  if (ReadOneKey) {
    DoorWrite("Key: ");
    const unsigned char key = DoorReadKey();
    DoorWriteLn("Got key " + std::to_string(key));
  } else {
    DoorWrite("Line: ");
    DoorWriteLn("Got [" + DoorInput("", DOOR_INPUT_CHARS_ALL, 0, 30, 30, 7) + "]");
  }
}

int main(int argc, char **argv) {
  DoorOnCLP = ExampleSwitch;
  try {
    DoorStartup(argc, argv);
    ExampleSession();
    if (ExitWithoutShutdown) std::exit(0);
  } catch (const std::exception &e) {
    DoorWriteLn(std::string("** ERROR: ") + e.what() + " **");
  }
  DoorShutdown();
  return 0;
}
