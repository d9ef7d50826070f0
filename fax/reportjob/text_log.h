// The one call through which the report library draws its texts on a page
// recording, with a test hook that is told each text and its place first:
// the benchmark logs a report's texts so that another library can draw the
// same lines at the same places.
#pragma once

#include <string>

#include "platform/windows.h"

namespace reportjob {

struct DrawnText {
  HDC dc;        // the page's recording: its current font is the text's
  int x, y;      // device units, the text's top left (TA_TOP | TA_LEFT)
  UINT options;  // ETO_CLIPPED or 0
  RECT clip;     // when clipped
  std::string text;
};
using TextLogHook = void (*)(const DrawnText& text);

// Null for none (the default).
void SetTextLogHook(TextLogHook hook);

BOOL JobTextOut(HDC dc, int x, int y, UINT options, const RECT* clip, LPCSTR text, UINT length);

}  // namespace reportjob
