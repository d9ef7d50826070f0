// Engine surfaces drawn as device-independent images on the 16-bit
// interface: the header a surface gives, and the transfer of a blit's
// source through the call's brush.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "printing/driver/gdibridge/user_mode/ddi_objects.h"
#include "printing/driver/gdibridge/user_mode/drawing/physical_objects.h"

namespace gdibridge {

// A surface in the 16-bit form with its header and colour table.
class SurfaceImage {
 public:
  // False when the surface cannot be brought into the form or memory fails.
  bool Make(DeviceContext* context, OURSURFOBJ* source);
  OURSURFOBJ& surface() { return converted_ ? *converted_ : *source_; }
  const BITMAPINFOHEADER* header() const { return reinterpret_cast<const BITMAPINFOHEADER*>(header_.data()); }
  bool Compressed() const;

 private:
  OURSURFOBJ* source_ = nullptr;
  std::unique_ptr<OURSURFOBJ> converted_;
  std::vector<std::uint32_t> header_;  // the header, then the palette
};

// The blit's source drawn into the target rectangle for each clip
// rectangle with the ternary code `rop3` and the brush; the source point
// is the top-left of the source rectangle.
bool BlitSource(DeviceContext* context, OURSURFOBJ* source, OURCLIPOBJ* clip, const RECTL& target,
                const POINTL& sourcePoint, const OURBRUSHOBJ* brush, std::uint32_t rop3, DWORD textBitmap);

}  // namespace gdibridge
