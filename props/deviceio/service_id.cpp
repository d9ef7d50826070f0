// Service IDs and the dates behind them.
#include "props/deviceio/service_id.h"

#include <cctype>
#include <cstdio>

namespace {

constexpr int kFirstYear = 1990;
constexpr int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

bool Leap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }
int MonthDays(int year, int month) { return month == 2 && Leap(year) ? 29 : kMonthDays[month - 1]; }

bool Digits(const std::string& text, std::size_t from, std::size_t count, int& value) {
  if (text.size() < from + count) return false;
  value = 0;
  for (std::size_t i = from; i < from + count; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    value = value * 10 + (text[i] - '0');
  }
  return true;
}

}  // namespace

std::string ServiceIdOfDate(const std::string& stored) {
  int year = 0, month = 0, day = 0;
  if (!Digits(stored, 0, 4, year) || !Digits(stored, 4, 2, month) || !Digits(stored, 6, 2, day)) return "00000";
  if (month < 1 || month > 12 || day < 1 || day > MonthDays(year, month) || year < kFirstYear) return "00000";
  int day_of_year = day;
  for (int m = 1; m < month; ++m) day_of_year += MonthDays(year, m);
  char text[32];
  std::snprintf(text, sizeof text, "%.2d%.3d", (year - kFirstYear) % 100, day_of_year);
  return text;
}

std::optional<std::string> DateOfServiceId(const std::string& typed) {
  int years = 0, day_of_year = 0;
  if (typed.size() != 5 || !Digits(typed, 0, 2, years) || !Digits(typed, 2, 3, day_of_year)) return std::nullopt;
  int year = kFirstYear + years;
  if (day_of_year < 1 || day_of_year > (Leap(year) ? 366 : 365)) return std::nullopt;
  int month = 1;
  while (day_of_year > MonthDays(year, month)) day_of_year -= MonthDays(year, month++);
  char text[48];
  std::snprintf(text, sizeof text, "%.4d%.2d%.2d00000", year, month, day_of_year);
  return std::string(text);
}
