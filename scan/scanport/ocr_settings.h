// What the OCR hand-off shares with the settings entry points.
#pragma once

namespace scanport {

// The OCR language number of the installed language ("enu" 1, "deu" 2, ...;
// any other 1).
int InstalledOcrLanguage();

}  // namespace scanport
