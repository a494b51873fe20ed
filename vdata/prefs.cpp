// Music preferences: one "alias|1" or "alias|0" line per caller in vrakpref.txt.
#include <vector>

#include "vdata/vdata.h"

namespace {

// Releases a lock file when the scope ends.
struct TLockGuard {
  TFileLock Lock;
  ~TLockGuard() { UnlockNamedFile(Lock); }
};

// The caller looked for and what the last matching line said.
struct TPrefLookup {
  std::string Name;
  bool Has = false;
  bool On = false;
};

// The text before the line's first "|", or false when it has none.
bool PrefLineName(std::string_view ALine, std::string_view &AName) {
  const std::size_t bar = ALine.find('|');
  if (bar == std::string_view::npos) return false;
  AName = ALine.substr(0, bar);
  return true;
}

// Every line decides anew, so the last matching one wins.
bool ReadPrefLine(std::string_view ALine, void *AContext) {
  TPrefLookup &l = *static_cast<TPrefLookup *>(AContext);
  std::string_view name;
  if (!PrefLineName(ALine, name) || !SameName(name, l.Name)) return true;
  l.Has = true;
  l.On = ALine.size() > name.size() + 1 && ALine[name.size() + 1] == '1';
  return true;
}

// Keeps every line as it is.
bool CollectLine(std::string_view ALine, void *AContext) {
  static_cast<std::vector<std::string> *>(AContext)->emplace_back(ALine);
  return true;
}

}  // namespace

void GetUserMusicPref(const std::string &AAlias, bool &AHas, bool &AOn) {
  AHas = false;
  AOn = false;
  if (!FileExists(PREF_FILE)) return;
  TLockGuard guard{LockNamedFile(PREF_LOCK_FILE, false)};
  TPrefLookup l;
  l.Name = StoredName(AAlias);
  ReadTextLines(PREF_FILE, ReadPrefLine, &l);
  AHas = l.Has;
  AOn = l.On;
}

void SaveUserMusicPref(const std::string &AAlias, bool AOn) {
  const std::string name = StoredName(AAlias);
  const std::string entry = name + (AOn ? "|1" : "|0");
  const TEndSignalsHeld held;  // from before the lock until it is released
  TLockGuard guard{LockNamedFile(PREF_LOCK_FILE, true)};
  std::vector<std::string> lines;
  ReadTextLines(PREF_FILE, CollectLine, &lines);
  bool replaced = false;
  for (std::string &line : lines) {
    std::string_view lineName;
    if (PrefLineName(line, lineName) && SameName(lineName, name)) {
      line = entry;
      replaced = true;
      break;
    }
  }
  if (!replaced) lines.push_back(entry);
  std::string content;
  for (const std::string &line : lines) {
    content += line;
    content += LINE_END;
  }
  ReplaceTextFile(PREF_FILE, PREF_TEMP_FILE, content);
}
