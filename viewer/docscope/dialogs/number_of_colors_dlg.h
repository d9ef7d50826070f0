// CNumberOfColorsDlg: the colour depth a page is converted to and, for
// depths of 8 bits or fewer, the dithering method; OK sets the conversion
// flags the colour-resolution change takes.
#pragma once

#include "platform/framework/afxwin.h"
#include "uikit/widgetlib/vorne_dialog.h"

// Conversion flags.
inline constexpr int kColorResFlagBase = 0x1;          // every conversion
inline constexpr int kColorResFlagDeep = 0x4;          // to more than 8 bits
inline constexpr int kColorResFlagPhotos = 0x10000;    // dithered for photos
inline constexpr int kColorResFlagGraphics = 0x70000;  // dithered for graphics

class CNumberOfColorsDlg : public CVorneDialog {
 public:
  explicit CNumberOfColorsDlg(CWnd* parent = nullptr);

  int m_nBitsPerPixel = 1;
  int m_nFlags = 0;
  int m_nOpeningBitsPerPixel = 1;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnDepth(UINT id);
  void EnableDithering();
  DECLARE_MESSAGE_MAP()
};
