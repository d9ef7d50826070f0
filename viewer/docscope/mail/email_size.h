// The e-mail attachment's texts: its size in the status pane, and the
// extension of an e-mail format.
#pragma once

#include <string>

#include "viewer/docscope/document/format_code.h"

namespace docscope {

// "%ldKb" of whole kilobytes, or "" for no size.
std::string EmailSizeText(long bytes);
// 1 ".pcx", 2 ".gif", 3 ".tif", 6 ".bmp", 80 ".fpx", 103 ".dcx", else ".jpg".
std::string EmailExtension(ViewerFormatCode format);

}  // namespace docscope
