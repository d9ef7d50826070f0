// The prompt between the two passes of a manual duplex job: the driver user
// interface's "DisplayDuplexDlg", from "drvsheet.dll" in the program
// directory only. A library or export that cannot be bound counts as a
// cancel: printing the backs without the user turning the stack over would
// put them on fresh sheets.
#include <string>

#include "platform/base/system_root.h"
#include "platform/kernel/modules.h"
#include "printing/driver/gdibridge/user_mode/device_context.h"
#include "printing/driver/gdibridge/user_mode/document/document.h"

namespace gdibridge {
namespace {

constexpr const char* kSheetLibrary = "drvsheet.dll";
constexpr const char* kDuplexEntry = "DisplayDuplexDlg";
constexpr std::uint16_t kPromptAlways = 0x38;  // bits 3, 4 and 5
constexpr std::uint16_t kShortEdge = 0x04;
constexpr std::uint8_t kUserCancelled = 2;

using DisplayDuplexDlgProc = std::int32_t (*)(std::uint32_t unused, std::uint16_t flags);

}  // namespace

std::int32_t Document::AskUserToReinsertPaper(DeviceContext*) {
  const bool longEdge = (longEdgeBinding != 0) != (IsOrientationSwapped() != 0);
  const std::uint16_t flags = longEdge ? kPromptAlways : kPromptAlways | kShortEdge;
  const std::string path = std::string(lumaro::kProgramDirectory) + "\\" + kSheetLibrary;
  HMODULE library = LoadLibrary(path.c_str());
  if (!library) return kDocCancelled;
  auto prompt = reinterpret_cast<DisplayDuplexDlgProc>(GetProcAddress(library, kDuplexEntry));
  const std::int32_t answer = prompt != nullptr ? prompt(0, flags) : kUserCancelled;
  FreeLibrary(library);
  return (answer & 0xFF) == kUserCancelled ? kDocCancelled : 0;
}

}  // namespace gdibridge
