// Where the e-mail scan window's image is written before it is mailed: the
// bar's folder and image name, the extension the name or the chosen type
// gives, and the format that extension names.
#pragma once

#include <string>

#include "viewer/docscope/document/format_code.h"

namespace docscope {

struct EmailTarget {
  std::string path;
  ViewerFormatCode format;
};

// `folder` with or without its trailing backslash. A name with an extension
// keeps it; one ending in "." loses the dot; otherwise the extension of
// `email_format` is added. An extension naming no format becomes ".jpg".
EmailTarget EmailScanTarget(const std::string& folder, const std::string& name, ViewerFormatCode email_format);

}  // namespace docscope
