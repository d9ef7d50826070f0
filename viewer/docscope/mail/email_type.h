// The e-mail bar's type choice: the format, depth and quality an entry of
// the "Image type:" list mails the image as.
#pragma once

#include <string>

#include "viewer/docscope/document/format_code.h"

namespace docscope {

struct EmailType {
  ViewerFormatCode format;
  int bits_per_pixel;
  int quality;
};

// The first of "bmp", "dcx", "fpx", "gif", "jpg", "pcx", "tif" the entry's
// text holds; false when it holds none (the format stays as it was).
bool EmailTypeOfEntry(const std::string& entry, EmailType* type);

}  // namespace docscope
