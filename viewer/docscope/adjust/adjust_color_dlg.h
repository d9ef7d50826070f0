// CAdjustColorDlg: Adjust Color, hue -180 to 180 degrees and saturation
// -100 to 100 (× 10 for the kit); its preview failures are reported.
#pragma once

#include "viewer/docscope/adjust/tone_adjust_dlg.h"

class CAdjustColorDlg : public CToneAdjustDlg {
 public:
  explicit CAdjustColorDlg(CWnd* owner);
};
