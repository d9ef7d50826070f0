#include "scan/twainshim/guarded_call.h"

#include <cstdio>

#include "scan/twainshim/shim_state.h"
#include "scan/twainshim/trace_log.h"
#include "scan/twainshim/twainshim_ids.h"

namespace twainshim {
namespace {

// The code a C++ exception carries as a structured exception on Windows,
// the only kind this guard can see.
constexpr unsigned long kCppExceptionCode = 0xE06D7363;

}  // namespace

TW_UINT16 GuardedEntryCall(DSENTRYPROC entry, const char* entry_name, TW_IDENTITY* origin, TW_UINT32 group,
                           TW_UINT16 argument, TW_UINT16 message, TW_MEMREF data) {
  try {
    return entry(origin, group, argument, message, data);
  } catch (...) {
    char format[256] = "";
    LoadString(State().self, kExceptionString, format, sizeof format);
    char text[400];
    // Our own string table's text, with one %s and one %lX.
    std::snprintf(text, sizeof text, format, entry_name, kCppExceptionCode);
    Trace().Line("Exception 0x%08lX in %s", kCppExceptionCode, entry_name);
    if (MessageBox(HWND(), text, "Exception Raised", MB_OKCANCEL | MB_ICONWARNING) == IDOK) return TWRC_FAILURE;
    throw;
  }
}

}  // namespace twainshim
