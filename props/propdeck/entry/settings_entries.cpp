// The settings sheets' entry points. The send and receive sheets are single
// across the root through ".PROP05"; a flag counts only while a top-level
// window with that sheet's caption exists, so a sheet whose process died
// does not keep the sheet refused until every process lets the library go.
#include <string>

#include "platform/framework/resource_scope.h"
#include "props/propdeck/entry/entry_points.h"
#include "props/propdeck/entry/prop05_section.h"
#include "props/propdeck/lm_settings_prop.h"
#include "props/propdeck/propdeck_ids.h"
#include "props/propdeck/propdeck_module.h"
#include "props/propdeck/receive_fax_prop.h"
#include "props/propdeck/scan_email_prop.h"
#include "props/propdeck/send_fax_prop.h"
#include "props/propdeck/setting_boxes.h"
#include "viewer/mailprobe/mailprobe.h"

namespace propdeck {
namespace {

constexpr UINT kFirstPage = 0;

// The caller's window under a framework object for the sheet's life: its
// own object when it has one, else a temporary one attached and let go.
class OwnerWindow {
 public:
  explicit OwnerWindow(HWND hwnd) {
    if (!hwnd) return;
    wnd_ = CWnd::FromHandlePermanent(hwnd);
    if (wnd_) return;
    if (temporary_.Attach(hwnd)) wnd_ = &temporary_;
  }
  ~OwnerWindow() {
    if (wnd_ == &temporary_) temporary_.Detach();
  }
  OwnerWindow(const OwnerWindow&) = delete;
  OwnerWindow& operator=(const OwnerWindow&) = delete;
  CWnd* get() const { return wnd_; }

 private:
  CWnd temporary_;
  CWnd* wnd_ = nullptr;
};

// Runs the sheet; 1 after OK with every page written, else 0.
template <typename Sheet>
int RunAndWrite(Sheet& sheet) {
  if (sheet.DoModal() != IDOK) return 0;
  sheet.WriteAllPages();
  return 1;
}

// TRUE when the sheet may open here (its flag now set for `parent`); FALSE
// when a live one was brought forward.
bool ClaimSheet(SheetKind kind, HWND parent, const std::string& caption) {
  Prop05Lock lock;
  if (lock.IsOpen(kind)) {
    if (HWND sheet = FindWindow(nullptr, caption.c_str())) {
      HWND owner = lock.Owner(kind);
      SetForegroundWindow(IsWindow(owner) ? owner : sheet);
      return false;
    }
  }
  lock.MarkOpen(kind, parent);
  return true;
}

void ReleaseSheet(SheetKind kind) {
  Prop05Lock lock;
  lock.Clear(kind);
}

template <typename Sheet>
int RunSingleSheet(SheetKind kind, UINT caption_id, HWND parent, VdiClient client) {
  CResourceScope scope(ResourceModule());
  std::string caption = LoadText(caption_id);
  if (!ClaimSheet(kind, parent, caption)) return 0;
  int result = 0;
  {
    OwnerWindow owner(parent);
    Sheet sheet(client, caption.c_str(), owner.get(), kFirstPage);
    result = RunAndWrite(sheet);
  }
  ReleaseSheet(kind);
  return result;
}

}  // namespace
}  // namespace propdeck

using namespace propdeck;

int WINAPI PROP_SendFaxSettings(HWND parent, VdiClient client) {
  return RunSingleSheet<CSendFaxProp>(SheetKind::kSend, kSendFaxCaption, parent, client);
}

int WINAPI PROP_ReceiveFaxSettings(HWND parent, VdiClient client) {
  return RunSingleSheet<CReceiveFaxProp>(SheetKind::kReceive, kReceiveFaxCaption, parent, client);
}

int WINAPI PROP_LMSettings(HWND parent, VdiClient client) {
  CResourceScope scope(ResourceModule());
  std::string caption = LoadText(kDeviceSettingsCaption);
  if (FindWindow(nullptr, caption.c_str())) return 1;
  OwnerWindow owner(parent);
  CLMSettingsProp sheet(client, caption.c_str(), owner.get(), kFirstPage);
  return RunAndWrite(sheet);
}

int WINAPI PROP_ScanEmailSettings(HWND parent, VdiClient client) {
  CResourceScope scope(ResourceModule());
  OwnerWindow owner(parent);
  CScanEmailProp sheet(client, kScanEmailCaption, owner.get(), kFirstPage, IsAolEmailEnabled() != FALSE);
  return RunAndWrite(sheet);
}
