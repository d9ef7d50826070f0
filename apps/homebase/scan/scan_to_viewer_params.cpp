// The hand-over record's wire form.
#include "apps/homebase/scan/scan_to_viewer_params.h"

#include "platform/base/byte_order.h"

namespace homebase {

ScanToViewerBytes HandOverBytes(const ScanToViewerParams& p) {
  ScanToViewerBytes bytes{};
  const std::int32_t fields[] = {p.x_resolution, p.y_resolution, p.bits_per_pixel, p.image_class, p.compression,
                                 p.brightness,   p.scale,        p.ocr,            p.crop,        p.reserved};
  static_assert(sizeof fields == kScanToViewerParamsSize);
  for (std::size_t i = 0; i < std::size(fields); ++i)
    lumaro::StoreLE32(bytes.data() + 4 * i, static_cast<std::uint32_t>(fields[i]));
  return bytes;
}

ScanToViewerParams FromScanParameters(const ScanParameters& c) {
  static_assert(sizeof(ScanParameters) == kScanToViewerParamsSize);
  return ScanToViewerParams{c.xResolution, c.yResolution, c.bitsPerPixel, c.imageClass, c.compression,
                            c.brightness,  c.scale,       c.ocr,          c.cropMode,   c.documentType};
}

}  // namespace homebase
