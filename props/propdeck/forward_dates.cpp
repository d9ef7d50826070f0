// The forwarding page's dates: device bytes, local time and INI seconds.
#include "props/propdeck/forward_dates.h"

#include <cerrno>
#include <cstdlib>

#include "platform/kernel/clock.h"

namespace propdeck {
namespace {

constexpr int kYearPivot = 96;      // year bytes up to this are 2000 and later
constexpr int kFirstYear = 1997;    // the pickers' years
constexpr int kLastYear = 2037;

std::tm Fallback() {
  std::tm t{};
  t.tm_year = kFirstYear - 1900;
  t.tm_mday = 1;
  t.tm_wday = 3;  // a Wednesday
  t.tm_isdst = -1;
  return t;
}

}  // namespace

std::tm DecodeDate(const BYTE* bytes) {
  std::tm t{};
  t.tm_year = bytes[0] <= kYearPivot ? bytes[0] + 100 : bytes[0];
  t.tm_mon = bytes[1] - 1;
  t.tm_mday = bytes[2];
  t.tm_wday = bytes[3] ? bytes[3] - 1 : 0;
  t.tm_hour = bytes[4];
  t.tm_min = bytes[5];
  t.tm_sec = bytes[6];
  t.tm_isdst = -1;
  return t;
}

DeviceDate EncodeDate(std::tm when) {
  when.tm_isdst = -1;
  lumaro::crt::mktime(&when);
  return {static_cast<BYTE>(when.tm_year & 0xFF), static_cast<BYTE>(when.tm_mon + 1), static_cast<BYTE>(when.tm_mday),
          static_cast<BYTE>(when.tm_wday + 1),    static_cast<BYTE>(when.tm_hour),    static_cast<BYTE>(when.tm_min),
          static_cast<BYTE>(when.tm_sec)};
}

std::time_t LocalSeconds(std::tm when) {
  when.tm_isdst = -1;
  return lumaro::crt::mktime(&when);
}

std::tm LocalNow() {
  std::time_t now = lumaro::crt::time(nullptr);
  const std::tm* t = lumaro::crt::localtime(&now);
  if (!t) return Fallback();
  std::tm copy = *t;
  copy.tm_isdst = -1;
  return copy;
}

std::optional<std::tm> IniTime(const std::string& text) {
  if (text.empty()) return std::nullopt;
  errno = 0;
  char* end = nullptr;
  long long seconds = std::strtoll(text.c_str(), &end, 10);
  // One number, nothing after it: devgate's six-number form does not convert.
  if (errno || end == text.c_str() || *end != '\0') return std::nullopt;
  std::time_t t = static_cast<std::time_t>(seconds);
  const std::tm* local = lumaro::crt::localtime(&t);
  if (!local || local->tm_year + 1900 < kFirstYear || local->tm_year + 1900 > kLastYear) return std::nullopt;
  std::tm copy = *local;
  copy.tm_isdst = -1;
  return copy;
}

}  // namespace propdeck
