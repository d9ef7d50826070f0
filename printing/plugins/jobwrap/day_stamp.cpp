#include "printing/plugins/jobwrap/day_stamp.h"

namespace jobwrap {

std::uint16_t DayStamp(int year, int month, int dayOfMonth) {
  static constexpr int kDaysBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  if (year < 1994 || month < 1 || month > 12) return 0;
  const long days = static_cast<long>(year - 1994) * 365 + kDaysBefore[month - 1] + dayOfMonth;
  return static_cast<std::uint16_t>(days);
}

}  // namespace jobwrap
