// The scan to e-mail's tip and mail client test.
#include "apps/homebase/scan/mail_road.h"

#include "foundation/suitecommon/suitecommon.h"
#include "uikit/alertbox/alertbox.h"
#include "viewer/mailprobe/mailprobe.h"

namespace homebase {
namespace {

constexpr UINT kTipPicture = 4978;
constexpr WORD kTipFlags = 2;
constexpr char kTipName[] = "EmailClientConfigured";
constexpr DWORD kMailHelpLink = 9964;
constexpr int kTipNotShown = 2;

using LinkEx = BOOL (*)(DWORD link_id, DWORD device_id, HWND window);

// The link service of the product module table ("Nebro"), loaded for the call.
void OpenHelpLink(DWORD link, HWND owner) {
  HMODULE service = LoadProdModule(GetModuleHandle(nullptr), "Nebro", 0);
  if (!service) return;
  if (auto open = reinterpret_cast<LinkEx>(GetProcAddress(service, "NEBROLinkEx"))) open(link, 0, owner);
  FreeLibrary(service);
}

}  // namespace

void RunEmailTip(HINSTANCE resources, HWND requester) {
  if (DidYouKnowDialog(resources, kTipPicture, requester, kTipFlags, kTipName, 0) != kTipNotShown)
    OpenHelpLink(kMailHelpLink, requester);
}

bool EmailApplicationAvailable() { return IsMapiAvailable() || (IsAolEmailEnabled() && IsAolInstalled()); }

}  // namespace homebase
