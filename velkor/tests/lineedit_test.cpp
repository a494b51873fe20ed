// The line editor and the light-bar menu, driven over a real socket as a caller would, with
// what the caller receives rendered on the console model.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/textcon.h"
#include "velkor/ansi.h"
#include "velkor/comm.h"
#include "velkor/crt2.h"
#include "velkor/door.h"
#include "velkor/tests/comm_test_pair.h"

namespace {

void NoSleep(int) {}

class Caller : public ::testing::Test {
 protected:
  TTestPair Pair;

  void SetUp() override {
    DoorResetState();
    CommResetState();
    ConReset();
    AnsiInterpreterReset();
    SetTextAttr(7);
    ClockSleepHook = NoSleep;  // the keys are all waiting: the ESC wait need not take 500 ms
    ASSERT_TRUE(TestPairOpen(Pair));
    Stdio = false;
    DoorDropInfo.ComNum = static_cast<std::int32_t>(Pair.Door);
    CommOpen(DoorDropInfo.ComNum);
  }
  void TearDown() override {
    CommClose(false);
    TestPeerClose(Pair);
    ClockSleepHook = ClockSystemSleep;
    DoorResetState();
    CommResetState();
  }
  // Keys typed by the caller.
  void Keys(const std::string &AKeys) { TestPeerSendSettled(Pair, AKeys); }
  // What the caller has received so far, shown on the caller's screen (the console model). Where
  // the door renders locally its mirror has drawn it there already.
  std::string Render() {
    const std::string bytes = TestPeerDrain(Pair);
    if (!DoorSysRendersLocally) AnsiWrite(bytes);
    return bytes;
  }
  // The characters of a screen row from column AX, ACount of them.
  static std::string Row(int AY, int AX = 1, int ACount = 80) {
    std::string s;
    for (int x = AX; x < AX + ACount; ++x) s.push_back(static_cast<char>(ConGetCell(x, AY).Ch));
    return s;
  }
  static unsigned char AttrAt(int AX, int AY) { return ConGetCell(AX, AY).Attr; }
};

// One DoorInput session: the caller's keys, and what the field and the result must be.
struct TInputCase {
  const char *Name;
  std::string Default;
  std::string Allowed;
  unsigned char Password;
  unsigned char Visible;
  unsigned char Max;
  std::string Keys;
  std::string Result;
  std::string Field;  // the field's columns on the screen when the editor returns
};

const std::string kLetters = std::string(DOOR_INPUT_CHARS_ALPHA) + " ";

}  // namespace

TEST_F(Caller, InputTraces) {
  const std::vector<TInputCase> cases = {
      {"tail of a longer text", "", DOOR_INPUT_CHARS_ALL, 0, 5, 10, "abcdefg\r", "abcdefg", "cdefg"},
      {"three backspaces", "", DOOR_INPUT_CHARS_ALL, 0, 5, 10, "abcdefg\b\b\b\r", "abcd", "abcd "},
      {"DEL erases as backspace", "", DOOR_INPUT_CHARS_ALL, 0, 5, 10, "abcdefg\x7f\x7f\b\r", "abcd", "abcd "},
      {"DEL inside the field", "", DOOR_INPUT_CHARS_ALL, 0, 5, 10, "ab\x7f\r", "a", "a    "},
      {"DEL on empty text", "", kLetters, 0, 4, 4, "\x7f" "ab\r", "ab", "ab  "},
      {"maximum length", "", DOOR_INPUT_CHARS_ALL, 0, 8, 3, "abcdef\r", "abc", "abc     "},
      {"allowed characters only", "", DOOR_INPUT_CHARS_NUMERIC, 0, 6, 6, "1a2b3-\r", "123", "123   "},
      {"password character", "", DOOR_INPUT_CHARS_ALL, '*', 6, 20, "secret\r", "secret", "******"},
      {"password over the field", "", DOOR_INPUT_CHARS_ALL, '*', 4, 20, "secrets\r", "secrets", "****"},
      {"Enter keeps the default", "SYSOP", kLetters, 0, 10, 40, "\r", "SYSOP", "SYSOP     "},
      {"typing after the default", "SYS", kLetters, 0, 10, 40, "OP\r", "SYSOP", "SYSOP     "},
      {"ESC gives the default", "SYSOP", kLetters, 0, 10, 40, "xy\x1b", "SYSOP", "SYSOPxy   "},
      {"ESC gives the cut default", "ABCDEFGH", kLetters, 0, 10, 5, "\b\x1b", "ABCDE", "ABCD      "},
      {"default cut to the maximum", "ABCDEFGH", kLetters, 0, 10, 5, "\r", "ABCDE", "ABCDE     "},
      {"Ctrl-Y clears, then typing", "SYSOP", kLetters, 0, 8, 40, "\x19" "Bob\r", "Bob", "Bob     "},
      {"Ctrl-Y and backspace on empty", "", kLetters, 0, 4, 4, "\x19\b\x19\bab\r", "ab", "ab  "},
      {"backspace then more keys", "", kLetters, 0, 4, 8, "abcdef\b\b\bXY\r", "abcXY", "bcXY"},
      {"editing keys leave nothing", "", DOOR_INPUT_CHARS_ALL, 0, 8, 20, "hel\x1b[1~\x1b[4~\x1b[3~\x1b[6~lo\r", "hello",
       "hello   "},
      {"cursor keys arrive as letters", "", kLetters, 0, 6, 6, "\x1b[A\x1b[B\r", "HP", "HP    "},
      {"typed codes shown as text", "", DOOR_INPUT_CHARS_ALL, 0, 3, 10, "a|1F\r", "a|1F", "|1F"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    ConReset();
    AnsiInterpreterReset();
    Keys(c.Keys);
    const std::string result = DoorInput(c.Default, c.Allowed, c.Password, c.Visible, c.Max, 0x1F);
    Render();
    EXPECT_EQ(result, c.Result);
    EXPECT_EQ(Row(1, 1, c.Visible), c.Field);
    for (int x = 1; x <= c.Visible; ++x) EXPECT_EQ(AttrAt(x, 1), 0x1F) << "column " << x;
    EXPECT_EQ(ConWhereY(), 2);  // the CR LF after Enter or ESC
  }
}

// The field starts at the cursor, the cursor follows the text, and the old attribute comes back.
TEST_F(Caller, InputFieldPlaceAndAttribute) {
  AnsiWrite("\x1b[3;10f");
  SetTextAttr(0x0E);
  Keys("ab\r");
  EXPECT_EQ(DoorInput("", kLetters, 0, 5, 5, 0x1F), "ab");
  const std::string bytes = Render();
  EXPECT_EQ(Row(3, 10, 5), "ab   ");
  EXPECT_EQ(AttrAt(14, 3), 0x1F);
  EXPECT_EQ(AttrAt(15, 3), 0x07);  // outside the field
  EXPECT_EQ(GetTextAttr(), 0x0E);
  ASSERT_GE(bytes.size(), 2u);
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
  // The attribute from before the call is sent again just before the line end.
  SetTextAttr(0x0E);
  const std::string restore = AnsiTextAttr(0x0E) + "\r\n";
  EXPECT_EQ(bytes.substr(bytes.size() - restore.size()), restore);
}

// Backspace inside the visible field writes BS, blank, BS; Ctrl-Y puts the cursor at the start.
TEST_F(Caller, InputEditBytes) {
  Keys("xy\b\r");
  EXPECT_EQ(DoorInput("", kLetters, 0, 5, 5, 7), "x");
  EXPECT_NE(Render().find("xy\b \b"), std::string::npos);

  ConReset();
  AnsiInterpreterReset();
  AnsiWrite("\x1b[1;20f");
  Keys("\x19" "\x1b");
  EXPECT_EQ(DoorInput("HELLO", kLetters, 0, 8, 8, 7), "HELLO");
  Render();
  EXPECT_EQ(Row(1, 20, 8), "        ");
}

// Every key read resets the idle time, also one the editor ignores.
TEST_F(Caller, InputKeysResetIdleTime) {
  DoorLastKey.Time = 0;
  Keys("!\r");
  DoorInput("", DOOR_INPUT_CHARS_NUMERIC, 0, 3, 3, 7);
  EXPECT_GT(DoorLastKey.Time, 0);
  EXPECT_EQ(DoorLastKey.Ch, '\r');
}

TEST(InputCharacterSets, Contents) {
  auto set = [](const char *s) { return std::set<char>(s, s + std::char_traits<char>::length(s)); };
  std::set<char> printable;
  for (int c = 32; c <= 126; ++c) printable.insert(static_cast<char>(c));
  EXPECT_EQ(set(DOOR_INPUT_CHARS_ALL), printable);
  EXPECT_EQ(std::char_traits<char>::length(DOOR_INPUT_CHARS_ALL), 95u);

  std::set<char> alpha, digits, filename = printable;
  for (char c = 'a'; c <= 'z'; ++c) alpha.insert(c), alpha.insert(static_cast<char>(c - 32));
  for (char c = '0'; c <= '9'; ++c) digits.insert(c);
  for (char c : std::string("\"*/<>?`|")) filename.erase(c);
  EXPECT_EQ(set(DOOR_INPUT_CHARS_ALPHA), alpha);
  EXPECT_EQ(set(DOOR_INPUT_CHARS_NUMERIC), digits);
  EXPECT_EQ(set(DOOR_INPUT_CHARS_FILENAME), filename);
  EXPECT_EQ(std::char_traits<char>::length(DOOR_INPUT_CHARS_FILENAME), 87u);
}

// ---- Light-bar menu -------------------------------------------------------------------

class LiteBar : public Caller {
 protected:
  void SetUp() override {
    Caller::SetUp();
    DoorLiteBarOptions = {"One", "Two", "Three", "Four", "Five"};
    AnsiWrite("\x1b[2;5f");  // the menu opens where the cursor stands
  }
  // Which of rows 2 to 6 (items 0 to 4) show an item, and which is white on blue.
  std::string Picture() {
    std::string p;
    for (int i = 0; i < 5; ++i) {
      const int y = 2 + i;
      if (ConGetCell(5, y).Ch == ' ')
        p += '.';
      else
        p += AttrAt(5, y) == 0x1F ? '#' : (AttrAt(5, y) == 0x0F ? 'o' : '?');
    }
    return p;
  }
};

TEST_F(LiteBar, Moves) {
  struct {
    const char *Name;
    std::int32_t Page;
    std::int32_t Start;
    std::string Keys;
    bool Result;
    std::int32_t Index;
    std::string Picture;
  } cases[] = {
      {"page of three over five", 3, 0, "\r", true, 0, "#oo.."},
      {"bar stops at the page's end", 3, 0, "PPPP\r", true, 2, "oo#.."},
      {"bar stops at the list's end", 9, 0, "2222222\r", true, 4, "oooo#"},
      {"up at the top does nothing", 5, 0, "8H4K\r", true, 0, "#oooo"},
      {"down then up", 5, 0, "66M\x1b[D\r", true, 2, "oo#oo"},
      {"letters in either case", 5, 0, "ppmk\r", true, 2, "oo#oo"},
      {"cursor keys", 5, 0, "\x1b[B\x1b[C\x1b[A\r", true, 1, "o#ooo"},
      {"Q leaves the bar where it is", 5, 0, "PPQ", false, 2, "oo#oo"},
      {"q too", 5, 3, "8q", false, 2, "oo#oo"},
      {"opens on the item chosen last", 5, 3, "\r", true, 3, "ooo#o"},
      {"other keys do nothing", 5, 1, "xZ 9\r", true, 1, "o#ooo"},
      {"page of zero draws nothing", 0, 0, "PP\r", true, 0, "....."},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    ConReset();
    AnsiInterpreterReset();
    AnsiWrite("\x1b[2;5f");
    DoorLiteBarIndex = c.Start;
    Keys(c.Keys);
    EXPECT_EQ(DoorLiteBar(c.Page), c.Result);
    Render();
    EXPECT_EQ(DoorLiteBarIndex, c.Index);
    EXPECT_EQ(Picture(), c.Picture);
    // The cursor is back on the first item's place.
    EXPECT_EQ(ConWhereX(), 5);
    EXPECT_EQ(ConWhereY(), 2);
  }
}

// The items stand in the saved column on consecutive rows, white on black and white on blue.
TEST_F(LiteBar, DrawsItemsInTheirColumn) {
  Keys("P\r");
  EXPECT_TRUE(DoorLiteBar(5));
  Render();
  EXPECT_EQ(Row(2, 5, 5), "One  ");
  EXPECT_EQ(Row(3, 5, 5), "Two  ");
  EXPECT_EQ(Row(6, 5, 5), "Five ");
  EXPECT_EQ(Row(2, 1, 4), "    ");
  EXPECT_EQ(AttrAt(5, 3), 0x1F);
  EXPECT_EQ(AttrAt(7, 3), 0x1F);
  EXPECT_EQ(GetTextAttr(), 15);
}

// An index the application set beyond the list, or an empty list, does no harm.
TEST_F(LiteBar, IndexOffTheList) {
  DoorLiteBarIndex = 9;
  Keys("8\r");
  EXPECT_TRUE(DoorLiteBar(20));
  EXPECT_EQ(DoorLiteBarIndex, 8);
  DoorLiteBarOptions.clear();
  DoorLiteBarIndex = -3;
  Keys("28\r");
  EXPECT_TRUE(DoorLiteBar(5));
}
