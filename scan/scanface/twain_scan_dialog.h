// CTwainScanDialog: the scan dialog on template 3953, modeless or modal:
// the document type's radio gives its preset of resolution, image type,
// compression, brightness and crop, with a picture, a description and an
// approximate file size; custom opens the custom settings. The suite's
// variant (CScanDialog) derives from it.
#pragma once

#include <memory>
#include <string>

#include "devgate/devgate.h"
#include "scan/scanface/scan_choice.h"
#include "scan/scanface/scanface.h"
#include "uikit/widgetlib/bitmap_palette_wnd.h"
#include "uikit/widgetlib/vorne_dialog.h"

namespace scanface {

class CTwainScanDialog : public CVorneDialog {
 public:
  CTwainScanDialog(const ScanUIParameters& in, DWORD device, HWND notify, UINT message, CWnd* parent);
  ~CTwainScanDialog() override;

  // Makes the modeless window; false when it could not be made.
  bool CreateModeless(CWnd* parent);
  INT_PTR DoModal() override;

  // The fields GetTwainUIParams gives: 0 (always 0), 1, 2, 3, 4, 5, 11.
  virtual void FillParams(ScanUIParameters& out) const;
  bool colour() const { return colour_; }
  const ScanChoice& current() const { return current_; }

 protected:
  CTwainScanDialog(UINT template_id, UINT palette_bitmap, const tagNEBROLinkMapEntry* link_map, bool twain,
                   const ScanUIParameters& in, DWORD device, HWND notify, UINT message, CWnd* parent);

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void PostNcDestroy() override;
  void OnDestroy();

  // Hooks of the suite variant.
  virtual void OnTypeChosen() {}
  virtual void WriteStartKeys();
  // The custom settings' tip flags, in and out.
  virtual bool* Show600Tip() { return nullptr; }
  virtual bool* Show1200Tip() { return nullptr; }

  void ReadControls();
  void ChooseType(LONG document_type);
  void ShowChoice();
  void WriteDeviceIni(const char* key, const char* value) const;

  void OnPhoto() { ChooseType(kPhoto); }
  void OnText() { ChooseType(kText); }
  void OnMixed() { ChooseType(kMixed); }
  void OnCustomType() { ChooseType(kCustom); }
  void OnCustomSettings();
  DECLARE_MESSAGE_MAP()

  VdiClient client_ = 0;
  bool colour_ = true;
  bool twain_;
  bool modal_ = false;
  ScanChoice current_;
  ScanChoice custom_;
  DWORD device_;
  HWND notify_;
  UINT message_;
  std::string device_ini_;
  std::unique_ptr<CBitmapPaletteWnd> banner_;
  std::unique_ptr<CBitmapPaletteWnd> picture_;
};

}  // namespace scanface
