// A day's game: the refusal of a day already played, the day's questions, the rounds on the
// board, Fast Money, the ledger line and the final score.
#include <algorithm>
#include <span>

#include "velkor/door.h"
#include "vmatch/vmatch.h"
#include "vrak/amusic.h"
#include "vrak/vrak.h"

namespace {

// Cursor to a column and row of the 80 by 25 screen.
void GotoXY(std::int32_t AX, std::int32_t AY) {
  DoorGotoXY(static_cast<unsigned char>(AX), static_cast<unsigned char>(AY));
}

// "Press any key..." at column 5 of row 24 in dark grey, then one key.
void PressAnyKeyAtFoot() {
  GotoXY(5, 24);
  DoorTextColour(8);
  DoorWrite("Press any key...");
  DoorReadKey();
}

// The refusal of a date the caller has a ledger line for.
void ShowAlreadyPlayed() {
  const std::string &alias = DoorDropInfo.Alias;
  DoorClrScr();
  DoorTextColour(14);
  WriteCenteredAt(10, "You already played " + DateKey(Year, Month, Day) + "!");
  WriteCenteredAt(12, "Your score that day: " + std::to_string(GetPlayerScore(alias, Year, Month, Day)));
  WriteCenteredAt(14, "Press any key...");
  DoorReadKey();
}

// The day's questions, cleared first so that nothing of an earlier game is played again.
void LoadDay() {
  std::array<std::int32_t, MAX_ROUNDS> rounds{};
  std::array<std::int32_t, MAX_FM> fm{};
  const std::int32_t roundCount = std::clamp(CfgRounds, 1, MAX_ROUNDS);
  PickDailyOrdinals(CfgBbsName, "MAIN", Year, Month, Day, QFileTotal, roundCount, rounds);
  if (CfgFastMoney) PickDailyOrdinals(CfgBbsName, "FM", Year, Month, Day, FmFileTotal, MAX_FM, fm);
  DoorClrScr();
  DoorTextColour(14);
  WriteCenteredAt(11, "Loading the survey boards for " + DateKey(Year, Month, Day) + "...");
  SoundIntro();
  Questions.fill(TVrakQuestion{});
  FmQuestions.fill(TVrakQuestion{});
  const auto roundSlots = std::span(Questions).first(static_cast<std::size_t>(roundCount));
  LoadQuestionsByOrdinal(QuestionFileName(), std::span(rounds).first(roundSlots.size()), roundSlots);
  for (TVrakQuestion &q : roundSlots) q.AnswerCount = std::min(q.AnswerCount, BOARD_SLOTS);
  if (CfgFastMoney) LoadQuestionsByOrdinal(FastMoneyFileName(), fm, FmQuestions);
}

// The notice for a day none of whose round questions could be loaded.
void ShowNoBoards() {
  DoorClrScr();
  DoorTextColour(12);
  WriteCenteredAt(11, "No survey boards could be loaded for " + DateKey(Year, Month, Day) + ".");
  DoorTextColour(8);
  WriteCenteredAt(14, "Press any key...");
  DoorReadKey();
}

// The final score of the game just saved.
void ShowFinalScore() {
  DoorClrScr();
  DoorTextColour(14);
  WriteCenteredAt(9, "*** FINAL SCORE ***");
  DoorTextColour(15);
  WriteCenteredPlainAt(11, DoorDropInfo.Alias + " scored " + std::to_string(ClampScore(TotalScore)) +
                               " points on " + DateKey(Year, Month, Day) + "!");
  DoorTextColour(8);
  WriteCenteredAt(14, "Press any key...");
  DoorReadKey();
}

// The guess prompt on row 21 and the guess, trimmed; ATimedOut when the countdown ran out.
std::string ReadGuess(bool &ATimedOut) {
  ClearGuessLine();
  GotoXY(5, 21);
  DoorTextBackground(0);
  DoorTextColour(14);
  DoorWrite("Enter Guess: ");
  DoorTextColour(15);
  ATimedOut = false;
  if (CfgTimer) return TrimText(TimedInput(18, 21, 40, CfgTimerSecs, 70, 21, ATimedOut));
  return TrimText(DoorInput("", DOOR_INPUT_CHARS_ALL, 0, 40, 60, 15));
}

// The answer a guess names (1-based, 0 for none): the best score wins, the first of equal
// scores unless it is on the board already and a later one is not.
std::int32_t BestBoardMatch(const TVrakQuestion &Q, const std::string &AGuess) {
  std::int32_t best = 0, bestScore = 0;
  for (std::int32_t i = 1; i <= Q.AnswerCount; i++) {
    const TVrakAnswer &a = Q.Answers[static_cast<std::size_t>(i - 1)];
    std::int32_t score = 0;
    if (!IsAnswerMatch(a.Text, AGuess, score)) continue;
    const bool displaces = best > 0 && score == bestScore && Q.Answers[static_cast<std::size_t>(best - 1)].Revealed &&
                           !a.Revealed;
    if (score > bestScore || displaces) {
      best = i;
      bestScore = score;
    }
  }
  return best;
}

// A strike: the sound, the X boxes over the board, the board again and the message.
void TakeStrike(TVrakQuestion &Q, std::int32_t ARound, std::int32_t &AStrikes, const std::string &AMessage) {
  SoundStrike();
  AStrikes++;
  ShowStrikeXs(AStrikes);
  DrawBoard(Q, ARound, ClampScore(TotalScore), AStrikes);
  FlashMessage(AMessage, 12);
}

// A found answer: revealed on the board and paid.
void RevealAnswer(TVrakQuestion &Q, std::int32_t AIndex, std::int32_t AStrikes, std::int64_t &ARoundPoints) {
  TVrakAnswer &a = Q.Answers[static_cast<std::size_t>(AIndex - 1)];
  a.Revealed = true;
  DrawSlotRevealed(AIndex, a.Text, a.Points, false);
  ARoundPoints += a.Points;
  TotalScore += a.Points;
  DrawStatus(ClampScore(TotalScore), AStrikes, CfgStrikes);
  SoundDing();
  FlashMessage("SURVEY SAYS... \"" + a.Text + "\" for " + std::to_string(a.Points) + " points!", 10);
}

// The end of a round: the sweep bonus, or the missed answers shown grey.
void EndRound(TVrakQuestion &Q, std::int64_t ARoundPoints) {
  ClearGuessLine();
  if (AllRevealed(Q)) {
    TotalScore += CfgSweepBonus;
    DrawStatus(ClampScore(TotalScore), CfgStrikes, CfgStrikes);
    SoundSweep();
    FlashMessage("CLEAN SWEEP! You cleared the board: +" + std::to_string(CfgSweepBonus) + " bonus points!", 10);
  } else {
    for (std::int32_t i = 1; i <= Q.AnswerCount; i++) {
      const TVrakAnswer &a = Q.Answers[static_cast<std::size_t>(i - 1)];
      if (!a.Revealed) DrawSlotRevealed(i, a.Text, a.Points, true);
    }
    FlashMessage("Three strikes! Here's what you missed... (+" + std::to_string(ClampScore(ARoundPoints)) +
                     " this round)",
                 14);
  }
  PressAnyKeyAtFoot();
}

}  // namespace

std::int32_t ClampScore(std::int64_t AScore) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(AScore, INT32_MIN, INT32_MAX));
}

bool IsPlayableQuestion(const TVrakQuestion &Q) { return !Q.Text.empty() && Q.AnswerCount > 0; }

void PlayRound(TVrakQuestion &Q, std::int32_t ARound) {
  if (!IsPlayableQuestion(Q)) return;  // an empty record is no board and pays nothing
  Q.AnswerCount = std::min(Q.AnswerCount, BOARD_SLOTS);
  std::int32_t strikes = 0;
  std::int64_t roundPoints = 0;
  DrawBoard(Q, ARound, ClampScore(TotalScore), 0);
  while (strikes < CfgStrikes && !AllRevealed(Q)) {
    bool timedOut = false;
    const std::string guess = ReadGuess(timedOut);
    if (timedOut) {
      ClearGuessLine();
      TakeStrike(Q, ARound, strikes, "TIME'S UP!  That's a strike.");
      continue;
    }
    if (guess.empty()) continue;
    const std::int32_t best = BestBoardMatch(Q, guess);
    if (best == 0)
      TakeStrike(Q, ARound, strikes, "XXX  Sorry, that answer is not on the board.");
    else if (Q.Answers[static_cast<std::size_t>(best - 1)].Revealed)
      FlashMessage("That answer is already on the board!", 11);
    else
      RevealAnswer(Q, best, strikes, roundPoints);
  }
  EndRound(Q, roundPoints);
}

void PlayDate(std::int32_t AYear, std::int32_t AMonth, std::int32_t ADay) {
  Year = AYear;
  Month = AMonth;
  Day = ADay;
  if (DayPlayed(DoorDropInfo.Alias, Year, Month, Day)) {
    ShowAlreadyPlayed();
    return;
  }
  LoadDay();
  TotalScore = 0;
  const auto rounds = std::span(Questions).first(static_cast<std::size_t>(std::clamp(CfgRounds, 1, MAX_ROUNDS)));
  if (std::none_of(rounds.begin(), rounds.end(), IsPlayableQuestion)) {
    ShowNoBoards();
    return;
  }
  std::int32_t played = 0;
  for (TVrakQuestion &q : rounds)
    if (IsPlayableQuestion(q)) PlayRound(q, ++played);
  if (CfgFastMoney && std::any_of(FmQuestions.begin(), FmQuestions.end(), IsPlayableQuestion)) PlayFastMoney();
  SaveScore(DoorDropInfo.Alias, Year, Month, Day, ClampScore(TotalScore));
  ShowFinalScore();
}
