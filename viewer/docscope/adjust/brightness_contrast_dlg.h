// CBrightnessContrastDlg: Adjust Brightness/Contrast, -100 to 100 each,
// passed to the kit × 10; its preview failures go unreported.
#pragma once

#include "viewer/docscope/adjust/tone_adjust_dlg.h"

class CBrightnessContrastDlg : public CToneAdjustDlg {
 public:
  explicit CBrightnessContrastDlg(CWnd* owner);
};
