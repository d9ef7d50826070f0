// The decimal value dialog as the Gamma Correction and Shear commands set
// it up, for the tests of both.
#pragma once

#include "viewer/docscope/dialogs/float_value_dlg.h"

namespace docscope_test {

inline void SetUpGamma(CFloatValueDlg& d) {
  d.m_strTitle = "Gamma Correct";
  d.m_strLabel = "&Value";
  d.m_fMin = 0.01f;
  d.m_fMax = 4.99f;
  d.m_fLineStep = 0.01f;
  d.m_fPageStep = 0.1f;
}

inline void SetUpShear(CFloatValueDlg& d) {
  d.m_strTitle = "Shear";
  d.m_strLabel = "&Angle";
  d.m_fMin = -45.0f;
  d.m_fMax = 45.0f;
  d.m_strCheckText = "&Horizontal";
  d.m_bShowCheck = TRUE;
  d.m_nCheck = 1;
}

}  // namespace docscope_test
