#include "printing/ui/alertmon/alertbox_binding.h"

#include <mutex>

#include "printing/common/cs_library.h"

namespace alertmon {
namespace {

using GetOSBinaryProc = HMODULE (*)(const char16_t* file, const char16_t* second, std::int32_t flag);

struct Binding {
  std::mutex lock;
  HMODULE module;
  AlertboxEntries entries;
  std::uint16_t uses = 0;
};

// Lives as long as the process.
Binding& TheBinding() {
  static auto* binding = new Binding;
  return *binding;
}

// alertbox from the printing system's program directory, as the printer
// object library finds it; the library itself is not kept.
HMODULE LoadAlertbox() {
  HMODULE printcore;
  if (CSLoadLibrary(u"printcore.DLL", &printcore) != 0) return HMODULE();
  CSProc entry = nullptr;
  HMODULE alertbox;
  if (CSGetProcAddress(printcore, "VP_GetOSBinary", &entry) == 0)
    alertbox = reinterpret_cast<GetOSBinaryProc>(entry)(u"alertbox.DLL", u"faxthunk.DLL", 0);
  CSFreeLibrary(printcore);
  return alertbox;
}

}  // namespace

bool AcquireAlertbox(AlertboxEntries& entries) {
  Binding& b = TheBinding();
  std::lock_guard<std::mutex> guard(b.lock);
  if (!b.module) {
    HMODULE module = LoadAlertbox();
    if (!module) return false;
    CSProc box = nullptr, dialog = nullptr;
    CSGetProcAddress(module, "VorneMessageBox", &box);
    CSGetProcAddress(module, "VorneStatusDialog", &dialog);
    if (!box || !dialog) {
      CSFreeLibrary(module);
      return false;
    }
    b.module = module;
    b.entries.message_box = reinterpret_cast<VorneMessageBoxProc>(box);
    b.entries.status_dialog = reinterpret_cast<VorneStatusDialogProc>(dialog);
  }
  ++b.uses;
  entries = b.entries;
  return true;
}

void ReleaseAlertbox() {
  Binding& b = TheBinding();
  std::lock_guard<std::mutex> guard(b.lock);
  if (b.uses > 0) --b.uses;
  // The module stays loaded at 0: alertbox puts its resources on the
  // framework's chain at attach and leaves them there, so unloading it would
  // leave the chain pointing into a module that is gone.
}

}  // namespace alertmon
