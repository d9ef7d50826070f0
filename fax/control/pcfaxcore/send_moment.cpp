/*
 * Adds the seconds to the time of day, then walks the whole days that spill over one by one
 * through month and year ends.
 */
#include "fax/control/pcfaxcore/send_moment.h"

namespace pcfaxcore {
namespace {

unsigned MonthLength(unsigned year, unsigned month) {
  static constexpr unsigned kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Exact for 1980 to 2099, since 2000 is a leap year; AddSeconds stops before 2100, which is not.
  return month == 2 && (year - 1980) % 4 == 0 ? 29 : kDays[month - 1];
}

}  // namespace

std::optional<PackedMoment> AddSeconds(PackedMoment from, DWORD seconds) {
  unsigned year = DateYear(from.date), month = DateMonth(from.date), day = DateDay(from.date);
  // A month outside 1 to 12 would index kDays out of bounds.
  if (month < 1 || month > 12 || day < 1) return std::nullopt;
  unsigned long long total = TimeHour(from.time) * 3600ull + TimeMinute(from.time) * 60ull + TimeSecond(from.time) +
                             seconds;
  unsigned long long days = total / 86400;
  total %= 86400;
  for (; days > 0; --days) {
    if (++day > MonthLength(year, month)) {
      day = 1;
      if (++month > 12) {
        month = 1;
        if (++year > 2099) return std::nullopt;  // as a task date may be set
      }
    }
  }
  return PackedMoment{PackDate(year, month, day),
                      PackTime(static_cast<unsigned>(total / 3600), static_cast<unsigned>(total / 60 % 60),
                               static_cast<unsigned>(total % 60))};
}

}  // namespace pcfaxcore
