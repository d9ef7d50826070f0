// Dates and times in the user's regional settings: the settings of section
// "intl" of the user's profile and the day and month names of a module's
// strings, kept per carrier, and the texts built from them. Every text is
// built piece by piece, never through a format made of the settings.
#include <algorithm>
#include <cstring>
#include <string>

#include "foundation/suitecommon/res_module.h"

namespace suitecommon {
namespace {

constexpr char kDefaultLongDate[] = "ddd', 'MMMM' 'dd', 'yyyy";
constexpr std::size_t kOut = 64;  // the callers' buffers hold 64 characters

struct IntlSettings {
  int time_24 = 0;                 // "iTime": 1 = 24-hour clock
  int hour_leading_zero = 1;       // "iTLzero"
  char date_separator[2] = "/";    // "sDate": kept, not used by the texts below
  char time_separator[2] = ":";    // "sTime"
  char morning[5] = "am";          // "s1159"
  char afternoon[5] = "pm";        // "s2359"
  char short_date[12] = "MM/dd/yy";
  char long_date[35] = "ddd', 'MMMM' 'dd', 'yyyy";
  char day_names[7][12] = {};
  char short_day_names[7][4] = {};
  char month_names[12][12] = {};
  char short_month_names[12][4] = {};
};

// Per carrier (each library that carries this code has its own), constant-
// initialised to the defaults.
IntlSettings intl;

bool IsPictureLetter(char c) { return c == 'M' || c == 'd' || c == 'y'; }

std::string TwoDigits(int n) {
  std::string s = std::to_string(n);
  return s.size() < 2 ? "0" + s : s;
}

std::string Padded(int n, int width) { return width == 2 ? TwoDigits(n) : std::to_string(n); }

// The year with four digits, or its last two.
std::string YearText(const std::tm& t, bool full) {
  return full ? std::to_string(t.tm_year + 1900) : TwoDigits(((t.tm_year % 100) + 100) % 100);
}

// The length of the run of letter `c` starting at `p`.
std::size_t RunLength(const char* p, char c) {
  std::size_t n = 0;
  while (p[n] == c) ++n;
  return n;
}

// The literal text at `p`: a quoted text without its quotes, or the plain
// characters up to the next picture letter or quote; `p` moves past it.
std::string LiteralAt(const char*& p) {
  std::string text;
  if (*p == '\'') {
    const char* end = std::strchr(p + 1, '\'');
    if (!end) end = p + std::strlen(p);
    text.assign(p + 1, end);
    p = *end ? end + 1 : end;
    return text;
  }
  while (*p && !IsPictureLetter(*p) && *p != '\'') text += *p++;
  return text;
}

// The first `letter` of the picture from `p` on that lies outside quotes.
const char* FindOutsideQuotes(const char* p, char letter) {
  bool quoted = false;
  for (; *p; ++p) {
    if (*p == '\'') quoted = !quoted;
    if (!quoted && *p == letter) return p;
  }
  return nullptr;
}

struct Element {
  std::string value;
  std::string literal;
};

// The element whose run of picture letters starts at `p` (none when `p` is
// null): the value `format` makes of the run's length, and the literal text
// after the run.
template <class Format>
Element ElementAt(const char* p, Format format) {
  Element e;
  if (!p) return e;
  std::size_t run = RunLength(p, *p);
  e.value = format(run);
  const char* after = p + run;
  e.literal = LiteralAt(after);
  return e;
}

Element MonthElement(const char* p, const std::tm& t) {
  int month = std::clamp(t.tm_mon, 0, 11);
  return ElementAt(p, [&](std::size_t run) -> std::string {
    if (run == 1) return std::to_string(month + 1);
    if (run == 2) return TwoDigits(month + 1);
    return run == 3 ? intl.short_month_names[month] : intl.month_names[month];
  });
}

Element DayElement(const char* p, const std::tm& t) {
  return ElementAt(p, [&](std::size_t run) { return run >= 2 ? TwoDigits(t.tm_mday) : std::to_string(t.tm_mday); });
}

Element YearElement(const char* p, const std::tm& t) {
  return ElementAt(p, [&](std::size_t run) { return YearText(t, run >= 4); });
}

std::string LongDate(const char* picture, const std::tm& t, UINT flags, bool fallback_used) {
  const char* p = picture;
  Element day_name;
  if (std::strncmp(p, "ddd", 3) == 0) {
    std::size_t run = RunLength(p, 'd');
    int weekday = std::clamp(t.tm_wday, 0, 6);
    day_name.value = run >= 4 ? intl.day_names[weekday] : intl.short_day_names[weekday];
    p += run;
    day_name.literal = LiteralAt(p);
  } else {
    day_name.value = LiteralAt(p);
  }
  const char* first = FindPictureLetter(p);
  if (!*first || !IsPictureLetter(*first)) {
    return fallback_used ? std::string() : LongDate(kDefaultLongDate, t, flags, true);
  }
  Element month = MonthElement(FindOutsideQuotes(p, 'M'), t);
  Element day = DayElement(FindOutsideQuotes(p, 'd'), t);
  Element year = YearElement(FindOutsideQuotes(p, 'y'), t);
  std::string out = (flags & kDateNoDayName) ? std::string() : day_name.value + day_name.literal;
  const Element* order[3];
  if (*first == 'M') {
    order[0] = &month, order[1] = &day, order[2] = &year;
  } else if (*first == 'd') {
    order[0] = &day, order[1] = &month, order[2] = &year;
  } else {
    order[0] = &year, order[1] = &month, order[2] = &day;
  }
  for (const Element* e : order) out += e->value + e->literal;
  return out;
}

std::string ShortDate(const std::tm& t) {
  const char* picture = intl.short_date;
  auto width_of = [&](char letter) {
    const char* at = std::strchr(picture, letter);
    return at && at[1] == letter ? 2 : 1;
  };
  int day_width = width_of('d');
  int month_width = width_of('M');
  const char* y = std::strchr(picture, 'y');
  bool full_year = y && y[1] == 'y' && y[2] == 'y';
  const char* last_m = std::strrchr(picture, 'M');
  // A picture ending in its month has no separator after it.
  std::string separator = !last_m ? "/" : (last_m[1] ? std::string(1, last_m[1]) : std::string());
  std::string day = Padded(t.tm_mday, day_width);
  std::string month = Padded(t.tm_mon + 1, month_width);
  std::string year = YearText(t, full_year);
  if (picture[0] == 'd') return day + separator + month + separator + year;
  if (picture[0] == 'y') return year + separator + month + separator + day;
  return month + separator + day + separator + year;
}

LPSTR Output(LPSTR buffer, const std::string& text) {
  if (!buffer) return buffer;
  std::size_t n = std::min(text.size(), kOut - 1);
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return buffer;
}

void LoadNames(HMODULE module, UINT base, std::size_t count, std::size_t size, char* table) {
  for (std::size_t i = 0; i < count; ++i)
    LoadString(module, base + static_cast<UINT>(i), table + i * size, static_cast<int>(size));
}

}  // namespace

void InitIntlDateTime(HMODULE module, UINT base) {
  intl.time_24 = static_cast<int>(GetProfileInt("intl", "iTime", 0));
  intl.hour_leading_zero = static_cast<int>(GetProfileInt("intl", "iTLzero", 1));
  GetProfileString("intl", "sDate", "/", intl.date_separator, sizeof intl.date_separator);
  GetProfileString("intl", "sTime", ":", intl.time_separator, sizeof intl.time_separator);
  GetProfileString("intl", "s1159", "am", intl.morning, sizeof intl.morning);
  GetProfileString("intl", "s2359", "pm", intl.afternoon, sizeof intl.afternoon);
  GetProfileString("intl", "sShortDate", "MM/dd/yy", intl.short_date, sizeof intl.short_date);
  GetProfileString("intl", "sLongDate", kDefaultLongDate, intl.long_date, sizeof intl.long_date);
  LoadNames(module, base, 7, sizeof intl.day_names[0], &intl.day_names[0][0]);
  LoadNames(module, base + 7, 7, sizeof intl.short_day_names[0], &intl.short_day_names[0][0]);
  LoadNames(module, base + 14, 12, sizeof intl.month_names[0], &intl.month_names[0][0]);
  LoadNames(module, base + 26, 12, sizeof intl.short_month_names[0], &intl.short_month_names[0][0]);
}

LPSTR FormatTimeStr(LPSTR buffer, const std::tm* t, UINT flags) {
  if (!buffer || !t) return buffer;
  bool clock24 = (flags & kTime24Hour) || intl.time_24 == 1;
  int hour = clock24 ? t->tm_hour : (t->tm_hour % 12 == 0 ? 12 : t->tm_hour % 12);
  std::string text = intl.hour_leading_zero == 1 ? TwoDigits(hour) : std::to_string(hour);
  text += intl.time_separator + TwoDigits(t->tm_min);
  if (!(flags & kTimeNoSeconds)) text += intl.time_separator + TwoDigits(t->tm_sec);
  if (!clock24) text += std::string(" ") + (t->tm_hour < 12 ? intl.morning : intl.afternoon);
  return Output(buffer, text);
}

LPSTR FormatDateStr(LPSTR buffer, const std::tm* t, UINT flags) {
  if (!buffer || !t) return buffer;
  return Output(buffer, (flags & kDateShort) ? ShortDate(*t) : LongDate(intl.long_date, *t, flags, false));
}

LPCSTR SkipPictureLetters(LPCSTR picture) {
  if (!picture || !IsPictureLetter(*picture)) return picture;
  return picture + RunLength(picture, *picture);
}

LPCSTR FindPictureLetter(LPCSTR picture) {
  if (!picture) return picture;
  while (*picture && !IsPictureLetter(*picture)) ++picture;
  return picture;
}

}  // namespace suitecommon
