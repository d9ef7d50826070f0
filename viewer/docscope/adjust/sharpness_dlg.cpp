// Adjust Sharpness: the preview through the preview's curve, the amount's
// edit and slider, Reset, and OK through the page's curve.
#include "viewer/docscope/adjust/sharpness_dlg.h"

#include "platform/imagekit/edit_ops.h"
#include "viewer/docscope/adjust/adjust_ids.h"
#include "viewer/docscope/adjust/resize_ids.h"
#include "viewer/docscope/adjust/sharpness_curve.h"
#include "viewer/docscope/app/viewer_app.h"

using namespace docscope::adjust;

// Sharpens or softens the page by one amount, which the slider, the edit and Reset all change
// through the ValueControl from Amount(). Previews start again from the pristine copy, so amounts
// never add up on the working copy. The page itself is touched in OnOK alone, through a steeper
// curve than the preview's.
BEGIN_MESSAGE_MAP(CSharpnessDlg, CPreviewAdjustDlg)
  ON_MESSAGE(WM_HSCROLL, OnHScrollMessage)
END_MESSAGE_MAP()

CSharpnessDlg::CSharpnessDlg(CWnd* owner) : CPreviewAdjustDlg(kIddSharpness, owner, kHelpSharpness) {}

CPreviewAdjustDlg::ValueControl CSharpnessDlg::Amount() {
  return {kIdSharpnessSlider, kIdSharpnessEdit, -100, 100, &m_nAmount};
}

BOOL CSharpnessDlg::OnInitDialog() {
  CAdjustDlg::OnInitDialog();
  SetUpPreview(FALSE);
  if (!m_page) {
    // Nothing to sharpen: the dialog closes as Cancel does, once it is up.
    PostMessage(WM_COMMAND, IDCANCEL, 0);
    return TRUE;
  }
  SetUpSlider(m_slider, Amount());
  WriteEdit(kIdSharpnessEdit, m_nAmount);
  AttachStrip(kIdSharpnessStrip, kIdbSharpnessStrip);
  return TRUE;
}

void CSharpnessDlg::RefreshPreview() {
  // RestoreWorkingCopy frees what the working copy holds before copying.
  int result = RestoreWorkingCopy();
  long context = kCtxSharpnessPreviewCopy;
  if (result == kKitSuccess) {
    // Amount 10 becomes 20 on the preview's curve, so the kit gets 200; OnOK's steeper curve makes
    // it 27, and the kit gets 270.
    result = KitSharpen(&m_working, SharpnessCurve(m_nAmount, kPreviewSteepness) * 10);
    context = kCtxSharpnessPreview;
  }
  // The context tells a failed copy from a failed sharpening. Without a pristine copy the failure
  // is expected and stays silent.
  if (result != kKitSuccess && m_pristine.allocated && m_pApp) m_pApp->ReportImagingError(result, context);
  Invalidate(TRUE);
}

LRESULT CSharpnessDlg::OnHScrollMessage(WPARAM wparam, LPARAM lparam) {
  if (ScrolledControl(lparam) == kIdSharpnessSlider) OnValueScroll(Amount(), LOWORD(wparam), ThumbOf(wparam));
  return 0;
}

BOOL CSharpnessDlg::OnCommand(WPARAM wparam, LPARAM lparam) {
  const UINT id = LOWORD(wparam), code = HIWORD(wparam);
  if (lparam && id == kIdSharpnessEdit) {
    if (code == EN_UPDATE) OnValueUpdate(Amount());
    else if (code == EN_CHANGE) OnValueChange(Amount());
    else if (code == EN_KILLFOCUS) OnValueKillFocus(Amount());
    return TRUE;
  }
  if (lparam && id == kIdToneReset && code == BN_CLICKED) {
    OnReset();
    return TRUE;
  }
  return CPreviewAdjustDlg::OnCommand(wparam, lparam);
}

void CSharpnessDlg::OnReset() {
  RestoreWorkingCopy();
  SetValue(Amount(), 0);
  Invalidate(TRUE);
}

void CSharpnessDlg::OnOK() {
  // The active page is asked for again here, and with none the dialog just closes.
  m_page = ActivePageOps();
  if (m_page) {
    KitBitmap* page = m_page->PageBitmap();
    m_page->BeginImageOperation(TRUE);
    int result = kKitSuccess;
    // At 0 the page is neither changed nor marked modified, but the operation is still begun and
    // ended as a pair.
    if (m_nAmount != 0) {
      result = KitSharpen(page, SharpnessCurve(m_nAmount, kApplySteepness) * 10);
      if (result == kKitSuccess) {
        m_page->SetModified(TRUE);
        m_page->ImageChanged(kHintImageChanged);
      }
    }
    m_page->EndImageOperation(result, kCtxSharpness);
  }
  CAdjustDlg::OnOK();
}
