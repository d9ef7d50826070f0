#include "uikit/guidelink/link_errors.h"

#include <mutex>

#include "uikit/guidelink/link_macros.h"

namespace guidelink {
namespace {

HMODULE own_module;

// The message library, once loaded, stays for the life of the process: a
// framework library cannot be unloaded here (its run-time classes, resource
// links and window classes would outlive its code).
HMODULE MessageLibrary() {
  static std::mutex lock;
  static HMODULE library;
  std::lock_guard<std::mutex> guard(lock);
  if (!library) library = LoadLibrary((EnvironmentValue("ProgramDir", true) + "\\alertbox").c_str());
  return library;
}

using VorneMessageBoxProc = int (*)(HWND owner, DWORD style, DWORD device_id, DWORD picture, HMODULE module,
                                    LPCSTR text, LPCSTR headline, UINT type);

}  // namespace

HMODULE OwnModule() { return own_module; }
void SetOwnModule(HMODULE module) { own_module = module; }

std::string OwnString(UINT id) {
  char text[512] = "";
  LoadString(own_module, id, text, sizeof text);
  return text;
}

std::string FillOne(const std::string& format, const std::string& value) {
  std::size_t at = format.find("%s");
  return at == std::string::npos ? format : format.substr(0, at) + value + format.substr(at + 2);
}

std::string LinkErrorText(const LinkFailure& failure) {
  return FillOne(OwnString(kErrorStringBase + static_cast<UINT>(failure.code)), failure.fill);
}

BOOL ReportLinkFailure(const LinkFailure& failure) {
  std::string text = LinkErrorText(failure);
  std::string title = OwnString(kTitleString);
  HMODULE alertbox = MessageLibrary();
  auto show = alertbox ? reinterpret_cast<VorneMessageBoxProc>(GetProcAddress(alertbox, "VorneMessageBox")) : nullptr;
  if (show) {
    show(GetFocus(), static_cast<DWORD>(failure.code) | kErrorStyle, CurrentDeviceID(), 0, HMODULE(), text.c_str(),
         title.c_str(), MB_OK);
  } else {
    MessageBeep(MB_ICONEXCLAMATION);
  }
  return FALSE;
}

}  // namespace guidelink
