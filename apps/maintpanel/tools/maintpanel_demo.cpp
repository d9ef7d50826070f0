// The demonstration of the service program against the root's simulated
// device, as service staff use it:
//   maintpanel_demo DIRECTORY
// types the limited code (the password dialog as SERVICE-PASSWORD.PNG) and
// closes the limited sheet, then types a full code and writes each page:
// SERVICE-GENERAL.PNG, SERVICE-PARAMETERS.PNG (parameter 2 fetched),
// SERVICE-RESETS.PNG, SERVICE-TESTS.PNG, and the vertical and top-of-form
// dialog behind the hidden button as SERVICE-ALIGN133.PNG.
#include <cstdio>
#include <string>

#include "apps/maintpanel/resource_ids.h"
#include "apps/maintpanel/service_run.h"
#include "platform/dialog/dialog.h"
#include "platform/dialog/scripted_input.h"
#include "platform/framework/afxwin.h"
#include "platform/user/modal_loop.h"

namespace {

using namespace maintpanel;

constexpr int kWaitMs = 60000;
constexpr int kBoxButton1 = 1506;

void WriteImage(HWND hwnd, const std::string& path) {
  lumaro::dialog::RenderWindow(hwnd);
  bool ok = lumaro::dialog::WriteWindowImage(hwnd, path);
  std::printf("%s: %s\n", path.c_str(), ok ? "written" : "not written");
}

// One run: `code` typed; with `pictures`, every page and dialog 133 written.
unsigned RunWith(const std::string& code, const std::string& out, bool pictures) {
  lumaro::dialog::SetModalResponder([&](HWND hwnd) {
    if (HWND edit = GetDlgItem(hwnd, kPasswordEdit)) {
      lumaro::dialog::Click(edit);
      lumaro::dialog::TypeText(code);
      if (!pictures) WriteImage(hwnd, out + "/SERVICE-PASSWORD.PNG");
      lumaro::dialog::ClickDlgItem(hwnd, kPasswordOk);
    } else if (auto* sheet = dynamic_cast<CPropertySheet*>(CWnd::FromHandlePermanent(hwnd))) {
      if (pictures) {
        const char* names[] = {"SERVICE-GENERAL.PNG", "SERVICE-PARAMETERS.PNG", "SERVICE-RESETS.PNG", "SERVICE-TESTS.PNG"};
        for (int i = 0; i < sheet->GetPageCount() && i < 4; ++i) {
          sheet->SetActivePage(i);
          HWND page = sheet->GetPage(i)->m_hWnd;
          if (i == 1) {
            lumaro::dialog::Click(GetDlgItem(page, kParameterNumber));
            lumaro::dialog::TypeText("2");
            lumaro::dialog::ClickDlgItem(page, kGetButton);
          }
          WriteImage(hwnd, out + "/" + names[i]);
        }
        sheet->SetActivePage(0);
        HWND general = sheet->GetPage(0)->m_hWnd;
        ShowWindow(GetDlgItem(general, kVerticalTofButton), SW_SHOW);
        lumaro::dialog::ClickDlgItem(general, kVerticalTofButton);
      } else {
        std::printf("limited sheet: %d pages\n", sheet->GetPageCount());
      }
      lumaro::dialog::ClickDlgItem(hwnd, IDCANCEL);
    } else if (GetDlgItem(hwnd, kFirstVerticalChoice)) {
      lumaro::dialog::ClickDlgItem(hwnd, kFirstTofChoice + 12);
      WriteImage(hwnd, out + "/SERVICE-ALIGN133.PNG");
      lumaro::dialog::ClickDlgItem(hwnd, IDOK);
    } else {
      lumaro::dialog::ClickDlgItem(hwnd, kBoxButton1);
    }
  }, kWaitMs);
  return RunServiceProgram(GetModuleHandle(nullptr));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: maintpanel_demo DIRECTORY\n");
    return 64;
  }
  AfxSetInstanceHandle(GetModuleHandle(nullptr));
  std::string out = argv[1];
  unsigned limited = RunWith("kurvo", out, false);
  unsigned full = RunWith("VORTUX", out, true);
  std::printf("access: limited %u, full %u\n", limited, full);
  return limited == 9 && full == 15 ? 0 : 1;
}
