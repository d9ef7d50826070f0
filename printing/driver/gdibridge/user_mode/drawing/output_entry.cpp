// The output entry: drops what the raster operation and styles make
// pointless, brings the objects up to the current page, and draws in passes
// where white must come first.
#include "printing/driver/gdibridge/user_mode/drawing/output_entry.h"

#include "printing/driver/gdibridge/user_mode/ddi_page.h"
#include "printing/driver/gdibridge/user_mode/drawing/ddi_mapping.h"
#include "printing/driver/gdibridge/user_mode/drawing/dib_cache.h"
#include "printing/driver/gdibridge/user_mode/page_palette.h"
#include "printing/printcore/vp_api.h"

namespace gdibridge {
namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kInvertedPatternCopy = 0x000F0001;
constexpr std::int32_t kNothingDrawn = -16;

bool IsWhite(std::uint32_t colour) { return (colour & kWhite) == kWhite; }

// The record the band renderer pages hold the brush's realisations on.
RBPAGEHANDLE* RecordingOf(DDIPage* page) {
  // The colour recorder is used only when the page has no kRecorder.
  return page->kRecorder != nullptr ? page->kRecorder : page->colorRecorder;
}

// Each object carries the number of the page it was last used on. When that differs from the
// current page, its realisations are deleted against this page's recorder and the new number is
// stored, so further calls on the same page skip the deletion. Colours are looked up on every call
// while tracking is on; the returned index is not used.
void BringUpToPage(DeviceContext* context, DDIPage* page, GOPBRUSH* brush, GOPPEN* pen) {
  const bool track = context->driverData->trackColors != 0;
  if (brush != nullptr) {
    if (brush->pageNumber != page->pageNumber) {
      HDeleteRBBrushes(brush, RecordingOf(page), context, 1);
      brush->pageNumber = page->pageNumber;
    }
    if (track && (brush->logical.lbStyle == kBrushStyleSolid || brush->logical.lbStyle == kBrushStyleHatched)) {
      GetPaletteIndex(context, brush->logical.lbColor);
      GetPaletteIndex(context, BrushBackground(brush->logical));
    }
  }
  if (pen != nullptr) {
    if (pen->pageNumber != page->pageNumber) {
      HDeletePen(pen, RecordingOf(page), context);
      pen->pageNumber = page->pageNumber;
    }
    if (track) GetPaletteIndex(context, pen->logical.lopnColor);
  }
}

// A temporary solid white brush, realised for one pass and deleted after it.
struct WhiteBrush {
  // The made flag ties the two halves together: the destructor deletes only a brush whose
  // realisation succeeded.
  DeviceContext* context;
  GOPBRUSH brush;
  bool made = false;
  explicit WhiteBrush(DeviceContext* c) : context(c) {
    RBLOGBRUSH white{};
    white.logical.lbStyle = kBrushStyleSolid;
    white.logical.lbColor = kWhite;
    made = RealizeObject(context, kObjBrush, &white, &brush, nullptr) != 0;
  }
  ~WhiteBrush() {
    if (made) RealizeObject(context, kObjDeleteBrush, nullptr, &brush, nullptr);
  }
};

}  // namespace

// Both results are cleared first, so a null brush reports 0 for both. A solid black brush gives
// blackWhite 1 and paintsWhite 0; a solid white one gives the reverse.
void IsBrushBlackWhite(const GOPBRUSH* brush, const DRAWMODE* mode, std::uint32_t rop, int useRop,
                       std::int32_t* blackWhite, std::int32_t* paintsWhite) {
  *blackWhite = *paintsWhite = 0;
  if (brush == nullptr) return;
  const LOGBRUSH16& b = brush->logical;
  if (b.lbStyle == kBrushStylePattern) {
    const QXBITMAP* p = brush->pattern != nullptr ? &brush->pattern->descriptor : nullptr;
    if (p != nullptr && IsOneBitOnePlane(*p) && mode != nullptr) {
      // The mask drops the top byte, so only the three colour bytes are compared.
      const std::uint32_t text = mode->TextColor & kWhite, back = mode->bkColor & kWhite;
      *blackWhite = (text == kWhite && back == 0) || (text == 0 && back == kWhite);
    } else if (p != nullptr && IsThreeBytePlanes(*p)) {
      // Every pixel of the 8 x 8 pattern grey 0 or 255.
      bool all = true;
      // The scan stops at the first pixel that is neither black nor white, and at the bitmap's own
      // edge if it is smaller than 8 x 8.
      for (int y = 0; y < 8 && y < p->bmHeight && all; ++y)
        for (int x = 0; x < 8 && x < p->bmWidth && all; ++x) {
          const std::uint32_t c = PatternPixel(*p, x, y);
          all = c == 0 || c == kWhite;
        }
      *blackWhite = all;
    }
  } else if (b.lbStyle == kBrushStyleHatched) {
    const std::uint32_t fore = b.lbColor & kWhite, back = BrushBackground(b) & kWhite;
    *blackWhite = (fore == kWhite && back == 0) || (fore == 0 && back == kWhite);
  } else {
    *paintsWhite = IsWhite(b.lbColor);
    *blackWhite = (b.lbColor & kWhite) == 0;
  }
  const bool inverts = useRop ? rop == kInvertedPatternCopy : mode != nullptr && mode->Rop2 == kRop2NotCopyPen;
  // Under an inverting operation black comes out white, so a solid black brush now paints white
  // and a solid white one no longer does. blackWhite itself keeps its value.
  if (inverts) *paintsWhite = *blackWhite;
}

std::int32_t Output(DeviceContext* context, std::int16_t style, std::int16_t count, const QXPOINT* points,
                    GOPPEN* pen, GOPBRUSH* brush, DRAWMODE* mode, const QXRECT* clip, const QXPENSTYLE* penStyle) {
  DRIVERDATA* data = context->driverData;
  DDIPage* page = CurrentDDIPage(context);
  if (data == nullptr || data->drawingEnabled == 0 || page == nullptr) return 1;
  // A negative drawError is sticky: once set, later calls return 0 here without drawing.
  if (context->drawError < 0) return 0;
  FlushDibCache(context);  // the images gathered so far come first

  bool nonCopy = false;
  if (mode != nullptr) {
    const std::int16_t rop = mode->Rop2;
    // These four operations do not depend on pen or brush colour, so both are dropped. Nop then
    // returns 1 below, while black, white and not go on to the page without objects.
    if (rop == kRop2Black || rop == kRop2White || rop == kRop2Nop || rop == kRop2Not) pen = nullptr, brush = nullptr;
    nonCopy = rop != kRop2Black && rop != kRop2CopyPen && rop != kRop2NotCopyPen && rop != kRop2White;
  }
  // A null pen leaves nothing to draw for a polyline or pen polygon; other shapes may still be
  // filled, so they only lose the pen.
  if (pen != nullptr && pen->logical.lopnStyle == kPenStyleNull) {
    if (style == kStylePolyline || style == kStylePenPolygon) return 1;
    pen = nullptr;
  }
  if (brush != nullptr && brush->logical.lbStyle == kBrushStyleHollow) {
    if (style == kStyleScanLines) return 1;
    brush = nullptr;
  }
  if (style == kStyleScanLines && brush != nullptr) pen = nullptr;
  if (style == kStylePolyline || style == kStylePenPolygon) brush = nullptr;
  // With no objects left, only black, white and not can still change the page. A call without a
  // mode also passes.
  if (pen == nullptr && brush == nullptr && mode != nullptr && mode->Rop2 != kRop2Black &&
      mode->Rop2 != kRop2White && mode->Rop2 != kRop2Not)
    return 1;

  // Done after the tests above, so that objects dropped from this call are neither stamped with
  // the page number nor entered in the palette.
  BringUpToPage(context, page, brush, pen);
  const bool whitePen = pen != nullptr && IsWhite(pen->logical.lopnColor);
  std::int32_t blackWhite = 0, paintsWhite = 0;
  IsBrushBlackWhite(brush, mode, 0, 0, &blackWhite, &paintsWhite);

  // A clip rectangle of less than two units is widened by one on each side.
  QXRECT widened;
  if (clip != nullptr) {
    // The caller's rectangle is const, so a copy is widened. A top of 10 and bottom of 11 become 9
    // and 12; a height of 2 or more stays as it is.
    widened = *clip;
    if (widened.bottom - widened.top < 2) --widened.top, ++widened.bottom;
    if (widened.right - widened.left < 2) --widened.left, ++widened.right;
    clip = &widened;
  }
  if (const std::int32_t yielded = BrmYield(context, 0, 0); yielded < 0) {
    // Storing the negative answer makes this failure sticky for the calls that follow.
    context->drawError = yielded;
    return 0;
  }

  std::int32_t result = 0;
  // The scanning pass only describes the call, so it takes pen and brush together and needs no
  // split into passes.
  if (data->scanPass) {
    result = page->PSOutput(context, style, count, points, pen, brush, mode, clip, penStyle, nullptr, nullptr);
  } else {
    const bool opaque = mode != nullptr && mode->bkMode == kBkOpaque;
    // A white pass goes first only for a black-and-white brush on an opaque background, under an
    // operation that does not combine with the page.
    const bool whiteFirst = blackWhite && !nonCopy && opaque;
    if ((pen != nullptr && brush != nullptr && (whitePen || paintsWhite)) || whiteFirst) {
      // The call's result is the first failing pass's, else the last's.
      bool failed = false;
      const auto pass = [&](GOPPEN* passPen, GOPBRUSH* passBrush) {
        const std::int32_t r =
            page->DDIOutput(context, style, count, points, passPen, passBrush, mode, clip, penStyle, nullptr);
        // Once a pass has failed its 0 is kept: results 5, 0, 7 return 0. The later passes are
        // still drawn.
        if (!failed) result = r;
        failed = failed || r == 0;
      };
      if (whiteFirst) {
        // Scoped to this block, so the white brush is deleted before the real brush is drawn.
        WhiteBrush white(context);
        if (white.made) pass(nullptr, &white.brush);
      }
      // The fill goes before the pen, so that the outline ends up on top of it.
      pass(nullptr, brush);
      if (pen != nullptr) pass(pen, nullptr);
    } else {
      result = page->DDIOutput(context, style, count, points, pen, brush, mode, clip, penStyle, nullptr);
    }
  }
  if (context->drawError < 0) return 0;
  // A page answer of 0 is turned into the sticky error, which is what callers that ignore the
  // result leave behind for later calls.
  if (result == 0) context->drawError = kNothingDrawn;
  return result;
}

}  // namespace gdibridge
