// The scanning library's OCR settings as the software page reaches them:
// a table of functions, so that the page does not depend on the scanning
// library being there; without one, no OCR engine is installed.
#pragma once

#include "devgate/devgate.h"

namespace propdeck {

struct OcrCalls {
  BOOL (*is_available)();
  int (*get_format)(VdiClient client);            // 0 Rich Text, 1 text, 2 HTML
  void (*set_format)(VdiClient client, int value);
  void (*get_language)(VdiClient client, LPSTR buffer, int size);  // decimal text
  void (*set_language)(VdiClient client, int code);
};

// The table the pages use; null puts back the one without an engine.
void SetOcrCalls(const OcrCalls* calls);
const OcrCalls& Ocr();

}  // namespace propdeck
