// Error texts of result codes, from the library's string table with its
// macros expanded.
#include <cstdio>
#include <cstring>
#include <string>

#include "devgate/com/com_error_ids.h"
#include "devgate/com/com_services.h"
#include "devgate/frame/frame_state.h"
#include "foundation/modelbase/modelbase.h"

namespace devgate {
namespace {

// The generic text with the code in place of its "%d" (the string is not
// used as a format).
std::string GenericText(VdiError code) {
  char format[128] = "";
  if (LoadString(ResourceModule(), kGenericErrorText, format, sizeof format) <= 0)
    std::strcpy(format, "(%d) Unassigned error string");
  std::string text = format;
  if (std::size_t at = text.find("%d"); at != std::string::npos) text.replace(at, 2, std::to_string(code));
  return text;
}

}  // namespace

LPCSTR VdiErrorText(VdiError code, LPSTR buffer, WORD size) {
  thread_local std::string kept;
  UINT id = ErrorTextId(code);
  LPCSTR text = id == kGenericErrorText
                    ? nullptr
                    : GetResStringEx(ResourceModule(), id, kErrorMacroTable, kProductMacroTable, kNamePathFlags);
  kept = text && *text ? std::string(text) : GenericText(code);
  if (!buffer || size == 0) return kept.c_str();
  std::size_t n = std::min<std::size_t>(kept.size(), size - 1u);
  std::memcpy(buffer, kept.data(), n);
  buffer[n] = '\0';
  return buffer;
}

}  // namespace devgate

extern "C" {

VdiError vdiGetErrorString(VdiError code, LPSTR buffer, WORD size) {
  devgate::FollowRoot();
  if (buffer && size > 0) devgate::VdiErrorText(code, buffer, size);
  return 0;
}

VdiError vdiPrintDebugStr(DWORD, VdiError code, DWORD) {
  devgate::FollowRoot();
  if (code != 0) {
    char line[256];
    std::snprintf(line, sizeof line, " (0x%04X: %s)", static_cast<unsigned>(code),
                  devgate::VdiErrorText(code, nullptr, 0));
  }
  return 0;
}

}  // extern "C"
