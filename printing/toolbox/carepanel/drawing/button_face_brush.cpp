// The process's one button-face brush.
#include "printing/toolbox/carepanel/drawing/button_face_brush.h"

#include "platform/windows.h"

namespace carepanel {
namespace {
HBRUSH g_brush;  // lives until DeleteButtonFaceBrush at the program's exit
}

HBRUSH ButtonFaceBrush() {
  if (g_brush == nullptr) g_brush = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
  return g_brush;
}

void DeleteButtonFaceBrush() {
  if (g_brush != nullptr) DeleteObject(g_brush);
  g_brush = HBRUSH();
}

}  // namespace carepanel
