// The recording pass: each output call goes to the black logical page, the
// colour page or both, by what the scanning pass found under its area;
// scaled to the logical page's resolution, its objects realised for that
// page, its colours made palette indices where the page takes them.
#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "printing/driver/gdibridge/user_mode/ddi_page.h"
#include "printing/driver/gdibridge/user_mode/drawing/ddi_mapping.h"
#include "printing/driver/gdibridge/user_mode/drawing/output_entry.h"
#include "printing/driver/gdibridge/user_mode/drawing/point_counts.h"
#include "printing/driver/gdibridge/user_mode/page_palette.h"
#include "printing/plugins/jobwrap/page_scan_entries.h"

namespace gdibridge {
namespace {

// Sends lines, shapes and scan lines to the logical pages through RBOutput. DDIOutput chooses the
// pages; when both are chosen it draws the colour page first and goes on to the black page if that
// answered 1. ScaleAndSendOutput does the work for one page: it creates the pen and brush objects,
// converts coordinates with two AxisScale values and repeats a scan line that covers several
// destination rows. Both functions change the caller's mode for a send and put it back, while
// points and clip are scaled in copies.
constexpr std::uint16_t kNothingSent = 0xFFFF;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kNearBlack = 0x010000;
constexpr std::uint32_t kPaletteKind = 3;  // colour kind of a page drawn in palette indices
constexpr int kWhiteOutVariant = 3;
constexpr int kPaletteVariant = 2;

struct Target {
  int pageKind;
  RBPAGEHANDLE* recording;
  std::uint32_t colourKind;
  const std::int16_t* resolution;
};

// One axis's scale from the page's resolution to a logical page's: a whole
// factor where the logical page's resolution is a multiple of the page's,
// else the exact ratio (a 300 dpi black page under a 600 dpi page halves
// its coordinates, where the integer quotient 0 would collapse them).
struct AxisScale {
  std::int32_t to, from;
  bool whole;
  std::int16_t factor;
  // The page's resolution must not be 0, as it divides here; ScaleAndSendOutput returns before
  // building a scale in that case. 1200 over 600 gives the whole factor 2, while 900 over 600 uses
  // the ratio.
  AxisScale(std::int16_t target, std::int16_t page)
      : to(target), from(page), whole(target >= page && target % page == 0),
        factor(static_cast<std::int16_t>(target / page)) {}
  std::int16_t operator()(std::int16_t v) const {
    if (whole) return SafeScaleSigned16(v, factor);
    const std::int64_t product = static_cast<std::int64_t>(v) * to;
    std::int64_t q = product / from;
    // Division truncates towards 0, so a negative quotient with a remainder is lowered by one.
    // From 600 to 300, -1 gives -1 and not 0, which keeps the steps even across the origin.
    if (product % from != 0 && (product < 0) != (from < 0)) --q;  // floor
    return Safe32to16(static_cast<std::int32_t>(std::clamp<std::int64_t>(q, INT32_MIN, INT32_MAX)));
  }
  // The destination rows source row v covers: at least one.
  std::int32_t RowsOf(std::int16_t v) const {
    if (whole) return factor;
    const std::int32_t first = (*this)(v);
    // Measures the gap to the next row's place. From 600 to 900, row 1 lands on 1 and row 2 on 3,
    // so row 1 covers two rows; row 0 covers one. The largest 16-bit row has no successor and
    // counts as one.
    const std::int32_t next = v < 0x7FFF ? (*this)(static_cast<std::int16_t>(v + 1)) : first + 1;
    return next > first ? next - first : 1;
  }
};

}  // namespace

static std::uint16_t ScaleAndSendOutput(DeviceContext* context, std::int16_t style, std::int16_t count, const QXPOINT* points,
                                 GOPPEN* pen, GOPBRUSH* brush, DRAWMODE* mode, const QXRECT* clip,
                                 const QXPENSTYLE* penStyle, const void* counts, const Target& target,
                                 const PUBLICPAGEDATA& page, bool brushWhite, bool penWhite) {
  if (page.pageResolution[0] == 0 || page.pageResolution[1] == 0) return 0;
  const std::uint32_t savedText = mode != nullptr ? mode->TextColor : 0;
  const std::uint32_t savedBack = mode != nullptr ? mode->bkColor : 0;
  // Later choices override earlier ones: palette pages replace the imaging mode's variant, and a
  // white-out replaces both.
  int variant = page.useImagingMode ? page.imagingMode : 1;
  if (target.colourKind == kPaletteKind) {
    if (mode != nullptr) {
      // The colours become indices in the caller's own mode, so each return from here on has to go
      // through restore.
      mode->TextColor = GetUsedPaletteIndex(context, mode->TextColor);
      mode->bkColor = GetUsedPaletteIndex(context, mode->bkColor);
    }
    variant = kPaletteVariant;
  }
  RBPHYSBRUSH* brushObject = nullptr;
  RBPHYSPEN* penObject = nullptr;
  if (brush != nullptr) {
    if (brushWhite) variant = kWhiteOutVariant;
    brushObject = CreateRBBrush(target.recording, context, target.pageKind, variant, brush);
  }
  if (pen != nullptr) {
    if (penWhite) variant = kWhiteOutVariant;
    penObject = CreateRBPen(target.recording, context, target.pageKind, variant, pen);
  }
  const auto restore = [&] {
    if (mode != nullptr) mode->TextColor = savedText, mode->bkColor = savedBack;
  };
  if (context->drawError < 0) {
    restore();
    return 0;
  }

  const AxisScale fx(target.resolution[0], page.pageResolution[0]);
  const AxisScale fy(target.resolution[1], page.pageResolution[1]);
  // One differing axis is enough to scale both; an axis with equal resolutions then has factor 1
  // and keeps its values.
  const bool scale = target.resolution[0] != page.pageResolution[0] || target.resolution[1] != page.pageResolution[1];
  QXRECT scaledClip;
  std::vector<QXPOINT> scaled;
  std::int32_t scanRows = 1;
  if (scale) {
    if (clip != nullptr) {
      scaledClip = {fx(clip->left), fy(clip->top), fx(clip->right), fy(clip->bottom)};
      clip = &scaledClip;
    }
    // The number of points comes from counts as well as count, so count alone must not size the
    // copy. Zero or a negative number gives an empty copy.
    const std::int32_t n = PointsOf(counts, count);
    try {
      scaled.assign(points, points + (n > 0 ? n : 0));
    } catch (const std::bad_alloc&) {
      restore();
      return kNothingSent;
    }
    for (std::size_t i = 0; i < scaled.size(); ++i) {
      if (style == kStyleScanLines) {
        // The first point is the line's y; the others are pairs of x.
        if (i == 0) {
          // Read before the next line overwrites y, because RowsOf needs the unscaled row.
          scanRows = fy.RowsOf(scaled[0].y);
          scaled[0].y = fy(scaled[0].y);
        } else {
          // Both members hold horizontal positions here, so both take the horizontal scale.
          scaled[i].x = fx(scaled[i].x);
          scaled[i].y = fx(scaled[i].y);
        }
      } else {
        scaled[i].x = fx(scaled[i].x);
        scaled[i].y = fy(scaled[i].y);
      }
    }
    points = scaled.data();
  }
  const RBPROCTABLE& procs = context->driverData->rbProcs;
  if (procs.RBOutput == nullptr || target.recording == nullptr) {
    restore();
    return kNothingSent;
  }
  // This first send carries bandPlanning[0] as its last argument; the repeats below pass null.
  std::uint16_t result = static_cast<std::uint16_t>(procs.RBOutput(
      target.recording, context, style, count, points, penObject, brushObject, mode, clip, penStyle, counts,
      reinterpret_cast<void*>(static_cast<std::uintptr_t>(context->bandPlanning[0]))));
  // From 600 to 1200, row 3 is sent at 6 above and once more here at 7. Without the repeat, rows
  // would stay empty between scan lines. An answer other than 1 ends the repeats and is returned,
  // and y stops at 0x7FFF so that it cannot wrap.
  if (style == kStyleScanLines && scale && scanRows > 1 && result == 1 && !scaled.empty()) {
    // The scan line once for every destination row its row covers.
    for (std::int32_t row = 1; row < scanRows && result == 1 && scaled[0].y < 0x7FFF; ++row) {
      ++scaled[0].y;
      result = static_cast<std::uint16_t>(procs.RBOutput(target.recording, context, style, count, scaled.data(),
                                                         penObject, brushObject, mode, clip, penStyle, counts,
                                                         nullptr));
    }
  }
  restore();
  return result;
}

std::uint16_t DDIPage::DDIOutput(DeviceContext* context, std::int16_t style, std::int16_t count,
                                 const QXPOINT* points, GOPPEN* pen, GOPBRUSH* brush, DRAWMODE* mode,
                                 const QXRECT* clip, const QXPENSTYLE* penStyle, const void* counts) {
  const bool hasBlack = kPageKind != -1 && kRecorder != nullptr;
  const bool hasColour = colorPageKind != -1 && colorRecorder != nullptr;
  if (!hasBlack && !hasColour) return kNothingSent;
  bool toBlack = false, toColour = false, whiteOut = false;
  const bool group = style == kStyleScanGroupBegin || style == kStyleScanGroupEnd;
  if (!hasBlack || !hasColour) {
    toBlack = hasBlack;
    toColour = hasColour;
  } else if (group) {
    // The scan lines between a begin and an end are routed one by one and may go to either page,
    // so both pages must see the group open and close.
    toBlack = toColour = true;
  } else {
    // Compares the low 24 bits of the colour. A null pen draws nothing and does not count as
    // white.
    const bool whitePen = pen != nullptr && pen->logical.lopnStyle != kPenStyleNull &&
                          (pen->logical.lopnColor & kWhite) == kWhite && mode != nullptr;
    std::int32_t blackWhite = 0, paintsWhite = 0;
    IsBrushBlackWhite(brush, mode, 0, 0, &blackWhite, &paintsWhite);
    // White has to cover what is already on either page, so it goes to both without a scan. Which
    // object decides depends on the style: polylines look at the pen alone, filled shapes at pen
    // or brush, and scan lines at the pen only if there is no brush.
    if (whitePen || paintsWhite) {
      if (style == kStyleScanLines) toBlack = toColour = paintsWhite || (whitePen && brush == nullptr);
      else if (style == kStyleRectangle || style == kStyleWindingPolygon || style == kStyleAlternatePolygon)
        toBlack = toColour = true;
      else if (style == kStylePolyline || style == kStylePenPolygon) toBlack = toColour = whitePen;
    }
    if (!toBlack && !toColour) {
      PSObject area;
      // A paint area already held in the driver data is used as it is; otherwise PSOutput finds
      // out what lies under this call.
      if (context->driverData->paintArea != nullptr) area = *static_cast<const PSObject*>(context->driverData->paintArea);
      else PSOutput(context, style, count, points, pen, brush, mode, clip, penStyle, counts, &area);
      if (!area.hasColor && !area.hasGrey) {
        toBlack = true;
      } else {
        toColour = true;
        if (area.blackBrushImage && pageData.modeFlag == 1) whiteOut = toBlack = true;
      }
      // Tested after the choice above and able to override it: a hatched or pattern brush over
      // black goes to both pages even where the scan found no colour, with the black page whitened
      // beneath it.
      if (area.hasBlack && brush != nullptr &&
          (brush->logical.lbStyle == kBrushStyleHatched || brush->logical.lbStyle == kBrushStylePattern))
        whiteOut = toBlack = toColour = true;
    }
  }

  std::uint16_t result = kNothingSent;
  if (toColour) {
    // Black on the colour page is drawn as 0x010000, so that it is not
    // taken for the black page's ink.
    const bool solid = brush != nullptr && brush->logical.lbStyle == kBrushStyleSolid && mode != nullptr;
    const DRAWMODE saved = mode != nullptr ? *mode : DRAWMODE{};
    if (solid) {
      // Done before ScaleAndSendOutput, so that on a palette page the index looked up is that of
      // 0x010000 and not that of black.
      if ((mode->TextColor & kWhite) == 0) mode->TextColor = mode->LTextColor = kNearBlack;
      if ((mode->bkColor & kWhite) == 0) mode->bkColor = mode->LbkColor = kNearBlack;
    }
    const Target colour{colorPageKind, colorRecorder, context->driverData->colorColorKind, pageData.colorResolution};
    result = ScaleAndSendOutput(context, style, count, points, pen, brush, mode, clip, penStyle, counts, colour,
                                pageData, false, false);
    if (solid) {
      mode->TextColor = saved.TextColor, mode->LTextColor = saved.LTextColor;
      mode->bkColor = saved.bkColor, mode->LbkColor = saved.LbkColor;
    }
    // 1 is the answer for success. Any other ends the call here, before the black page has been
    // drawn on.
    if (result != 1) return result;
  }
  if (toBlack) {
    const DRAWMODE saved = mode != nullptr ? *mode : DRAWMODE{};
    if (whiteOut && mode != nullptr) {
      // Text and background turn white so that the shape erases the black page where the colour
      // page shows it. An operation that leaves the destination alone is kept, since turning it
      // into a copy would erase where nothing was to be drawn.
      mode->TextColor = mode->bkColor = kWhite;
      if (mode->Rop2 != kRop2Nop) mode->Rop2 = kRop2CopyPen;
    }
    const Target black{kPageKind, kRecorder, context->driverData->kColorKind, pageData.kResolution};
    // The white flags are set just for objects that exist; a null pen or brush stays null on the
    // white-out too.
    result = ScaleAndSendOutput(context, style, count, points, pen, brush, mode, clip, penStyle, counts, black,
                                pageData, whiteOut && brush != nullptr, whiteOut && pen != nullptr);
    if (mode != nullptr) *mode = saved;
  }
  return result;
}

}  // namespace gdibridge
