// Blits of the PDF printer: solid fills (PATCOPY with a solid brush,
// BLACKNESS, WHITENESS) as filled rectangles, and source copies (SRCCOPY,
// DrvCopyBits, DrvStretchBlt) as images, their pixels of 1, 4, 8, 16, 24 or
// 32 bits turned into colours through the call's XLATEOBJ. Any other
// raster operation or brush is drawn by the engine on the page bitmap.
#include <algorithm>
#include <cstdint>

#include "platform/pdfprint/pdf_device.h"

namespace pdfprint {
namespace {

// Sorts each blit into a rectangle fill, an image on the cairo page, or a call to the engine.
// Copies meet in DrawImage, which has SourceImage convert the pixels and then paints them between
// BeginClipped and EndClipped. Before a call is passed to the engine, EngineDraws must run: it
// makes the page bitmap white if needed and starts the group that keeps later vector drawing above
// that bitmap. The entry points return FALSE when no document is open, since there is then no
// cairo context to draw on.
constexpr ULONG kSrcCopy = 0xCC, kPatCopy = 0xF0, kBlackness = 0x00, kWhiteness = 0xFF;

// Zero marks a format whose pixels PixelAt cannot read. The entry points test for it before they
// choose the image path.
int BitsOf(ULONG format) {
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

// Answers the raw pixel value, not yet a colour. The leftmost pixel sits in the highest bits of a
// byte: at 4 bits, a byte 0xA3 holds 0xA for x = 0 and 3 for x = 1. Wider pixels are read lowest
// byte first, so the bytes 0x34 0x12 give 0x1234.
uint32_t PixelAt(const uint8_t* row, int x, int bits) {
  switch (bits) {
    case 1: return (row[x / 8] >> (7 - x % 8)) & 1;
    case 4: return (x & 1) ? row[x / 2] & 0x0F : row[x / 2] >> 4;
    case 8: return row[x];
    case 16: return row[2 * x] | (uint32_t{row[2 * x + 1]} << 8);
    case 24: return row[3 * x] | (uint32_t{row[3 * x + 1]} << 8) | (uint32_t{row[3 * x + 2]} << 16);
    default:
      return row[4 * x] | (uint32_t{row[4 * x + 1]} << 8) | (uint32_t{row[4 * x + 2]} << 16) |
             (uint32_t{row[4 * x + 3]} << 24);
  }
}

// The source's pixels inside `from` as an opaque image (device colours);
// null when the source cannot be read or `from` holds nothing of it.
cairo_surface_t* SourceImage(SURFOBJ* source, XLATEOBJ* xlate, RECTL* from) {
  int bits = source ? BitsOf(source->iBitmapFormat) : 0;
  if (bits == 0 || source->pvScan0 == nullptr) return nullptr;
  // Cut to the bitmap so that no read leaves it: columns 90 to 110 of a bitmap 100 wide become 90
  // to 100. The cut rectangle goes back through `from`, since the caller has to shift the image by
  // what was lost on the left and top.
  RECTL r{std::max<LONG>(from->left, 0), std::max<LONG>(from->top, 0),
          std::min<LONG>(from->right, source->sizlBitmap.cx), std::min<LONG>(from->bottom, source->sizlBitmap.cy)};
  if (r.right <= r.left || r.bottom <= r.top) return nullptr;
  *from = r;
  const int width = r.right - r.left, height = r.bottom - r.top;
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(image);
    return nullptr;
  }
  // cairo requires a flush before its pixels are written directly, and cairo_surface_mark_dirty
  // afterwards.
  cairo_surface_flush(image);
  unsigned char* out = cairo_image_surface_get_data(image);
  const int out_stride = cairo_image_surface_get_stride(image);
  // A missing or trivial translation means that the pixel values already are device colours.
  // Otherwise the table is read directly when there is one, and XLATEOBJ_iXlate is asked per value
  // when there is not.
  const bool trivial = xlate == nullptr || (xlate->flXlate & XO_TRIVIAL);
  const bool table = !trivial && (xlate->flXlate & XO_TABLE) && xlate->pulXlate != nullptr;
  uint32_t last_in = 0xFFFFFFFF, last_out = 0;
  for (int y = 0; y < height; ++y) {
    // lDelta is signed: in a bottom-up bitmap pvScan0 is the top row and the rows below it lie at
    // lower addresses. The ptrdiff_t keeps the product signed.
    const auto* row = static_cast<const uint8_t*>(source->pvScan0) + static_cast<ptrdiff_t>(y + r.top) * source->lDelta;
    auto* pixels = reinterpret_cast<uint32_t*>(out + static_cast<size_t>(y) * out_stride);
    for (int x = 0; x < width; ++x) {
      uint32_t value = PixelAt(row, x + r.left, bits);
      // Neighbouring pixels are often equal, so a run of one value is translated once.
      if (value != last_in) {
        last_in = value;
        if (trivial) last_out = value;
        else if (table) last_out = value < xlate->cEntries ? xlate->pulXlate[value] : 0;
        else last_out = XLATEOBJ_iXlate(xlate, value);
      }
      // The device's colours are 0x00BBGGRR; cairo's pixels 0xXXRRGGBB.
      pixels[x] = ((last_out & 0xFF) << 16) | (last_out & 0xFF00) | ((last_out >> 16) & 0xFF);
    }
  }
  cairo_surface_mark_dirty(image);
  return image;
}

// The source rectangle drawn into the target rectangle, clipped.
BOOL DrawImage(Device& d, SURFOBJ* source, CLIPOBJ* clip, XLATEOBJ* xlate, const RECTL& target, RECTL from) {
  // SourceImage may shrink `from`, but the scale must come from the rectangle as asked for, or a
  // cut source would be stretched over the whole target. Callers pass only ordered rectangles, so
  // neither division is by zero.
  RECTL asked = from;
  cairo_surface_t* image = SourceImage(source, xlate, &from);
  if (!image) return TRUE;
  double sx = static_cast<double>(target.right - target.left) / (asked.right - asked.left);
  double sy = static_cast<double>(target.bottom - target.top) / (asked.bottom - asked.top);
  // When this is false nothing shows and the context is already restored, so EndClipped is called
  // only inside the branch.
  if (BeginClipped(d, clip)) {
    cairo_rectangle(d.cr, target.left, target.top, target.right - target.left, target.bottom - target.top);
    cairo_clip(d.cr);
    // Moves the image by what was cut off. If columns -2 to 8 were asked for a target from 100 to
    // 120, the scale is 2 and the image starts at column 0, so it is placed at 100 + 2 * 2 = 104.
    cairo_translate(d.cr, target.left + (from.left - asked.left) * sx, target.top + (from.top - asked.top) * sy);
    cairo_scale(d.cr, sx, sy);
    cairo_set_source_surface(d.cr, image, 0, 0);
    // Nearest keeps the source pixels as hard-edged blocks when enlarged, with no blended colours
    // between them.
    cairo_pattern_set_filter(cairo_get_source(d.cr), CAIRO_FILTER_NEAREST);
    cairo_paint(d.cr);
    EndClipped(d);
  }
  cairo_surface_destroy(image);
  return TRUE;
}

// False for null, empty and mirrored rectangles alike.
bool Ordered(const RECTL* r) { return r && r->right > r->left && r->bottom > r->top; }

}  // namespace

BOOL BitBlt(SURFOBJ* target, SURFOBJ* source, SURFOBJ* mask, CLIPOBJ* clip, XLATEOBJ* xlate, RECTL* target_rect,
            POINTL* source_point, POINTL* mask_point, BRUSHOBJ* brush, POINTL* brush_origin, ROP4 rop4) {
  Device* d = DeviceOf(target);
  if (!d || !d->cr || !target_rect) return FALSE;
  ULONG rop = rop4 & 0xFF;
  // A ROP4 holds two raster codes, one for where the mask is set and one for where it is clear.
  // Only when both agree and there is no mask is it a plain operation: 0xCCCC is a copy, while
  // 0xAACC goes to the engine.
  bool one_code = ((rop4 >> 8) & 0xFF) == rop && mask == nullptr;
  ULONG color = 0;
  // SolidColor fails for a hatch or pattern, which leaves `fill` false and sends the call to the
  // engine.
  bool fill = one_code && (rop == kBlackness || rop == kWhiteness || (rop == kPatCopy && SolidColor(brush, &color)));
  bool copy = one_code && rop == kSrcCopy && source != nullptr && source_point != nullptr && Ordered(target_rect) &&
              BitsOf(source->iBitmapFormat) != 0;
  if (copy) {
    // The source rectangle takes the target's size, so DrawImage works at a scale of 1.
    RECTL from{source_point->x, source_point->y, source_point->x + (target_rect->right - target_rect->left),
               source_point->y + (target_rect->bottom - target_rect->top)};
    return DrawImage(*d, source, clip, xlate, *target_rect, from);
  }
  if (!fill) {
    EngineDraws(*d);
    return EngBitBlt(target, source, mask, clip, xlate, target_rect, source_point, mask_point, brush, brush_origin,
                     rop4);
  }
  if (rop == kBlackness) color = 0;
  if (rop == kWhiteness) color = 0xFFFFFF;
  // An empty target or a clip that lets nothing through counts as done. The rectangle is tested
  // first, so an empty one neither marks the page as drawn on nor saves the context.
  if (!Ordered(target_rect) || !BeginClipped(*d, clip)) return TRUE;
  SetColor(*d, color);
  const RECTL& r = *target_rect;
  cairo_rectangle(d->cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
  cairo_fill(d->cr);
  EndClipped(*d);
  return TRUE;
}

BOOL CopyBits(SURFOBJ* target, SURFOBJ* source, CLIPOBJ* clip, XLATEOBJ* xlate, RECTL* target_rect,
              POINTL* source_point) {
  Device* d = DeviceOf(target);
  if (!d || !d->cr || !Ordered(target_rect) || !source_point) return FALSE;
  // A source whose format cannot be read is left to the engine, which draws it on the page bitmap.
  if (!source || BitsOf(source->iBitmapFormat) == 0) {
    EngineDraws(*d);
    return EngCopyBits(target, source, clip, xlate, target_rect, source_point);
  }
  RECTL from{source_point->x, source_point->y, source_point->x + (target_rect->right - target_rect->left),
             source_point->y + (target_rect->bottom - target_rect->top)};
  return DrawImage(*d, source, clip, xlate, *target_rect, from);
}

BOOL StretchBlt(SURFOBJ* target, SURFOBJ* source, SURFOBJ* mask, CLIPOBJ* clip, XLATEOBJ* xlate,
                COLORADJUSTMENT* adjustment, POINTL* halftone_origin, RECTL* target_rect, RECTL* source_rect,
                POINTL* mask_point, ULONG mode) {
  Device* d = DeviceOf(target);
  if (!d || !d->cr) return FALSE;
  // Mirrored or masked stretches, and sources it cannot read, are the engine's.
  if (mask != nullptr || !Ordered(target_rect) || !Ordered(source_rect) || !source ||
      BitsOf(source->iBitmapFormat) == 0) {
    EngineDraws(*d);
    return EngStretchBlt(target, source, mask, clip, xlate, adjustment, halftone_origin, target_rect, source_rect,
                         mask_point, mode);
  }
  // Here the two sizes may differ: 50 source columns over 200 target columns give a scale of 4.
  // The mode, colour adjustment and halftone origin play a part only in the engine's call above.
  return DrawImage(*d, source, clip, xlate, *target_rect, *source_rect);
}

}  // namespace pdfprint
