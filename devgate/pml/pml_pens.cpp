// Pen identifiers: the library's pen type strings (from 9537 on, each
// "identifier,class,number" and a note) name the class and number of a
// pen whose identifier the device reports.
#include <cstdlib>
#include <string>

#include "devgate/com/com_error_ids.h"
#include "devgate/dev/dev_capability_text.h"
#include "devgate/frame/frame_state.h"
#include "foundation/modelbase/modelbase.h"
#include "platform/windows.h"

namespace devgate {
namespace {

constexpr UINT kFirstPenType = 9537;
constexpr UINT kPenTypeLimit = 9600;  // the run ends at the first empty string long before
constexpr DWORD kNoPenType = 0xFFFFFFFF;

// The decimal number at the start of a field, up to its first non-digit.
DWORD LeadingNumber(const std::string& field) {
  DWORD n = 0;
  for (char c : field) {
    if (c < '0' || c > '9') break;
    n = n * 10 + static_cast<DWORD>(c - '0');
  }
  return n;
}

}  // namespace
}  // namespace devgate

extern "C" DWORD vdiPMLDecodePenIDStr(LPCSTR text) {
  using namespace devgate;
  if (!text || !text[0]) return 0;
  FollowRoot();
  for (UINT id = kFirstPenType; id < kPenTypeLimit; ++id) {
    LPCSTR loaded = GetResStringEx(ResourceModule(), id, kErrorMacroTable, kProductMacroTable, kNamePathFlags);
    std::string pen = loaded ? loaded : "";
    if (pen.empty()) break;
    if (lstrcmpi(CommaField(pen, 0).c_str(), text) != 0)
      continue;
    DWORD pen_class = LeadingNumber(CommaField(pen, 1));
    DWORD number = LeadingNumber(CommaField(pen, 2));
    if (pen_class != 0) return (pen_class << 16) + number;
    if (number != 0) return number;
  }
  return kNoPenType;
}
