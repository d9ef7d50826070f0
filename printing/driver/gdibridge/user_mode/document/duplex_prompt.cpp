// The prompt between the two passes of a manual duplex job: the driver user
// interface's "DisplayDuplexDlg", from "drvsheet.dll" in the program
// directory only.
//
// Mended: a prompt that cannot be bound used to count as a cancel, and the
// cancel ended the job with only its fronts printed while the application
// heard success. A job whose prompt is missing before its first sheet is now
// printed single-sided (DuplexPromptAvailable, asked by RenderJob), so every
// page reaches paper; a prompt that goes missing between the passes still
// cancels, and the cancel fails the document's end.
#include <string>

#include "platform/base/system_root.h"
#include "platform/kernel/modules.h"
#include "printing/driver/gdibridge/user_mode/device_context.h"
#include "printing/driver/gdibridge/user_mode/document/document.h"
#include "printing/ui/drvsheet/duplex_prompt.h"

namespace gdibridge {
namespace {

constexpr const char* kSheetLibrary = "drvsheet.dll";
constexpr const char* kDuplexEntry = "DisplayDuplexDlg";
constexpr std::uint16_t kPromptAlways = 0x38;  // bits 3, 4 and 5
constexpr std::uint16_t kShortEdge = 0x04;
constexpr std::uint8_t kUserCancelled = 2;

// The prompt's library and entry, bound for one use; null when either is missing.
class BoundPrompt {
 public:
  BoundPrompt() {
    const std::string path = std::string(lumaro::kProgramDirectory) + "\\" + kSheetLibrary;
    library_ = LoadLibrary(path.c_str());
    if (library_ != nullptr) prompt_ = reinterpret_cast<DisplayDuplexDlgProc>(GetProcAddress(library_, kDuplexEntry));
  }
  ~BoundPrompt() {
    if (library_ != nullptr) FreeLibrary(library_);
  }
  BoundPrompt(const BoundPrompt&) = delete;
  BoundPrompt& operator=(const BoundPrompt&) = delete;

  DisplayDuplexDlgProc Entry() const { return prompt_; }

 private:
  HMODULE library_ = nullptr;
  DisplayDuplexDlgProc prompt_ = nullptr;
};

}  // namespace

bool Document::DuplexPromptAvailable() { return BoundPrompt().Entry() != nullptr; }

std::int32_t Document::AskUserToReinsertPaper(DeviceContext*) {
  const bool longEdge = (longEdgeBinding != 0) != (IsOrientationSwapped() != 0);
  const std::uint16_t flags = longEdge ? kPromptAlways : kPromptAlways | kShortEdge;
  BoundPrompt bound;
  const std::int32_t answer = bound.Entry() != nullptr ? bound.Entry()(0, flags) : kUserCancelled;
  return (answer & 0xFF) == kUserCancelled ? kDocCancelled : 0;
}

}  // namespace gdibridge
