#include "viewer/docscope/document/save_filters.h"

#include "platform/imagekit/imagekit.h"
#include "viewer/docscope/document/format_code.h"

namespace docscope {

int PreselectedFilterIndex(int format, int page_count, bool unsaved_scan) {
  // The one-page list's entries would name the wrong types for a document
  // of several pages, whose list holds only TIFF, DCX and PCX.
  if (page_count > 1) return format == kKitFormatPcx || format == kFormatDcx ? 2 : 1;
  if (unsaved_scan && format != kKitFormatTiff) format = kKitFormatBmp;
  switch (format) {
    case kKitFormatPcx: return 5;
    case kKitFormatGif: return 7;
    case kKitFormatTiff:
    case 17: return 2;
    case kKitFormatBmp: return 3;
    case kKitFormatJpeg: return 6;
    case kKitFormatFlashPixFirst: return 8;
    case kFormatCoverPage: return 1;
    default: return 9;
  }
}

std::string FilterEntryExtension(const std::string& filter, int index) {
  if (index < 1) return {};
  std::size_t at = 0;
  for (int bars = 0; bars < 2 * index - 1; ++bars) {
    at = filter.find('|', at);
    if (at == std::string::npos) return {};
    ++at;
  }
  // Past the pattern's "*".
  if (at + 1 > filter.size()) return {};
  const std::string rest = filter.substr(at + 1);
  return rest.size() > 4 ? rest.substr(0, 4) : std::string();
}

}  // namespace docscope
