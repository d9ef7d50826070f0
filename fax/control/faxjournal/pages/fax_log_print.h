// The printed log's pieces that do not need a page: the abort procedure and
// the report lines of one entry.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/windows.h"

namespace faxjournal {

// Installed with SetAbortProc while the log prints: keeps the "Printing
// Log" box answering until the report library's abort flag is set.
BOOL PrintAbortProc(HDC dc, int error);

// The TAB-separated lines of an entry by view, from its cell texts by
// column kind: pending and sent give a second line holding only the name,
// drawn clipped to its column; received gives one.
std::vector<std::string> ReportRows(WORD view, const std::function<std::string(int kind)>& cell);

}  // namespace faxjournal
