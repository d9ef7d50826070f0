// TextOut, ExtTextOut and their glyph drawing.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/gdi/code_page.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/painter.h"
#include "platform/gdi/metafile_recorder.h"
#include "platform/gdi/printer_dc.h"
#include "platform/gdi/text_layout.h"

using namespace lumaro::gdi;

namespace lumaro::gdi {

// Measures and draws runs of text on a device context. The public TextOut and ExtTextOut calls end
// in a metafile record when the DC has a recorder, and otherwise in ExtTextOutImpl, which maps the
// reference point to the bitmap, picks a scaled face, settles the advances and aligns the run.
// From there the run goes to the printer or to DrawRun, which paints background, glyphs and lines
// in that order. Measuring and drawing must use the same face and the same advances, or alignment,
// background and underline no longer fit the glyphs.
int TextWidth(const FontFace& face, std::u16string_view text, const INT* dx) {
  int width = 0;
  for (size_t i = 0; i < text.size(); ++i) width += dx ? dx[i] : face.Advance(text[i]);
  return width;
}

namespace {

// The extra of the k-th break of a run, when the DC asks for one.
int BreakExtra(const DcAttributes& dc, int k) {
  // The count is tested first because it is the divisor below; breaks past the count get nothing.
  if (dc.break_count <= 0 || k >= dc.break_count) return 0;
  // The remainder goes to the first breaks, one pixel each: an extra of 7 over 3 breaks gives 3, 2
  // and 2.
  return dc.break_extra / dc.break_count + (k < dc.break_extra % dc.break_count ? 1 : 0);
}

}  // namespace

// Breaks are counted from the start of this run, so a run with fewer spaces than break_count gets
// only part of the extra: with 7 over 3, "a b c" gets 3 + 2 = 5.
int JustificationExtra(const DcAttributes& dc, std::u16string_view text) {
  int extra = 0, k = 0;
  for (char16_t c : text) {
    if (c == u' ') extra += BreakExtra(dc, k++);
  }
  return extra;
}

std::vector<INT> JustifiedAdvances(const DcAttributes& dc, const FontFace& face, std::u16string_view text) {
  std::vector<INT> dx;
  if (dc.break_extra == 0 || dc.break_count <= 0) return dx;
  int k = 0;
  for (char16_t c : text) dx.push_back(face.Advance(c) + (c == u' ' ? BreakExtra(dc, k++) : 0));
  return dx;
}

void DrawRun(Painter& painter, const FontFace& face, int x, int top, std::u16string_view text, const INT* dx,
             bool opaque, const RECT* clip, int underline_index) {
  DcState& dc = painter.Dc();
  const TEXTMETRICW& tm = face.Metrics();
  int width = TextWidth(face, text, dx);
  // What the drawing can show: the visible part of the bitmap, cut to the
  // run's own clip. Nothing outside it is filled or rasterised.
  RECT show = painter.ClipBox();
  // Without overlap this leaves an empty rectangle, and then neither fills nor glyphs draw
  // anything.
  if (clip) IntersectRect(&show, &show, clip);
  COLORREF color = ResolveColor(dc, dc.text_color);
  BrushObject ink;
  ink.color = color;
  auto fill = [&](RECT r) {
    if (IntersectRect(&r, &r, &show)) painter.FillRectWith(r, ink, R2_COPYPEN);
  };
  if (opaque) {
    BrushObject bk;
    bk.color = ResolveColor(dc, dc.bk_color);
    RECT r{x, top, x + width, top + tm.tmHeight};
    if (IntersectRect(&r, &r, &show)) painter.FillRectWith(r, bk, R2_COPYPEN);
  }
  // The text colour's pixel value, found once for every glyph pixel.
  Surface& target = painter.Target();
  const uint32_t raw = target.ColorToRaw(color);
  const bool one_bit = target.BitsPerPixel() == 1;
  int baseline = top + tm.tmAscent;
  int pen = x;
  // Blends nothing: a nonzero glyph byte sets the pixel to the text colour, a zero byte leaves the
  // background. g.left counts from the pen and g.top upwards from the baseline, so with baseline
  // 20 and top 9 the first glyph row lands on row 11.
  auto draw = [&](const GlyphImage& g) {
    const int left = pen + g.left;
    const int y0 = std::max(baseline - g.top, static_cast<int>(show.top));
    const int y1 = std::min(baseline - g.top + g.rows, static_cast<int>(show.bottom));
    const int x0 = std::max(left, static_cast<int>(show.left)), x1 = std::min(left + g.width, static_cast<int>(show.right));
    for (int py = y0; py < y1; ++py) {
      // Rows cut off above still count in the offset, so the first visible row reads its own glyph
      // bytes.
      const uint8_t* bits = g.bits.data() + static_cast<size_t>(py - (baseline - g.top)) * g.width;
      painter.ForVisible(py, x0, x1, [&](int a, int b) {
        if (one_bit) {
          // Text drawn for a printer lands on one-bit pages: the bits are set
          // in place, eight glyph pixels a byte, not through the general
          // pixel store.
          uint8_t* row = target.Row(py);
          // The highest bit is the leftmost pixel. Only masked bits change, set or cleared by the
          // colour's raw value, so neighbouring pixels in the byte survive.
          const auto put = [&](int px, uint8_t mask) {
            row[px >> 3] = static_cast<uint8_t>(raw & 1 ? row[px >> 3] | mask : row[px >> 3] & ~mask);
          };
          // Three stages: single pixels up to a byte boundary, whole bytes, then the rest. A span
          // from 5 to 20 draws 5 to 7 singly, 8 to 15 as one byte and 16 to 19 singly.
          int px = a;
          for (; px < b && (px & 7) != 0; ++px)
            if (bits[px - left]) put(px, static_cast<uint8_t>(0x80 >> (px & 7)));
          for (; px + 8 <= b; px += 8) {
            const uint8_t* g = bits + (px - left);
            uint8_t mask = 0;
            for (int k = 0; k < 8; ++k) mask = static_cast<uint8_t>(mask | (g[k] != 0 ? 0x80 >> k : 0));
            if (mask != 0) put(px, mask);
          }
          for (; px < b; ++px)
            if (bits[px - left]) put(px, static_cast<uint8_t>(0x80 >> (px & 7)));
          return;
        }
        for (int px = a; px < b; ++px)
          if (bits[px - left]) target.SetRaw(px, py, raw);
      });
    }
  };
  for (size_t i = 0; i < text.size(); ++i) {
    // Glyphs are skipped when nothing can show, but the pen below still advances.
    if (show.left < show.right && show.top < show.bottom) {
      if (face.RendersWhole())
        draw(face.Glyph(text[i]));
      else
        draw(face.GlyphPart(text[i], RECT{show.left - pen, show.top - baseline, show.right - pen, show.bottom - baseline}));
    }
    int advance = dx ? dx[i] : face.Advance(text[i]);
    // The prefix underline is one pixel thick and as wide as this character's advance, unlike the
    // font's underline below, which spans the run with the font's thickness.
    if (static_cast<int>(i) == underline_index) {
      int y = baseline + face.UnderlinePosition();
      fill(RECT{pen, y, pen + advance, y + 1});
    }
    pen += advance;
  }
  if (tm.tmUnderlined) {
    int y = baseline + face.UnderlinePosition();
    fill(RECT{x, y, x + width, y + face.UnderlineThickness()});
  }
  if (tm.tmStruckOut) {
    int y = baseline - face.StrikeoutPosition();
    fill(RECT{x, y, x + width, y + face.UnderlineThickness()});
  }
}

}  // namespace lumaro::gdi

namespace {

// The face text is drawn with: the DC's font, scaled by the world
// transform's horizontal and vertical scale (glyphs stay upright).
std::shared_ptr<const FontFace> DrawingFace(DcState& dc, const std::shared_ptr<const FontFace>& face, double* sx,
                                            double* sy) {
  *sx = *sy = 1;
  if (!dc.Transformed() || !dc.font) return face;
  const XFORM& m = dc.xform;
  *sx = std::sqrt(static_cast<double>(m.eM11) * m.eM11 + static_cast<double>(m.eM12) * m.eM12);
  *sy = std::sqrt(static_cast<double>(m.eM21) * m.eM21 + static_cast<double>(m.eM22) * m.eM22);
  LOGFONTW lf = dc.font->logfont;
  // A zero height asks for a default size, so the realised face's em size stands in, negative as
  // LOGFONT expresses em heights.
  LONG height = lf.lfHeight != 0 ? lf.lfHeight : -face->PixelsPerEm();
  lf.lfHeight = static_cast<LONG>(std::lround(height * *sy));
  // Rounding to zero would ask for the default size again, so the smallest height of the same sign
  // is used: -16 scaled by 0.01 becomes -1.
  if (lf.lfHeight == 0) lf.lfHeight = height < 0 ? -1 : 1;
  // With equal scales and no width of its own the font keeps width 0, and its natural proportions.
  // Otherwise the width is scaled separately: an average of 7 at a horizontal scale of 2 asks for
  // 14.
  if (std::fabs(*sx - *sy) > 1e-6 || lf.lfWidth != 0) {
    LONG width = lf.lfWidth != 0 ? lf.lfWidth : face->Metrics().tmAveCharWidth;
    lf.lfWidth = std::max<LONG>(1, static_cast<LONG>(std::lround(width * *sx)));
  }
  static std::mutex scaled_mutex;
  // One lock covers the scaled faces of all fonts, since threads may share a font object. Each
  // font remembers only its latest scaled face, so switching between two scales realises it anew
  // each time.
  std::lock_guard lock(scaled_mutex);
  FontObject& font = *dc.font;
  if (font.scaled_face && std::memcmp(&font.scaled_logfont, &lf, sizeof lf) == 0) return font.scaled_face;
  auto scaled = FontFace::Realize(lf);
  if (!scaled) return face;
  font.scaled_face = scaled;
  font.scaled_logfont = lf;
  return scaled;
}

BOOL ExtTextOutImpl(HDC hdc, int x, int y, UINT options, const RECT* rect, std::u16string_view text, const INT* dx) {
  auto dc = FindDc(hdc);
  if (!dc) return FALSE;
  auto logical_face = FaceOf(*dc);
  if (!logical_face) return FALSE;
  Painter painter(*dc);
  // A printer DC may go on without a usable painter, because its output takes the Print calls
  // below.
  if (!painter.Ok() && !dc->printer) return FALSE;
  if (dc->printer && DrawingRefused(*dc)) return FALSE;
  double sx, sy;
  auto face = DrawingFace(*dc, logical_face, &sx, &sy);
  RECT surface_rect{};
  if (rect) {
    POINT a = painter.ToSurface(rect->left, rect->top), b = painter.ToSurface(rect->right, rect->bottom);
    // A mirroring transform swaps the corners, so they are put back in order.
    surface_rect = RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    // The rectangle is painted before the text, whatever the background mode, and even when the
    // run is empty.
    if ((options & ETO_OPAQUE) && dc->printer) {
      PrintOpaqueRect(*dc, surface_rect);
    } else if (options & ETO_OPAQUE) {
      BrushObject bk;
      bk.color = dc->bk_color;
      painter.FillRectWith(surface_rect, bk, R2_COPYPEN);
    }
  }
  // Both vectors live to the end of the function because dx may point into them. Justification
  // applies only when the caller gave no advances, and is worked out in logical units so that the
  // scaling below covers it too.
  std::vector<INT> justified;
  if (!dx) {
    justified = JustifiedAdvances(*dc, *logical_face, text);
    if (!justified.empty()) dx = justified.data();
  }
  std::vector<INT> scaled_dx;
  if (dx && sx != 1) {
    // Each advance is rounded by itself: 7 at a scale of 1.5 becomes 11.
    for (size_t i = 0; i < text.size(); ++i) scaled_dx.push_back(static_cast<INT>(std::lround(dx[i] * sx)));
    dx = scaled_dx.data();
  }
  const TEXTMETRICW& tm = face->Metrics();
  UINT align = dc->text_align;
  // The current position replaces the caller's point, and must do so before the point is mapped to
  // the bitmap.
  if (align & TA_UPDATECP) {
    x = dc->current.x;
    y = dc->current.y;
  }
  // Alignment is measured in the bitmap, from the transformed reference point.
  POINT p = painter.ToSurface(x, y);
  int width = TextWidth(*face, text, dx);
  int left = p.x;
  // The masks cover whole alignment fields, so each case compares a field and not a single bit.
  // With the point at 50 and a width of 100, right alignment starts at -50 and centring at 0.
  switch (align & TA_CENTER) {
    case TA_RIGHT: left = p.x - width; break;
    case TA_CENTER: left = p.x - width / 2; break;
    default: break;
  }
  int top = p.y;
  switch (align & TA_BASELINE) {
    case TA_BOTTOM: top = p.y - tm.tmHeight; break;
    case TA_BASELINE: top = p.y - tm.tmAscent; break;
    default: break;
  }
  const RECT* run_clip = rect && (options & ETO_CLIPPED) ? &surface_rect : nullptr;
  if (dc->printer) PrintTextRun(*dc, face, left, top, text, dx, dc->bk_mode == OPAQUE, run_clip, -1);
  else DrawRun(painter, *face, left, top, text, dx, dc->bk_mode == OPAQUE, run_clip);
  // The position is kept in logical units, hence the unscaled face. Centred text leaves it where
  // it was.
  if (align & TA_UPDATECP) {
    // The current position moves past the text (before it, right-aligned).
    int logical_width = TextWidth(*logical_face, text, dx && sx == 1 ? dx : nullptr);
    if ((align & TA_CENTER) == TA_LEFT) dc->current.x = x + logical_width;
    else if ((align & TA_CENTER) == TA_RIGHT) dc->current.x = x - logical_width;
  }
  return TRUE;
}

}  // namespace

BOOL ExtTextOutW(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count, const INT* dx) {
  if (count > 0 && !text) return FALSE;
  // A recording DC stores the call as given and draws nothing.
  if (auto dc = FindDc(hdc); dc && dc->recorder)
    return RecordText(*dc, x, y, options, rect, std::u16string_view(text ? text : u"", count), {}, dx);
  return ExtTextOutImpl(hdc, x, y, options, rect, std::u16string_view(text ? text : u"", count), dx);
}

BOOL ExtTextOutA(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count, const INT* dx) {
  if (count > 0 && !text) return FALSE;
  // The converted text must outlive both calls below, which receive only a view of it.
  const WideText w(std::string_view(text ? text : "", count));
  // An empty run (an opaque rectangle alone) is recorded in the wide form.
  if (auto dc = FindDc(hdc); dc && dc->recorder)
    return RecordText(*dc, x, y, options, rect, w.view(), count > 0 ? std::string_view(text, count) : std::string_view(),
                      dx);
  return ExtTextOutImpl(hdc, x, y, options, rect, w.view(), dx);
}

BOOL TextOutW(HDC hdc, int x, int y, LPCWSTR text, int count) {
  // Checked before the cast, which would turn -1 into a count of over four billion.
  if (count < 0) return FALSE;
  return ExtTextOutW(hdc, x, y, 0, nullptr, text, static_cast<UINT>(count), nullptr);
}

BOOL TextOutA(HDC hdc, int x, int y, LPCSTR text, int count) {
  if (count < 0) return FALSE;
  return ExtTextOutA(hdc, x, y, 0, nullptr, text, static_cast<UINT>(count), nullptr);
}
