// What the error dialog keeps per dialog window (in its DWLP_USER slot):
// its own title font, background brush and the status monitor's picture, so
// that two error dialogs alive at once never share or delete each other's.
#pragma once

#include "printing/ui/alertmon/error_picture.h"
#include "printing/ui/alertmon/mon_handle.h"

namespace alertmon {

inline constexpr int kHeadlineControl = 522;
inline constexpr int kMessageControl = 521;
inline constexpr int kPictureFrameControl = 520;
inline constexpr int kMonitorPictureControl = 309;
inline constexpr int kAutoHelpControl = 1004;
inline constexpr int kCapabilityLinkControl = 1003;
inline constexpr UINT kMonitorPicture = 117;

struct ErrorDialogObjects {
  HFONT title_font;
  HBRUSH background;
  ErrorPicture* monitor_picture = nullptr;  // bitmap 117, made when first drawn
};

ErrorDialogObjects* ObjectsOf(HWND dialog);

}  // namespace alertmon
