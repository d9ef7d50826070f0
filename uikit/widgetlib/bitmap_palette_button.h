// CBitmapPaletteButton: an owner-drawn button that draws a bitmap resource
// for its normal, pressed and disabled states (each with an optional mask for
// transparent parts) beside or instead of its caption, realising the
// bitmap's palette when asked.
#pragma once

#include "platform/framework/afxwin.h"
#include "uikit/widgetlib/widgetlib_export.h"

// Style flags.
inline constexpr DWORD BPB_NOFOCUSRECT = 0x01;
inline constexpr DWORD BPB_STRETCH = 0x02;
inline constexpr DWORD BPB_NO3DBORDER = 0x08;
inline constexpr DWORD BPB_NOERASEBKGND = 0x10;
inline constexpr DWORD BPB_NOFILLBKGND = 0x20;
inline constexpr DWORD BPB_NOPALETTE = 0x40;

class WIDGETLIB_API CBitmapPaletteButton : public CButton {
 public:
  CBitmapPaletteButton(HMODULE module = HMODULE{}, UINT normal_id = 0, UINT normal_mask_id = 0, UINT pressed_id = 0,
                       UINT pressed_mask_id = 0, UINT disabled_id = 0, UINT disabled_mask_id = 0, DWORD style = 0);
  ~CBitmapPaletteButton() override;

  BOOL SubclassDlgItem(UINT id, CWnd* parent);
  // Draws `bitmap` (borrowed) for every state, with `palette` (borrowed).
  void SetUpBitmapButton(HBITMAP bitmap, CPalette* palette);
  // Uses `palette` (borrowed) from now on instead of the own palette.
  void SetImagePalette(CPalette* palette);
  void DrawItem(LPDRAWITEMSTRUCT draw) override;
  WNDPROC* GetSuperWndProcAddr() override;

  BOOL IsMultiline() const { return m_bMultiline; }
  SIZE BitmapSize() const { return SIZE{m_nBitmapWidth, m_nBitmapHeight}; }

 protected:
  void OnPaletteChanged(CWnd* focus_window);
  BOOL OnQueryNewPalette();
  void OnSysColorChange();
  BOOL OnEraseBkgnd(CDC* dc);
  LRESULT OnSetText(WPARAM wparam, LPARAM lparam);
  DECLARE_MESSAGE_MAP()

 private:
  HPALETTE ActivePalette() const;
  // Realises the palette in a window DC; the number of changed entries.
  UINT RealizeInWindow();
  void CheckMultiline(LPCSTR text);

  HPALETTE m_hPalette;
  CPalette* m_pImagePalette = nullptr;
  HMODULE m_hModule;
  UINT m_nNormalID, m_nNormalMaskID;
  UINT m_nPressedID, m_nPressedMaskID;
  UINT m_nDisabledID, m_nDisabledMaskID;
  HBITMAP m_hBitmap;
  LONG m_nBitmapWidth = 0;
  LONG m_nBitmapHeight = 0;
  DWORD m_dwStyle;
  BOOL m_bMultiline = FALSE;
};
