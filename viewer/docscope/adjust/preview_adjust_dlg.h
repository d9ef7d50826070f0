// CPreviewAdjustDlg: what the previewing adjust dialogs share. The reduced
// copy of the page as it was (pristine) and the one shown (working), the
// preview control, the gradient strips, and the value edits with their
// sliders: an edit's text scanned, clamped, written back with the caret at
// the end, and the slider's scroll codes.
#pragma once

#include <memory>
#include <vector>

#include "platform/framework/afxwin.h"
#include "platform/framework/common_controls.h"
#include "platform/imagekit/imagekit.h"
#include "viewer/docscope/adjust/adjust_dlg.h"
#include "viewer/docscope/adjust/page_ops.h"
#include "viewer/docscope/adjust/preview_static.h"

class CBitmapPaletteWnd;
class CViewrApp;

class CPreviewAdjustDlg : public CAdjustDlg {
 public:
  CPreviewAdjustDlg(UINT template_id, CWnd* owner, DWORD help_link_id);
  ~CPreviewAdjustDlg() override;

  // A value with its edit and slider.
  struct ValueControl {
    UINT slider_id;
    UINT edit_id;
    int min, max;
    int* value;
  };

  CViewrApp* m_pApp = nullptr;
  std::unique_ptr<docscope::adjust::PageOps> m_page;  // none: nothing to adjust
  KitBitmap m_pristine{};
  KitBitmap m_working{};
  CPreviewStatic m_preview;
  std::int32_t m_bUpdating = 0;
  std::vector<CBitmapPaletteWnd*> m_strips;  // owned

 protected:
  // The preview's set-up: application, progress bar ended, the page, the
  // reduced copy (sized by its diagonal when asked), the control fitted.
  void SetUpPreview(BOOL diagonal);
  // The working copy made again from the pristine one (1, or the kit's result).
  int RestoreWorkingCopy();
  void AttachStrip(UINT placeholder_id, UINT bitmap_id);
  void SetUpSlider(CSliderCtrl& slider, const ValueControl& v);
  virtual void RefreshPreview() = 0;

  // The edit's value as scanned; text that breaks the form becomes "0".
  int ReadEdit(UINT edit_id);
  void WriteEdit(UINT edit_id, int value);
  // Edit, slider, read back, preview.
  void SetValue(const ValueControl& v, int value);
  void OnValueUpdate(const ValueControl& v);
  void OnValueChange(const ValueControl& v);
  void OnValueKillFocus(const ValueControl& v);
  void OnValueScroll(const ValueControl& v, UINT code, int thumb);
  // The WM_HSCROLL's slider control ID and thumb position (signed 16-bit).
  static UINT ScrolledControl(LPARAM lparam);
  static int ThumbOf(WPARAM wparam) { return static_cast<short>(HIWORD(wparam)); }
};
