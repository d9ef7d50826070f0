/*
 * Gives a dialog its expanded texts, palette, normal-weight font, Help button and context help,
 * and holds the palette and style helpers that the page and sheet classes call too. OnInitDialog
 * does the set-up once the controls exist, and the setters can change the palette, link or map
 * afterwards. The dialog owns its palette and font and deletes them in its destructor, but only
 * points to the link map, which must outlive it. Palette messages go through RealizeInWindowDC,
 * and help requests go to the launch functions with the device ID.
 */
#include "uikit/widgetlib/vorne_dialog.h"

#include "uikit/widgetlib/dialog_text.h"
#include "uikit/widgetlib/dib_palette.h"
#include "uikit/widgetlib/help_links.h"

namespace widgetlib {

// Realises the palette in the window's DC, in the foreground or background;
// repaints the window when entries changed. The number changed.
UINT RealizeInWindowDC(HWND hwnd, HPALETTE palette, BOOL background) {
  HDC dc = GetDC(hwnd);
  HPALETTE old = SelectPalette(dc, palette, background);
  UINT changed = RealizePalette(dc);
  if (changed) {
    InvalidateRect(hwnd, nullptr, TRUE);
    UpdateWindow(hwnd);
  }
  // The old palette goes back before the DC is released, so that ours is no longer selected
  // anywhere when its owner deletes it.
  SelectPalette(dc, old, TRUE);
  RealizePalette(dc);
  ReleaseDC(hwnd, dc);
  return changed;
}

// The palette of a bitmap resource through a screen DC, as the page and the
// sheet build it; the bitmap itself is not kept.
HPALETTE LoadPaletteThroughScreen(HMODULE module, UINT bitmap_id) {
  HDC screen = GetDC(HWND());
  HPALETTE palette;
  HBITMAP bitmap = LoadBitmapResource(module, bitmap_id, screen, &palette, TRUE);
  if (bitmap) DeleteObject(bitmap);
  ReleaseDC(HWND(), screen);
  return palette;
}

// Page and sheet: realise in the background, then as for a new palette.
UINT RealizeAfterChange(HWND hwnd, HPALETTE palette) {
  RealizeInWindowDC(hwnd, palette, TRUE);
  // The count returned is that of this foreground pass; the background pass before it is not
  // added.
  return RealizeInWindowDC(hwnd, palette, FALSE);
}

void AddContextHelpStyle(HWND hwnd) {
  // A null window is ignored, so a link map may be set before the dialog is created; OnInitDialog
  // then adds the style. The other extended style bits are kept.
  if (hwnd) SetWindowLong(hwnd, GWL_EXSTYLE, GetWindowLong(hwnd, GWL_EXSTYLE) | static_cast<LONG>(WS_EX_CONTEXTHELP));
}

}  // namespace widgetlib

IMPLEMENT_DYNCREATE(CVorneDialog, CDialog)

BEGIN_MESSAGE_MAP(CVorneDialog, CDialog)
  ON_WM_PALETTECHANGED()
  ON_WM_QUERYNEWPALETTE()
  ON_COMMAND(kHelpButtonID, OnHelp)
  ON_WM_HELPINFO()
  ON_WM_SYSCOLORCHANGE()
END_MESSAGE_MAP()

CVorneDialog::CVorneDialog() : CVorneDialog(0, 0, 0, 0, nullptr, nullptr, TRUE, TRUE) {}

CVorneDialog::CVorneDialog(UINT template_id, DWORD device_id, DWORD help_link_id, UINT palette_bitmap_id,
                           const tagNEBROLinkMapEntry* link_map, CWnd* parent, BOOL normalize_font, BOOL reserved)
    : CDialog(template_id, parent),
      m_nIDTemplate(template_id),
      m_dwDeviceID(device_id),
      m_dwHelpLinkID(help_link_id),
      m_nPaletteBitmapID(palette_bitmap_id),
      m_pLinkMap(link_map),
      m_bNormalizeFont(normalize_font),
      m_bReserved(reserved) {}

CVorneDialog::~CVorneDialog() {
  if (m_hPalette) DeleteObject(m_hPalette);
  if (m_hNormalFont) DeleteObject(m_hNormalFont);
}

BOOL CVorneDialog::OnInitDialog() {
  BOOL result = CDialog::OnInitDialog();
  widgetlib::ExpandWindowTextMacros(m_hWnd, widgetlib::StringModule(), 0, widgetlib::kMacroTableID,
                                    widgetlib::kMacroFlags);
  if (m_nPaletteBitmapID) {
    // SetBitmapPalette may have made a palette before the window existed; it is freed here so that
    // the reload does not leak it.
    if (m_hPalette) DeleteObject(m_hPalette);
    m_hPalette = widgetlib::LoadBitmapPalette(AfxGetResourceHandle(), m_nPaletteBitmapID);
  }
  // A window given a font does not own it, so m_hNormalFont keeps the handle until the destructor.
  // It stays null when the font already has normal weight.
  if (m_bNormalizeFont) widgetlib::NormalizeDialogFont(m_hWnd, &m_hNormalFont, true);
  ValidateHelpButtonLink();
  if (m_pLinkMap) widgetlib::AddContextHelpStyle(m_hWnd);
  return result;
}

void CVorneDialog::SetBitmapPalette(UINT bitmap_id, HMODULE module) {
  if (m_hPalette) DeleteObject(m_hPalette);
  m_hPalette = nullptr;
  m_nPaletteBitmapID = bitmap_id;
  // A null module stands for the current resource module, and a bitmap ID of 0 just drops the
  // palette.
  if (bitmap_id) m_hPalette = widgetlib::LoadBitmapPalette(module ? module : AfxGetResourceHandle(), bitmap_id);
}

void CVorneDialog::SetNEBROHelpLink(DWORD link_id) {
  m_dwHelpLinkID = link_id;
  ValidateHelpButtonLink();
}

void CVorneDialog::SetContextHelpLinkMap(const tagNEBROLinkMapEntry* link_map) {
  m_pLinkMap = link_map;
  if (link_map) widgetlib::AddContextHelpStyle(m_hWnd);
}

void CVorneDialog::ValidateHelpButtonLink() {
  // Before the window exists there is nothing to enable, and OnInitDialog calls this again. With
  // link 0 the button keeps the state it has.
  if (!m_hWnd || m_dwHelpLinkID == 0) return;
  HWND button = ::GetDlgItem(m_hWnd, kHelpButtonID);
  if (!button) return;
  ::EnableWindow(button, widgetlib::PreTestNebroHelpLink(m_dwDeviceID, m_dwHelpLinkID) ? TRUE : FALSE);
}

void CVorneDialog::OnHelp() { widgetlib::LaunchNebroHelpLink(m_hWnd, m_dwDeviceID, m_dwHelpLinkID); }

BOOL CVorneDialog::OnHelpInfo(HELPINFO* info) {
  widgetlib::LaunchNebroContextHelp(m_dwDeviceID, m_pLinkMap, info);
  return TRUE;
}

BOOL CVorneDialog::OnQueryNewPalette() {
  if (!m_hPalette) return CDialog::OnQueryNewPalette();
  return widgetlib::RealizeInWindowDC(m_hWnd, m_hPalette, FALSE) ? TRUE : FALSE;
}

void CVorneDialog::OnPaletteChanged(CWnd* focus_window) {
  // Realising a palette can itself send WM_PALETTECHANGED, so answering a change this window
  // caused could go on without end.
  if (focus_window && focus_window->m_hWnd == m_hWnd) return;
  if (!m_hPalette) return CDialog::OnPaletteChanged(focus_window);
  widgetlib::RealizeInWindowDC(m_hWnd, m_hPalette, FALSE);
}

namespace {
BOOL CALLBACK SendSysColorChange(HWND child, LPARAM) {
  SendMessage(child, WM_SYSCOLORCHANGE, 0, 0);
  return TRUE;
}
}  // namespace

void CVorneDialog::OnSysColorChange() {
  if (m_hPalette) {
    DeleteObject(m_hPalette);
    m_hPalette = widgetlib::LoadBitmapPalette(AfxGetResourceHandle(), m_nPaletteBitmapID);
  }
  // Windows sends WM_SYSCOLORCHANGE to top-level windows only, so the dialog passes it on to its
  // child windows at every depth.
  EnumChildWindows(m_hWnd, SendSysColorChange, 0);
  CDialog::OnSysColorChange();
}
