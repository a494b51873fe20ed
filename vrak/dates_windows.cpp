// Month names of the Windows builds: the system's regional settings, in the PC character set.
#include <windows.h>

#include "vrak/vrak.h"

namespace {

// The PC character set of the caller's screen.
constexpr UINT PC_CODE_PAGE = 437;

// The regional settings' text for a locale item, or empty when there is none.
std::string LocaleText(LCTYPE AItem) {
  char buf[128];
  const int n = GetLocaleInfoA(LOCALE_USER_DEFAULT, AItem, buf, sizeof buf);
  return n > 1 ? std::string(buf, static_cast<std::size_t>(n - 1)) : std::string();
}

// The month's name from the regional settings (item base + month - 1), else the English one.
std::string RegionalMonthName(LCTYPE AFirstMonthItem, std::int32_t AMonth, const std::string &AEnglish) {
  if (AMonth < 1 || AMonth > 12) return "";
  const std::string text = RegionalToPcText(LocaleText(AFirstMonthItem + static_cast<LCTYPE>(AMonth - 1)));
  return text.empty() ? AEnglish : text;
}

}  // namespace

std::string RegionalToPcText(const std::string &AText) {
  if (AText.empty()) return AText;
  const int n = static_cast<int>(AText.size());
  std::wstring wide(AText.size(), L'\0');
  const int w = MultiByteToWideChar(CP_ACP, 0, AText.data(), n, wide.data(), n);
  if (w <= 0) return "";
  std::string pc(static_cast<std::size_t>(w) * 2, '\0');
  const int p = WideCharToMultiByte(PC_CODE_PAGE, 0, wide.data(), w, pc.data(), static_cast<int>(pc.size()), "?", nullptr);
  if (p <= 0) return "";
  pc.resize(static_cast<std::size_t>(p));
  return pc;
}

std::string MonthName(std::int32_t AMonth) {
  return RegionalMonthName(LOCALE_SMONTHNAME1, AMonth, EnglishMonthName(AMonth));
}

std::string MonthShortName(std::int32_t AMonth) {
  return RegionalMonthName(LOCALE_SABBREVMONTHNAME1, AMonth, EnglishMonthShortName(AMonth));
}
