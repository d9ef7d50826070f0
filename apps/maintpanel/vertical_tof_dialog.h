// CVerticalTofDialog (133, "Vertical/Top of form"): prints the test page,
// sets or resets the vertical alignment row (parameters 270-287) and the
// top of form (parameter 245).
#pragma once

#include "platform/framework/afxwin.h"

namespace maintpanel {

class CVerticalTofDialog : public CDialog {
 public:
  explicit CVerticalTofDialog(CWnd* parent = nullptr);
  BOOL OnInitDialog() override;

  // Top of form for choice `index` (0-12): 24 down to -12, as 16 bits.
  static WORD TopOfForm(int index);

 protected:
  void OnPrintTestPage();
  void OnVerticalSet();
  void OnVerticalReset();
  void OnTofSet();
  void OnTofReset();
  DECLARE_MESSAGE_MAP()

 private:
  // The checked radio of the 13 from `first`, or -1.
  int Choice(int first) const;
};

}  // namespace maintpanel
