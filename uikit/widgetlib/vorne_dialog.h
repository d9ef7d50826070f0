// The bases of the suite's dialogs: window texts macro-expanded when the
// dialog opens, a palette from a bitmap's colour table realised with the
// focus, the Help button (control 9) and context help sent to the link
// service for the dialog's device, and optionally a normal-weight font in
// place of a bold one with the dialog narrowed to match.
#pragma once

#include "platform/framework/afxwin.h"
#include "uikit/widgetlib/widgetlib_export.h"

// A control's help link; a map ends with an entry of control ID 0.
struct tagNEBROLinkMapEntry {
  DWORD dwControlID;
  DWORD dwLinkID;
};

// Once at start, before any window of these classes: makes widgetlib a
// resource module of the caller and the caller's module the one whose
// strings hold the macro values and the sheet captions.
extern "C" WIDGETLIB_API void InitQxlMfcDll(HMODULE module);

inline constexpr UINT kHelpButtonID = 9;

class WIDGETLIB_API CVorneDialog : public CDialog {
  DECLARE_DYNCREATE(CVorneDialog)
 public:
  CVorneDialog();
  CVorneDialog(UINT template_id, DWORD device_id, DWORD help_link_id, UINT palette_bitmap_id,
               const tagNEBROLinkMapEntry* link_map, CWnd* parent, BOOL normalize_font, BOOL reserved);
  ~CVorneDialog() override;

  BOOL OnInitDialog() override;
  virtual void SetBitmapPalette(UINT bitmap_id, HMODULE module);
  virtual void SetNEBROHelpLink(DWORD link_id);
  virtual void SetContextHelpLinkMap(const tagNEBROLinkMapEntry* link_map);

  UINT m_nIDTemplate;
  DWORD m_dwDeviceID;
  DWORD m_dwHelpLinkID;
  UINT m_nPaletteBitmapID;
  HPALETTE m_hPalette;
  const tagNEBROLinkMapEntry* m_pLinkMap;
  HFONT m_hNormalFont;
  BOOL m_bNormalizeFont;
  BOOL m_bReserved;

 protected:
  void OnHelp();
  BOOL OnHelpInfo(HELPINFO* info);
  void OnPaletteChanged(CWnd* focus_window);
  BOOL OnQueryNewPalette();
  void OnSysColorChange();
  void ValidateHelpButtonLink();
  DECLARE_MESSAGE_MAP()
};

class WIDGETLIB_API CVornePropertyPage : public CPropertyPage {
  DECLARE_DYNCREATE(CVornePropertyPage)
 public:
  CVornePropertyPage();
  CVornePropertyPage(UINT template_id, DWORD device_id, DWORD help_link_id, const tagNEBROLinkMapEntry* link_map,
                     CWnd* parent, BOOL flag);
  ~CVornePropertyPage() override;

  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  virtual void SetBitmapPalette(UINT bitmap_id, HMODULE module);
  virtual void SetNEBROHelpLink(DWORD link_id);
  virtual void SetContextHelpLinkMap(const tagNEBROLinkMapEntry* link_map);

  UINT m_nIDTemplate;
  DWORD m_dwDeviceID;
  DWORD m_dwHelpLinkID;
  UINT m_nPaletteBitmapID = 0;
  HPALETTE m_hPalette;
  const tagNEBROLinkMapEntry* m_pLinkMap;
  BOOL m_bFlag;

 protected:
  void OnHelp();
  LRESULT OnCommandHelp(WPARAM wparam, LPARAM lparam);
  BOOL OnHelpInfo(HELPINFO* info);
  void OnPaletteChanged(CWnd* focus_window);
  BOOL OnQueryNewPalette();
  DECLARE_MESSAGE_MAP()
};

class WIDGETLIB_API CVornePropertySheet : public CPropertySheet {
  DECLARE_DYNCREATE(CVornePropertySheet)
 public:
  CVornePropertySheet();
  CVornePropertySheet(UINT caption_id, DWORD device_id, DWORD help_link_id, UINT palette_bitmap_id,
                      const tagNEBROLinkMapEntry* link_map, CWnd* parent, BOOL normalize_font);
  ~CVornePropertySheet() override;

  BOOL OnInitDialog() override;
  virtual void SetBitmapPalette(UINT bitmap_id, HMODULE module);
  virtual void SetNEBROHelpLink(DWORD link_id);
  virtual void SetContextHelpLinkMap(const tagNEBROLinkMapEntry* link_map);

  DWORD m_dwDeviceID;
  DWORD m_dwHelpLinkID;
  UINT m_nPaletteBitmapID;
  HPALETTE m_hPalette;
  const tagNEBROLinkMapEntry* m_pLinkMap;
  HFONT m_hNormalFont;
  BOOL m_bNormalizeFont;

 protected:
  void OnHelp();
  BOOL OnHelpInfo(HELPINFO* info);
  void OnPaletteChanged(CWnd* focus_window);
  BOOL OnQueryNewPalette();
  DECLARE_MESSAGE_MAP()
};
