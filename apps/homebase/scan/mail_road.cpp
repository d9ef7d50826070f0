// The scan to e-mail's tip and mail client test.
#include "apps/homebase/scan/mail_road.h"

#include <string>

#include "foundation/modelbase/modelbase.h"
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

// The link service the product module table names ("Nebro"), loaded for the call.
void OpenHelpLink(DWORD link, HWND owner) {
  char path[MAX_PATH] = "";
  GetProdModuleFileName(GetModuleHandle(nullptr), "Nebro", path, sizeof path);
  HMODULE service = path[0] ? LoadLibraryInDir(path) : nullptr;
  if (!service) {
    OutputDebugString("homebase: no link service\n");
    return;
  }
  if (auto open = reinterpret_cast<LinkEx>(GetProcAddress(service, "NEBROLinkEx"))) open(link, 0, owner);
  FreeLibrary(service);
}

}  // namespace

void RunEmailTip(HINSTANCE resources, HWND requester) {
  int answer = DidYouKnowDialog(resources, kTipPicture, requester, kTipFlags, kTipName, 0);
  OutputDebugString(("homebase: the e-mail tip answered " + std::to_string(answer) + "\n").c_str());
  if (answer != kTipNotShown) OpenHelpLink(kMailHelpLink, requester);
}

bool EmailApplicationAvailable() { return IsMapiAvailable() || (IsAolEmailEnabled() && IsAolInstalled()); }

}  // namespace homebase
