#include "uikit/widgetlib/info_dot_dialog.h"

#include "uikit/widgetlib/dib_palette.h"

BEGIN_MESSAGE_MAP(CInfoDotDialog, CVorneDialog)
  ON_WM_PAINT()
  ON_WM_QUERYNEWPALETTE()
  ON_WM_PALETTECHANGED()
END_MESSAGE_MAP()

CInfoDotDialog::CInfoDotDialog(UINT template_id, UINT picture_control_id, UINT check_box_id, UINT picture_id,
                               HMODULE module, DWORD device_id, DWORD help_link_id, UINT palette_bitmap_id,
                               CWnd* parent)
    : CVorneDialog(template_id, device_id, help_link_id, palette_bitmap_id, nullptr, parent, TRUE, TRUE),
      m_nPictureControlID(picture_control_id),
      m_nCheckBoxID(check_box_id) {
  m_hPicture = widgetlib::LoadScreenBitmapResource(module, picture_id, &m_hPicturePalette, TRUE);
  if (m_hPicture) m_bmpPicture.Attach(m_hPicture);
}

// No picture, no check box, state 0: the dialog's initialisation and
// painting pass over what is not there.
CInfoDotDialog::CInfoDotDialog(UINT template_id, DWORD device_id, DWORD help_link_id, UINT palette_bitmap_id,
                               CWnd* parent)
    : CVorneDialog(template_id, device_id, help_link_id, palette_bitmap_id, nullptr, parent, TRUE, TRUE) {}

CInfoDotDialog::~CInfoDotDialog() {
  if (m_hPicturePalette) DeleteObject(m_hPicturePalette);
}

BOOL CInfoDotDialog::OnInitDialog() {
  CVorneDialog::OnInitDialog();
  if (m_nCheckBoxID)
    CheckDlgButton(m_hWnd, static_cast<int>(m_nCheckBoxID), m_nCheckState ? BST_CHECKED : BST_UNCHECKED);
  return TRUE;
}

void CInfoDotDialog::OnOK() {
  if (m_nCheckBoxID && ::GetDlgItem(m_hWnd, static_cast<int>(m_nCheckBoxID)))
    m_nCheckState = IsDlgButtonChecked(m_hWnd, static_cast<int>(m_nCheckBoxID)) == BST_CHECKED ? 1 : 0;
  CVorneDialog::OnOK();
}

void CInfoDotDialog::OnPaint() {
  Default();
  HWND control = m_nPictureControlID ? ::GetDlgItem(m_hWnd, static_cast<int>(m_nPictureControlID)) : HWND();
  if (!control || !m_hPicture) return;
  BITMAP bm{};
  GetObject(m_hPicture, sizeof bm, &bm);
  RECT client{}, placed{};
  GetClientRect(&client);
  ::GetWindowRect(control, &placed);
  ScreenToClient(&placed);
  int x = (client.right - bm.bmWidth) / 2;
  ::SetWindowPos(control, HWND(), x < 0 ? 0 : x, placed.top, bm.bmWidth, bm.bmHeight,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  HDC dc = ::GetDC(control);
  HPALETTE old_palette = nullptr;
  if (m_hPicturePalette) {
    old_palette = SelectPalette(dc, m_hPicturePalette, TRUE);
    RealizePalette(dc);
  }
  SetStretchBltMode(dc, COLORONCOLOR);
  HDC memory = CreateCompatibleDC(dc);
  HGDIOBJ old_bitmap = SelectObject(memory, m_hPicture);
  BitBlt(dc, 0, 0, bm.bmWidth, bm.bmHeight, memory, 0, 0, SRCCOPY);
  SelectObject(memory, old_bitmap);
  DeleteDC(memory);
  if (m_hPicturePalette) SelectPalette(dc, old_palette, TRUE);
  ::ReleaseDC(control, dc);
}

BOOL CInfoDotDialog::RealizePicturePalette(bool update) {
  if (!m_hPicturePalette) return FALSE;
  HDC dc = ::GetDC(m_hWnd);
  HPALETTE old = SelectPalette(dc, m_hPicturePalette, FALSE);
  if (RealizePalette(dc)) {
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
    if (update) ::UpdateWindow(m_hWnd);
  }
  SelectPalette(dc, old, TRUE);
  ::ReleaseDC(m_hWnd, dc);
  return TRUE;
}

BOOL CInfoDotDialog::OnQueryNewPalette() { return RealizePicturePalette(true); }

void CInfoDotDialog::OnPaletteChanged(CWnd* focus_window) {
  if (focus_window && focus_window->m_hWnd == m_hWnd) return;
  RealizePicturePalette(false);
}
