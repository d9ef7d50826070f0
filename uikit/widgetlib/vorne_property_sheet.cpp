// The suite's property page and property sheet bases.
#include "foundation/modelbase/modelbase.h"
#include "uikit/widgetlib/dialog_text.h"
#include "uikit/widgetlib/dib_palette.h"
#include "uikit/widgetlib/help_links.h"
#include "uikit/widgetlib/vorne_dialog.h"

namespace widgetlib {
// These are defined in vorne_dialog.cpp and have no declaration in vorne_dialog.h, so a changed
// signature must be changed here as well or the link fails.
UINT RealizeInWindowDC(HWND hwnd, HPALETTE palette, BOOL background);
HPALETTE LoadPaletteThroughScreen(HMODULE module, UINT bitmap_id);
UINT RealizeAfterChange(HWND hwnd, HPALETTE palette);
void AddContextHelpStyle(HWND hwnd);
}  // namespace widgetlib

// Dynamic creation uses the default constructors, which pass zeros and null pointers on: no
// template or caption, no help link and no map.
IMPLEMENT_DYNCREATE(CVornePropertyPage, CPropertyPage)
IMPLEMENT_DYNCREATE(CVornePropertySheet, CPropertySheet)

BEGIN_MESSAGE_MAP(CVornePropertyPage, CPropertyPage)
  ON_WM_PALETTECHANGED()
  ON_WM_QUERYNEWPALETTE()
  ON_COMMAND(kHelpButtonID, OnHelp)
  ON_WM_HELPINFO()
  ON_MESSAGE(WM_COMMANDHELP, OnCommandHelp)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CVornePropertySheet, CPropertySheet)
  ON_WM_PALETTECHANGED()
  ON_WM_QUERYNEWPALETTE()
  ON_COMMAND(kHelpButtonID, OnHelp)
  ON_WM_HELPINFO()
END_MESSAGE_MAP()

CVornePropertyPage::CVornePropertyPage() : CVornePropertyPage(0, 0, 0, nullptr, nullptr, FALSE) {}

// The parent argument is accepted but not used. The link map is kept as a pointer, so it must
// outlive the page, and it must end with an entry of control ID 0.
CVornePropertyPage::CVornePropertyPage(UINT template_id, DWORD device_id, DWORD help_link_id,
                                       const tagNEBROLinkMapEntry* link_map, CWnd*, BOOL flag)
    : CPropertyPage(template_id),
      m_nIDTemplate(template_id),
      m_dwDeviceID(device_id),
      m_dwHelpLinkID(help_link_id),
      m_pLinkMap(link_map),
      m_bFlag(flag) {
  // The flag tells the sheet that this page has help. In the sheet test the page with link 0
  // leaves the Help button hidden, and the page with link 66 shows it.
  if (help_link_id) m_psp.dwFlags |= PSP_HASHELP;
}

CVornePropertyPage::~CVornePropertyPage() {
  if (m_hPalette) DeleteObject(m_hPalette);
}

BOOL CVornePropertyPage::OnInitDialog() {
  BOOL result = CPropertyPage::OnInitDialog();
  widgetlib::ExpandWindowTextMacros(m_hWnd, widgetlib::StringModule(), 0, widgetlib::kMacroTableID,
                                    widgetlib::kMacroFlags);
  // The ID starts at 0 for a page, so this runs only if one was set before the page opened.
  // SetBitmapPalette frees the earlier palette itself, and the null module selects the current
  // resource module.
  if (m_nPaletteBitmapID) SetBitmapPalette(m_nPaletteBitmapID, nullptr);
  if (m_pLinkMap) widgetlib::AddContextHelpStyle(m_hWnd);
  return result;
}

BOOL CVornePropertyPage::OnSetActive() { return CPropertyPage::OnSetActive(); }

void CVornePropertyPage::SetBitmapPalette(UINT bitmap_id, HMODULE module) {
  if (m_hPalette) DeleteObject(m_hPalette);
  // Cleared before the load so that a bitmap ID of 0 leaves no palette, and the palette handlers
  // then fall back to the base class.
  m_hPalette = nullptr;
  m_nPaletteBitmapID = bitmap_id;
  if (bitmap_id) m_hPalette = widgetlib::LoadPaletteThroughScreen(module ? module : AfxGetResourceHandle(), bitmap_id);
}

// The ID is read at each help request, so a new one counts from the next click; the PSP_HASHELP
// flag is decided in the constructor.
void CVornePropertyPage::SetNEBROHelpLink(DWORD link_id) { m_dwHelpLinkID = link_id; }

void CVornePropertyPage::SetContextHelpLinkMap(const tagNEBROLinkMapEntry* link_map) {
  m_pLinkMap = link_map;
  // Before the page has a window this does nothing, and OnInitDialog adds the style from the
  // stored map.
  if (link_map) widgetlib::AddContextHelpStyle(m_hWnd);
}

void CVornePropertyPage::OnHelp() { widgetlib::LaunchNebroHelpLink(m_hWnd, m_dwDeviceID, m_dwHelpLinkID); }

// The sheet's Help button ends here: its OnHelp sends WM_COMMANDHELP, which the framework hands to
// the active page. With the page of link 66 active, link 66 is opened for the page's own device.
LRESULT CVornePropertyPage::OnCommandHelp(WPARAM, LPARAM) {
  return widgetlib::LaunchNebroHelpLink(m_hWnd, m_dwDeviceID, m_dwHelpLinkID);
}

BOOL CVornePropertyPage::OnHelpInfo(HELPINFO* info) {
  // Passes on whether the launch succeeded, unlike CVorneDialog, which answers TRUE in any case.
  return widgetlib::LaunchNebroContextHelp(m_dwDeviceID, m_pLinkMap, info) ? TRUE : FALSE;
}

BOOL CVornePropertyPage::OnQueryNewPalette() {
  if (!m_hPalette) return CPropertyPage::OnQueryNewPalette();
  // The answer is the number of entries changed, so it is zero when the palette was already
  // realised as wanted.
  return static_cast<BOOL>(widgetlib::RealizeInWindowDC(m_hWnd, m_hPalette, FALSE));
}

void CVornePropertyPage::OnPaletteChanged(CWnd* focus_window) {
  // Skips a change that this page's own realising caused, which would otherwise be answered with
  // another.
  if (focus_window && focus_window->m_hWnd == m_hWnd) return;
  if (!m_hPalette) return CPropertyPage::OnPaletteChanged(focus_window);
  widgetlib::RealizeAfterChange(m_hWnd, m_hPalette);
}

CVornePropertySheet::CVornePropertySheet() : CVornePropertySheet(0, 0, 0, 0, nullptr, nullptr, FALSE) {}

CVornePropertySheet::CVornePropertySheet(UINT caption_id, DWORD device_id, DWORD help_link_id,
                                         UINT palette_bitmap_id, const tagNEBROLinkMapEntry* link_map, CWnd* parent,
                                         BOOL normalize_font)
    : CPropertySheet(static_cast<LPCSTR>(nullptr), parent, 0),
      m_dwDeviceID(device_id),
      m_dwHelpLinkID(help_link_id),
      m_nPaletteBitmapID(palette_bitmap_id),
      m_pLinkMap(link_map),
      m_bNormalizeFont(normalize_font) {
  // The caption is loaded here, before there is a window, so InitQxlMfcDll must have named the
  // string module by then. ID 0 loads nothing.
  if (caption_id) {
    // GetResStringEx answers at most 511 characters.
    m_strCaption = GetResStringEx(widgetlib::StringModule(), caption_id, 0, widgetlib::kMacroTableID,
                                  widgetlib::kMacroFlags);
  }
}

CVornePropertySheet::~CVornePropertySheet() {
  // The sheet's palette is separate from those of its pages, which each delete their own.
  if (m_hPalette) DeleteObject(m_hPalette);
  if (m_hNormalFont) DeleteObject(m_hNormalFont);
}

BOOL CVornePropertySheet::OnInitDialog() {
  BOOL result = CPropertySheet::OnInitDialog();
  widgetlib::ExpandWindowTextMacros(m_hWnd, widgetlib::StringModule(), 0, widgetlib::kMacroTableID,
                                    widgetlib::kMacroFlags);
  if (m_nPaletteBitmapID) SetBitmapPalette(m_nPaletteBitmapID, nullptr);
  // The pages are children of the sheet, so they are scaled and moved too. Their controls have to
  // keep their places within the page: radio button 431 stays at 14, 19 in the page's dialog
  // units.
  if (m_bNormalizeFont) widgetlib::NormalizeDialogFont(m_hWnd, &m_hNormalFont, false);
  if (m_pLinkMap) widgetlib::AddContextHelpStyle(m_hWnd);
  return result;
}

void CVornePropertySheet::SetBitmapPalette(UINT bitmap_id, HMODULE module) {
  if (m_hPalette) DeleteObject(m_hPalette);
  m_hPalette = nullptr;
  m_nPaletteBitmapID = bitmap_id;
  if (bitmap_id) m_hPalette = widgetlib::LoadPaletteThroughScreen(module ? module : AfxGetResourceHandle(), bitmap_id);
}

void CVornePropertySheet::SetNEBROHelpLink(DWORD link_id) { m_dwHelpLinkID = link_id; }

void CVornePropertySheet::SetContextHelpLinkMap(const tagNEBROLinkMapEntry* link_map) {
  m_pLinkMap = link_map;
  if (link_map) widgetlib::AddContextHelpStyle(m_hWnd);
}

// The framework's sheet hands the command-help message to the active page.
void CVornePropertySheet::OnHelp() { SendMessage(WM_COMMANDHELP, 0, 0); }

BOOL CVornePropertySheet::OnHelpInfo(HELPINFO* info) {
  // Looks only in the sheet's own map; a page answers for its controls with the map it was given.
  return widgetlib::LaunchNebroContextHelp(m_dwDeviceID, m_pLinkMap, info) ? TRUE : FALSE;
}

BOOL CVornePropertySheet::OnQueryNewPalette() {
  if (!m_hPalette) return CPropertySheet::OnQueryNewPalette();
  return static_cast<BOOL>(widgetlib::RealizeInWindowDC(m_hWnd, m_hPalette, FALSE));
}

void CVornePropertySheet::OnPaletteChanged(CWnd* focus_window) {
  if (focus_window && focus_window->m_hWnd == m_hWnd) return;
  if (!m_hPalette) return CPropertySheet::OnPaletteChanged(focus_window);
  // Realises first in the background and then in the foreground, where OnQueryNewPalette needs the
  // foreground pass alone.
  widgetlib::RealizeAfterChange(m_hWnd, m_hPalette);
}
