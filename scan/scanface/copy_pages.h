// The copy settings sheet's two pages: the settings (copies, copy type,
// collation, paper type) and the adjustments (brightness, copy quality,
// reduce or enlarge), sharing two flags with their sheet.
#pragma once

#include <memory>
#include <vector>

#include "devgate/devgate.h"
#include "scan/scanface/copy_rules.h"
#include "scan/scanface/scanface.h"
#include "uikit/widgetlib/bitmap_palette_button.h"
#include "uikit/widgetlib/bitmap_palette_wnd.h"
#include "uikit/widgetlib/valid_edit.h"
#include "uikit/widgetlib/vorne_dialog.h"
#include "uikit/widgetlib/wnd_list.h"

namespace scanface {

struct CopySheetFlags {
  bool quality_shown = true;  // set when the sheet is made
  bool fast_allowed = true;   // set by the settings page when it is left
};

// A devgate client connected to the device, ended with the page.
class PageDevice {
 public:
  PageDevice(const char* name, DWORD device);
  ~PageDevice();
  PageDevice(const PageDevice&) = delete;
  PageDevice& operator=(const PageDevice&) = delete;
  VdiClient client() const { return client_; }
  bool colour() const;

 private:
  VdiClient client_ = 0;
};

class CCopySettingsPage : public CVornePropertyPage {
 public:
  // Takes the largest number of copies and the collate value, and writes
  // the adjustments' start values (2, 100, 1) into the record.
  CCopySettingsPage(CopySettings& record, DWORD device, CopySheetFlags& flags);
  ~CCopySettingsPage() override;

 protected:
  BOOL OnInitDialog() override;
  BOOL OnKillActive() override;
  void OnOK() override;
  void OnCopyType();
  void OnCollate();
  void OnCopiesChanged();
  DECLARE_MESSAGE_MAP()

 private:
  void AttachSpin();
  LONG PaperType() const;

  CopySettings& record_;
  CopySheetFlags& flags_;
  LONG largest_;
  LONG collate_;
  PageDevice device_;
  CNumberEdit copies_edit_;
  std::unique_ptr<CBitmapPaletteWnd> product_, type_picture_, collate_picture_;
};

class CCopyAdjustPage : public CVornePropertyPage {
 public:
  CCopyAdjustPage(CopySettings& record, DWORD device, CopySheetFlags& flags);
  ~CCopyAdjustPage() override;

  const PercentRange& range() const { return range_; }

 protected:
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  void OnOK() override;
  LRESULT OnHScroll(WPARAM wparam, LPARAM lparam);
  void OnPercentTyped();
  void OnPercentLeft();
  void OnPreset();
  void OnQualityInfo();
  DECLARE_MESSAGE_MAP()

 private:
  void MakeLabels();
  void ShowPercent(LONG percent, bool edit, bool slider);
  LONG TypedPercent() const;

  CopySettings& record_;
  CopySheetFlags& flags_;
  PageDevice device_;
  PercentRange range_{25, 400};
  LONG presets_[kPresetCount] = {100, 95, 93, 89, 74};
  CNumberEdit percent_edit_;
  CSliderCtrl brightness_, percent_slider_;
  CBitmapPaletteButton quality_info_;
  CWndList labels_;
  std::unique_ptr<CBitmapPaletteWnd> product_, lighten_, darken_;
  bool updating_ = false;
};

}  // namespace scanface
