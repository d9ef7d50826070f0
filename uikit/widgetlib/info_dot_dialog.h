// CInfoDotDialog: an information dialog with a picture centred in its
// client area and a check box whose state the caller reads afterwards.
#pragma once

#include "uikit/widgetlib/vorne_dialog.h"

class WIDGETLIB_API CInfoDotDialog : public CVorneDialog {
 public:
  // The picture control is moved to the horizontal centre and shows the
  // bitmap `picture_id` of `module`.
  CInfoDotDialog(UINT template_id, UINT picture_control_id, UINT check_box_id, UINT picture_id, HMODULE module,
                 DWORD device_id, DWORD help_link_id, UINT palette_bitmap_id, CWnd* parent);
  // Without picture or check box.
  CInfoDotDialog(UINT template_id, DWORD device_id, DWORD help_link_id, UINT palette_bitmap_id, CWnd* parent);
  ~CInfoDotDialog() override;

  int m_nCheckState = 0;  // read by the caller once the dialog has closed
  UINT m_nPictureControlID = 0;
  UINT m_nCheckBoxID = 0;
  HBITMAP m_hPicture;          // the bitmap, owned through m_bmpPicture
  CBitmap m_bmpPicture;
  HPALETTE m_hPicturePalette;  // owned

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnPaint();
  BOOL OnQueryNewPalette();
  void OnPaletteChanged(CWnd* focus_window);
  DECLARE_MESSAGE_MAP()

 private:
  // Realises the picture palette in the dialog's DC; repaints when colours
  // changed (`update` at once); whether it has a palette.
  BOOL RealizePicturePalette(bool update);
};
