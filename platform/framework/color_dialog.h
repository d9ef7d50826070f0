// CColorDialog over ChooseColor: the record in m_cc, the colour shown at
// first given to the constructor (black when 0) and the chosen one read back
// after DoModal. The custom colours are the process's, kept between dialogs.
#pragma once

#include "platform/dialog/color_dialog.h"
#include "platform/framework/framework_export.h"
#include "platform/framework/object.h"
#include "platform/framework/wnd.h"

class FRAMEWORK_API CColorDialog : public CObject {
 public:
  explicit CColorDialog(COLORREF initial = 0, DWORD flags = 0, CWnd* parent = nullptr);

  // IDOK or IDCANCEL (also when the dialog failed: CommDlgExtendedError says why).
  virtual int DoModal();
  COLORREF GetColor() const { return m_cc.rgbResult; }
  // The 16 custom colours every colour dialog of the process starts from
  // (white at first) and keeps what the person adds.
  static COLORREF* GetSavedCustomColors();

  CHOOSECOLOR m_cc;
};
