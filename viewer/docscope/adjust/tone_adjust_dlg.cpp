// The tone dialogs' preview, value handling, Reset and OK.
#include "viewer/docscope/adjust/tone_adjust_dlg.h"

#include "viewer/docscope/adjust/adjust_ids.h"
#include "viewer/docscope/app/viewer_app.h"

using namespace docscope::adjust;

// Drives a dialog of two tone values from a form that supplies the control ids, ranges, scales and
// kit operations. Slider and edit events find their value by control id and pass it to the base
// class as a ValueControl. The preview and OnOK both apply the first value before the second, so
// the page goes through the same order as the preview. The form is held by reference and must
// outlive the dialog.
BEGIN_MESSAGE_MAP(CToneAdjustDlg, CPreviewAdjustDlg)
  ON_MESSAGE(WM_HSCROLL, OnHScrollMessage)
END_MESSAGE_MAP()

CToneAdjustDlg::CToneAdjustDlg(const ToneDialogForm& form, CWnd* owner)
    : CPreviewAdjustDlg(form.template_id, owner, form.help_link_id), form_(form) {}

BOOL CToneAdjustDlg::OnInitDialog() {
  CAdjustDlg::OnInitDialog();
  SetUpPreview(FALSE);
  SetUpSlider(m_firstSlider, First());
  SetUpSlider(m_secondSlider, Second());
  WriteEdit(form_.first.edit_id, m_nFirst);
  WriteEdit(form_.second.edit_id, m_nSecond);
  AttachStrip(form_.first.placeholder_id, form_.first.strip_bitmap_id);
  AttachStrip(form_.second.placeholder_id, form_.second.strip_bitmap_id);
  return TRUE;
}

void CToneAdjustDlg::RefreshPreview() {
  if (!m_pristine.allocated) return;
  struct Step {
    const ToneValue& value;
    int amount;
  };
  // The second operation works on the first one's result. Starting from a restored copy keeps
  // earlier previews from piling up.
  const Step steps[] = {{form_.first, m_nFirst}, {form_.second, m_nSecond}};
  int result = RestoreWorkingCopy();
  long context = form_.preview_copy_context;
  for (const Step& step : steps) {
    if (result != kKitSuccess) break;
    result = step.value.apply(&m_working, step.amount * step.value.kit_scale);
    // The context moves along with the steps, so after a failure it names the step that failed, or
    // the copy if no step ran.
    context = step.value.preview_context;
  }
  // Brightness/Contrast has no preview contexts: its failures go unreported.
  if (result != kKitSuccess && context && m_pApp) m_pApp->ReportImagingError(result, context);
  Invalidate(TRUE);
}

LRESULT CToneAdjustDlg::OnHScrollMessage(WPARAM wparam, LPARAM lparam) {
  const UINT id = ScrolledControl(lparam);
  const UINT code = LOWORD(wparam);
  if (id == form_.first.slider_id) OnValueScroll(First(), code, ThumbOf(wparam));
  else if (id == form_.second.slider_id) OnValueScroll(Second(), code, ThumbOf(wparam));
  return 0;
}

BOOL CToneAdjustDlg::OnCommand(WPARAM wparam, LPARAM lparam) {
  const UINT id = LOWORD(wparam), code = HIWORD(wparam);
  if (lparam && (id == form_.first.edit_id || id == form_.second.edit_id)) {
    // Anything that is not the first edit's id is the second's here, as the test above let just
    // these two through.
    const ValueControl v = id == form_.first.edit_id ? First() : Second();
    if (code == EN_UPDATE) OnValueUpdate(v);
    else if (code == EN_CHANGE) OnValueChange(v);
    else if (code == EN_KILLFOCUS) OnValueKillFocus(v);
    return TRUE;
  }
  if (lparam && id == kIdToneReset && code == BN_CLICKED) {
    OnReset();
    return TRUE;
  }
  return CPreviewAdjustDlg::OnCommand(wparam, lparam);
}

void CToneAdjustDlg::OnReset() {
  RestoreWorkingCopy();
  SetValue(First(), 0);
  SetValue(Second(), 0);
  Invalidate(TRUE);
}

void CToneAdjustDlg::OnOK() {
  m_page = ActivePageOps();
  if (m_page) {
    KitBitmap* page = m_page->PageBitmap();
    m_page->BeginImageOperation(TRUE);
    int result = kKitSuccess;
    bool changed = false;
    // Stays the first value's context unless the second operation runs.
    long context = form_.first.ok_context;
    if (m_nFirst != 0) {
      result = form_.first.apply(page, m_nFirst * form_.first.kit_scale);
      changed = result == kKitSuccess;
    }
    // A failed first operation skips the second, and its result and context go to
    // EndImageOperation.
    if (m_nFirst == 0 || result == kKitSuccess) {
      result = kKitSuccess;
      if (m_nSecond != 0) {
        result = form_.second.apply(page, m_nSecond * form_.second.kit_scale);
        changed = changed || result == kKitSuccess;
        context = form_.second.ok_context;
      }
    }
    // If the first operation succeeded and the second failed, the page has still changed, so it is
    // marked modified while the failure is passed on below.
    if (changed) {
      m_page->SetModified(TRUE);
      m_page->ImageChanged(kHintImageChanged);
    }
    m_page->EndImageOperation(result, context);
  }
  CAdjustDlg::OnOK();
}
