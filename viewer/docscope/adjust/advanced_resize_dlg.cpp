// Advanced Resize: the resolution edits kept within 1 to 16384, the
// resampling radios, and Cancel's return to the values it opened with.
#include "viewer/docscope/adjust/advanced_resize_dlg.h"

#include <cstdio>

#include "viewer/docscope/adjust/resize_ids.h"
#include "viewer/docscope/adjust/resize_math.h"

using namespace docscope::adjust;

// Every value is held twice, live and as opened, so OnCancel can put it back. The resolutions are
// expected within 1 to 16384 already, since the range is applied only to typed text.
CAdvancedResizeDlg::CAdvancedResizeDlg(std::uint32_t x_dpi, std::uint32_t y_dpi, std::int32_t resample, CWnd* parent)
    : CVorneDialog(kIddAdvancedResize, 0, kHelpAdvancedResize, 0, nullptr, parent, FALSE, FALSE),
      m_nXDpi(x_dpi),
      m_nSavedXDpi(x_dpi),
      m_nYDpi(y_dpi),
      m_nSavedYDpi(y_dpi),
      m_bResample(resample),
      m_bSavedResample(resample) {}

// Setting the text makes the edit send EN_UPDATE before the call returns; m_bUpdating makes
// OnDpiUpdate ignore it. The earlier flag is put back rather than cleared, so a write nested in
// another keeps the outer guard.
void CAdvancedResizeDlg::WriteDpi(UINT id, std::uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%u", value);
  const std::int32_t held = m_bUpdating;
  m_bUpdating = 1;
  ::SetDlgItemText(m_hWnd, static_cast<int>(id), text);
  m_bUpdating = held;
}

BOOL CAdvancedResizeDlg::OnInitDialog() {
  CVorneDialog::OnInitDialog();
  m_editXDpi.SubclassDlgItem(kIdHorizontalDpi, this);
  m_editYDpi.SubclassDlgItem(kIdVerticalDpi, this);
  WriteDpi(kIdHorizontalDpi, m_nXDpi);
  WriteDpi(kIdVerticalDpi, m_nYDpi);
  ::CheckRadioButton(m_hWnd, kIdResampleOn, kIdResampleOff, m_bResample ? kIdResampleOn : kIdResampleOff);
  return TRUE;
}

// Follows the text on each keystroke. Typing 20000 stores 16384 and rewrites the edit at once.
// Typing 0, or text ReadPixels finds no number in, stores 1 but leaves the text alone, so the user
// can empty the field and type on.
void CAdvancedResizeDlg::OnDpiUpdate(UINT id, std::uint32_t* value) {
  if (m_bUpdating) return;
  char text[32] = {};
  ::GetDlgItemText(m_hWnd, static_cast<int>(id), text, static_cast<int>(sizeof text));
  std::uint32_t typed = 0;
  if (!ReadPixels(text, &typed)) {
    *value = m_nMin;
  } else if (typed > m_nMax) {
    *value = m_nMax;
    WriteDpi(id, m_nMax);
  } else {
    *value = typed < m_nMin ? m_nMin : typed;
  }
}

BOOL CAdvancedResizeDlg::OnCommand(WPARAM wparam, LPARAM lparam) {
  const UINT id = LOWORD(wparam), code = HIWORD(wparam);
  if (lparam && (id == kIdHorizontalDpi || id == kIdVerticalDpi)) {
    std::uint32_t* value = id == kIdHorizontalDpi ? &m_nXDpi : &m_nYDpi;
    if (code == EN_UPDATE) OnDpiUpdate(id, value);
    else if (code == EN_KILLFOCUS) WriteDpi(id, *value);
    return TRUE;
  }
  // BN_CLICKED is 0, the same high word a menu command carries; the nonzero lparam is what shows
  // that a control sent this.
  if (lparam && code == BN_CLICKED && (id == kIdResampleOn || id == kIdResampleOff)) {
    m_bResample = id == kIdResampleOn ? 1 : 0;
    return TRUE;
  }
  return CVorneDialog::OnCommand(wparam, lparam);
}

void CAdvancedResizeDlg::OnOK() {
  // The members follow the edits as they are typed; an edit never typed in
  // keeps the value it opened with.
  CVorneDialog::OnOK();
}

// The dialog object outlives its modal window, so the members are restored for a caller that reads
// them without looking at the result.
void CAdvancedResizeDlg::OnCancel() {
  m_nXDpi = m_nSavedXDpi;
  m_nYDpi = m_nSavedYDpi;
  m_bResample = m_bSavedResample;
  CVorneDialog::OnCancel();
}
