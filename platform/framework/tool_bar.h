// CToolBar over the toolbar control: its buttons from a list of command IDs
// (ID_SEPARATOR for a gap) and a bitmap of their images, enabled and
// checked at idle by the commands' update handlers; with CBRS_FLYBY the
// hovered button's prompt shows in the status bar, with CBRS_TOOLTIPS its
// tip (the command's string after "\n", asked of the frame with
// TTN_NEEDTEXT) in a tip window below the pointer.
#pragma once

#include "platform/framework/control_bar.h"

inline constexpr UINT TBBS_BUTTON = 0x00;
inline constexpr UINT TBBS_SEPARATOR = 0x01;
inline constexpr UINT TBBS_CHECKBOX = 0x02;

class FRAMEWORK_API CToolBar : public CControlBar {
  DECLARE_DYNAMIC(CToolBar)
 public:
  BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT id = AFX_IDW_TOOLBAR);
  BOOL CreateEx(CWnd* parent, DWORD ctrl_style = 0, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP,
                CRect borders = CRect(0, 0, 0, 0), UINT id = AFX_IDW_TOOLBAR);
  // Sizes of a button and of an image; before LoadBitmap, which cuts the bitmap by them.
  void SetSizes(SIZE button, SIZE image);
  BOOL LoadBitmap(UINT id_bitmap);
  // Images from a bitmap the caller keeps alive while the bar lives.
  BOOL SetBitmap(HBITMAP bitmap);
  // FALSE when the bitmap holds fewer images than the buttons need.
  BOOL SetButtons(const UINT* ids, int count);
  void GetItemRect(int index, LPRECT rect) const;
  UINT GetItemID(int index) const;
  void SetButtonStyle(int index, UINT style);
  UINT GetButtonStyle(int index) const;
  CSize CalcFixedLayout(BOOL stretch, BOOL horizontal) override;
  void OnUpdateCmdUI(CFrameWnd* target, BOOL disable_if_no_handler) override;
  // The tip window, once a tip has shown.
  HWND GetTipWindow() const { return tip_; }
  ~CToolBar() override;

 protected:
  LRESULT OnMouseMove(WPARAM wparam, LPARAM lparam);
  DECLARE_MESSAGE_MAP()

 private:
  BOOL AddImages(HINSTANCE module, UINT_PTR id, int width);
  CSize button_{24, 22};
  CSize image_{16, 15};
  int image_count_ = 0;
  int hovered_ = -1;
  HWND tip_;
  void ShowTip(UINT id, POINT at);
};
