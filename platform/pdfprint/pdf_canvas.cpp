// What the PDF printer's hooks share: the clip of a call as a cairo clip,
// device colours as cairo colours, and the page bitmap the engine drew on
// painted under the page with its white left out.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/pdfprint/pdf_device.h"

namespace pdfprint {

bool BlankPaper(const Device& d, const RECTL& rect) {
  if (d.engine_drew) return false;
  for (const RECTL& m : d.marked)
    if (m.left < rect.right && rect.left < m.right && m.top < rect.bottom && rect.top < m.bottom) return false;
  return true;
}

namespace {

// An engine clip's bounds are those of what it lets through, trivial or not.
void MarkDrawn(Device& d, CLIPOBJ* clip) { d.marked.push_back(clip ? clip->rclBounds : RECTL{0, 0, d.Width(), d.Height()}); }

}  // namespace

bool BeginClippedIfCut(Device& d, CLIPOBJ* clip, bool* shows) {
  if (d.cr && (clip == nullptr || clip->iDComplexity == DC_TRIVIAL)) {
    MarkDrawn(d, clip);
    *shows = true;
    return false;
  }
  *shows = BeginClipped(d, clip);
  return *shows;
}

bool BeginClipped(Device& d, CLIPOBJ* clip) {
  if (!d.cr) return false;
  cairo_save(d.cr);
  MarkDrawn(d, clip);
  if (clip == nullptr || clip->iDComplexity == DC_TRIVIAL) return true;
  if (clip->iDComplexity == DC_RECT) {
    const RECTL& r = clip->rclBounds;
    if (r.right <= r.left || r.bottom <= r.top) {
      cairo_restore(d.cr);
      return false;
    }
    cairo_rectangle(d.cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
    cairo_clip(d.cr);
    return true;
  }
  cairo_new_path(d.cr);
  CLIPOBJ_cEnumStart(clip, FALSE, CT_RECTANGLES, CD_ANY, 0x0FFFFFFF);
  bool any = false;
  ULONG buffer[1 + 4 * 64];
  for (bool more = true; more;) {
    more = CLIPOBJ_bEnum(clip, sizeof buffer, buffer) != FALSE;
    auto* rects = reinterpret_cast<ENUMRECTS*>(buffer);
    for (ULONG i = 0; i < rects->c && i < 64; ++i) {
      const RECTL& r = rects->arcl[i];
      if (r.right <= r.left || r.bottom <= r.top) continue;
      cairo_rectangle(d.cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
      any = true;
    }
  }
  if (!any) {
    cairo_new_path(d.cr);
    cairo_restore(d.cr);
    return false;
  }
  cairo_set_fill_rule(d.cr, CAIRO_FILL_RULE_WINDING);
  cairo_clip(d.cr);
  return true;
}

void EndClipped(Device& d) {
  if (d.cr) cairo_restore(d.cr);
}

void SetColor(Device& d, ULONG color) {
  cairo_set_source_rgb(d.cr, (color & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0, ((color >> 16) & 0xFF) / 255.0);
}

bool SolidColor(BRUSHOBJ* brush, ULONG* color) {
  if (brush == nullptr || brush->iSolidColor == kNotSolidColor) return false;
  *color = brush->iSolidColor;
  return true;
}

void EngineDraws(Device& d) {
  if (!d.bits_white) std::memset(d.bits.get(), 0xFF, d.bits_size);
  d.bits_white = true;
  // The driver's drawing from here on is held apart, so that the bitmap can
  // go between it and what came before; a page the engine leaves alone is
  // drawn straight onto the PDF page (a group costs cairo a second pass).
  if (!d.engine_drew && d.cr) cairo_push_group(d.cr);
  d.engine_drew = true;
}

void PaintEngineBitmap(Device& d) {
  // Only the part that holds ink becomes an image.
  int left = d.Width(), right = 0, top = d.Height(), bottom = 0;
  for (int y = 0; y < d.Height(); ++y) {
    const uint8_t* row = d.bits.get() + static_cast<size_t>(y) * d.stride;
    for (int x = 0; x < d.Width(); ++x)
      if ((row[3 * x] & row[3 * x + 1] & row[3 * x + 2]) != 0xFF) {
        left = std::min(left, x);
        right = std::max(right, x + 1);
        top = std::min(top, y);
        bottom = std::max(bottom, y + 1);
      }
  }
  if (right <= left || bottom <= top) return;
  const int width = right - left, height = bottom - top;
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(image);
    return;
  }
  cairo_surface_flush(image);
  unsigned char* out = cairo_image_surface_get_data(image);
  const int out_stride = cairo_image_surface_get_stride(image);
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = d.bits.get() + static_cast<size_t>(y + top) * d.stride + 3 * static_cast<size_t>(left);
    auto* pixels = reinterpret_cast<uint32_t*>(out + static_cast<size_t>(y) * out_stride);
    for (int x = 0; x < width; ++x) {
      uint8_t r = row[3 * x], g = row[3 * x + 1], b = row[3 * x + 2];
      // White is the paper: transparent, so nothing the driver drew is hidden.
      pixels[x] = (r & g & b) == 0xFF ? 0u : (0xFF000000u | (uint32_t{r} << 16) | (uint32_t{g} << 8) | b);
    }
  }
  cairo_surface_mark_dirty(image);
  cairo_save(d.cr);
  cairo_set_source_surface(d.cr, image, left, top);
  cairo_pattern_set_filter(cairo_get_source(d.cr), CAIRO_FILTER_NEAREST);
  cairo_paint(d.cr);
  cairo_restore(d.cr);
  cairo_surface_destroy(image);
}

}  // namespace pdfprint
