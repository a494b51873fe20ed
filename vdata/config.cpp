// Settings: the sixteen Cfg values, their defaults, and vrak.cfg.
#include <stdexcept>

#include "vdata/vdata.h"

#ifndef VRAK_UPDATE_URL
#define VRAK_UPDATE_URL "https://updates.holmarvrak.example/vrakversion.txt"
#endif

std::string CfgBbsName;
std::int32_t CfgRounds = 0;
std::int32_t CfgStrikes = 0;
bool CfgFastMoney = false;
std::int32_t CfgSweepBonus = 0;
std::int32_t CfgPlayAhead = 0;
bool CfgTimer = false;
std::int32_t CfgTimerSecs = 0;
bool CfgFmTimer = false;
std::int32_t CfgFmTimerSecs = 0;
bool CfgMusic = false;
std::string CfgMusicFmt;
bool CfgUpdateCheck = false;
std::string CfgUpdateUrl;
std::int32_t CfgFmTarget = 0;
std::int32_t CfgFmBonus = 0;

namespace {

// How a key's value is read.
enum TCfgKind { ckNumber, ckFlag, ckText, ckUpperText };

// One key of vrak.cfg: its setting and built-in default.
struct TCfgKey {
  const char *Key;
  TCfgKind Kind;
  void *Setting;
  const char *DefaultText;
  std::int32_t DefaultNumber;
};

const TCfgKey CFG_KEYS[] = {
    {"BBSNAME", ckText, &CfgBbsName, "UNCONFIGURED BBS", 0},
    {"ROUNDS", ckNumber, &CfgRounds, nullptr, 3},
    {"STRIKES", ckNumber, &CfgStrikes, nullptr, 3},
    {"FASTMONEY", ckFlag, &CfgFastMoney, nullptr, 1},
    {"SWEEPBONUS", ckNumber, &CfgSweepBonus, nullptr, 25},
    {"PLAYAHEAD", ckNumber, &CfgPlayAhead, nullptr, 23},
    {"TIMER", ckFlag, &CfgTimer, nullptr, 1},
    {"TIMERSECS", ckNumber, &CfgTimerSecs, nullptr, 30},
    {"FMTIMER", ckFlag, &CfgFmTimer, nullptr, 1},
    {"FMTIMERSECS", ckNumber, &CfgFmTimerSecs, nullptr, 20},
    {"MUSIC", ckFlag, &CfgMusic, nullptr, 1},
    {"MUSICFMT", ckUpperText, &CfgMusicFmt, "AUTO", 0},
    {"UPDATECHECK", ckFlag, &CfgUpdateCheck, nullptr, 1},
    {"UPDATEURL", ckText, &CfgUpdateUrl, VRAK_UPDATE_URL, 0},
    {"FMTARGET", ckNumber, &CfgFmTarget, nullptr, 200},
    {"FMBONUS", ckNumber, &CfgFmBonus, nullptr, 100},
};

// Puts a key's built-in default into its setting.
void AssignDefault(const TCfgKey &AKey) {
  switch (AKey.Kind) {
    case ckNumber: *static_cast<std::int32_t *>(AKey.Setting) = AKey.DefaultNumber; break;
    case ckFlag: *static_cast<bool *>(AKey.Setting) = AKey.DefaultNumber != 0; break;
    case ckText:
    case ckUpperText: *static_cast<std::string *>(AKey.Setting) = AKey.DefaultText; break;
  }
}

// Applies one value by its key's rule; a number that does not read gives the default.
void ApplyValue(const TCfgKey &AKey, std::string_view AValue) {
  switch (AKey.Kind) {
    case ckNumber: {
      std::int32_t v = 0;
      *static_cast<std::int32_t *>(AKey.Setting) = TryStrToInt32(AValue, v) ? v : AKey.DefaultNumber;
      break;
    }
    case ckFlag: *static_cast<bool *>(AKey.Setting) = AValue != "0"; break;
    case ckText: *static_cast<std::string *>(AKey.Setting) = std::string(AValue); break;
    case ckUpperText: *static_cast<std::string *>(AKey.Setting) = UpperAscii(AValue); break;
  }
}

// One line of vrak.cfg: comments, blank lines, lines without "=" and unknown keys are skipped.
bool ApplyConfigLine(std::string_view ALine, void *) {
  const std::string_view line = TrimView(ALine);
  if (line.empty() || line[0] == ';' || line[0] == '#') return true;
  const std::size_t eq = line.find('=');
  if (eq == std::string_view::npos) return true;
  const std::string key = UpperAscii(TrimView(line.substr(0, eq)));
  const std::string_view value = TrimView(line.substr(eq + 1));
  for (const TCfgKey &k : CFG_KEYS)
    if (key == k.Key) {
      ApplyValue(k, value);
      break;
    }
  return true;
}

// Rounds to 1..MAX_ROUNDS and strikes to 1..3.
void ClampSettings() {
  if (CfgRounds < 1) CfgRounds = 1;
  if (CfgRounds > MAX_ROUNDS) CfgRounds = MAX_ROUNDS;
  if (CfgStrikes < 1) CfgStrikes = 1;
  if (CfgStrikes > 3) CfgStrikes = 3;
}

}  // namespace

void LoadConfig() {
  for (const TCfgKey &k : CFG_KEYS) AssignDefault(k);
  if (!FileExists(CONFIG_FILE)) return;
  try {
    ReadTextLines(CONFIG_FILE, ApplyConfigLine, nullptr);
  } catch (const std::runtime_error &) {
    // An unreadable configuration is given up silently: what was read stands.
  }
  ClampSettings();
}
