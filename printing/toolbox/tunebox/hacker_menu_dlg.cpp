// The configuration tool's main window: loading and saving the rows, the
// start-up warning, Defaults, help, the restart offer and its drawing.
#include "printing/toolbox/tunebox/hacker_menu_dlg.h"

#include "platform/user/exit_windows.h"
#include "platform/windows.h"
#include "printing/common/cs_library.h"
#include "printing/toolbox/tunebox/hacker_menu_app.h"
#include "printing/toolbox/tunebox/tunebox_ids.h"

using namespace tunebox;

namespace {

constexpr std::int32_t kWin32s = 1;
constexpr UINT kLogOff = 0;  // EWX_LOGOFF
constexpr DWORD kReserved = 0xFFFFFFFF;
constexpr const char* kRestartRefused = "Windows did not allow an automatic restart.";

}  // namespace

BEGIN_MESSAGE_MAP(CHackerMenuDlg, CDialog)
  ON_COMMAND(kDefaultsButton, OnDefaults)
  ON_COMMAND(kHelpButton, OnHelp)
  ON_WM_PAINT()
  ON_WM_DESTROY()
  ON_WM_CLOSE()
  ON_MESSAGE(WM_QUERYDRAGICON, OnQueryDragIcon)
  ON_MESSAGE(WM_DRAWITEM, OnDrawItem)
  ON_MESSAGE(WM_ICONERASEBKGND, OnIconEraseBackground)
END_MESSAGE_MAP()

CHackerMenuDlg::CHackerMenuDlg() : CDialog(kMainTemplate) {}

CHackerMenuDlg::~CHackerMenuDlg() {
  if (m_hWnd && IsWindow(m_hWnd)) DestroyWindow();
  if (banner_) ::DeleteObject(banner_);
}

BOOL CHackerMenuDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (CSGetOSVersion() == kWin32s) {
    for (int id : {kImageSharpening, kThunking}) {
      HWND control = ::GetDlgItem(m_hWnd, id);
      ::ShowWindow(control, SW_HIDE);
      ::EnableWindow(control, FALSE);
    }
  }
  const HINSTANCE resources = AfxGetResourceHandle();
  banner_ = LoadBitmap(resources, MAKEINTRESOURCE(kBannerBitmap));
  icon_ = LoadIcon(resources, MAKEINTRESOURCE(kIcon));
  AppendMenu(GetSystemMenu(m_hWnd, FALSE), MF_SEPARATOR, 0, nullptr);
  if (CWinApp* app = AfxGetApp()) app->m_pszProfileName = "inkdrv.INI";

  std::int32_t error = 0;
  section_ = std::make_unique<PerMachine>(&error);
  if (error != 0 || !section_->IsValid()) {
    ShowError();
    return TRUE;  // the table stays empty: nothing is loaded or saved
  }
  FillSettingTable(table_);
  filled_ = true;
  RunRows(kLoadRow);

  CDialog warning(kWarningTemplate, this);
  if (warning.DoModal() == IDCANCEL) {
    if (CHackerMenuApp* app = TheHackerMenuApp()) app->keepRunning_ = 0;
    PostMessage(WM_CLOSE);
  }
  return TRUE;
}

void CHackerMenuDlg::RunRows(int direction) {
  for (index_ = 0; index_ < kSettingRows; ++index_) {
    const SettingEntry& row = table_[index_];
    const int ok = row.handler ? row.handler(this, direction) : GenericHandler(direction);
    if (!ok) ShowError();
  }
  index_ = 0;
}

int CHackerMenuDlg::GenericHandler(int direction) {
  const SettingEntry& row = table_[index_];
  if (direction == kLoadRow) {
    defaultPassed_ = row.defaultValue;
    valueRead_ = section_->RetrieveOrStoreWord(row.key, defaultPassed_);
    // The raw value is the check state: a stored 2 shows the third state.
    CheckDlgButton(m_hWnd, row.control, valueRead_);
    return 1;
  }
  valueToStore_ = IsDlgButtonChecked(m_hWnd, row.control) == 1 ? 1 : 0;
  return section_->StoreWord(row.key, valueToStore_) == 0 ? 1 : 0;
}

void CHackerMenuDlg::ShowError() {
  char text[256] = {}, caption[128] = {};
  LoadString(AfxGetResourceHandle(), kErrorText, text, sizeof text);
  LoadString(AfxGetResourceHandle(), kErrorCaption, caption, sizeof caption);
  MessageBox(m_hWnd, text, caption, MB_OK);
}

void CHackerMenuDlg::OnDefaults() {
  for (const SettingEntry& row : table_)
    if (filled_ && row.handler == nullptr) CheckDlgButton(m_hWnd, row.control, row.defaultValue);
  if (filled_) CheckRadioButton(m_hWnd, kBlackAutomatic, kBlackPure, kBlackAutomatic);
}

void CHackerMenuDlg::OnOK() {
  if (!filled_) {
    // Without the section nothing is saved and no restart is offered.
    DestroyWindow();
    return;
  }
  RunRows(kSaveRow);
  OfferRestart();
  DestroyWindow();
}

void CHackerMenuDlg::OfferRestart() {
  CDialog offer(kRestartTemplate, this);
  if (offer.DoModal() != IDOK) return;
  if (!ExitWindowsEx(kLogOff, kReserved)) MessageBox(m_hWnd, kRestartRefused, "", MB_OK | MB_ICONEXCLAMATION);
}

void CHackerMenuDlg::OnCancel() { DestroyWindow(); }

void CHackerMenuDlg::OnClose() { DestroyWindow(); }

void CHackerMenuDlg::OnHelp() { WinHelp(m_hWnd, kHelpFile, HELP_INDEX, 0); }

void CHackerMenuDlg::OnDestroy() {
  WinHelp(m_hWnd, kHelpFile, HELP_QUIT, 0);
  PostQuitMessage(0);
}

LRESULT CHackerMenuDlg::OnQueryDragIcon(WPARAM, LPARAM) { return static_cast<LRESULT>(icon_.Value()); }

void CHackerMenuDlg::OnPaint() {
  if (IsIconic(m_hWnd)) {
    CPaintDC dc(this);
    SendMessage(WM_ICONERASEBKGND, static_cast<WPARAM>(dc.GetSafeHdc().Value()), 0);
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    DrawIcon(dc.GetSafeHdc(), (client.right - GetSystemMetrics(SM_CXICON) + 1) / 2,
             (client.bottom - GetSystemMetrics(SM_CYICON) + 1) / 2, icon_);
    return;
  }
  Default();
}

// A minimised window's background: the dialogs' grey.
LRESULT CHackerMenuDlg::OnIconEraseBackground(WPARAM wparam, LPARAM) {
  const HDC dc = HDC::FromValue(static_cast<std::uint32_t>(wparam));
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  const HBRUSH brush = CreateSolidBrush(RGB(192, 192, 192));
  FillRect(dc, &client, brush);
  ::DeleteObject(brush);
  return TRUE;
}

// The banner, 128 by 32 pixels, at the top left of control 250, drawn when
// the control is, so that the control's own painting never covers it.
LRESULT CHackerMenuDlg::OnDrawItem(WPARAM wparam, LPARAM lparam) {
  const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
  if (!item || item->CtlID != static_cast<UINT>(kBannerControl)) return Default();
  (void)wparam;
  if (!banner_) return TRUE;
  HDC source = CreateCompatibleDC(item->hDC);
  HGDIOBJ old = SelectObject(source, banner_);
  BitBlt(item->hDC, 0, 0, 128, 32, source, 0, 0, SRCCOPY);
  SelectObject(source, old);
  DeleteDC(source);
  return TRUE;
}
