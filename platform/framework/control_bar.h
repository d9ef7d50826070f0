// Bars along a frame's sides: CControlBar (its side and flags in the bar
// style, its size for the layout, its buttons or panes brought up to date
// at idle through update handlers) and CDialogBar, a bar made from a dialog
// template whose controls' commands go to the frame.
#pragma once

#include "platform/framework/afxres.h"
#include "platform/framework/framework_export.h"
#include "platform/framework/geometry.h"
#include "platform/framework/wnd.h"

class CFrameWnd;

inline constexpr DWORD CBRS_ALIGN_LEFT = 0x1000;
inline constexpr DWORD CBRS_ALIGN_TOP = 0x2000;
inline constexpr DWORD CBRS_ALIGN_RIGHT = 0x4000;
inline constexpr DWORD CBRS_ALIGN_BOTTOM = 0x8000;
inline constexpr DWORD CBRS_ALIGN_ANY = 0xF000;
inline constexpr DWORD CBRS_BORDER_LEFT = 0x0100;
inline constexpr DWORD CBRS_BORDER_TOP = 0x0200;
inline constexpr DWORD CBRS_BORDER_RIGHT = 0x0400;
inline constexpr DWORD CBRS_BORDER_BOTTOM = 0x0800;
inline constexpr DWORD CBRS_TOOLTIPS = 0x0010;
inline constexpr DWORD CBRS_FLYBY = 0x0020;
inline constexpr DWORD CBRS_TOP = CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM;
inline constexpr DWORD CBRS_BOTTOM = CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP;
inline constexpr DWORD CBRS_LEFT = CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT;
inline constexpr DWORD CBRS_RIGHT = CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT;
// The bar style's bits, which the window's style does not keep.
inline constexpr DWORD CBRS_ALL = 0x0040FFFF;

class FRAMEWORK_API CControlBar : public CWnd {
  DECLARE_DYNAMIC(CControlBar)
 public:
  void SetBarStyle(DWORD style) { m_dwStyle = style & CBRS_ALL; }
  DWORD GetBarStyle() const { return m_dwStyle; }
  // The bar's size along its side: the whole width (or height) and its own depth.
  virtual CSize CalcFixedLayout(BOOL stretch, BOOL horizontal);
  virtual void OnUpdateCmdUI(CFrameWnd* target, BOOL disable_if_no_handler) = 0;
  CFrameWnd* GetOwnerFrame() const;

  DWORD m_dwStyle = 0;

 protected:
  BOOL OnCommand(WPARAM wparam, LPARAM lparam) override;
  LRESULT OnIdleUpdateCmdUI(WPARAM wparam, LPARAM lparam);
  DECLARE_MESSAGE_MAP()
};

class FRAMEWORK_API CDialogBar : public CControlBar {
  DECLARE_DYNAMIC(CDialogBar)
 public:
  // Fails when the template is missing.
  BOOL Create(CWnd* parent, UINT id_template, UINT style, UINT id);
  CSize CalcFixedLayout(BOOL stretch, BOOL horizontal) override;
  void OnUpdateCmdUI(CFrameWnd* target, BOOL disable_if_no_handler) override;

 private:
  CSize size_;
};

// The frame's bar windows lie in order of their sides; `client` gets the rest.
namespace lumaro::framework {
void LayoutBars(CWnd* frame, HWND client);
}  // namespace lumaro::framework
