// Score ledger: date keys, line splitting, the writer and the per-caller day queries.
#include <cstdio>

#include "vdata/vdata.h"

namespace {

// One caller and one date looked for in the ledger.
struct TDayLookup {
  std::string Name;
  std::string Date;
  bool Found = false;
  std::int32_t Score = -1;
};

// Stops at the first valid line of the date and name.
bool FindDayLine(std::string_view ALine, void *AContext) {
  TDayLookup &l = *static_cast<TDayLookup *>(AContext);
  std::string_view date, name;
  std::int32_t score = 0;
  if (ALine.substr(0, l.Date.size()) != l.Date) return true;  // cannot match: not worth splitting
  if (!ParseScoreView(ALine, date, name, score) || date != l.Date || !SameName(name, l.Name)) return true;
  l.Found = true;
  l.Score = score;
  return false;
}

// Reads the ledger for the caller's first line of the date.
TDayLookup LookUpDay(const std::string &AName, std::int32_t AYear, std::int32_t AMonth, std::int32_t ADay) {
  TDayLookup l;
  l.Name = StoredName(AName);
  l.Date = DateKey(AYear, AMonth, ADay);
  ReadTextLines(SCORE_FILE, FindDayLine, &l);
  return l;
}

}  // namespace

std::string DateKey(std::int32_t AYear, std::int32_t AMonth, std::int32_t ADay) {
  char key[40];
  std::snprintf(key, sizeof key, "%.4d-%.2d-%.2d", static_cast<int>(AYear), static_cast<int>(AMonth),
                static_cast<int>(ADay));
  return key;
}

bool ParseScoreView(std::string_view ALine, std::string_view &ADate, std::string_view &AName, std::int32_t &AScore) {
  // Nearly every line has its date in the first 10 bytes: then the first "|" is byte 10.
  const bool usual = ALine.size() > DATE_KEY_LENGTH && ALine[DATE_KEY_LENGTH] == '|' &&
                     ALine.substr(0, DATE_KEY_LENGTH).find('|') == std::string_view::npos;
  const std::size_t p1 = usual ? DATE_KEY_LENGTH : ALine.find('|');
  if (p1 == std::string_view::npos) return false;
  const std::size_t p2 = ALine.find('|', p1 + 1);
  if (p2 == std::string_view::npos) return false;
  ADate = ALine.substr(0, p1);
  AName = ALine.substr(p1 + 1, p2 - p1 - 1);
  if (!TryStrToInt32(ALine.substr(p2 + 1), AScore)) AScore = 0;
  return ADate.size() == DATE_KEY_LENGTH && !AName.empty();
}

void ParseScoreLine(const std::string &ALine, std::string &ADate, std::string &AName, std::int32_t &AScore,
                    bool &AOk) {
  std::string_view date, name;
  std::int32_t score = 0;
  AOk = false;
  const std::size_t p1 = ALine.find('|');
  if (p1 == std::string::npos || ALine.find('|', p1 + 1) == std::string::npos) return;
  AOk = ParseScoreView(ALine, date, name, score);
  ADate = std::string(date);
  AName = std::string(name);
  AScore = score;
}

bool DayPlayed(const std::string &AName, std::int32_t AYear, std::int32_t AMonth, std::int32_t ADay) {
  return LookUpDay(AName, AYear, AMonth, ADay).Found;
}

std::int32_t GetPlayerScore(const std::string &AName, std::int32_t AYear, std::int32_t AMonth, std::int32_t ADay) {
  return LookUpDay(AName, AYear, AMonth, ADay).Score;
}

void SaveScore(const std::string &AName, std::int32_t AYear, std::int32_t AMonth, std::int32_t ADay,
               std::int32_t AScore) {
  AppendTextLine(SCORE_FILE, DateKey(AYear, AMonth, ADay) + "|" + StoredName(AName) + "|" + std::to_string(AScore));
}
