// vdata: the game's settings, question files, daily question choice, score ledger,
// leaderboards and music preferences. Pure file and data logic over plain text files in
// the current working directory; it calls neither the door kit nor the matcher.
#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// ---- Text files: line splitting, numbers, names, shared-file writes ------------------

// The line end this build writes: LF on Linux, CR LF on Windows and DOS (one form per build).
extern const std::string_view LINE_END;

// Called once per line (line end removed); returning false stops the reading.
using TLineProc = bool (*)(std::string_view ALine, void *AContext);

// Each line (LF, CR LF or CR ends one; a leading BOM skipped); false when missing, throws on error.
bool ReadTextLines(const std::string &AFileName, TLineProc AProc, void *AContext);
// Called with whole lines, ends kept (an LF after a block's final CR is dropped); false stops.
using TBlockProc = bool (*)(std::string_view ABlock, void *AContext);
// The file's bytes (a leading BOM skipped) in blocks of whole lines, the last line maybe unended.
bool ReadTextBlocks(const std::string &AFileName, TBlockProc AProc, void *AContext);
// Whether a file of that name exists.
bool FileExists(const std::string &AFileName);

// The line splitting every reader shares, inside a block of bytes.
// The next occurrence of a byte in [AFrom, AEnd), or AEnd.
inline const char *FindByte(const char *AFrom, const char *AEnd, char AByte) {
  const void *p = std::memchr(AFrom, AByte, static_cast<std::size_t>(AEnd - AFrom));
  return p ? static_cast<const char *>(p) : AEnd;
}
// The next LF and the next CR of a block, each searched again only once passed.
struct TLineEnds {
  const char *Lf, *Cr, *End;
};
// The line ends of the block [ABegin, AEnd) as seen from its start.
inline TLineEnds FirstLineEnds(const char *ABegin, const char *AEnd) {
  return TLineEnds{FindByte(ABegin, AEnd, '\n'), FindByte(ABegin, AEnd, '\r'), AEnd};
}
// The first LF or CR at or after AFrom, or the block's end.
inline const char *NextLineEnd(TLineEnds &AEnds, const char *AFrom) {
  if (AEnds.Lf < AFrom) AEnds.Lf = FindByte(AFrom, AEnds.End, '\n');
  if (AEnds.Cr < AFrom) AEnds.Cr = FindByte(AFrom, AEnds.End, '\r');
  return AEnds.Lf < AEnds.Cr ? AEnds.Lf : AEnds.Cr;
}
// The start of the line after the line end at ALineEnd (before AEnd): past its LF, CR or CR LF.
inline const char *NextLineStart(const char *ALineEnd, const char *AEnd) {
  const char *p = ALineEnd + 1;
  if (*ALineEnd == '\r' && p < AEnd && *p == '\n') ++p;
  return p;
}

// Strict 32-bit reader: optional sign, then one or more decimal digits, range-checked.
bool TryStrToInt32(std::string_view AText, std::int32_t &AValue);
// The text without the bytes of value 32 or below at both ends.
std::string_view TrimView(std::string_view AText);
// ASCII a to z turned to A to Z; every other byte kept.
std::string UpperAscii(std::string_view AText);
// Eight bytes at once with ASCII a to z turned to A to Z, every other byte kept.
constexpr std::uint64_t FoldAsciiWord(std::uint64_t AWord) {
  constexpr std::uint64_t ONES = 0x0101010101010101ull;
  const std::uint64_t low7 = AWord & (0x7F * ONES);
  const std::uint64_t atLeastA = low7 + (0x80 - 'a') * ONES;   // bit 7 set where low7 >= 'a'
  const std::uint64_t aboveZ = low7 + (0x80 - 'z' - 1) * ONES;  // bit 7 set where low7 > 'z'
  const std::uint64_t lower = atLeastA & ~aboveZ & ~AWord & (0x80 * ONES);
  return AWord ^ (lower >> 2);
}
// Same player: same length and every byte equal, ASCII letters regardless of case.
bool SameName(std::string_view A, std::string_view B);
// The form a caller's alias is stored and compared in: "|" and bytes below 32 become "_".
std::string StoredName(std::string_view AAlias);

// The signals a board ends a door with (hang-up, interrupt, quit, terminate) held back while a
// shared file is changed, and delivered once the change is whole: a door ended in the middle
// of a write leaves no torn line. Nothing to hold on Windows (one form per build).
void HoldEndSignals();
// Delivers what HoldEndSignals held back (the process may end here).
void ReleaseEndSignals();
// The end signals held for as long as the scope lasts.
struct TEndSignalsHeld {
  TEndSignalsHeld() { HoldEndSignals(); }
  ~TEndSignalsHeld() { ReleaseEndSignals(); }
  TEndSignalsHeld(const TEndSignalsHeld &) = delete;
  TEndSignalsHeld &operator=(const TEndSignalsHeld &) = delete;
};

// Appends one whole line under an exclusive lock, first ending an unended last line, with the
// end signals held; throws on error.
void AppendTextLine(const std::string &AFileName, std::string_view ALine);
// Replaces a file whole through a flushed temporary file and a rename; throws on error.
void ReplaceTextFile(const std::string &AFileName, const std::string &ATempName, std::string_view AContent);

// A lock held on a lock file (the native descriptor or handle; -1 when none).
struct TFileLock {
  std::intptr_t Handle = -1;
};
// Opens (creating when needed) and locks a lock file, shared or exclusive, waiting for it.
TFileLock LockNamedFile(const std::string &AFileName, bool AExclusive);
// Releases and closes a lock taken by LockNamedFile; a no-op on an empty lock.
void UnlockNamedFile(TFileLock &ALock);

// ---- Settings ---------------------------------------------------------------------------

inline constexpr const char *CONFIG_FILE = "vrak.cfg";
inline constexpr std::int32_t MAX_ROUNDS = 5;
inline constexpr std::int32_t MAX_FM = 5;

extern std::string CfgBbsName;
extern std::int32_t CfgRounds;
extern std::int32_t CfgStrikes;
extern bool CfgFastMoney;
extern std::int32_t CfgSweepBonus;
extern std::int32_t CfgPlayAhead;
extern bool CfgTimer;
extern std::int32_t CfgTimerSecs;
extern bool CfgFmTimer;
extern std::int32_t CfgFmTimerSecs;
extern bool CfgMusic;
extern std::string CfgMusicFmt;
extern bool CfgUpdateCheck;
extern std::string CfgUpdateUrl;
extern std::int32_t CfgFmTarget;
extern std::int32_t CfgFmBonus;

// Assigns every default, applies vrak.cfg when it exists, then clamps rounds and strikes.
void LoadConfig();

// ---- Question files and records ---------------------------------------------------------

inline constexpr const char *QUESTION_FILE = "vrakq.txt";
inline constexpr const char *FASTMONEY_FILE = "vrakfm.txt";
inline constexpr std::int32_t MAX_ANSWERS = 10;

// One survey answer.
struct TVrakAnswer {
  std::string Text;
  std::int32_t Points = 0;
  bool Revealed = false;
};

// One survey question; Answers[0] to Answers[AnswerCount - 1] are valid, in file order.
struct TVrakQuestion {
  std::string Id;
  std::string Text;
  std::array<TVrakAnswer, MAX_ANSWERS> Answers;
  std::int32_t AnswerCount = 0;
};

std::string QuestionFileName();
std::string FastMoneyFileName();
// The number of question blocks of a file, 0 when it does not exist.
std::int32_t CountQuestions(const std::string &AFileName);
// Clears every record of AOut, then loads ordinal AOrdinals[k] into AOut[k]; the count filled.
std::int32_t LoadQuestionsByOrdinal(const std::string &AFileName, std::span<const std::int32_t> AOrdinals,
                                    std::span<TVrakQuestion> AOut);
// Typographic quotes, dashes, ellipsis, e-acute/grave and no-break space made plain ASCII.
std::string SanitizeText(std::string_view AText);

// ---- Daily question choice ------------------------------------------------------------

// 32-bit FNV-1a of the bytes, 0 replaced by 1.
std::uint32_t HashStr(std::string_view AText);
std::uint32_t GcdW(std::uint32_t A, std::uint32_t B);
// Days from 2020-01-01 (day 0) in the proleptic Gregorian calendar.
std::int32_t DayNumber(std::int32_t AYear, std::int32_t AMonth, std::int32_t ADay);
// The day's distinct ordinals into AOrdinals[0 .. ACount - 1]; 0 where the file has too few.
void PickDailyOrdinals(std::string_view ABbsName, std::string_view APoolTag, std::int32_t AYear, std::int32_t AMonth,
                       std::int32_t ADay, std::int32_t ATotal, std::int32_t ACount, std::span<std::int32_t> AOrdinals);
// The older scheme: a seed from the board's name and the date, a 31-bit LCG and a draw.
std::uint32_t DailySeed(std::string_view ABbsName, std::int32_t AYear, std::int32_t AMonth, std::int32_t ADay);
std::int32_t NextRand(std::uint32_t &ASeed, std::int32_t ARange);
void PickOrdinals(std::uint32_t ASeed, std::int32_t ATotal, std::int32_t ACount, std::span<std::int32_t> AOrdinals);

// ---- Score ledger -------------------------------------------------------------------------

inline constexpr const char *SCORE_FILE = "vrakscor.txt";
// A date key's length ("2026-08-09"), and its month prefix's ("2026-08").
inline constexpr std::size_t DATE_KEY_LENGTH = 10;
inline constexpr std::size_t MONTH_KEY_LENGTH = 7;

// "%.4d-%.2d-%.2d" of the date.
std::string DateKey(std::int32_t AYear, std::int32_t AMonth, std::int32_t ADay);
// Splits a ledger line; ADate, AName and AScore are set only when the line holds two "|".
void ParseScoreLine(const std::string &ALine, std::string &ADate, std::string &AName, std::int32_t &AScore,
                    bool &AOk);
// The same split over a view, without copies; returns whether the line is valid.
bool ParseScoreView(std::string_view ALine, std::string_view &ADate, std::string_view &AName, std::int32_t &AScore);
// Whether the caller has a valid ledger line for the date.
bool DayPlayed(const std::string &AName, std::int32_t AYear, std::int32_t AMonth, std::int32_t ADay);
// The score of the caller's first line for the date, -1 when there is none.
std::int32_t GetPlayerScore(const std::string &AName, std::int32_t AYear, std::int32_t AMonth, std::int32_t ADay);
// Appends the finished game's line: date key, stored name and score.
void SaveScore(const std::string &AName, std::int32_t AYear, std::int32_t AMonth, std::int32_t ADay,
               std::int32_t AScore);

// ---- Ledger scan and player tally (the leaderboards' one pass over the ledger) ----------

// Called with each valid ledger line that a scan hands over.
using TScoreLineProc = void (*)(std::string_view ADate, std::string_view AName, std::int32_t AScore, void *AContext);
// Hands AProc every valid ledger line whose date starts with APrefix, in ledger order; lines of
// other dates are skipped unsplit.
void ForEachScoreLine(std::string_view APrefix, TScoreLineProc AProc, void *AContext);

// One player's total over the counted lines, named as in the first of them.
struct TPlayerTotal {
  std::string Name;
  std::int64_t Total = 0;
  std::int64_t Games = 0;
};
// The players of the month's valid lines (of every line when AMonthKey is empty), in order of
// first appearance, with their totals and games.
std::vector<TPlayerTotal> TallyScorePlayers(std::string_view AMonthKey);

// ---- Leaderboards -------------------------------------------------------------------------

// One leaderboard row.
struct TLeader {
  std::string Name;
  std::int32_t Score = 0;
};

// One best-game row.
struct TBestGame {
  std::string Name;
  std::int32_t Score = 0;
  std::string Date;
};

// The date's best single score, "NOBODY" with 0 when nobody scored above 0.
TLeader GetDailyLeader(std::int32_t AYear, std::int32_t AMonth, std::int32_t ADay);
// Best line per day of the month into entry day - 1 (31 entries, fewer if the arrays are shorter).
void GetDailyBests(std::int32_t AYear, std::int32_t AMonth, std::span<std::string> ANames,
                   std::span<std::int32_t> AScores);
// The date's lines ranked by score; returns the rows filled.
std::int32_t GetDayTop(std::int32_t AYear, std::int32_t AMonth, std::int32_t ADay, std::span<TLeader> ALeaders);
// Every line ranked by score; returns the rows filled.
std::int32_t GetBestGames(std::span<TBestGame> AGames);
// Players ranked by total over every line, with their games played; returns the rows filled.
std::int32_t GetCareerTable(std::span<TLeader> ALeaders, std::span<std::int32_t> AGames);
// Players ranked by total over the month; returns the rows filled.
std::int32_t GetMonthlyLeaders(std::int32_t AYear, std::int32_t AMonth, std::span<TLeader> ALeaders);
// Players ranked by total over every line; returns the rows filled.
std::int32_t GetAllTimeLeaders(std::span<TLeader> ALeaders);
// Players ranked by total over the lines of a month prefix ("" for all); returns the rows filled.
std::int32_t SumLeaders(std::string_view AMonthKey, std::span<TLeader> ALeaders);
// Marks entry day - 1 for each day of the month that the player has a line for.
void GetDaysPlayed(const std::string &AName, std::int32_t AYear, std::int32_t AMonth, std::span<bool> ADays);

// ---- Music preferences ------------------------------------------------------------------

inline constexpr const char *PREF_FILE = "vrakpref.txt";
inline constexpr const char *PREF_TEMP_FILE = "vrakpref.tmp";
inline constexpr const char *PREF_LOCK_FILE = "vrakpref.lck";

// Whether the caller has a stored choice, and whether it says music on.
void GetUserMusicPref(const std::string &AAlias, bool &AHas, bool &AOn);
// Stores the caller's choice, replacing the whole file.
void SaveUserMusicPref(const std::string &AAlias, bool AOn);
