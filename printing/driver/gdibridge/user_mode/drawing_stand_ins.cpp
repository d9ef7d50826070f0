// The text output and the font query until they are built: the text
// output draws nothing and answers success; the font query answers that no
// font is installed on the device, so text in fonts that allow embedding is
// rendered by the engine.
#include "printing/driver/gdibridge/user_mode/drawing_calls.h"

namespace gdibridge {

BOOL NTTextOut(DeviceContext*, const std::uint8_t*, std::uint32_t, OURCLIPOBJ*) { return TRUE; }
BOOL UMSendToFontQuery(DeviceContext*) { return FALSE; }

}  // namespace gdibridge
