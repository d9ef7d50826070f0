// CRotateDlg: the edit pane's Rotate dialog. Quarter turns left and right,
// a flip, the mirror check box and (unless the page has a selected area)
// any whole degree from -180 to 180 on a slider or typed; the preview turns
// a reduced copy, OK turns the page.
#pragma once

#include "uikit/widgetlib/bitmap_palette_button.h"
#include "viewer/docscope/adjust/preview_adjust_dlg.h"

class CRotateDlg : public CPreviewAdjustDlg {
 public:
  explicit CRotateDlg(CWnd* owner);

  BOOL OnInitDialog() override;
  void OnOK() override;

  CSliderCtrl m_slider;
  CBitmapPaletteButton m_rotateRight;
  CBitmapPaletteButton m_rotateLeft;
  CBitmapPaletteButton m_flip;
  int m_nAngle = 0;          // degrees, -180..180
  std::int32_t m_bMirror = 0;
  std::int32_t m_bFreeAngle = 1;

 protected:
  void RefreshPreview() override;
  LRESULT OnHScrollMessage(WPARAM wparam, LPARAM lparam);
  BOOL OnCommand(WPARAM wparam, LPARAM lparam) override;
  void OnTurn(int step);
  void OnFlip();
  void OnMirrorCheck();
  void OnReset();
  void OnAngleUpdate();
  void OnAngleChange();
  DECLARE_MESSAGE_MAP()

 private:
  ValueControl Angle() { return {7184, 7162, -180, 180, &m_nAngle}; }
  // The angle into the edit and (free angles) the slider, without reading back.
  void ShowAngle();
  // The angle set from the slider or a clamped entry: shown, read back, previewed.
  void SetAngle(int angle);
  void UpdateEnabling();
  // The working copy from the pristine one, mirrored when asked, turned by the angle.
  int RebuildPreview(bool report);
};
