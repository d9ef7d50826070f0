// The settings table and the handlers of its rows 0, 9 and 10.
#include "printing/toolbox/tunebox/setting_entry.h"

#include <cstdio>
#include <string>

#include "platform/windows.h"
#include "printing/common/cs_library.h"
#include "printing/toolbox/tunebox/hacker_menu_dlg.h"
#include "printing/toolbox/tunebox/tunebox_ids.h"

using namespace tunebox;

namespace {

constexpr const char* kRedirectionSection = "QXLRDM05";
constexpr const char* kRedirectionKey = "LPT%d.Redirected";
// What a port-redirection key reads as when it is absent on saving.
constexpr int kAbsentKey = 100;
constexpr std::int32_t kWindows9x = 2;

std::string RedirectionKey(int port) {
  char key[32];
  std::snprintf(key, sizeof key, kRedirectionKey, port);
  return key;
}

}  // namespace

void FillSettingTable(SettingEntry (&table)[kSettingRows]) {
  const SettingEntry rows[kSettingRows] = {
      {u"LPT%d.Redirected", 0, kPortRedirection, PortRedirectionHandler},
      {u"ScaleHatch", 1, 235, nullptr},
      {u"PrintRegion", 0, 236, nullptr},
      {u"PenQuery", 1, 240, nullptr},
      {u"Bidi", 1, 241, nullptr},
      {u"SubSampling", 0, 242, nullptr},
      {u"DownloadTT", 1, 243, nullptr},
      {u"TTGraphics", 0, 244, nullptr},
      {u"Rectangles", 0, 245, nullptr},
      {u"JumboTechnology", 1, kLargeMemory, LargeMemoryHandler},
      {u"TreatBlack", 2, kBlackAutomatic, BlackTreatmentHandler},
      {u"ImageSharpening", 1, kImageSharpening, nullptr},
      {u"UserModeText", 1, 251, nullptr},
      {u"DSMEnable", 1, 256, nullptr},
      {u"Thunking", 1, kThunking, nullptr},
  };
  for (int i = 0; i < kSettingRows; ++i) table[i] = rows[i];
}

bool IsOldWindows() {
  const DWORD version = GetVersion();
  const DWORD major = version & 0xFF, minor = (version >> 8) & 0xFF;
  return major < 3 || (major == 3 && minor <= 94);
}

int PortRedirectionHandler(CHackerMenuDlg* dialog, int direction) {
  const HWND window = dialog->m_hWnd;
  if (!IsOldWindows()) {
    // Newer systems redirect no ports: WIN.INI is neither read nor written.
    if (direction == kLoadRow) EnableWindow(GetDlgItem(window, kPortRedirection), FALSE);
    return 1;
  }
  if (direction == kLoadRow) {
    bool any = false;
    for (int port = 1; port <= 3; ++port)
      any |= GetProfileInt(kRedirectionSection, RedirectionKey(port).c_str(), 1) != 0;
    CheckDlgButton(window, kPortRedirection, any ? 1 : 0);
    return 1;
  }
  const char* value = IsDlgButtonChecked(window, kPortRedirection) == 1 ? "1" : "0";
  int result = 0;  // no key existed: the row fails
  for (int port = 1; port <= 3; ++port) {
    const std::string key = RedirectionKey(port);
    if (static_cast<int>(GetProfileInt(kRedirectionSection, key.c_str(), kAbsentKey)) == kAbsentKey) continue;
    result = WriteProfileString(kRedirectionSection, key.c_str(), value) ? 1 : 0;
  }
  return result;
}

int LargeMemoryHandler(CHackerMenuDlg* dialog, int direction) {
  if (direction == kSaveRow) return dialog->GenericHandler(direction);
  dialog->defaultPassed_ = CSGetOSVersion() == kWindows9x ? 1 : 0;
  dialog->valueRead_ = dialog->Section()->RetrieveOrStoreWord(dialog->Row().key, dialog->defaultPassed_);
  CheckDlgButton(dialog->m_hWnd, kLargeMemory, dialog->valueRead_);
  return 1;
}

int BlackTreatmentHandler(CHackerMenuDlg* dialog, int direction) {
  const HWND window = dialog->m_hWnd;
  if (direction == kLoadRow) {
    dialog->defaultPassed_ = 2;
    dialog->valueRead_ = dialog->Section()->RetrieveOrStoreWord(dialog->Row().key, dialog->defaultPassed_);
    const int button = dialog->valueRead_ == 0 ? kBlackComposite : dialog->valueRead_ == 1 ? kBlackPure : kBlackAutomatic;
    CheckRadioButton(window, kBlackAutomatic, kBlackPure, button);
    return 1;
  }
  dialog->valueToStore_ = IsDlgButtonChecked(window, kBlackComposite) == 1 ? 0 : IsDlgButtonChecked(window, kBlackPure) == 1 ? 1 : 2;
  return dialog->Section()->StoreWord(dialog->Row().key, dialog->valueToStore_) == 0 ? 1 : 0;
}
