/*
 * Keeps driver bitmaps in a handle table that owns them, describing the same pixels twice: as the
 * SURFOBJ a driver sees and as a bitmap of the drawing layer. EngCreateBitmap builds both views,
 * and EngAssociateSurface then ties them to a device and its colours. SurfaceOfObject leads from a
 * record back to its surface, or wraps a record the driver built. Pointers from FindSurface and
 * EngLockSurface are borrowed and end when the surface is deleted.
 */
#include "platform/ddi/engine_surface.h"


#include "platform/ddi/engine_device.h"
#include "platform/ddi/engine_handles.h"
#include "platform/gdi/dib_format.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/window_dc.h"

namespace lumaro::ddi {
namespace {

// Surface handles: HSURF, and the HBITMAP EngCreateBitmap answers.
using SurfaceTable = EngineHandles<std::unique_ptr<EngineSurface>>;

SurfaceTable& Surfaces() {
  static auto* table = new SurfaceTable(0x40000000);
  return *table;
}

HSURF AddSurface(std::unique_ptr<EngineSurface> surface) {
  // Taken before the move empties `surface`; the object itself stays where it is, only its
  // ownership passes to the table.
  EngineSurface* record = surface.get();
  HSURF handle = HSURF::FromValue(Surfaces().Add(std::move(surface)));
  record->so.hsurf = handle;
  return handle;
}

// Passes ownership out of the table, so a caller that ignores the result destroys the surface.
std::unique_ptr<EngineSurface> RemoveSurface(HSURF handle) {
  auto removed = Surfaces().Remove(handle.Value());
  return removed ? std::move(*removed) : nullptr;
}

ULONG FormatOfBits(int bits) {
  switch (bits) {
    case 1: return BMF_1BPP;
    case 4: return BMF_4BPP;
    case 8: return BMF_8BPP;
    case 16: return BMF_16BPP;
    case 24: return BMF_24BPP;
    case 32: return BMF_32BPP;
    default: return 0;
  }
}

// Fills the SURFOBJ's geometry from pixels laid out as a SURFOBJ describes:
// `first` the lowest address, `stride` bytes a row.
void DescribeBits(SURFOBJ& so, uint8_t* first, LONG width, LONG height, LONG stride, bool top_down) {
  so.sizlBitmap = SIZEL{width, height};
  so.cjBits = static_cast<ULONG>(stride) * static_cast<ULONG>(height);
  so.pvBits = first;
  // pvScan0 is the top row of the picture, which in a bottom-up bitmap lies last in memory: with a
  // stride of 8 and three rows it is first + 16, and lDelta is -8.
  so.pvScan0 = top_down ? first : first + static_cast<size_t>(stride) * (height - 1);
  so.lDelta = top_down ? stride : -stride;
  so.iUniq = 1;
  so.iType = STYPE_BITMAP;
  so.fjBitmap = top_down ? static_cast<USHORT>(BMF_TOPDOWN) : USHORT{0};
}

std::shared_ptr<gdi::BitmapObject> BitmapOver(std::shared_ptr<gdi::Surface> pixels) {
  return std::make_shared<gdi::BitmapObject>(std::move(pixels));
}

}  // namespace

// The run-length formats give 0 as well, so callers that accept them must test for them
// separately.
int BitsOfFormat(ULONG format) {
  switch (format) {
    case BMF_1BPP: return 1;
    case BMF_4BPP: return 4;
    case BMF_8BPP: return 8;
    case BMF_16BPP: return 16;
    case BMF_24BPP: return 24;
    case BMF_32BPP: return 32;
    default: return 0;
  }
}

EngineSurface::~EngineSurface() {
  // The DC goes before the bitmap, since a bitmap still selected into a DC cannot be deleted.
  if (canvas) DeleteDC(canvas);
  if (gdi_bitmap) DeleteObject(gdi_bitmap);
}

// Made on first use and kept until the surface goes. A surface without a bitmap, such as a
// run-length one, gets an empty handle.
HDC EngineSurface::Canvas() {
  if (!canvas && bitmap) {
    gdi_bitmap = HandleCast<HBITMAP>(gdi::AddObject(bitmap));
    canvas = gdi::CreateDCOnBitmap(gdi_bitmap, POINT{0, 0}, nullptr, HWND{});
  }
  return canvas;
}

EngineSurface* FindSurface(HSURF handle) {
  return Surfaces().With(handle.Value(), [](auto* s) { return s ? s->get() : nullptr; });
}

// Fills `wrapper` only for a record the driver made; the result then lives as long as the caller
// keeps the wrapper, while the pixels stay the driver's.
EngineSurface* SurfaceOfObject(SURFOBJ* object, std::unique_ptr<EngineSurface>* wrapper) {
  if (object == nullptr) return nullptr;
  // The handle alone does not prove it: a driver may copy a SURFOBJ, hsurf included, and change
  // the copy. Only the record at the engine's own address counts.
  if (EngineSurface* own = FindSurface(object->hsurf); own && &own->so == object) return own;
  // A SURFOBJ the driver made itself (a cut-out of its surface): drawn on in
  // place when its geometry is that of a format the drawing layer knows.
  int bits = BitsOfFormat(object->iBitmapFormat);
  LONG width = object->sizlBitmap.cx, height = object->sizlBitmap.cy;
  LONG stride = object->lDelta < 0 ? -object->lDelta : object->lDelta;
  // A row must fit in the stride: ten pixels at 4 bits need (40 + 7) / 8 = 5 bytes. The product is
  // widened first so that a large width cannot overflow it.
  if (bits == 0 || width <= 0 || height <= 0 || object->pvScan0 == nullptr ||
      (static_cast<long long>(width) * bits + 7) / 8 > stride)
    return nullptr;
  bool bottom_up = object->lDelta < 0;
  auto* scan0 = static_cast<uint8_t*>(object->pvScan0);
  // Undoes DescribeBits to find the lowest address: with lDelta -8 and three rows, scan0 - 16.
  uint8_t* first = bottom_up ? scan0 + static_cast<ptrdiff_t>(object->lDelta) * (height - 1) : scan0;
  auto surface = std::make_unique<EngineSurface>();
  surface->so = *object;
  surface->bitmap = BitmapOver(std::make_shared<gdi::Surface>(width, height, bits, bottom_up, first, stride));
  if (EngineDevice* device = FindDevice(object->hdev)) surface->colors = device->Colors();
  *wrapper = std::move(surface);
  return wrapper->get();
}

TemporarySurface::TemporarySurface(std::shared_ptr<gdi::Surface> pixels) {
  auto surface = std::make_unique<EngineSurface>();
  gdi::Surface& s = *pixels;
  uint8_t* first = s.Bits();
  DescribeBits(surface->so, first, s.Width(), s.Height(), s.Stride(), !s.BottomUp());
  surface->so.iBitmapFormat = FormatOfBits(s.BitsPerPixel());
  // `s` stays valid after this move because the bitmap now holds the same pixels.
  surface->bitmap = BitmapOver(std::move(pixels));
  surface_ = surface.get();
  // Entered in the table so that services given its SURFOBJ find it by handle; the destructor
  // takes it out again.
  handle_ = AddSurface(std::move(surface));
}

TemporarySurface::~TemporarySurface() { RemoveSurface(handle_); }

}  // namespace lumaro::ddi

using namespace lumaro::ddi;

HBITMAP EngCreateBitmap(SIZEL size, LONG stride, ULONG format, FLONG flags, PVOID bits) {
  int bpp = BitsOfFormat(format);
  bool rle = format == BMF_4RLE || format == BMF_8RLE;
  if ((bpp == 0 && !rle) || size.cx <= 0 || size.cy <= 0) return nullptr;
  int row_bits = rle ? (format == BMF_4RLE ? 4 : 8) : bpp;
  long long minimum = (static_cast<long long>(size.cx) * row_bits + 7) / 8;
  if (stride == 0) stride = lumaro::gdi::Surface::StrideFor(size.cx, row_bits);
  // The sign carries no meaning here: BMF_TOPDOWN alone decides the row order.
  if (stride < 0) stride = -stride;
  // A lying size must not make the engine read or write past the memory.
  if (stride < minimum || static_cast<unsigned long long>(stride) * size.cy > lumaro::gdi::kMaxBitmapBytes)
    return nullptr;
  auto surface = std::make_unique<EngineSurface>();
  auto* memory = static_cast<uint8_t*>(bits);
  if (memory == nullptr) {
    // Zero when made; a page-sized one in huge pages, since touching 100 MB
    // 4 KB at a time cost more than the driver's fill of it.
    surface->own.emplace(static_cast<size_t>(stride) * size.cy);
    memory = surface->own->get();
  }
  bool top_down = (flags & BMF_TOPDOWN) != 0;
  DescribeBits(surface->so, memory, size.cx, size.cy, stride, top_down);
  surface->so.iBitmapFormat = format;
  // Run-length data has no fixed rows to draw on, so such a surface is only a record describing
  // its memory.
  if (!rle)
    surface->bitmap = std::make_shared<lumaro::gdi::BitmapObject>(
        std::make_shared<lumaro::gdi::Surface>(size.cx, size.cy, bpp, !top_down, memory, stride));
  // The same handle value under another type, so it also works where an HSURF is wanted.
  return HandleCast<HBITMAP>(AddSurface(std::move(surface)));
}

BOOL EngAssociateSurface(HSURF handle, HDEV hdev, FLONG hooks) {
  EngineSurface* surface = FindSurface(handle);
  EngineDevice* device = FindDevice(hdev);
  // Both are checked before anything is written, so a failed call leaves the surface as it was.
  if (!surface || !device) return FALSE;
  surface->so.hdev = hdev;
  surface->so.dhpdev = device->Pdev();
  surface->hooks = hooks;
  surface->colors = device->Colors();
  // The bitmap takes the device's colours where its format has a table or masks.
  if (surface->bitmap) {
    lumaro::gdi::Surface& s = *surface->bitmap->surface;
    const EnginePalette* palette = surface->colors.Palette();
    if (palette && palette->mode == PAL_INDEXED && s.BitsPerPixel() <= 8) {
      std::vector<RGBQUAD> table;
      // Palette entries are 0x00BBGGRR, while RGBQUAD lists blue, green, red.
      for (ULONG c : palette->colors) table.push_back(RGBQUAD{GetBValue(c), GetGValue(c), GetRValue(c), 0});
      s.SetColors(std::move(table));
    } else if (palette && palette->mode == PAL_BITFIELDS && (s.BitsPerPixel() == 16 || s.BitsPerPixel() == 32)) {
      s.SetMasks(palette->masks[0], palette->masks[1], palette->masks[2]);
    }
  }
  return TRUE;
}

BOOL EngMarkBandingSurface(HSURF handle) {
  EngineSurface* surface = FindSurface(handle);
  if (!surface) return FALSE;
  surface->banding = true;
  return TRUE;
}

// Also ends the canvas and any memory the engine allocated for the surface; memory the driver
// supplied is left to the driver.
BOOL EngDeleteSurface(HSURF handle) { return RemoveSurface(handle) ? TRUE : FALSE; }

SURFOBJ* EngLockSurface(HSURF handle) {
  EngineSurface* surface = FindSurface(handle);
  return surface ? &surface->so : nullptr;
}

// Nothing to undo, since EngLockSurface keeps no count.
void EngUnlockSurface(SURFOBJ*) {}
