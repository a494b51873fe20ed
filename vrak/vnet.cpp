// The version texts of the update check, the same in every build: comparing two versions, the
// version file's first line, and the form the update notice shows.
#include <cstdint>
#include <limits>
#include <string_view>

#include "vdata/vdata.h"
#include "vrak/vnet.h"

#ifndef VRAK_UPDATE_SITE
#define VRAK_UPDATE_SITE "www.holmarvrak.example"
#endif

const char *const UPDATE_SITE_NAME = VRAK_UPDATE_SITE;

// Optional sign, then decimal digits only, within the 64-bit range.
static bool TryStrToInt64(std::string_view AText, std::int64_t &AValue) {
  std::size_t i = 0;
  const bool negative = !AText.empty() && AText[0] == '-';
  if (!AText.empty() && (AText[0] == '+' || AText[0] == '-')) ++i;
  if (i == AText.size()) return false;
  std::uint64_t v = 0;
  const std::uint64_t limit = negative ? std::uint64_t{1} << 63 : (std::uint64_t{1} << 63) - 1;
  for (; i < AText.size(); ++i) {
    const unsigned d = static_cast<unsigned char>(AText[i]) - static_cast<unsigned>('0');
    if (d > 9 || v > (limit - d) / 10) return false;
    v = v * 10 + d;
  }
  AValue = negative ? static_cast<std::int64_t>(0 - v) : static_cast<std::int64_t>(v);
  return true;
}

// The part of a version text that starts at APos (0 when it is no number); APos moves to the
// next part. AHasPart is false once the text has no part left.
static std::int64_t VersionPart(std::string_view AText, std::size_t &APos, bool &AHasPart) {
  AHasPart = APos <= AText.size();
  if (!AHasPart) return 0;
  std::size_t dot = AText.find('.', APos);
  if (dot == std::string_view::npos) dot = AText.size();
  std::int64_t v = 0;
  if (!TryStrToInt64(TrimView(AText.substr(APos, dot - APos)), v)) v = 0;
  APos = dot + 1;
  return v;
}

std::int32_t CompareVersions(const std::string &A, const std::string &B) {
  std::size_t pa = 0, pb = 0;
  bool hasA = true, hasB = true;
  while (true) {
    const std::int64_t a = VersionPart(A, pa, hasA);
    const std::int64_t b = VersionPart(B, pb, hasB);
    if (!hasA && !hasB) return 0;
    if (a != b) return a > b ? 1 : -1;
  }
}

std::string AcceptVersionLine(const std::string &ABody) {
  std::string_view line = TrimView(ABody);
  const std::size_t lf = line.find('\n');
  if (lf != std::string_view::npos) line = TrimView(line.substr(0, lf));
  if (line.size() < 3) return "";
  const unsigned char first = static_cast<unsigned char>(line[0]);
  if (!(first >= '0' && first <= '9') && first != 0xEF) return "";
  while (!line.empty() && !(line[0] >= '0' && line[0] <= '9')) line.remove_prefix(1);
  return std::string(line);
}

std::string NoticeVersion(const std::string &AAccepted) {
  std::size_t n = 0;
  while (n < AAccepted.size() && n < NOTICE_VERSION_MAX &&
         ((AAccepted[n] >= '0' && AAccepted[n] <= '9') || AAccepted[n] == '.'))
    ++n;
  return AAccepted.substr(0, n);
}
