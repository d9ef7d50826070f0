// CDidYouKnowDialog: the tip dialog a suite program shows at start, a
// picture with the tip over a "do not show again" check box, unless the
// user turned it off: the state is kept per client name in the product INI,
// section "DYK Clients" (1 = do not show).
#pragma once

#include "uikit/widgetlib/bitmap_palette_wnd.h"
#include "uikit/widgetlib/vorne_dialog.h"

// Display flags.
inline constexpr WORD kTipNoCheckBox = 0x0001;    // the check box hidden and disabled
inline constexpr WORD kTipNoHelpButton = 0x0002;  // the Help button (9) hidden and disabled

class WIDGETLIB_API CDidYouKnowDialog : public CVorneDialog {
 public:
  // Reads the client's state at once; without a client name it is 0.
  CDidYouKnowDialog(UINT picture_id, CWnd* parent, WORD flags, LPCSTR client_name, DWORD help_link_id,
                    DWORD device_id, UINT template_id, UINT check_box_id);
  ~CDidYouKnowDialog() override;

  BOOL IsDialogShowable() const { return m_nHideTips == 0; }
  using CVorneDialog::DoModal;
  // Shown when `force` is TRUE or the tips are on; else IDCANCEL at once.
  virtual INT_PTR DoModal(BOOL force);

  int m_nHideTips;           // the check box's state
  WORD m_wFlags;
  UINT m_nPictureID;
  UINT m_nCheckBoxID;
  CBitmapPaletteWnd* m_pPictureWnd = nullptr;  // owned
  CString m_strClientName;
  CString m_strProdIniFile;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
};
