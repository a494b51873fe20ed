// The receive filters as pure functions: telnet commands stripped and line ends folded, whole
// and split over two receives at every place.
#include <gtest/gtest.h>

#include "velkor/comm.h"

namespace {

std::string B(std::initializer_list<int> ABytes) {
  std::string s;
  for (int b : ABytes) s += static_cast<char>(b);
  return s;
}

// Both filters over the receives in order, state carried from one to the next.
std::string Filter(const std::vector<std::string> &AReceives) {
  TCommFilter f = {tsData, fsNone};
  std::string out;
  for (const std::string &r : AReceives) out += FoldLineEnds(f, StripTelnetIAC(f, r));
  return out;
}

struct TFilterCase {
  const char *Name;
  std::string In;
  std::string Out;
};

const TFilterCase FilterCases[] = {
    {"doubled IAC is one data byte", "A" + B({255, 255}) + "B", "A" + B({255}) + "B"},
    {"WILL and its option", B({255, 251, 1}) + "x", "x"},
    {"WONT DO DONT", B({255, 252, 3, 255, 253, 24, 255, 254, 31}) + "k", "k"},
    {"subnegotiation", B({255, 250, 24, 0}) + "xterm" + B({255, 240}) + "y", "y"},
    {"doubled IAC inside a subnegotiation", B({255, 250, 1, 255, 255, 240}) + "z" + B({255, 240}) + "w", "w"},
    {"two-byte command", B({255, 244}) + "q", "q"},
    {"stray SE", B({255, 240}) + "s", "s"},
    {"IAC at the end", "abc" + B({255}), "abc"},
    {"command without its option", B({255, 253}), ""},
    {"subnegotiation never closed", B({255, 250}) + "abc", ""},
    {"CR LF", "a\r\nb", "a\rb"},
    {"CR NUL", B({'a', 13, 0, 'b'}), "a\rb"},
    {"lone LF", "a\nb", "a\rb"},
    {"lone CR", "a\rb", "a\rb"},
    {"LF CR", "\n\r", "\r\r"},
    {"CR CR LF", "\r\r\n", "\r\r"},
    {"CR LF NUL", B({13, 10, 0}), "\r"},
    {"CR LF LF", "\r\n\n", "\r\r"},
    {"NUL alone stays data", B({'a', 0, 'b'}), B({'a', 0, 'b'})},
    {"IAC between CR and LF", "\r" + B({255, 241}) + "\n", "\r"},
};

}  // namespace

TEST(CommFilter, WholeReceives) {
  for (const TFilterCase &c : FilterCases) EXPECT_EQ(Filter({c.In}), c.Out) << c.Name;
}

// A command or a line end split over two receives is handled as if it had come whole.
TEST(CommFilter, SplitAnywhereGivesTheSameBytes) {
  for (const TFilterCase &c : FilterCases)
    for (size_t cut = 0; cut <= c.In.size(); cut++)
      EXPECT_EQ(Filter({c.In.substr(0, cut), c.In.substr(cut)}), c.Out) << c.Name << " cut at " << cut;
}

TEST(CommFilter, EveryByteItsOwnReceive) {
  for (const TFilterCase &c : FilterCases) {
    std::vector<std::string> bytes;
    for (char ch : c.In) bytes.push_back(std::string(1, ch));
    EXPECT_EQ(Filter(bytes), c.Out) << c.Name;
  }
}

TEST(CommFilter, DoubleIAC) {
  EXPECT_EQ(CommDoubleIAC("a" + B({255}) + "b"), "a" + B({255, 255}) + "b");
  EXPECT_EQ(CommDoubleIAC(B({255, 255})), B({255, 255, 255, 255}));
  EXPECT_EQ(CommDoubleIAC(""), "");
}
