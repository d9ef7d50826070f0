// The report library's settings and its strings.
#include "fax/reportjob/report_settings.h"

#include <ctime>
#include <map>

#include "devgate/devgate_utils.h"

namespace {

// Lives as long as the process: one report library per carrier.
struct Settings {
  HMODULE module{};
  WORD base = 12850;
  bool abort = false;
  // The library strings by offset, loaded once for the module and base
  // (every page asks for its "Page %d" and a block's continuation texts).
  std::map<UINT, std::string> library_strings;
} g_settings;

std::tm LocalNow() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  std::tm tm{};
  tm.tm_year = now.wYear - 1900;
  tm.tm_mon = now.wMonth - 1;
  tm.tm_mday = now.wDay;
  tm.tm_wday = now.wDayOfWeek;
  tm.tm_hour = now.wHour;
  tm.tm_min = now.wMinute;
  tm.tm_sec = now.wSecond;
  return tm;
}

}  // namespace

// Setting the module again reads its strings again: a module loaded later
// may have the handle of one freed.
void SetReportResourceModule(HMODULE module) {
  g_settings.library_strings.clear();
  g_settings.module = module;
}
HMODULE ReportResourceModule() { return g_settings.module; }
void SetReportLibraryWord(WORD base) {
  g_settings.library_strings.clear();
  g_settings.base = base;
}
void SetReportAbort(bool abort) { g_settings.abort = abort; }
bool ReportAborted() { return g_settings.abort; }

std::string ReportString(UINT id) {
  char text[512] = {};
  if (LoadString(g_settings.module, id, text, sizeof text) <= 0) return {};
  return text;
}

std::string ReportLibraryString(UINT offset) {
  auto known = g_settings.library_strings.find(offset);
  if (known != g_settings.library_strings.end()) return known->second;
  std::string text = ReportString(g_settings.base + offset);
  if (text.empty()) {
    switch (offset) {
      case kContinuedNextPage: text = "(continued next page)"; break;
      case kContinued: text = "(continued)"; break;
      case kPageNumber: text = "Page %d"; break;
    }
  }
  return g_settings.library_strings[offset] = text;
}

LPSTR FormatCurrentDate(LPSTR buffer, UINT flags) {
  std::tm tm = LocalNow();
  return FormatDateStr(buffer, &tm, flags);
}

LPSTR FormatCurrentTime(LPSTR buffer, UINT flags) {
  std::tm tm = LocalNow();
  return FormatTimeStr(buffer, &tm, flags);
}
