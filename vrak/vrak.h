// HolmarVrak26: the game program: start-up to farewell, title, main menu, the survey board and
// its rounds, Fast Money, the make-up calendar, scoreboards, instructions and about screens.
// Every screen is drawn through the door kit with absolute positions and PC colour numbers.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "vdata/vdata.h"

// ---- Program ------------------------------------------------------------------------------

inline constexpr const char VERSION[] = "2026.8.9";
inline constexpr const char PROGRAM_NAME_AND_VERSION[] = "HOLMAR VRAK 26 v2026.8.9";

// The whole session: start-up, title, menu loop, farewell and shutdown; the process's status.
int HolmarVrak26(int argc, char **argv);

// ---- Globals of the main program and today's date -------------------------------------------

extern std::array<TVrakQuestion, MAX_ROUNDS> Questions;
extern std::array<TVrakQuestion, MAX_FM> FmQuestions;
// The running score, kept in 64 bits: points and bonuses come from files the sysop edits.
extern std::int64_t TotalScore;
extern std::int32_t QFileTotal;
extern std::int32_t FmFileTotal;
extern std::int32_t TodayY, TodayM, TodayD;
extern std::int32_t Year, Month, Day;
extern bool UpdateAvail;
extern std::string UpdateVer;
extern bool SyncTermDetected;
extern std::string SyncTermVer;
extern bool HasMusicPref;
extern bool PrefMusicOn;

// Sets TodayY, TodayM and TodayD from the local date of the clock, read once.
void GetToday();

// ---- Title and main menu --------------------------------------------------------------------

inline constexpr std::int32_t HV_SCREEN_COUNT = 81;
// The title art, sent piece after piece.
extern const char *const HV_SCREEN[HV_SCREEN_COUNT];

// Main-menu box: left column, width, top row, height.
inline constexpr std::int32_t BOXX = 42, BOXW = 34, BOXY = 5, BOXH = 15;

// The title screen and one key.
void ShowIntro();
// The menu loop until the caller picks Quit.
void MainMenu();

// ---- Screen routines and the board ----------------------------------------------------------

// Board geometry.
inline constexpr std::int8_t FRAME_X = 5, FRAME_W = 72, FRAME_TOP = 4, FRAME_BOT = 20;
inline constexpr std::int8_t SLOT_L_X = 6, SLOT_R_X = 43, SLOT_W = 33, TEXT_FIELD = 23;
// Board characters, code page 437.
inline constexpr char CH_FULL = '\xDB', CH_UP = '\xDF', CH_DOWN = '\xDC', CH_V = '\xB3', CH_H = '\xC4';
inline constexpr char CH_TL = '\xDA', CH_TR = '\xBF', CH_BL = '\xC0', CH_BR = '\xD9';
// The most answers a round board shows.
inline constexpr std::int32_t BOARD_SLOTS = 8;

// N copies of C; empty for N of 0 or below.
std::string RepChar(char C, std::int32_t N);
// The text in two lines of at most AWidth, broken at a blank; the second cut with "...".
void WrapTwo(const std::string &AText, std::int32_t AWidth, std::string &L1, std::string &L2);
// The text cut to AWidth with "..." at a blank in its right half.
std::string FitText(const std::string &S, std::int32_t AWidth);
// Writes S centred on row Y (column (80 - length) div 2 + 1, at least 1); colours untouched.
void WriteCenteredAt(std::int32_t Y, const std::string &S);
// WriteCenteredAt of a text holding a caller's own words: no pipe or backtick code expanded.
void WriteCenteredPlainAt(std::int32_t Y, const std::string &S);
// The trimmed text: bytes of value 32 or below removed from both ends.
std::string TrimText(const std::string &S);
// Text from a player or a file, written with no pipe or backtick code expanded.
void WritePlain(const std::string &S);

void SlotOrigin(std::int32_t ASlot, std::int32_t &X, std::int32_t &Y);
void DrawSlotCovered(std::int32_t ASlot);
void DrawSlotRevealed(std::int32_t ASlot, const std::string &AText, std::int32_t APoints, bool ADim);
void DrawFrame();
void DrawStatus(std::int32_t AScore, std::int32_t AStrikesUsed, std::int32_t AStrikesMax);
void DrawBoard(const TVrakQuestion &Q, std::int32_t ARound, std::int32_t AScore, std::int32_t AStrikesUsed);
// One to three X boxes over the board, then a 1500 ms pause.
void ShowStrikeXs(std::int32_t ACount);
// A message on row 22 from column 5.
void FlashMessage(const std::string &S, unsigned char AColour);
// Blanks row 21 from column 5.
void ClearGuessLine();
// Every answer revealed (true for a question without answers).
bool AllRevealed(const TVrakQuestion &Q);
// A line typed against a countdown; ATimedOut tells whether the time ran out.
std::string TimedInput(std::int32_t AInputX, std::int32_t AInputY, std::int32_t AMaxLen, std::int32_t ASeconds,
                       std::int32_t AClockX, std::int32_t AClockY, bool &ATimedOut);

// ---- A day's game and Fast Money -------------------------------------------------------------

// A score as shown and saved: the 64-bit sum held to the 32-bit range.
std::int32_t ClampScore(std::int64_t AScore);
// A question record that can be played: it has a text and at least one answer.
bool IsPlayableQuestion(const TVrakQuestion &Q);
// Plays the date, or shows the refusal when the caller has played it.
void PlayDate(std::int32_t AYear, std::int32_t AMonth, std::int32_t ADay);
// One round on the board; Q's answers are revealed in place.
void PlayRound(TVrakQuestion &Q, std::int32_t ARound);
// The bonus round: five questions, one answer each, then the results.
void PlayFastMoney();

// ---- Make-up calendar, scoreboards, instructions and about ----------------------------------

// The month's calendar and one day number; a valid day is played.
void MakeUpDay();
// Draws the month's calendar and reads one day number: the day that may be played now, or 0.
std::int32_t PickMakeUpDay();
// The English ordinal suffix of N: st, nd, rd or th.
std::string OrdSuffix(std::int32_t N);
// The scoreboards menu until Q.
void ShowScores();
void ScoreOverview();
void ScoreDailyBests();
void ScoreChampions();
void ScoreBestGames();
void ScoreAllTimePoints();
// Every score of one date.
void ShowDayScores(std::int32_t AYear, std::int32_t AMonth, std::int32_t ADay);
void Instructions();
void About();

// Rows of the list of one date's scores that fit above the key prompt; a longer list shows these.
inline constexpr std::int32_t DAY_SCORES_SHOWN = 15;

// ---- Dates ----------------------------------------------------------------------------------

// Days in a month, leap years counted; 0 for a month outside 1 to 12.
std::int32_t DaysInMonth(std::int32_t AYear, std::int32_t AMonth);
// Weekday of a date, 0 Sunday to 6 Saturday.
std::int32_t WeekdayOf(std::int32_t AYear, std::int32_t AMonth, std::int32_t ADay);
// The month's full and three-letter names (English, or the regional settings' on Windows);
// empty for a month outside 1 to 12.
std::string MonthName(std::int32_t AMonth);
std::string MonthShortName(std::int32_t AMonth);
// The English names, also what the Windows builds fall back on.
std::string EnglishMonthName(std::int32_t AMonth);
std::string EnglishMonthShortName(std::int32_t AMonth);
// Windows builds: a text of the system's ANSI code page in the PC character set, "?" for what
// it lacks.
std::string RegionalToPcText(const std::string &AText);
// "MMM YYYY" and "MMMM YYYY" of a month, "MMMM D, YYYY" of a date.
std::string MonthShortYearText(std::int32_t AYear, std::int32_t AMonth);
std::string MonthYearText(std::int32_t AYear, std::int32_t AMonth);
std::string LongDateText(std::int32_t AYear, std::int32_t AMonth, std::int32_t ADay);
// The month ABack months before the given one (January's previous month is December).
void MonthsBack(std::int32_t AYear, std::int32_t AMonth, std::int32_t ABack, std::int32_t &AOutYear,
                std::int32_t &AOutMonth);

// ---- Screen text of the lists ----------------------------------------------------------------

// The first N characters of S.
std::string CutText(const std::string &S, std::int32_t N);
// S with blanks on the right to W columns ("%-*s"); a longer S stays whole.
std::string PadRight(const std::string &S, std::int32_t W);
// S with blanks on the left to W columns ("%*s"); a longer S stays whole.
std::string PadLeft(const std::string &S, std::int32_t W);
// N in decimal, right-aligned in W columns ("%*d").
std::string IntRight(std::int64_t N, std::int32_t W);
// Whether a ledger name is the caller's: the stored form of the alias, ASCII case aside.
bool IsOwnName(const std::string &AName);
// Foreground of a list row: 14 for the caller's own name, 15 for anyone else's.
unsigned char OwnColour(const std::string &AName);
// Typed digits as a number: the trimmed text read as decimal, 0 when it is not one.
std::int32_t TypedNumber(const std::string &AText);
// ASCII a to z as A to Z; other keys as they are.
unsigned char UpKey(unsigned char AKey);
// A fixed text in a foreground colour.
void WriteIn(unsigned char AColour, const std::string &AText);
// A text from the ledger in a foreground colour, no pipe or backtick code expanded.
void WritePlainIn(unsigned char AColour, const std::string &AText);
// A title bar: the text in yellow on blue centred on row 1, then the background back to black.
void DrawTitleBar(const std::string &AText);
// A rule of N box-drawing characters 196 in foreground 4 at a column and row.
void DrawRuleAt(std::int32_t AX, std::int32_t AY, std::int32_t N);
// A day of this month as "%2d": today's white on blue (the background back to black at once),
// any other in cyan.
void WriteDayNumber(std::int32_t ADay);
// "Press any key..." in foreground 8 at a column and row, then one key.
void PressAnyKeyAt(std::int32_t AX, std::int32_t AY);
