// The stand-in engines' files below the root: <root>/ocr/<name>.
#pragma once

#include <string>

#include "platform/base/export.h"

namespace lumaro::ocr {

// Host path of <root>/ocr/<name> (the folder made when missing).
PLATFORM_API std::string OcrFilePath(const std::string& name);
// Appends `line` and a line break to <root>/ocr/<name>.
PLATFORM_API void AppendOcrLog(const std::string& name, const std::string& line);

}  // namespace lumaro::ocr
