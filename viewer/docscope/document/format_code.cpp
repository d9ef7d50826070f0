// The format a file's extension names.
#include "viewer/docscope/document/format_code.h"

#include <strings.h>

#include <cstring>

#include "platform/imagekit/imagekit.h"

namespace docscope {

ViewerFormatCode FormatFromExtension(const char* path) {
  if (!path) return kFormatNone;
  const char* dot = std::strrchr(path, '.');
  // The last dot may belong to a folder: "C:\a.b\scan" yields ".b\scan", whose separator shows
  // that the file itself has no extension.
  if (!dot || std::strpbrk(dot, "\\/")) return kFormatNone;
  static const struct {
    const char* extension;
    ViewerFormatCode code;
  } kTable[] = {{"cvr", kFormatCoverPage}, {"ann", kFormatAnnotation}, {"pcx", kKitFormatPcx},
                {"gif", kKitFormatGif},    {"tif", kKitFormatTiff},      {"bmp", kKitFormatBmp},
                {"jpg", kKitFormatJpeg},   {"fpx", 80},                  {"pcd", kKitFormatPhotoCd},
                {"dcx", kFormatDcx}};
  // The whole extension must match, so "scan.TIF" is found but "scan.tiff" is not, and a name
  // ending in a dot matches nothing.
  for (const auto& entry : kTable)
    if (strcasecmp(dot + 1, entry.extension) == 0) return entry.code;
  return kFormatNone;
}

}  // namespace docscope
