// The drawing functions of lines, paths and images, the text output and the
// font query until they are built: each draws nothing and answers success; the font query answers that no font is
// installed on the device, so text in fonts that allow embedding is
// rendered by the engine.
#include "printing/driver/gdibridge/user_mode/drawing_calls.h"

namespace gdibridge {

BOOL UMStretchBlt(DeviceContext*, OURSURFOBJ*, OURSURFOBJ*, OURCLIPOBJ*, const COLORADJUSTMENT*, const POINTL*,
                  const RECTL*, const RECTL*, const POINTL*, DWORD) {
  return TRUE;
}
BOOL UMCopyBits(DeviceContext*, OURSURFOBJ*, OURCLIPOBJ*, const RECTL*, const POINTL*) { return TRUE; }
BOOL UMFillPath(DeviceContext*, OURPATHOBJ*, OURCLIPOBJ*, OURBRUSHOBJ*, const POINTL*, DWORD, DWORD) { return TRUE; }
BOOL UMStrokePath(DeviceContext*, OURPATHOBJ*, OURCLIPOBJ*, OURBRUSHOBJ*, const POINTL*, const LA_INFO*, DWORD) {
  return TRUE;
}
BOOL UMStrokeAndFillPath(DeviceContext*, OURPATHOBJ*, OURCLIPOBJ*, OURBRUSHOBJ*, const LA_INFO*, OURBRUSHOBJ*,
                         const POINTL*, DWORD, DWORD) {
  return TRUE;
}
BOOL UMLineTo(DeviceContext*, OURCLIPOBJ*, OURBRUSHOBJ*, LONG, LONG, LONG, LONG, const RECTL*, DWORD) { return TRUE; }
BOOL NTTextOut(DeviceContext*, const std::uint8_t*, std::uint32_t, OURCLIPOBJ*) { return TRUE; }
BOOL UMSendToFontQuery(DeviceContext*) { return FALSE; }

}  // namespace gdibridge
