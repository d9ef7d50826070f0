// CPaneButton: a picture button of the edit pane. A click (or double
// click) posts its command to the main window; after a button release the
// frame's image pane is active again, so the keyboard goes back to the
// image. It draws with the palette of its target (the image view).
#pragma once

#include "platform/framework/afxwin.h"
#include "uikit/widgetlib/bitmap_palette_button.h"

class CPaneButton : public CBitmapPaletteButton {
 public:
  // Images: normal, pressed and disabled (0: none), each drawn over `shared` as its mask.
  CPaneButton(CWnd* target, UINT command_id, UINT normal_id, UINT pressed_id, UINT disabled_id, UINT shared);
  BOOL Create(const RECT& rect, CWnd* parent, UINT control_id);
  void DrawItem(LPDRAWITEMSTRUCT draw) override;

  CWnd* m_pTarget;
  UINT m_nCommandID;

 protected:
  void OnClicked();
  void OnLButtonUp(UINT flags, CPoint point);
  void OnRButtonUp(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()

 private:
  void ActivateImagePane();
};

// The pane buttons' style: no focus frame, no 3-D border, neither erased nor filled, no own palette.
inline constexpr DWORD kPaneButtonStyle = BPB_NOFOCUSRECT | BPB_NO3DBORDER | BPB_NOERASEBKGND | BPB_NOFILLBKGND |
                                          BPB_NOPALETTE;  // 121
