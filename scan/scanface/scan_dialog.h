// CScanDialog: the suite's scan dialog (template 3901): the TWAIN dialog's
// choice with the OCR box, the one-time enhanced-resolution tips, and the
// "What is OCR?" and "Slow Scan?" information buttons.
#pragma once

#include "scan/scanface/twain_scan_dialog.h"
#include "uikit/widgetlib/bitmap_palette_button.h"

namespace scanface {

class CScanDialog : public CTwainScanDialog {
 public:
  CScanDialog(const ScanUIParameters& in, DWORD device, HWND notify, UINT message, CWnd* parent);

  // The fields GetScanParams gives: 0, 1, 2, 3, 4, 5, 7, 9, 10, 11.
  void FillParams(ScanUIParameters& out) const override;

 protected:
  BOOL OnInitDialog() override;
  void OnTypeChosen() override;
  void WriteStartKeys() override;
  bool* Show600Tip() override { return &show_600_tip_; }
  bool* Show1200Tip() override { return &show_1200_tip_; }
  void OnWhatIsOcr();
  void OnSlowScan();
  DECLARE_MESSAGE_MAP()

 private:
  bool ocr_checked_;
  LONG ocr_tip_off_;
  bool show_600_tip_;
  bool show_1200_tip_;
  CBitmapPaletteButton what_is_ocr_;
  CBitmapPaletteButton slow_scan_;
};

}  // namespace scanface
