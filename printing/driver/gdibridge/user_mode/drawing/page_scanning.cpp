// The scanning pass's description of a drawing call: its area and whether it
// puts black-and-white, grey or colour ink on the page and reads what is
// there; registered in the page's scan information, or in query mode asked
// of it.
#include <algorithm>

#include "printing/driver/gdibridge/user_mode/ddi_page.h"
#include "printing/driver/gdibridge/user_mode/drawing/output_entry.h"
#include "printing/driver/gdibridge/user_mode/drawing/point_counts.h"
#include "printing/driver/gdibridge/user_mode/page_palette.h"
#include "printing/plugins/jobwrap/page_scan_entries.h"

namespace gdibridge {
namespace {

// The flags gather ink from brush and pen together, so contributions are merged and never reset
// between the two.
struct Content {
  std::uint8_t black = 0, grey = 0, colour = 0;
};

void BrushContent(const GOPBRUSH* brush, Content* c) {
  if (brush == nullptr) return;
  switch (brush->logical.lbStyle) {
    case kBrushStyleSolid:
      AnalyzeColor(brush->logical.lbColor, &c->black, &c->grey, &c->colour);
      break;
    case kBrushStyleHollow:
      break;
    case kBrushStyleHatched:
      // A hatch counts both its line colour and its background, whatever the background mode of
      // the call.
      AnalyzeColor(brush->logical.lbColor, &c->black, &c->grey, &c->colour);
      AnalyzeColor(BrushBackground(brush->logical), &c->black, &c->grey, &c->colour);
      break;
    case kBrushStylePattern:
      c->black |= brush->blackWhite != 0;
      c->grey |= brush->grey != 0;
      c->colour |= brush->colour != 0;
      break;
    default:
      // An unknown style is taken to hold every kind of ink, so that no content goes unreported.
      c->black = c->grey = c->colour = 1;
  }
}

void Narrow(PSObject* box, const QXRECT* clip) {
  if (clip == nullptr) return;
  // Only the overlap is kept. A box from 0 to 10 against a clip from 20 to 30 ends with left 20
  // and right 10, and such an inverted box is passed on as it is.
  box->left = std::max(box->left, clip->left);
  box->top = std::max(box->top, clip->top);
  box->right = std::min(box->right, clip->right);
  box->bottom = std::min(box->bottom, clip->bottom);
}

}  // namespace

// With an area given the call is a question: the answer is written there and nothing is
// registered. Without one the box is registered with its ink flags. The result is 1 either way.
std::int16_t DDIPage::PSOutput(DeviceContext* context, std::int16_t style, std::int16_t count, const QXPOINT* points,
                               const GOPPEN* pen, const GOPBRUSH* brush, const DRAWMODE* mode, const QXRECT* clip,
                               const QXPENSTYLE*, const void* counts, PSObject* area) {
  if (count <= 0 || points == nullptr) return 1;
  // This runs before the query test, so a question also marks the page as not blank.
  if ((style == kStyleScanLines || style == kStyleRectangle || style == kStyleAlternatePolygon) &&
      context->pageData != nullptr)
    context->pageData->pageBlank = 0;
  const std::int32_t n = PointsOf(counts, count);
  if (n <= 0) return 1;
  PSObject box;
  if (style == kStyleScanLines) {
    // Scan lines use the points differently: the first gives the row in y, and each later one a
    // span, left in x and right in y. With row 50 and spans (10, 30) and (40, 60) the box is 10 to
    // 60 at row 50.
    box.top = box.bottom = points[0].y;
    box.left = 32767;
    box.right = -32768;
    for (std::int32_t i = 1; i < n; ++i) {
      box.left = std::min(box.left, points[i].x);
      box.right = std::max(box.right, points[i].y);
    }
    // Without spans the starting extremes 32767 and -32768 would remain, so both sides become 0.
    if (n == 1) box.left = box.right = 0;
  } else {
    box.left = box.right = points[0].x;
    box.top = box.bottom = points[0].y;
    for (std::int32_t i = 1; i < n; ++i) {
      box.left = std::min(box.left, points[i].x);
      box.right = std::max(box.right, points[i].x);
      box.top = std::min(box.top, points[i].y);
      box.bottom = std::max(box.bottom, points[i].y);
    }
  }
  Narrow(&box, clip);
  if (area != nullptr) {
    PSObject query = box;
    // Without scan information everything counts as there, so that no
    // colour is drawn on the black page alone.
    if (PSIGetAreaInfo(pageScanInfo, &query, context, &pageData) < 0) query.hasBlack = query.hasColor = 1;
    *area = query;
    return 1;
  }

  DRIVERDATA* data = context->driverData;
  if (data->trackColors && brush != nullptr && mode != nullptr && brush->logical.lbStyle == kBrushStyleHatched) {
    GetPaletteIndex(context, mode->TextColor);
    GetPaletteIndex(context, mode->bkColor);
  }
  bool readsDestination = false;
  // A call without a mode counts as a plain copy, which reads nothing from the page.
  const std::int16_t rop = mode != nullptr ? mode->Rop2 : kRop2CopyPen;
  // Inverting the page reads it but, unlike the other combining operations below, does not force
  // hiColorsForced.
  if (rop == kRop2Not) {
    readsDestination = true;
  } else if (rop != kRop2Black && rop != kRop2NotCopyPen && rop != kRop2Nop && rop != kRop2CopyPen &&
             rop != kRop2White) {
    readsDestination = true;
    if (data->trackColors) data->hiColorsForced = 1;
  }
  Content content;
  BrushContent(brush, &content);
  if (pen != nullptr) {
    content.black |= pen->blackWhite != 0;
    content.grey |= pen->grey != 0;
    content.colour |= pen->colour != 0;
  }
  // A call with neither pen nor brush is still registered, with its ink flags at 0 and isDrawn
  // set.
  box.hasBlack = content.black;
  box.hasGrey = content.grey;
  box.hasColor = content.colour;
  box.isDrawn = 1;
  box.blackBrushImage = 0;
  box.usesDestination = readsDestination;
  PSIRegisterObject(pageScanInfo, &box, context, &pageData);
  return 1;
}

}  // namespace gdibridge
