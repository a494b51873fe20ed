// Fast Money: five questions, one answer each, judged only when all are answered, then the
// results with the total and the bonus for reaching the target.
#include "velkor/door.h"
#include "vmatch/vmatch.h"
#include "vrak/amusic.h"
#include "vrak/vrak.h"

namespace {

// What one question of the round gave: the answer typed, its points and the answer it matched.
struct TFmResult {
  std::string Given;
  std::int64_t Points = 0;
  std::string Matched;
};

// Cursor to a column and row of the 80 by 25 screen.
void GotoXY(std::int32_t AX, std::int32_t AY) {
  DoorGotoXY(static_cast<unsigned char>(AX), static_cast<unsigned char>(AY));
}

void ShowFmIntro() {
  DoorClrScr();
  DoorTextBackground(0);
  DoorTextColour(14);
  WriteCenteredAt(1, "*** FAST MONEY ***");
  DoorTextColour(15);
  WriteCenteredAt(3, "5 quick questions. One answer each. Top answers score big.");
  DoorTextColour(11);
  WriteCenteredAt(5, "Score " + std::to_string(CfgFmTarget) + "+ and win a " + std::to_string(CfgFmBonus) +
                         " point bonus!");
  GotoXY(5, 22);
  DoorTextColour(8);
  DoorWrite("Press any key when ready...");
  DoorReadKey();
}

// The answer against the countdown: empty when the time ran out, with the notice.
std::string ReadTimedFmAnswer() {
  bool timedOut = false;
  const std::string answer = TrimText(TimedInput(31, 8, 35, CfgFmTimerSecs, 70, 8, timedOut));
  if (!timedOut) return answer;
  GotoXY(18, 10);
  DoorTextColour(12);
  DoorWrite("TIME!");
  SoundStrike();
  DoorDelay(900);
  return "";
}

// The answer without a countdown: asked again until something is typed.
std::string ReadUntimedFmAnswer() {
  for (;;) {
    const std::string answer = TrimText(DoorInput("", DOOR_INPUT_CHARS_ALL, 0, 40, 60, 15));
    if (!answer.empty()) {
      GotoXY(18, 10);
      DoorWrite(RepChar(' ', 40));
      return answer;
    }
    GotoXY(18, 10);
    DoorTextColour(12);
    DoorWrite("You must give an answer!");
    GotoXY(31, 8);
    DoorTextColour(15);
  }
}

// The answer of a question that matches the given text best (the first of equal scores).
void JudgeFmAnswer(const TVrakQuestion &Q, TFmResult &AResult) {
  std::int32_t best = 0, bestScore = 0;
  for (std::int32_t j = 1; j <= Q.AnswerCount; j++) {
    std::int32_t score = 0;
    if (IsAnswerMatch(Q.Answers[static_cast<std::size_t>(j - 1)].Text, AResult.Given, score) && score > bestScore) {
      best = j;
      bestScore = score;
    }
  }
  if (best == 0) return;
  AResult.Points = Q.Answers[static_cast<std::size_t>(best - 1)].Points;
  AResult.Matched = Q.Answers[static_cast<std::size_t>(best - 1)].Text;
}

// One question's screen and its answer, judged at once but not shown.
void AskFmQuestion(std::int32_t AIndex, TFmResult &AResult) {
  const TVrakQuestion &q = FmQuestions[static_cast<std::size_t>(AIndex)];
  DoorClrScr();
  DoorTextColour(14);
  WriteCenteredAt(1, "FAST MONEY - QUESTION " + std::to_string(AIndex + 1) + " OF " + std::to_string(MAX_FM));
  DoorTextColour(15);
  std::string l1, l2;
  WrapTwo(q.Text, 72, l1, l2);
  WriteCenteredAt(4, l1);
  if (!l2.empty()) WriteCenteredAt(5, l2);
  GotoXY(18, 8);
  DoorTextColour(14);
  DoorWrite("Your answer: ");
  DoorTextColour(15);
  AResult.Given = CfgFmTimer ? ReadTimedFmAnswer() : ReadUntimedFmAnswer();
  if (!AResult.Given.empty()) JudgeFmAnswer(q, AResult);
}

// One question's block of the results screen, rows 4i + 2 and 4i + 3.
void ShowFmResult(std::int32_t AIndex, const TFmResult &AResult) {
  const std::int32_t r = 4 * AIndex;
  GotoXY(3, r + 2);
  DoorTextColour(11);
  DoorWrite(FitText(FmQuestions[static_cast<std::size_t>(AIndex)].Text, 74));
  GotoXY(5, r + 3);
  DoorTextColour(7);
  if (AResult.Given.empty())
    DoorWrite("You said: (nothing)");
  else
    WritePlain("You said: " + AResult.Given.substr(0, 40));
  GotoXY(50, r + 3);
  if (AResult.Points > 0) {
    DoorTextColour(10);
    DoorWrite("\"" + AResult.Matched.substr(0, 18) + "\" = " + std::to_string(AResult.Points));
  } else {
    DoorTextColour(12);
    DoorWrite("XXX = 0");
  }
}

// The results screen; returns the round's total.
std::int64_t ShowFmResults(const std::array<TFmResult, MAX_FM> &AResults) {
  DoorClrScr();
  DoorTextColour(14);
  WriteCenteredAt(0, "*** FAST MONEY RESULTS ***");
  std::int64_t total = 0;
  for (std::int32_t i = 0; i < MAX_FM; i++) {
    if (!IsPlayableQuestion(FmQuestions[static_cast<std::size_t>(i)])) continue;  // not asked: no block
    ShowFmResult(i, AResults[static_cast<std::size_t>(i)]);
    total += AResults[static_cast<std::size_t>(i)].Points;
  }
  GotoXY(3, 22);
  DoorTextColour(14);
  DoorWrite("FAST MONEY TOTAL: ");
  DoorTextColour(15);
  DoorWrite(std::to_string(ClampScore(total)));
  return total;
}

}  // namespace

void PlayFastMoney() {
  std::array<TFmResult, MAX_FM> results{};
  ShowFmIntro();
  for (std::int32_t i = 0; i < MAX_FM; i++)
    if (IsPlayableQuestion(FmQuestions[static_cast<std::size_t>(i)])) AskFmQuestion(i, results[static_cast<std::size_t>(i)]);
  const std::int64_t total = ShowFmResults(results);
  TotalScore += total;
  if (total >= CfgFmTarget) {
    TotalScore += CfgFmBonus;
    DoorTextColour(10);
    DoorWrite("  YOU HIT " + std::to_string(CfgFmTarget) + "! BONUS +" + std::to_string(CfgFmBonus) + "!");
    SoundFmWin();
  }
  GotoXY(3, 24);
  DoorTextColour(8);
  DoorWrite("Press any key...");
  DoorReadKey();
}
