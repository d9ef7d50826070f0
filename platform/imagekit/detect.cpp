// Knowing a file's format by its first bytes, whatever its name.
#include <cstring>

#include "platform/imagekit/codecs.h"

namespace lumaro::kit {

int DetectFormat(const Bytes& f) {
  auto starts = [&](const char* magic, size_t n) { return f.size() >= n && std::memcmp(f.data(), magic, n) == 0; };
  if (starts("BM", 2)) return kKitFormatBmp;
  if (starts("GIF87a", 6) || starts("GIF89a", 6)) return kKitFormatGif;
  if (starts("II*\0", 4) || starts("MM\0*", 4)) return kKitFormatTiff;
  if (starts("\xFF\xD8\xFF", 3)) return kKitFormatJpeg;
  if (IsDcx(f)) return kKitFormatPcx;
  if (f.size() >= 4 && f[0] == 10 && f[1] <= 5) return kKitFormatPcx;  // maker 10, version 0 to 5
  // FlashPix files are OLE compound documents.
  if (starts("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)) return kKitFormatFlashPixFirst;
  // A PhotoCD image pack: "PCD_IPI" at 2048.
  if (f.size() >= 2048 + 7 && std::memcmp(f.data() + 2048, "PCD_IPI", 7) == 0) return kKitFormatPhotoCd;
  return 0;
}

}  // namespace lumaro::kit
