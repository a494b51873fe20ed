// Question files: counting the blocks, loading chosen ordinals, and plain-ASCII text.
#include "vdata/vdata.h"

namespace {

constexpr std::string_view QUESTION_MARKER = "#QUESTION";
constexpr std::string_view ANSWERS_MARKER = "#ANSWERS";
constexpr std::string_view END_MARKER = "#END";
constexpr std::int32_t DEFAULT_POINTS = 10;

// Where the loader is inside a block.
enum TQuestionSection { secNone, secQuestion, secAnswers };

// The loader's progress through one file.
struct TQuestionLoad {
  std::span<const std::int32_t> Ordinals;
  std::span<TVrakQuestion> Out;
  std::int32_t Ordinal = 0;
  TQuestionSection Section = secNone;
  TVrakQuestion *Wanted = nullptr;
  std::int32_t Filled = 0;
};

bool IsQuestionMarker(std::string_view ATrimmed) {
  return ATrimmed.substr(0, QUESTION_MARKER.size()) == QUESTION_MARKER;
}

// Counts one trimmed "#QUESTION" line.
bool CountQuestionLine(std::string_view ALine, void *AContext) {
  if (IsQuestionMarker(TrimView(ALine))) ++*static_cast<std::int32_t *>(AContext);
  return true;
}

// A "#QUESTION" line: the next ordinal, wanted when it is one of the requested ones.
void OpenQuestionBlock(TQuestionLoad &AState, std::string_view ALine) {
  ++AState.Ordinal;
  AState.Section = secQuestion;
  AState.Wanted = nullptr;
  const std::size_t n = AState.Ordinals.size() < AState.Out.size() ? AState.Ordinals.size() : AState.Out.size();
  for (std::size_t k = 0; k < n; ++k)
    if (AState.Ordinals[k] == AState.Ordinal) {
      TVrakQuestion &q = AState.Out[k];
      q.Id = std::string(TrimView(ALine.substr(QUESTION_MARKER.size())));
      q.AnswerCount = 0;
      AState.Wanted = &q;
      ++AState.Filled;
      break;
    }
}

// An answer line "text|points" of the wanted record; points default to 10.
void AddAnswer(TVrakQuestion &AQuestion, std::string_view ALine) {
  const std::size_t bar = ALine.find('|');
  if (bar == std::string_view::npos || AQuestion.AnswerCount >= MAX_ANSWERS) return;
  TVrakAnswer &a = AQuestion.Answers[static_cast<std::size_t>(AQuestion.AnswerCount++)];
  a.Text = SanitizeText(TrimView(ALine.substr(0, bar)));
  if (!TryStrToInt32(TrimView(ALine.substr(bar + 1)), a.Points)) a.Points = DEFAULT_POINTS;
  a.Revealed = false;
}

// One line of a question file.
bool LoadQuestionLine(std::string_view ALine, void *AContext) {
  TQuestionLoad &s = *static_cast<TQuestionLoad *>(AContext);
  const std::string_view line = TrimView(ALine);
  if (line.empty()) return true;
  if (IsQuestionMarker(line)) {
    OpenQuestionBlock(s, line);
  } else if (line == ANSWERS_MARKER) {
    s.Section = secAnswers;
  } else if (line == END_MARKER) {
    s.Section = secNone;
  } else if (s.Wanted) {
    if (s.Section == secQuestion) s.Wanted->Text = SanitizeText(line);
    else if (s.Section == secAnswers) AddAnswer(*s.Wanted, line);
  }
  return true;
}

// One replacement of SanitizeText.
struct TSanitizeStep {
  std::string_view From;
  std::string_view To;
};

const TSanitizeStep SANITIZE_STEPS[] = {
    {"\xE2\x80\x99", "'"},   // right single quotation mark
    {"\xE2\x80\x98", "'"},   // left single quotation mark
    {"\xE2\x80\x9C", "\""},  // left double quotation mark
    {"\xE2\x80\x9D", "\""},  // right double quotation mark
    {"\xE2\x80\xA6", "..."}, // horizontal ellipsis
    {"\xE2\x80\x93", "-"},   // en dash
    {"\xE2\x80\x94", "-"},   // em dash
    {"\xC3\xA9", "e"},       // e with acute
    {"\xC3\xA8", "e"},       // e with grave
    {"\xC2\xA0", " "},       // no-break space
    {"\x92", "'"},           // Windows-1252 right single quotation mark
    {"\x93", "\""},          // Windows-1252 left double quotation mark
    {"\x94", "\""},          // Windows-1252 right double quotation mark
};

// Every occurrence of AFrom in AText replaced by ATo.
std::string ReplaceAll(const std::string &AText, std::string_view AFrom, std::string_view ATo) {
  std::size_t p = AText.find(AFrom);
  if (p == std::string::npos) return AText;
  std::string r;
  std::size_t from = 0;
  for (; p != std::string::npos; p = AText.find(AFrom, from)) {
    r.append(AText, from, p - from);
    r.append(ATo);
    from = p + AFrom.size();
  }
  r.append(AText, from, std::string::npos);
  return r;
}

}  // namespace

std::string QuestionFileName() { return QUESTION_FILE; }

std::string FastMoneyFileName() { return FASTMONEY_FILE; }

std::int32_t CountQuestions(const std::string &AFileName) {
  std::int32_t count = 0;
  ReadTextLines(AFileName, CountQuestionLine, &count);
  return count;
}

std::int32_t LoadQuestionsByOrdinal(const std::string &AFileName, std::span<const std::int32_t> AOrdinals,
                                    std::span<TVrakQuestion> AOut) {
  for (TVrakQuestion &q : AOut) {
    q.Id.clear();
    q.Text.clear();
    q.AnswerCount = 0;
  }
  TQuestionLoad state;
  state.Ordinals = AOrdinals;
  state.Out = AOut;
  if (!ReadTextLines(AFileName, LoadQuestionLine, &state)) return 0;
  return state.Filled;
}

std::string SanitizeText(std::string_view AText) {
  std::string s(AText);
  for (const TSanitizeStep &step : SANITIZE_STEPS) s = ReplaceAll(s, step.From, step.To);
  return s;
}
