// The terminal probe's reply: the parser of the device-attributes answer and the CTerm
// signature, the same in every build; the query itself goes out per build.
#include "platform/clock.h"
#include "velkor/comm.h"
#include "velkor/door.h"
#include "vrak/amusic.h"

namespace {

// The decimal character codes of "CTerm", as the reply's parameters give them.
constexpr char CTERM_SIGNATURE[] = "=67;84;101;114;109";
constexpr std::size_t CTERM_SIGNATURE_LEN = sizeof CTERM_SIGNATURE - 1;

// Where the reply's parser stands.
enum TProbeState : unsigned char { psWaiting, psCollecting, psDone };

struct TProbe {
  TProbeState State;
  std::string Collected;
  bool Result;
  std::string Ver;
};

}  // namespace

bool ParseCTermDA(const std::string &AParams, std::string &AVer) {
  AVer.clear();
  if (AParams.compare(0, CTERM_SIGNATURE_LEN, CTERM_SIGNATURE) != 0) return false;
  if (AParams.size() > CTERM_SIGNATURE_LEN + 1) AVer = AParams.substr(CTERM_SIGNATURE_LEN + 1);
  for (char &c : AVer)
    if (c == ';') c = '.';
  return true;
}

// The reply is complete: its parameters, a leading "[" removed, decide.
static void ProbeFinish(TProbe &P) {
  std::string params = P.Collected;
  if (!params.empty() && params[0] == '[') params.erase(0, 1);
  P.Result = ParseCTermDA(params, P.Ver);
  P.State = psDone;
}

// Moves the parser by one received byte.
static void ProbeStep(TProbe &P, unsigned char B) {
  if (B == static_cast<unsigned char>(ESC)) {
    P.Collected.clear();
    P.State = psCollecting;
  } else if (P.State == psWaiting) {
    P.State = psDone;  // a byte before any ESC: a key, not a reply
  } else if (B == 'c') {
    ProbeFinish(P);
  } else {
    P.Collected.push_back(static_cast<char>(B));
    if (P.Collected.size() > PROBE_MAX_PARAMS) P.State = psWaiting;
  }
}

bool ProbeReply(TProbePoll APoll, std::string &AVer) {
  const std::int64_t deadline = ClockTicks() + PROBE_DEADLINE_MS;
  TProbe p = {psWaiting, "", false, ""};
  std::int32_t idle = 0;
  while (p.State != psDone && idle < PROBE_IDLE_MS && ClockTicks() < deadline) {
    unsigned char b = 0;
    if (APoll(b))
      ProbeStep(p, b);
    else
      idle += PROBE_POLL_MS;
  }
  AVer = p.Result ? p.Ver : "";
  return p.Result;
}

// A byte from the connection, or a sleep of one poll.
static bool ProbePollComm(unsigned char &ACh) {
  if (CommCharAvail()) {
    ACh = CommReadChar();
    return true;
  }
  ClockSleep(PROBE_POLL_MS);
  return false;
}

bool DetectSyncTermOnComm(std::string &AVer) {
  DoorWrite("\x1B[c");
  DoorFlush();  // the query leaves now, also while output is held
  return ProbeReply(ProbePollComm, AVer);
}
