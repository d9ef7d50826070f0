// The report library's settings and its strings.
#include "fax/reportjob/report_settings.h"

#include <ctime>

#include "devgate/devgate_utils.h"

namespace {

// Lives as long as the process: one report library per carrier.
struct Settings {
  HMODULE module{};
  WORD base = 12850;
  bool abort = false;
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

void SetReportResourceModule(HMODULE module) { g_settings.module = module; }
HMODULE ReportResourceModule() { return g_settings.module; }
void SetReportLibraryWord(WORD base) { g_settings.base = base; }
void SetReportAbort(bool abort) { g_settings.abort = abort; }
bool ReportAborted() { return g_settings.abort; }

std::string ReportString(UINT id) {
  char text[512] = {};
  if (LoadString(g_settings.module, id, text, sizeof text) <= 0) return {};
  return text;
}

std::string ReportLibraryString(UINT offset) {
  std::string text = ReportString(g_settings.base + offset);
  if (!text.empty()) return text;
  switch (offset) {
    case kContinuedNextPage: return "(continued next page)";
    case kContinued: return "(continued)";
    case kPageNumber: return "Page %d";
  }
  return {};
}

LPSTR FormatCurrentDate(LPSTR buffer, UINT flags) {
  std::tm tm = LocalNow();
  return FormatDateStr(buffer, &tm, flags);
}

LPSTR FormatCurrentTime(LPSTR buffer, UINT flags) {
  std::tm tm = LocalNow();
  return FormatTimeStr(buffer, &tm, flags);
}
