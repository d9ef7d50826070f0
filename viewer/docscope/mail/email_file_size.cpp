// The size the shown page takes as a mail attachment in a given format, and
// the status pane's text of it.
#include <cstdio>
#include <string>

#include "platform/kernel/temp_files.h"
#include "viewer/docscope/document/viewer_doc.h"
#include "viewer/docscope/mail/email_size.h"

namespace docscope {

std::string EmailSizeText(long bytes) {
  if (bytes <= 0) return "";
  char text[32];
  std::snprintf(text, sizeof text, "%ldKb", bytes / 1024);
  return text;
}

std::string EmailExtension(ViewerFormatCode format) {
  switch (format) {
    case kKitFormatPcx: return ".pcx";
    case kKitFormatGif: return ".gif";
    case kKitFormatTiff: return ".tif";
    case kKitFormatBmp: return ".bmp";
    case kKitFormatFlashPixFirst: return ".fpx";
    case kFormatDcx: return ".dcx";
    default: return ".jpg";
  }
}

}  // namespace docscope

long CViewrDoc::EmailFileSize(docscope::ViewerFormatCode format, int bits_per_pixel, int quality) {
  CWaitCursor wait;
  KitBitmap* page = GetPageBitmap();
  if (!page) return 0;
  // The page is measured in a temporary file of this process's own: a file
  // of the image's name beside the document may be the user's.
  char folder[MAX_PATH] = "", reserved[MAX_PATH] = "";
  if (!GetTempPathA(sizeof folder, folder) || !GetTempFileNameA(folder, "eml", 0, reserved)) return 0;
  const std::string probe = std::string(reserved) + docscope::EmailExtension(format);
  const int kit_format = format == docscope::kFormatDcx ? kKitFormatPcx : format;
  int rc = kit_format == kKitFormatGif ? SavePage(probe.c_str(), page, kit_format)
                                       : KitSaveFile(probe.c_str(), page, kit_format, bits_per_pixel, quality);
  long size = 0;
  if (rc == kKitSuccess) {
    HANDLE file = CreateFile(probe.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                             HANDLE());
    if (file != INVALID_HANDLE_VALUE) {
      size = static_cast<long>(GetFileSize(file, nullptr));
      CloseHandle(file);
    }
  }
  DeleteFile(probe.c_str());
  DeleteFile(reserved);
  return size;
}
