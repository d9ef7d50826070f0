// A stand-in engine's script below the root: <root>/ocr/<name>, lines of
// "key=value" (a line without "=" is a key with an empty value).
#pragma once

#include <map>
#include <string>

#include "platform/base/export.h"

namespace lumaro::ocr {

PLATFORM_API std::map<std::string, std::string> ReadStandInScript(const std::string& name);

}  // namespace lumaro::ocr
