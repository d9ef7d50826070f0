/*
 * Writes dates and times as text from picture strings such as "h:mm:ss tt", and answers the root
 * clock's local time. The two format calls check the fields given, or take GetLocalTime when there
 * are none, and choose a picture: the caller's, else the user's setting, else the built-in one.
 * Expand turns the picture into text, after TimePicture has shortened it in the case of a time,
 * and CopyOut measures or copies the result. The locale argument is not looked at; names and
 * markers are English.
 */
#include "platform/kernel/date_time_format.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/kernel/clock.h"
#include "platform/kernel/error.h"
#include "platform/kernel/profile.h"

namespace {

const char* const kDayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
const char* const kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};

// The system locale's own formats.
constexpr const char* kShortDate = "M/d/yyyy";
constexpr const char* kLongDate = "dddd, MMMM dd, yyyy";
constexpr const char* kTimeFormat = "h:mm:ss tt";

// 0 is Sunday, for any date of the Gregorian calendar.
int DayOfWeek(int year, int month, int day) {
  static const int offsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  // January and February count with the year before, so a leap day shifts dates from March on. For
  // 1 March 2024 the sum is 2024 + 506 - 20 + 5 + 2 + 1 = 2518, which leaves 5, Friday.
  if (month < 3) year -= 1;
  int m = (month >= 1 && month <= 12) ? month - 1 : 0;
  int w = (year + year / 4 - year / 100 + year / 400 + offsets[m] + day) % 7;
  return w < 0 ? w + 7 : w;
}

// The width is a minimum: 5 in width 2 gives "05", 12 in width 1 gives "12".
std::string Number(int value, int width) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*d", width, value);
  return text;
}

// The locale's picture, or the user's from win.ini's "intl" section.
std::string LocalePicture(DWORD flags, const char* key, const char* own) {
  if (flags & LOCALE_NOUSEROVERRIDE) return own;
  char value[80] = "";
  GetProfileString("intl", key, "", value, sizeof value);
  // An empty setting counts as none and falls back to the built-in picture.
  return value[0] ? value : own;
}

// Expands a picture: runs of one pattern letter become one field, 'text' is
// copied as it stands ('' inside or outside quotes is one quote).
std::string Expand(const std::string& picture, const SYSTEMTIME& t, DWORD flags) {
  std::string out;
  for (std::size_t i = 0; i < picture.size();) {
    char c = picture[i];
    if (c == '\'') {
      ++i;
      // Inside quotes letters are no fields: 'o''clock' gives o'clock. A quote left open takes the
      // rest of the picture.
      while (i < picture.size()) {
        if (picture[i] == '\'') {
          if (i + 1 < picture.size() && picture[i + 1] == '\'') {
            out += '\'';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        out += picture[i++];
      }
      continue;
    }
    std::size_t run = 1;
    while (i + run < picture.size() && picture[i + run] == c) ++run;
    // Hours 0 and 12 both show as 12; 13 shows as 1.
    int hour12 = t.wHour % 12 == 0 ? 12 : t.wHour % 12;
    const char* marker = t.wHour < 12 ? "AM" : "PM";
    switch (c) {
      case 'd':
        // One or two letters give the day's number, three the short name, more the full name. The
        // weekday is worked out from the date, so wDayOfWeek need not be filled in.
        if (run <= 2) out += Number(t.wDay, static_cast<int>(run));
        else out += run == 3 ? std::string(kDayNames[DayOfWeek(t.wYear, t.wMonth, t.wDay)], 3)
                             : kDayNames[DayOfWeek(t.wYear, t.wMonth, t.wDay)];
        break;
      case 'M': {
        // The index is kept inside the table because GetTimeFormat does not check the month, and
        // its picture may still hold an M.
        const char* name = kMonthNames[(t.wMonth >= 1 && t.wMonth <= 12) ? t.wMonth - 1 : 0];
        if (run <= 2) out += Number(t.wMonth, static_cast<int>(run));
        else out += run == 3 ? std::string(name, 3) : name;
        break;
      }
      case 'y':
        // For 2024, "y" gives 4, "yy" gives 24 and longer runs give 2024.
        if (run == 1) out += std::to_string(t.wYear % 10);
        else if (run == 2) out += Number(t.wYear % 100, 2);
        else out += Number(t.wYear, 4);
        break;
      case 'h':
        // Runs longer than two still give two digits. The 24-hour flag changes the hour here and
        // also suppresses the marker under 't'.
        out += (flags & TIME_FORCE24HOURFORMAT) ? Number(t.wHour, static_cast<int>(std::min<std::size_t>(run, 2)))
                                                : Number(hour12, static_cast<int>(std::min<std::size_t>(run, 2)));
        break;
      case 'H': out += Number(t.wHour, static_cast<int>(std::min<std::size_t>(run, 2))); break;
      case 'm': out += Number(t.wMinute, static_cast<int>(std::min<std::size_t>(run, 2))); break;
      case 's': out += Number(t.wSecond, static_cast<int>(std::min<std::size_t>(run, 2))); break;
      case 't':
        if (!(flags & TIME_NOTIMEMARKER) && !(flags & TIME_FORCE24HOURFORMAT)) out += run == 1 ? std::string(marker, 1) : marker;
        break;
      default: out.append(run, c);
    }
    i += run;
  }
  return out;
}

// Leaves out the minutes and seconds (with the separator before them) that
// the flags ask to leave out.
std::string TimePicture(std::string picture, DWORD flags) {
  // Removes the first run of the letter, walking back over the separator until a pattern letter,
  // quote or space. "h:mm:ss tt" without 's' becomes "h:mm tt", and without 'm' as well "h tt".
  auto drop = [&picture](char letter) {
    std::size_t at = picture.find(letter);
    if (at == std::string::npos) return;
    std::size_t end = picture.find_first_not_of(letter, at);
    std::size_t start = at;
    while (start > 0 && std::strchr("hHmst' ", picture[start - 1]) == nullptr) --start;
    picture.erase(start, (end == std::string::npos ? picture.size() : end) - start);
  };
  if (flags & (TIME_NOSECONDS | TIME_NOMINUTESORSECONDS)) drop('s');
  if (flags & TIME_NOMINUTESORSECONDS) drop('m');
  return picture;
}

int CopyOut(const std::string& text, LPSTR out, int size) {
  // Counts the terminator, so "1/2/2024" needs 9.
  int needed = static_cast<int>(text.size()) + 1;
  if (size == 0) return needed;
  if (!out || size < needed) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::memcpy(out, text.c_str(), static_cast<std::size_t>(needed));
  return needed;
}

}  // namespace

void GetLocalTime(LPSYSTEMTIME time) {
  if (!time) return;
  std::uint64_t ms = lumaro::RootClockMilliseconds();
  std::time_t now = lumaro::crt::time(nullptr);
  // Copied at once, since localtime answers a buffer of the thread that a later call may reuse.
  std::tm tm = *lumaro::crt::localtime(&now);
  // tm counts years from 1900 and months from 0.
  time->wYear = static_cast<WORD>(tm.tm_year + 1900);
  time->wMonth = static_cast<WORD>(tm.tm_mon + 1);
  time->wDayOfWeek = static_cast<WORD>(tm.tm_wday);
  time->wDay = static_cast<WORD>(tm.tm_mday);
  time->wHour = static_cast<WORD>(tm.tm_hour);
  time->wMinute = static_cast<WORD>(tm.tm_min);
  time->wSecond = static_cast<WORD>(tm.tm_sec);
  time->wMilliseconds = static_cast<WORD>(ms % 1000);
}

int GetDateFormat(LCID, DWORD flags, const SYSTEMTIME* date, LPCSTR format, LPSTR out, int size) {
  if (size < 0 || (date && (date->wMonth < 1 || date->wMonth > 12 || date->wDay < 1 || date->wDay > 31))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  SYSTEMTIME now{};
  if (!date) GetLocalTime(&now);
  // A picture from the caller wins over both DATE_LONGDATE and the user's setting.
  std::string picture = format ? format
                               : (flags & DATE_LONGDATE) ? LocalePicture(flags, "sLongDate", kLongDate)
                                                         : LocalePicture(flags, "sShortDate", kShortDate);
  // Expand reads its flags as TIME_ flags, so the date flags are held back and 0 is passed.
  return CopyOut(Expand(picture, date ? *date : now, 0), out, size);
}

int GetTimeFormat(LCID, DWORD flags, const SYSTEMTIME* time, LPCSTR format, LPSTR out, int size) {
  if (size < 0 || (time && (time->wHour > 23 || time->wMinute > 59 || time->wSecond > 59))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  SYSTEMTIME now{};
  if (!time) GetLocalTime(&now);
  std::string picture = format ? format : LocalePicture(flags, "sTimeFormat", kTimeFormat);
  // The flags shorten a caller's picture too: "H:mm:ss" with TIME_NOSECONDS becomes "H:mm".
  return CopyOut(Expand(TimePicture(picture, flags), time ? *time : now, flags), out, size);
}
