// Text files: binary reading split at LF, CR LF or lone CR; numbers, trimming and names.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

#include "vdata/vdata.h"

namespace {

constexpr std::size_t READ_BLOCK = 64 * 1024;

struct TFileCloser {
  void operator()(std::FILE *f) const { std::fclose(f); }
};
using TFilePtr = std::unique_ptr<std::FILE, TFileCloser>;

[[noreturn]] void RaiseReadError(const std::string &AFileName, int AErrno) {
  throw std::runtime_error(AFileName + ": cannot read (" + std::strerror(AErrno) + ")");
}

// Whether the bytes start with the UTF-8 byte-order mark EF BB BF.
bool StartsWithBom(const char *AData, std::size_t ASize) {
  return ASize >= 3 && static_cast<unsigned char>(AData[0]) == 0xEF && static_cast<unsigned char>(AData[1]) == 0xBB &&
         static_cast<unsigned char>(AData[2]) == 0xBF;
}

// The position just past the last line end (LF or CR) in [ABegin, AEnd), or ABegin when none.
const char *AfterLastLineEnd(const char *ABegin, const char *AEnd) {
  for (const char *p = AEnd; p > ABegin; --p)
    if (p[-1] == '\n' || p[-1] == '\r') return p;
  return ABegin;
}

// Hands over each line of a block of whole lines; false when the procedure stopped.
bool SplitBlockLines(std::string_view ABlock, TLineProc AProc, void *AContext) {
  const char *p = ABlock.data(), *end = p + ABlock.size();
  TLineEnds ends = FirstLineEnds(p, end);
  while (p < end) {
    const char *e = NextLineEnd(ends, p);
    if (!AProc(std::string_view(p, static_cast<std::size_t>(e - p)), AContext)) return false;
    if (e == end) break;
    p = NextLineStart(e, end);
  }
  return true;
}

// The context of ReadTextLines: the caller's procedure and its context.
struct TLineSplit {
  TLineProc Proc;
  void *Context;
};

bool SplitBlockForLines(std::string_view ABlock, void *AContext) {
  const TLineSplit &s = *static_cast<const TLineSplit *>(AContext);
  return SplitBlockLines(ABlock, s.Proc, s.Context);
}

}  // namespace

bool FileExists(const std::string &AFileName) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::path(AFileName), ec);
}

bool ReadTextBlocks(const std::string &AFileName, TBlockProc AProc, void *AContext) {
  errno = 0;
  TFilePtr f(std::fopen(AFileName.c_str(), "rb"));
  if (!f) {
    if (errno == ENOENT) return false;
    throw std::runtime_error(AFileName + ": cannot open (" + std::strerror(errno) + ")");
  }
  std::vector<char> buf(READ_BLOCK);
  std::size_t have = 0;
  bool first = true, skipLF = false;
  for (;;) {
    if (have == buf.size()) buf.resize(buf.size() * 2);
    const std::size_t n = std::fread(buf.data() + have, 1, buf.size() - have, f.get());
    if (n < buf.size() - have && std::ferror(f.get())) RaiseReadError(AFileName, errno ? errno : EIO);
    const bool atEof = n < buf.size() - have;
    have += n;
    const char *begin = buf.data(), *end = buf.data() + have;
    if (first) {
      if (have < 3 && !atEof) continue;  // too few bytes yet to tell a byte-order mark
      first = false;
      if (StartsWithBom(begin, have)) begin += 3;
    }
    if (skipLF && begin < end) {
      skipLF = false;
      if (*begin == '\n') ++begin;
    }
    const char *rest = atEof ? end : AfterLastLineEnd(begin, end);
    if (rest > begin) {
      if (!AProc(std::string_view(begin, static_cast<std::size_t>(rest - begin)), AContext)) return true;
      skipLF = rest[-1] == '\r';
    }
    if (atEof) return true;
    const std::size_t tail = static_cast<std::size_t>(end - rest);
    std::memmove(buf.data(), rest, tail);
    have = tail;
  }
}

bool ReadTextLines(const std::string &AFileName, TLineProc AProc, void *AContext) {
  TLineSplit split{AProc, AContext};
  return ReadTextBlocks(AFileName, SplitBlockForLines, &split);
}

bool TryStrToInt32(std::string_view AText, std::int32_t &AValue) {
  std::size_t i = 0;
  bool negative = false;
  if (i < AText.size() && (AText[i] == '+' || AText[i] == '-')) negative = AText[i++] == '-';
  if (i == AText.size()) return false;
  while (i + 1 < AText.size() && AText[i] == '0') ++i;  // leading zeros count for nothing
  if (AText.size() - i > 10) return false;
  std::int64_t v = 0;  // ten digits at most: no overflow in 64 bits
  for (; i < AText.size(); ++i) {
    const unsigned d = static_cast<unsigned char>(AText[i]) - static_cast<unsigned>('0');
    if (d > 9) return false;
    v = v * 10 + d;
  }
  if (negative) v = -v;
  if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) return false;
  AValue = static_cast<std::int32_t>(v);
  return true;
}

std::string_view TrimView(std::string_view AText) {
  std::size_t b = 0, e = AText.size();
  while (b < e && static_cast<unsigned char>(AText[b]) <= 32) ++b;
  while (e > b && static_cast<unsigned char>(AText[e - 1]) <= 32) --e;
  return AText.substr(b, e - b);
}

std::string UpperAscii(std::string_view AText) {
  std::string s(AText);
  for (char &c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// The byte with ASCII a to z folded to A to Z.
static inline unsigned char FoldByte(unsigned char c) { return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c; }

bool SameName(std::string_view A, std::string_view B) {
  if (A.size() != B.size()) return false;
  std::size_t i = 0;
  for (; i + 8 <= A.size(); i += 8) {
    std::uint64_t a, b;
    std::memcpy(&a, A.data() + i, 8);
    std::memcpy(&b, B.data() + i, 8);
    if (a != b && FoldAsciiWord(a) != FoldAsciiWord(b)) return false;
  }
  for (; i < A.size(); ++i)
    if (FoldByte(static_cast<unsigned char>(A[i])) != FoldByte(static_cast<unsigned char>(B[i]))) return false;
  return true;
}

std::string StoredName(std::string_view AAlias) {
  std::string s(AAlias);
  for (char &c : s)
    if (static_cast<unsigned char>(c) < 32 || c == '|') c = '_';
  return s;
}
