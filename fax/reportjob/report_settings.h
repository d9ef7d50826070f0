// The report library's process-wide settings: the resource module of its
// strings and bitmaps, the base of its strings, the abort flag a report's
// cancel sets, and the date and time texts of a page header.
#pragma once

#include <string>

#include "platform/windows.h"

// Strings from the base: "(continued next page)", "(continued)", "Page %d".
inline constexpr UINT kContinuedNextPage = 0;
inline constexpr UINT kContinued = 4;
inline constexpr UINT kPageNumber = 5;

void SetReportResourceModule(HMODULE module);
HMODULE ReportResourceModule();
void SetReportLibraryWord(WORD base);
// The library string at base + offset; its English text when the module
// has none.
std::string ReportLibraryString(UINT offset);
// A string of the resource module, or empty.
std::string ReportString(UINT id);

void SetReportAbort(bool abort);
bool ReportAborted();

// The current local time (the root clock's) through the regional settings.
LPSTR FormatCurrentDate(LPSTR buffer, UINT flags);
LPSTR FormatCurrentTime(LPSTR buffer, UINT flags);
