// The record operations: create, free, copy, rows, height changes, hand-over,
// and the DC on a record.
#include <algorithm>
#include <cstring>

#include "platform/gdi/gdi.h"
#include "platform/imagekit/edit_ops.h"
#include "platform/imagekit/edit_support.h"
#include "platform/imagekit/imagekit.h"
#include "platform/imagekit/index_rows.h"
#include "platform/imagekit/record.h"

using namespace lumaro::kit;

namespace {

// Creates, copies, resizes and releases bitmap records whose pixels lie in a DIB section, and
// converts them to and from GDI bitmaps. Operations that need new pixels build them in a local
// record and replace the target only once that has worked, so a failure leaves the target as it
// was. The final struct assignment hands over ownership, so the local record must not be freed
// afterwards. A region is owned by its record and is freed with the pixels, so code that wants to
// keep one detaches it before calling KitFreeBitmap.
void CopyMeta(KitBitmap* dest, const KitBitmap* src) {
  dest->x_resolution = src->x_resolution;
  dest->y_resolution = src->y_resolution;
}

}  // namespace

extern "C" {

// Overwrites the whole record without releasing anything, so a record that still holds pixels must
// go through KitFreeBitmap first.
int KitInitBitmap(KitBitmap* bitmap) {
  if (bitmap == nullptr) return kKitBadArgument;
  *bitmap = KitBitmap{};
  bitmap->size = sizeof(KitBitmap);
  bitmap->color_order = kKitOrderBgr;
  return kKitSuccess;
}

int KitInitFileInfo(KitFileInfo* info) {
  if (info == nullptr) return kKitBadArgument;
  *info = KitFileInfo{};
  info->size = sizeof(KitFileInfo);
  return kKitSuccess;
}

int KitCreateBitmap(KitBitmap* bitmap, int width, int height, int bits_per_pixel, int view_perspective,
                    const RGBQUAD* palette, int colors) {
  return Guarded([&] {
    int rc = Allocate(bitmap, width, height, bits_per_pixel, view_perspective, palette, colors);
    // A new bitmap starts with no known resolution; after a failure these fields are not touched
    // here.
    if (rc == kKitSuccess) {
      bitmap->x_resolution = 0;
      bitmap->y_resolution = 0;
    }
    return rc;
  });
}

// Depth, palette and resolution stay in the record; only pixels, region and dimensions go. The
// pointers are cleared, so a second call finds no DIB to delete.
int KitFreeBitmap(KitBitmap* bitmap) {
  if (!ValidRecord(bitmap)) return kKitBadArgument;
  // The region goes with the pixels it lies on.
  KitFreeRegion(bitmap);
  if (bitmap->dib != nullptr) DeleteObject(bitmap->dib);
  bitmap->dib = nullptr;
  bitmap->bits = nullptr;
  bitmap->allocated = 0;
  bitmap->width = 0;
  bitmap->height = 0;
  bitmap->rows_allocated = 0;
  return kKitSuccess;
}

int KitCopyBitmap(KitBitmap* dest, const KitBitmap* src) {
  if (!ValidRecord(dest) || !ValidRecord(src) || dest == src) return kKitBadArgument;
  // Leaves before the destination is touched.
  if (int rc = lumaro::kit::ForcedFailure("KitCopyBitmap"); rc != kKitSuccess) return rc;
  return KitCopyRect(dest, src, 0, 0, src->width, src->height);
}

// The rectangle must lie wholly inside the source; it is refused, not trimmed. Source and
// destination must be different records, since the destination's old pixels are freed at the end.
int KitCopyRect(KitBitmap* dest, const KitBitmap* src, int left, int top, int width, int height) {
  return Guarded([&] {
    if (!ValidRecord(dest) || !ValidRecord(src) || dest == src) return kKitBadArgument;
    // An empty source is told apart from one that has dimensions but no pixels.
    if (!HasPixels(src)) return src->width == 0 || src->height == 0 ? kKitNoPixels : kKitBadArgument;
    if (left < 0 || top < 0 || width <= 0 || height <= 0 || left + width > src->width || top + height > src->height)
      return kKitBadArgument;
    KitBitmap out;
    KitInitBitmap(&out);
    // The copy keeps the source's depth, row order and palette, so rows can be moved without
    // converting pixels.
    int rc = Allocate(&out, width, height, src->bits_per_pixel, src->view_perspective, src->colors ? src->palette : nullptr,
                      src->colors);
    if (rc != kKitSuccess) return rc;
    int bpp = src->bits_per_pixel;
    for (int y = 0; y < height; ++y) {
      const std::uint8_t* s = RowOf(src, top + y);
      std::uint8_t* d = RowOf(&out, y);
      if (bpp >= 8) {
        // From 8 bits up a pixel fills whole bytes: at 24 bits, left 10 and width 5 copy 15 bytes
        // from offset 30.
        std::memcpy(d, s + static_cast<size_t>(left) * (bpp / 8), static_cast<size_t>(width) * (bpp / 8));
      } else {
        // Below 8 bits the left edge may fall inside a byte, so start and length are given in
        // bits: at 4 bits, left 3 and width 5 mean 20 bits from bit 12.
        CopyBitRun(s, src->bytes_per_line, static_cast<long>(left) * bpp, static_cast<long>(width) * bpp, d);
      }
    }
    CopyMeta(&out, src);
    out.region = dest->region;  // the destination's region stays its own
    // Must come before KitFreeBitmap, which would otherwise free the region now held by the new
    // record.
    dest->region = nullptr;
    KitFreeBitmap(dest);
    *dest = out;
    return kKitSuccess;
  });
}

int KitFillBitmap(KitBitmap* bitmap, std::uint32_t value) {
  if (!HasPixels(bitmap)) return kKitBadArgument;
  // A record with a region is filled inside it only.
  if (bitmap->region) return KitFillRegion(bitmap, value);
  // One row is built pixel by pixel and then copied to every row. The vector starts zeroed and is
  // copied at full length, so padding after the last pixel becomes zero.
  std::vector<std::uint8_t> row(static_cast<size_t>(bitmap->bytes_per_line));
  for (int x = 0; x < bitmap->width; ++x) SetFillValue(row.data(), x, bitmap->bits_per_pixel, value);
  for (int y = 0; y < bitmap->height; ++y) std::memcpy(RowOf(bitmap, y), row.data(), row.size());
  return kKitSuccess;
}

// The length is capped at one row: with 32 bytes per line, a request for 100 copies 32 and leaves
// the rest of the buffer untouched. The caller is not told the shorter length.
int KitGetRow(const KitBitmap* bitmap, std::uint8_t* buffer, int y, int bytes) {
  if (!HasPixels(bitmap) || buffer == nullptr || y < 0 || y >= bitmap->height || bytes < 0) return kKitBadArgument;
  std::memcpy(buffer, RowOf(bitmap, y), static_cast<size_t>(std::min(bytes, bitmap->bytes_per_line)));
  return kKitSuccess;
}

// Capped like KitGetRow; a shorter buffer leaves the end of the row as it was. Unlike
// KitFillBitmap, this writes without regard to a region.
int KitPutRow(KitBitmap* bitmap, const std::uint8_t* buffer, int y, int bytes) {
  if (!HasPixels(bitmap) || buffer == nullptr || y < 0 || y >= bitmap->height || bytes < 0) return kKitBadArgument;
  std::memcpy(RowOf(bitmap, y), buffer, static_cast<size_t>(std::min(bytes, bitmap->bytes_per_line)));
  return kKitSuccess;
}

// The pixels are always in memory: locking has nothing to do.
int KitLockBitmap(KitBitmap* bitmap) { return ValidRecord(bitmap) ? kKitSuccess : kKitBadArgument; }
int KitUnlockBitmap(KitBitmap* bitmap) { return ValidRecord(bitmap) ? kKitSuccess : kKitBadArgument; }

// Changes only the number of rows in use; no pixels move and no memory is released, so the height
// can later be raised again up to rows_allocated.
int KitSetHeight(KitBitmap* bitmap, int height) {
  if (!HasPixels(bitmap) || height < 1 || height > bitmap->rows_allocated) return kKitBadArgument;
  bitmap->height = height;
  return kKitSuccess;
}

// Never shrinks a record. With 100 rows in use and 120 allocated, a height of 110 only changes the
// field, while 150 moves the pixels to a new DIB, after which earlier copies of the bits pointer
// are stale.
int KitGrowRows(KitBitmap* bitmap, int height) {
  return Guarded([&] {
    if (!HasPixels(bitmap) || height < bitmap->height) return kKitBadArgument;
    if (height <= bitmap->rows_allocated) {
      bitmap->height = height;
      return kKitSuccess;
    }
    KitBitmap out;
    KitInitBitmap(&out);
    int rc = Allocate(&out, bitmap->width, height, bitmap->bits_per_pixel, bitmap->view_perspective,
                      bitmap->colors ? bitmap->palette : nullptr, bitmap->colors);
    if (rc != kKitSuccess) return rc;
    // Width and depth are unchanged, so both records have equal row lengths; going through RowOf
    // on both sides keeps each row's number.
    for (int y = 0; y < bitmap->height; ++y)
      std::memcpy(RowOf(&out, y), RowOf(bitmap, y), static_cast<size_t>(bitmap->bytes_per_line));
    CopyMeta(&out, bitmap);
    out.region = bitmap->region;
    // Detached so that freeing the old pixels does not free the region that moves along.
    bitmap->region = nullptr;
    KitFreeBitmap(bitmap);
    *bitmap = out;
    return kKitSuccess;
  });
}

// Moves the pixels by handing over pointers, without copying them. The destination loses its own
// region and receives the source's, unlike in KitCopyRect.
int KitTakeOver(KitBitmap* dest, KitBitmap* src) {
  if (!ValidRecord(dest) || !ValidRecord(src) || dest == src) return kKitBadArgument;
  KitFreeBitmap(dest);
  *dest = *src;
  // The source is emptied by hand, because KitFreeBitmap would delete the DIB and region that the
  // destination now owns.
  src->dib = nullptr;
  src->bits = nullptr;
  src->allocated = 0;
  src->width = src->height = src->rows_allocated = 0;
  src->region = nullptr;
  return kKitSuccess;
}

int KitFromDDB(KitBitmap* bitmap, HDC dc, HBITMAP ddb, HPALETTE palette) {
  return Guarded([&] {
    (void)palette;
    if (!ValidRecord(bitmap) || ddb == nullptr) return kKitBadArgument;
    BITMAP info{};
    if (GetObject(ddb, sizeof(info), &info) == 0) return kKitBadArgument;
    // Planes count towards the depth: 4 planes of 1 bit make 4. A depth that records do not take
    // is read as 24 bits instead.
    int bpp = info.bmBitsPixel * info.bmPlanes;
    if (!DepthTaken(bpp)) bpp = 24;
    DibHeader h = TopDownHeader(info.bmWidth, info.bmHeight, bpp, nullptr, 0);
    h.header.biClrUsed = 0;
    KitBitmap out;
    KitInitBitmap(&out);
    int rc = Allocate(&out, info.bmWidth, info.bmHeight, bpp, kKitTopDown, nullptr, 0);
    if (rc != kKitSuccess) return rc;
    HDC use = dc != nullptr ? dc : CreateCompatibleDC(nullptr);
    // The rows go straight into the new record's memory, which is top-down like the header. For
    // depths up to 8 bits the call also fills the colour table in h, used below.
    int lines = GetDIBits(use, ddb, 0, static_cast<UINT>(info.bmHeight), out.bits, reinterpret_cast<BITMAPINFO*>(&h),
                          DIB_RGB_COLORS);
    if (dc == nullptr) DeleteDC(use);
    // A partial read counts as failure; the caller's record has not been changed yet.
    if (lines != info.bmHeight) {
      KitFreeBitmap(&out);
      return kKitBadArgument;
    }
    if (bpp <= 8) {
      // The full table for the depth is taken, for example 16 entries at 4 bits.
      out.colors = 1 << bpp;
      std::memcpy(out.palette, h.colors, sizeof(RGBQUAD) * static_cast<size_t>(out.colors));
      // The DIB section keeps the colour table it was made with: make it anew with these colours.
      KitBitmap fixed;
      KitInitBitmap(&fixed);
      rc = Allocate(&fixed, out.width, out.height, bpp, kKitTopDown, out.palette, out.colors);
      if (rc != kKitSuccess) {
        KitFreeBitmap(&out);
        return rc;
      }
      std::memcpy(fixed.bits, out.bits, static_cast<size_t>(out.bytes_per_line) * out.height);
      KitFreeBitmap(&out);
      out = fixed;
    }
    // The old region goes too, since it is not detached first.
    KitFreeBitmap(bitmap);
    *bitmap = out;
    return kKitSuccess;
  });
}

int KitToDDB(const KitBitmap* bitmap, HDC dc, HBITMAP* ddb) {
  return Guarded([&] {
    if (!HasPixels(bitmap) || ddb == nullptr) return kKitBadArgument;
    DibHeader h = HeaderOf(bitmap);
    HDC use = dc != nullptr ? dc : CreateCompatibleDC(nullptr);
    // A DIB-format bitmap of the record's depth, so the conversion is exact.
    void* bits = nullptr;
    // The caller owns the resulting bitmap. It has its own pixels, so later changes to the record
    // do not show in it.
    HBITMAP out = CreateDIBSection(use, reinterpret_cast<const BITMAPINFO*>(&h), DIB_RGB_COLORS, &bits, nullptr, 0);
    if (dc == nullptr) DeleteDC(use);
    if (out == nullptr) return kKitNoMemory;
    std::memcpy(bits, bitmap->bits, static_cast<size_t>(bitmap->bytes_per_line) * bitmap->rows_allocated);
    *ddb = out;
    return kKitSuccess;
  });
}

// The DC draws directly on the record's own pixels, although the record is passed as const. Delete
// the DC before freeing the record or growing it past its allocated rows, since both delete the
// DIB selected here.
int KitCreateDC(const KitBitmap* bitmap, HDC* dc) {
  if (!HasPixels(bitmap) || dc == nullptr) return kKitBadArgument;
  HDC made = CreateCompatibleDC(nullptr);
  if (made == nullptr) return kKitNoMemory;
  SelectObject(made, bitmap->dib);
  *dc = made;
  return kKitSuccess;
}

// Ends only the DC; the record keeps its DIB and whatever was drawn on it.
int KitDeleteDC(HDC dc) {
  if (dc == nullptr) return kKitBadArgument;
  return DeleteDC(dc) ? kKitSuccess : kKitBadArgument;
}

}  // extern "C"
