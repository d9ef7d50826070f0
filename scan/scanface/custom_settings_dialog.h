// CCustomSettingsDialog ("Custom Scan Settings", template 3993): resolution,
// image type, brightness, compression and crop for the custom document
// type. It keeps the combinations that make sense (black and white has no
// compression, no crop and nothing below 150 dpi; the enhanced resolutions
// are not cropped) and shows the one-time tips for 600 and 1200 dpi.
#pragma once

#include <memory>

#include "scan/scanface/scan_choice.h"
#include "uikit/widgetlib/bitmap_palette_wnd.h"
#include "uikit/widgetlib/vorne_dialog.h"

namespace scanface {

class CCustomSettingsDialog : public CVorneDialog {
 public:
  CCustomSettingsDialog(const ScanChoice& custom, DWORD device, bool twain, bool show_600_tip, bool show_1200_tip,
                        bool colour, CWnd* parent);
  ~CCustomSettingsDialog() override;

  // The choice after OK: brightness, image type, resolution, compression, crop.
  const ScanChoice& choice() const { return choice_; }
  // Whether each tip is still to be shown (after any result).
  void TipFlags(bool& show_600, bool& show_1200) const {
    show_600 = show_600_tip_;
    show_1200 = show_1200_tip_;
  }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnImageTypeChanged();
  void OnResolutionChanged();
  DECLARE_MESSAGE_MAP()

 private:
  void FillImageTypes();
  // Fills the resolution list for the image type and selects the
  // resolution, or 150 dpi when the list does not offer it.
  void FillResolutions();
  void ShowTip();
  void ShowGroups();
  void CheckCompression();
  void CheckCrop();
  LONG SelectedData(int list) const;
  void ReadRadios();

  ScanChoice choice_;
  LONG remembered_compression_;
  bool twain_;
  bool colour_;
  bool show_600_tip_;
  bool show_1200_tip_;
  DWORD device_;
  CSliderCtrl brightness_;
  std::unique_ptr<CBitmapPaletteWnd> lighten_;
  std::unique_ptr<CBitmapPaletteWnd> darken_;
};

}  // namespace scanface
