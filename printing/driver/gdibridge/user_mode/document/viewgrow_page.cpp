// The VIEWGROW page renderer: one registered page scaled by a percentage on
// its own paper, or fitted, keeping its aspect ratio, into the printable
// area of another paper. The page still renders at its own size, band by
// band; each band is reduced or enlarged on its way to the virtual printer,
// which sees a page on the target paper.
//
// Decisions where the design leaves the direction open: the direction
// follows the fitted output, not the target. The fit keeps the aspect
// ratio, so the output is no larger than the source in both directions
// (reduced) or no smaller in both (enlarged), up to the roundings, whose few
// pixels of disagreement are clamped to the source's size. A percentage
// above 100 therefore enlarges, within the black enlargement's factor of 6
// (-14 beyond, before anything is sent). A percentage of 0 and a target
// paper the printer does not list fail the page with -16 before anything is
// sent, like a source that cannot be fitted.
#include <algorithm>
#include <utility>

#include "printing/driver/gdibridge/user_mode/ddi_page.h"
#include "printing/driver/gdibridge/user_mode/device_context.h"
#include "printing/driver/gdibridge/user_mode/document/document.h"
#include "printing/driver/gdibridge/user_mode/document/layout_renderers.h"
#include "printing/driver/gdibridge/user_mode/scaling/band_scaling.h"
#include "printing/printcore/virtual_printer.h"
#include "printing/printcore/vp_api.h"
#include "printing/printcore/vp_capabilities.h"

namespace gdibridge {
namespace {

using layout::BandBitmap;
using layout::ByRatio;
using layout::kNotFitting;
using layout::kUnitsPerInch;

struct GrowPlane {
  bool present = false;
  std::uint32_t source[2] = {0, 0};  // the tag's extents
  std::uint32_t out[2] = {0, 0};     // ow, oh
  std::uint16_t res[2] = {0, 0};
  std::uint32_t bandHeight = 0, lastBandHeight = 0;
  std::uint16_t planes = 0, bitsPerPixel = 0;
  BandBitmap source_band, destination;
  const GrowPlane* lead = nullptr;

  bool leads() const { return lead == this; }
  std::uint32_t Y(std::uint32_t v) const { return leads() ? v : ByRatio(v, res[1], lead->res[1]); }
};

// The page's own paper, put back however the page ends.
class PaperSwap {
 public:
  explicit PaperSwap(PUBLICPAGEDATA* page) : page_(page), paperSize_(page->paperSize), format_(page->pageFormat) {}
  ~PaperSwap() { Own(); }
  void Target(std::uint16_t paper, const PAPERFORMAT& format) {
    targetSize_ = paper, target_ = format, active_ = true;
    Put();
  }
  void Own() {
    page_->paperSize = paperSize_;
    page_->pageFormat = format_;
  }
  void Put() {
    if (!active_) return;
    page_->paperSize = targetSize_;
    page_->pageFormat = target_;
  }

 private:
  PUBLICPAGEDATA* page_;
  std::uint16_t paperSize_;
  PAPERFORMAT format_;
  bool active_ = false;
  std::uint16_t targetSize_ = 0;
  PAPERFORMAT target_{};
};

VPCapabilities* CapabilitiesOf(DeviceContext* c) {
  if (c->virtualPrinter != nullptr && c->virtualPrinter->Capabilities() != nullptr) return c->virtualPrinter->Capabilities();
  return c->capabilities;
}

// The target paper's descriptor, or null when the printer does not list it.
const PaperSizeDescriptor* TargetPaper(DeviceContext* c, SupportedPaperSizes& sizes, std::uint16_t paper) {
  VPCapabilities* capabilities = CapabilitiesOf(c);
  if (capabilities == nullptr || capabilities->GetSupportedPaperSizes(sizes) < 0) return nullptr;
  const PaperSizeDescriptor* descriptor = sizes[paper];
  return descriptor == sizes.end() ? nullptr : descriptor;
}

bool Fits16(std::uint64_t value) { return value > 0 && value <= UINT16_MAX; }

std::int32_t Scale(DeviceContext* c, GrowPlane& plane, bool enlarge, bool black, std::uint32_t rows) {
  BITMAP_OBJ* from = plane.source_band.get();
  BITMAP_OBJ* to = plane.destination.get();
  const bool onePlaneBits = !black && plane.bitsPerPixel == 1;  // three 1-bit colour planes
  if (enlarge && onePlaneBits) return layout::ScaleEachPlane(c, from, to, nullptr, layout::EnlargeKPlane);
  if (enlarge) {
    if (black) return VGUpscaleKBitmap(c, from, to);
    return plane.planes == 1 ? VGUpscaleIndexedBitmap(c, from, to) : VGUpscaleRGBBitmap(c, from, to);
  }
  if (!layout::FitsI16(plane.out[0]) || !layout::FitsI16(rows)) return kNotFitting;
  const QXRECT rect{0, 0, static_cast<std::int16_t>(plane.out[0]), static_cast<std::int16_t>(rows)};
  if (black) return DownScaleKBitmap(c, from, to, &rect);
  if (onePlaneBits) return layout::ScaleEachPlane(c, from, to, &rect, DownScaleKBitmap);
  return plane.planes == 1 ? DownScaleIndexedBitmap(c, from, to, &rect) : DownScaleRGBBitmap(c, from, to, &rect);
}

}  // namespace

std::int32_t Document::RenderVIEWGROWPage(DeviceContext* c, std::uint16_t logicalPage) {
  auto* page = dynamic_cast<DDIPage*>(pages.Peek(logicalPage));
  if (page == nullptr) return layout::FinishLayoutPage(c, kDocNotRendered, 0);
  c->pageData = &page->pageData;
  PUBLICPAGEDATA* description = &page->pageData;
  if ((viewGrowByPercent && viewGrowPercent == 100) ||
      (!viewGrowByPercent && viewGrowPaper == description->paperSize))
    return RenderSimplePage(c, logicalPage);
  if (viewGrowByPercent && viewGrowPercent == 0) return layout::FinishLayoutPage(c, kNotFitting, 0);
  // The scaled rows are not the page's: its black-only areas must not steer
  // them. The page object keeps its own pointer and frees the tables.
  description->pageScanInfo = nullptr;

  DDIPAGEDATA info;
  std::int32_t result = page->GetDDIPageInfo(c, &info);
  if (result < 0) return layout::FinishLayoutPage(c, result, 0);
  GrowPlane k, colour;
  const auto take = [](GrowPlane* plane, bool present, const PAGESTUFFtag& tag, std::int16_t rx, std::int16_t ry,
                       std::uint16_t planes, std::uint16_t bits) {
    plane->present = present;
    plane->source[0] = static_cast<std::uint16_t>(tag.pageExtentX);
    plane->source[1] = tag.pageExtentY;
    plane->res[0] = static_cast<std::uint16_t>(rx), plane->res[1] = static_cast<std::uint16_t>(ry);
    plane->bandHeight = tag.bandHeight, plane->lastBandHeight = tag.lastBandHeight;
    plane->planes = planes, plane->bitsPerPixel = bits;
  };
  take(&k, info.hasKPage != 0, page->kPage, info.kResolutionX, info.kResolutionY, info.kPlanes, info.kBitsPerPixel);
  take(&colour, info.hasColorPage != 0, page->colorPage, info.colorResolutionX, info.colorResolutionY,
       info.colorPlanes, info.colorBitsPerPixel);
  GrowPlane& lead = colour.present ? colour : k;
  if (!lead.present || lead.source[0] == 0 || lead.source[1] == 0 || lead.res[0] == 0 || lead.res[1] == 0)
    return layout::FinishLayoutPage(c, kNotFitting, 0);
  k.lead = colour.lead = &lead;

  // The target: the source by the percentage, or the target paper's
  // printable area at the leading plane's resolution.
  std::uint64_t target[2];
  SupportedPaperSizes sizes;
  const PaperSizeDescriptor* paper = nullptr;
  if (viewGrowByPercent) {
    for (int axis = 0; axis < 2; ++axis) target[axis] = static_cast<std::uint64_t>(lead.source[axis]) * viewGrowPercent / 100;
  } else {
    if ((paper = TargetPaper(c, sizes, viewGrowPaper)) == nullptr) return layout::FinishLayoutPage(c, kNotFitting, 0);
    const std::int16_t* r = colour.present ? description->colorResolution : description->kResolution;
    PAPERFORMAT format{};
    if (paper->getPaperFormat(&format, static_cast<std::uint16_t>(r[0]), static_cast<std::uint16_t>(r[1]),
                              static_cast<std::int16_t>(description->orientation), description->customWidth,
                              description->customLength, DocBookletPage(this)) < 0)
      return layout::FinishLayoutPage(c, kNotFitting, 0);
    target[0] = static_cast<std::uint64_t>(std::max(0, format.width - format.leftMargin - format.rightMargin));
    target[1] = static_cast<std::uint64_t>(std::max(0, format.length - format.topMargin - format.bottomMargin));
  }
  Pix_2d fitted{};
  if (!Fits16(target[0]) || !Fits16(target[1]) ||
      NUP_ComputeScaledDimensions({static_cast<std::uint16_t>(target[0]), static_cast<std::uint16_t>(target[1])},
                                  {static_cast<std::uint16_t>(lead.source[0]), static_cast<std::uint16_t>(lead.source[1])},
                                  &fitted) < 0)
    return layout::FinishLayoutPage(c, kNotFitting, 0);
  lead.out[0] = fitted.width & ~7u;
  lead.out[1] = fitted.height;
  const bool enlarge = !(lead.out[0] <= lead.source[0] && lead.out[1] <= lead.source[1]);
  if (enlarge)
    for (int axis = 0; axis < 2; ++axis) lead.out[axis] = std::max(lead.out[axis], lead.source[axis]);
  if (lead.out[0] == 0 || lead.out[1] == 0) return layout::FinishLayoutPage(c, kNotFitting, 0);
  const layout::ScaledBands bands =
      layout::ScaleBandHeights(lead.bandHeight, lead.lastBandHeight, info.bandCount, lead.source[1], lead.out[1]);

  // The black plane follows colour through the ratio of resolutions, exact
  // when black is the coarser plane.
  if (colour.present && k.present) {
    k.out[0] = ByRatio(lead.out[0], k.res[0], colour.res[0]);
    k.out[1] = ByRatio(lead.out[1], k.res[1], colour.res[1]);
    if (enlarge)
      for (int axis = 0; axis < 2; ++axis) k.out[axis] = std::max(k.out[axis], k.source[axis]);
  }
  const bool rotated = [&] {
    const std::int16_t angle = description->orientation == 1 ? description->pageFormat.portraitAngle
                                                             : description->pageFormat.landscapeAngle;
    return angle == 90 || angle == 270;
  }();
  for (GrowPlane* plane : {&k, &colour}) {
    if (!plane->present) continue;
    if (rotated) {
      plane->out[0] = std::exchange(plane->out[1], plane->out[0]) & ~7u;
      plane->source[0] = plane->source[1];
      std::swap(plane->res[0], plane->res[1]);
    }
  }
  // The 1-bit enlargement stops at factor 6: refused before anything is sent.
  for (const GrowPlane* plane : {&k, &colour})
    if (enlarge && plane->present && plane->bitsPerPixel == 1 && plane->source[0] != 0 &&
        plane->out[0] / plane->source[0] > kMaxKUpscaleFactor)
      return layout::FinishLayoutPage(c, kScaleFactorTooLarge, 0);

  layout::ContextBands contextBands{c};
  for (GrowPlane* plane : {&k, &colour}) {
    if (!plane->present) continue;
    const std::uint32_t rows = plane->leads() ? bands.height : plane->Y(bands.height) + 1;
    if ((result = layout::MakeBandBitmap(c, plane->out[0], rows, plane->planes, plane->bitsPerPixel,
                                         &plane->destination)) < 0 ||
        (result = layout::MakeBandBitmap(c, plane->source[0], plane->bandHeight, plane->planes, plane->bitsPerPixel,
                                         &plane->source_band)) < 0)
      return layout::FinishLayoutPage(c, result, 0);
  }
  c->kBand = k.destination.get();
  c->colorBand = colour.destination.get();

  PaperSwap paperSwap(description);
  if (paper != nullptr) {
    PAPERFORMAT format{};
    if (paper->getPaperFormat(&format, static_cast<std::uint16_t>(description->pageResolution[0]),
                              static_cast<std::uint16_t>(description->pageResolution[1]),
                              static_cast<std::int16_t>(description->orientation), description->customWidth,
                              description->customLength, DocBookletPage(this)) < 0)
      return layout::FinishLayoutPage(c, kNotFitting, 0);
    paperSwap.Target(viewGrowPaper, format);
  }
  const GrowPlane& reference = !k.present                                          ? colour
                               : colour.present && colour.res[1] < k.res[1] ? colour
                                                                             : k;
  VirtualPrinter* printer = c->virtualPrinter;
  if ((result = VPStartPage(printer, c, description, logicalPage, 0, reference.res[1],
                            static_cast<std::uint16_t>(description->pageResolution[0]),
                            static_cast<std::uint16_t>(description->pageResolution[1]))) < 0 ||
      (result = VPTopOfPage(printer, c, description)) < 0 ||
      (result = VPSetGraphicsMode(printer, c, description, colour.destination.get(), colour.res[0], colour.res[1],
                                  k.destination.get(), k.res[0], k.res[1])) < 0)
    return layout::FinishLayoutPage(c, result, 0);

  std::int32_t bandFailure = 0;
  std::uint32_t p = 0;  // rows of the leading plane sent
  const std::uint16_t n = info.bandCount;
  for (std::uint16_t i = 0; i < n; ++i) {
    const bool last = i + 1 == n;
    if (last && bands.lastHeight == 0) break;
    const std::uint32_t leadRows = last ? bands.lastHeight : bands.Rows(i);
    for (GrowPlane* plane : {&k, &colour}) {
      if (!plane->present) continue;
      layout::FillWhite(plane->destination.get());
      layout::SetRows(plane->source_band.get(), last ? plane->lastBandHeight : plane->bandHeight);
      layout::SetRows(plane->destination.get(), plane->Y(p + leadRows) - plane->Y(p));
    }
    std::int32_t kInked = 0, colourInked = 0;
    c->kBand = k.source_band.get();
    c->colorBand = colour.source_band.get();
    paperSwap.Own();
    layout::NoteBandFailure(
        c, page->RenderKestrel(c, k.source_band.get(), colour.source_band.get(), i, &kInked, &colourInked),
        &bandFailure);
    paperSwap.Put();
    c->kBand = k.destination.get();
    c->colorBand = colour.destination.get();
    for (GrowPlane* plane : {&k, &colour}) {
      const bool inked = plane == &k ? kInked != 0 : colourInked != 0;
      if (!plane->present || !inked) continue;
      if ((result = Scale(c, *plane, enlarge, plane == &k, layout::RowsOf(plane->destination.get()))) != 0)
        return layout::FinishLayoutPage(c, result < 0 ? result : kNotFitting, bandFailure);
    }
    if (i != 0 && !last && !kInked && !colourInked) {
      // The distance in the leading plane's own rows: colour's when it
      // exists, even where black is the reference plane.
      result = VPReceiveBlankBand(printer, c, static_cast<std::int32_t>(leadRows * kUnitsPerInch / lead.res[1]));
    } else {
      result = layout::SendBitmaps(c, this, description, colour.destination.get(), colour.res,
                                   colour.present ? colour.Y(p) : 0, k.destination.get(), k.res,
                                   k.present ? k.Y(p) : 0);
    }
    if (result < 0) return layout::FinishLayoutPage(c, result, bandFailure);
    p += leadRows;
  }
  result = VPEndPage(printer, c, nullptr, nullptr);
  return layout::FinishLayoutPage(c, result < 0 ? result : 0, bandFailure);
}

}  // namespace gdibridge
