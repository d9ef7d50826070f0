// CToneAdjustDlg: the two-value tone dialogs (Adjust Brightness/Contrast,
// Adjust Color). Each value has a slider, an edit and a gradient strip;
// every change previews both kit operations on the working copy, and OK
// applies them to the page as one undoable operation.
#pragma once

#include "viewer/docscope/adjust/preview_adjust_dlg.h"

namespace docscope::adjust {

// One value of a tone dialog.
struct ToneValue {
  UINT slider_id, edit_id, placeholder_id, strip_bitmap_id;
  int min, max;
  int kit_scale;                 // the kit gets value × this
  int (*apply)(KitBitmap*, int);  // the kit's operation
  long ok_context;
  long preview_context;          // 0: preview failures are not reported
};

struct ToneDialogForm {
  UINT template_id;
  DWORD help_link_id;
  ToneValue first, second;
  long preview_copy_context;  // 0: not reported
};

}  // namespace docscope::adjust

class CToneAdjustDlg : public CPreviewAdjustDlg {
 public:
  CToneAdjustDlg(const docscope::adjust::ToneDialogForm& form, CWnd* owner);

  BOOL OnInitDialog() override;
  void OnOK() override;

  CSliderCtrl m_firstSlider;
  CSliderCtrl m_secondSlider;
  int m_nFirst = 0;
  int m_nSecond = 0;

 protected:
  void RefreshPreview() override;
  LRESULT OnHScrollMessage(WPARAM wparam, LPARAM lparam);
  BOOL OnCommand(WPARAM wparam, LPARAM lparam) override;
  void OnReset();
  DECLARE_MESSAGE_MAP()

 private:
  ValueControl First() { return {form_.first.slider_id, form_.first.edit_id, form_.first.min, form_.first.max, &m_nFirst}; }
  ValueControl Second() {
    return {form_.second.slider_id, form_.second.edit_id, form_.second.min, form_.second.max, &m_nSecond};
  }
  const docscope::adjust::ToneDialogForm& form_;
};
