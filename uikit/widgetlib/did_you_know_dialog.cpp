#include "uikit/widgetlib/did_you_know_dialog.h"

#include <cstdio>

#include "foundation/modelbase/modelbase.h"

namespace {

constexpr const char* kTipSection = "DYK Clients";
constexpr SHORT kProdIniPathMax = 280;
constexpr WORD kProdIniFlags = 0x0800;  // macros expanded

void HideAndDisable(HWND control) {
  ::ShowWindow(control, SW_HIDE);
  ::EnableWindow(control, FALSE);
}

}  // namespace

CDidYouKnowDialog::CDidYouKnowDialog(UINT picture_id, CWnd* parent, WORD flags, LPCSTR client_name,
                                     DWORD help_link_id, DWORD device_id, UINT template_id, UINT check_box_id)
    : CVorneDialog(template_id, device_id, help_link_id, picture_id, nullptr, parent, TRUE, TRUE),
      m_nHideTips(0),
      m_wFlags(flags),
      m_nPictureID(picture_id),
      m_nCheckBoxID(check_box_id),
      m_strClientName(client_name ? client_name : "") {
  char ini[kProdIniPathMax + 1] = "";
  GetRegStringEx(kRegModelEnv, GetModelIDFromDevID(static_cast<LONG>(device_id)), "ProdIniFile", ini,
                 kProdIniPathMax, kProdIniFlags);
  m_strProdIniFile = ini;
  if (!m_strClientName.IsEmpty() && ini[0])
    m_nHideTips = static_cast<int>(GetPrivateProfileInt(kTipSection, m_strClientName, 0, ini));
}

CDidYouKnowDialog::~CDidYouKnowDialog() { delete m_pPictureWnd; }

INT_PTR CDidYouKnowDialog::DoModal(BOOL force) {
  if (!force && !IsDialogShowable()) return IDCANCEL;
  return CVorneDialog::DoModal();
}

BOOL CDidYouKnowDialog::OnInitDialog() {
  CVorneDialog::OnInitDialog();
  HWND check_box = ::GetDlgItem(m_hWnd, static_cast<int>(m_nCheckBoxID));
  if (check_box && (m_wFlags & kTipNoCheckBox)) {
    HideAndDisable(check_box);
  } else if (check_box) {
    CheckDlgButton(m_hWnd, static_cast<int>(m_nCheckBoxID), m_nHideTips ? BST_CHECKED : BST_UNCHECKED);
  }
  HWND help = ::GetDlgItem(m_hWnd, kHelpButtonID);
  if (help && (m_wFlags & kTipNoHelpButton)) HideAndDisable(help);

  RECT client{};
  GetClientRect(&client);
  delete m_pPictureWnd;
  m_pPictureWnd = new CBitmapPaletteWnd(AfxGetResourceHandle(), m_nPictureID, 0, POINT{client.right / 2, 0},
                                        CBitmapPaletteWnd::ATTACH_BELOW, this, 0xFFFF, 0, 0, 0);
  // Z order, and so the tab order: the picture at the bottom, then the
  // check box, OK and Help.
  HWND after = m_pPictureWnd->m_hWnd;
  if (after) ::SetWindowPos(after, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  for (HWND control : {check_box, ::GetDlgItem(m_hWnd, IDOK), help}) {
    if (!control) continue;
    if (after) ::SetWindowPos(control, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    after = control;
  }
  if (CWnd* ok = GetDlgItem(IDOK); ok && ok->m_hWnd) {
    GotoDlgCtrl(ok);
    return FALSE;
  }
  return TRUE;
}

void CDidYouKnowDialog::OnOK() {
  // A hidden check box keeps the stored state: the user could not change it.
  HWND check_box = ::GetDlgItem(m_hWnd, static_cast<int>(m_nCheckBoxID));
  if (check_box && !(m_wFlags & kTipNoCheckBox))
    m_nHideTips = IsDlgButtonChecked(m_hWnd, static_cast<int>(m_nCheckBoxID)) == BST_CHECKED ? 1 : 0;
  CVorneDialog::OnOK();
  if (!m_strClientName.IsEmpty() && !m_strProdIniFile.IsEmpty()) {
    char value[16];
    std::snprintf(value, sizeof value, "%d", m_nHideTips);
    WritePrivateProfileString(kTipSection, m_strClientName, value, m_strProdIniFile);
  }
}
