// CScanEmailPage ("Scan Settings"): resolution, image type, brightness,
// compression and crop of scans sent by e-mail, kept in the device INI's
// [ScanToEmail]. A black and white scan has neither the two low
// resolutions (on a colour device) nor compression nor crop.
#pragma once

#include <memory>

#include "props/propdeck/graphics_page.h"
#include "uikit/widgetlib/bitmap_palette_wnd.h"

namespace propdeck {

class CScanEmailPage : public CGraphicsPage {
 public:
  CScanEmailPage();

  void ReadSettings() override;
  void WriteSettings() override;
  BOOL OnInitDialog() override;
  void OnOK() override;

  int brightness() const { return m_nBrightness; }
  int image_type() const { return m_nImageType; }
  int resolution() const { return m_nResolution; }
  int compression() const { return m_nCompression; }
  int crop() const { return m_nCrop; }

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  void OnImageTypeChange();
  void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  void FillResolutions();
  void PlaceTrackbar();
  void EnableColorControls(bool enable);

  int m_nBrightness = 2;
  int m_nImageType;
  int m_nResolution = 2;  // the position in the list shown
  bool m_bLowAbsent = false;  // "75 x 75" and "100 x 100" are not in the list
  int m_nCompression = 1;  // the radio, -1 for none
  int m_nSavedCompression = 1;
  int m_nCrop = 1;
  std::unique_ptr<CBitmapPaletteWnd> m_pLightenWnd;
  std::unique_ptr<CBitmapPaletteWnd> m_pDarkenWnd;
  HWND m_hTrackbar;
};

}  // namespace propdeck
