// Engine bitmaps (internal to platform): the SURFOBJ a driver sees over the
// drawing layer's pixels, the surface table behind HSURF handles, and the
// drawing-layer state the Eng* services paint with.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/ddi/engine_palette.h"
#include "platform/ddi/winddi.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/pixel_block.h"

namespace lumaro::ddi {

struct EngineSurface {
  SURFOBJ so{};  // first: an engine SURFOBJ* is the address of its EngineSurface
  std::optional<gdi::PixelBlock> own;          // the pixels, unless the driver gave its own
  std::shared_ptr<gdi::BitmapObject> bitmap;  // null for formats the drawing layer cannot draw
  ColorFormat colors;                          // the device's, once associated
  FLONG hooks = 0;
  bool banding = false;
  // A drawing-layer DC over the pixels, made when a blit first needs one.
  HBITMAP gdi_bitmap;
  HDC canvas;

  ~EngineSurface();
  HDC Canvas();
};

// Bits per pixel of a BMF_ format the drawing layer draws, else 0.
int BitsOfFormat(ULONG format);

// The engine surface behind a handle, or null.
EngineSurface* FindSurface(HSURF surface);
// The engine surface an object handed back by a driver stands for: its own
// when the engine made it, else a wrapper over the driver's memory (owned by
// `wrapper`); null for an object the engine cannot read.
EngineSurface* SurfaceOfObject(SURFOBJ* object, std::unique_ptr<EngineSurface>* wrapper);

// A surface the engine makes for one call (a brush's pattern, a copy of a
// blit's source) over pixels it keeps; removed from the table with the object.
class TemporarySurface {
 public:
  explicit TemporarySurface(std::shared_ptr<gdi::Surface> pixels);
  ~TemporarySurface();
  TemporarySurface(const TemporarySurface&) = delete;
  TemporarySurface& operator=(const TemporarySurface&) = delete;
  SURFOBJ* Object() const { return &surface_->so; }
  EngineSurface& Surface() const { return *surface_; }

 private:
  HSURF handle_;
  EngineSurface* surface_;
};

}  // namespace lumaro::ddi
