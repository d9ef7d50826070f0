// The plain page renderer: one registered page on one sheet side, band by
// band from the page's replay into the virtual printer. Clean bands in the
// middle of the page go out as a blank-band distance instead of pixels.
//
// Mended: a band whose replay failed without the failure becoming the job's
// sticky error (a bad bitmap, a replay that cannot be opened, no memory) made
// the page go out blank and the job report success. Such a failure now
// becomes the sticky error too; the page is still sent as far as it was
// drawn, and its result is the page's when the page has none of its own, so
// that the document stops the job there.
#include <utility>

#include "printing/driver/gdibridge/user_mode/ddi_page.h"
#include "printing/driver/gdibridge/user_mode/device_context.h"
#include "printing/driver/gdibridge/user_mode/document/document.h"
#include "printing/printcore/bitmap_obj.h"
#include "printing/printcore/virtual_printer.h"
#include "printing/printcore/vp_api.h"

namespace gdibridge {
namespace {

constexpr std::int32_t kUnitsPerInch = 2400;  // blank-band distances

struct LogicalBand {
  bool present = false;
  std::uint16_t width = 0, height = 0;
  std::uint16_t resolutionX = 0, resolutionY = 0;
  std::uint16_t bandHeight = 0, lastBandHeight = 0;
  std::uint16_t planes = 0, bitsPerPixel = 0;
};

// The band bitmaps of one page, deleted however the page ends.
struct BandBitmaps {
  DeviceContext* context;
  ~BandBitmaps() {
    delete context->kBand;
    delete context->colorBand;
    context->kBand = context->colorBand = nullptr;
  }
};

std::int32_t MakeBitmap(DeviceContext* c, const LogicalBand& band, BITMAP_OBJ** place) {
  if (!band.present) return 0;
  std::int32_t error = 0;
  *place = new (std::nothrow) BITMAP_OBJ(c, band.width, band.bandHeight, static_cast<std::uint8_t>(band.planes),
                                         static_cast<std::uint8_t>(band.bitsPerPixel), 0, &error, 0xFF, 1);
  if (*place == nullptr) return kPageNoMemory;
  return error;
}

void SetRows(BITMAP_OBJ* bitmap, std::uint16_t rows) {
  if (bitmap != nullptr && bitmap->GetHeader() != nullptr) bitmap->GetHeader()->bmHeight = rows;
}

}  // namespace

std::int32_t Document::RenderSimplePage(DeviceContext* c, std::uint16_t logicalPage) {
  auto* page = dynamic_cast<DDIPage*>(pages.Peek(logicalPage));
  if (page == nullptr) return kDocNotRendered;
  c->pageData = &page->pageData;
  BandBitmaps bitmaps{c};
  std::int32_t result = 0;
  std::int32_t bandFailure = 0;
  const auto finish = [&](std::int32_t code) {
    if (code >= 0 && bandFailure < 0) code = bandFailure;
    if (code < 0 && code != kDocCancelled) c->drawError = code;
    return code;
  };

  DDIPAGEDATA info;
  if ((result = page->GetDDIPageInfo(c, &info)) < 0) return finish(result);
  const PUBLICPAGEDATA& data = page->pageData;
  const std::int16_t angle = data.orientation == 1 ? data.pageFormat.portraitAngle : data.pageFormat.landscapeAngle;
  const bool rotated = angle == 90 || angle == 270;
  LogicalBand k{info.hasKPage != 0,
                static_cast<std::uint16_t>(info.kWidth), static_cast<std::uint16_t>(info.kHeight),
                static_cast<std::uint16_t>(info.kResolutionX), static_cast<std::uint16_t>(info.kResolutionY),
                info.kBandHeight, info.kLastBandHeight, info.kPlanes, info.kBitsPerPixel};
  LogicalBand colour{info.hasColorPage != 0,
                     static_cast<std::uint16_t>(info.colorWidth), static_cast<std::uint16_t>(info.colorHeight),
                     static_cast<std::uint16_t>(info.colorResolutionX), static_cast<std::uint16_t>(info.colorResolutionY),
                     info.colorBandHeight, info.colorLastBandHeight, info.colorPlanes, info.colorBitsPerPixel};
  for (LogicalBand* band : {&k, &colour}) {
    if (!rotated) continue;
    std::swap(band->width, band->height);
    std::swap(band->resolutionX, band->resolutionY);
  }
  if ((result = MakeBitmap(c, k, &c->kBand)) < 0) return finish(result);
  if ((result = MakeBitmap(c, colour, &c->colorBand)) < 0) return finish(result);

  // The reference plane: the lower vertical resolution, black when equal.
  const LogicalBand& reference = !k.present                                                 ? colour
                                 : colour.present && colour.resolutionY < k.resolutionY ? colour
                                                                                          : k;
  if (reference.resolutionY == 0) return finish(kDocNotRendered);
  VirtualPrinter* printer = c->virtualPrinter;
  PUBLICPAGEDATA* description = &page->pageData;
  if ((result = VPStartPage(printer, c, description, logicalPage, 0, reference.resolutionY,
                            static_cast<std::uint16_t>(data.pageResolution[0]),
                            static_cast<std::uint16_t>(data.pageResolution[1]))) < 0)
    return finish(result);
  if ((result = VPTopOfPage(printer, c, description)) < 0) return finish(result);
  if ((result = VPSetGraphicsMode(printer, c, description, c->colorBand, colour.resolutionX, colour.resolutionY,
                                  c->kBand, k.resolutionX, k.resolutionY)) < 0)
    return finish(result);

  const std::uint16_t n = info.bandCount;
  const bool reverse = data.orientation == 2 && data.pageFormat.landscapeAngle == 270;
  for (std::uint16_t step = 0; step < n; ++step) {
    const std::uint16_t b = reverse ? static_cast<std::uint16_t>(n - step) : static_cast<std::uint16_t>(step + 1);
    std::int32_t kInked = 0, colourInked = 0;
    const std::int32_t rendered = page->RenderKestrel(c, c->kBand, c->colorBand, static_cast<std::uint16_t>(b - 1),
                                                      &kInked, &colourInked);
    if (rendered < 0) {
      if (c->drawError >= 0) c->drawError = rendered;
      if (bandFailure == 0) bandFailure = rendered;
    }
    // Row offsets lie inside a logical page the band renderer accepted
    // (at most 32767 rows), so they fit the virtual printer's 16 bits.
    const auto offset = [&](const LogicalBand& band) -> std::int32_t {
      if (!reverse) return (b - 1) * band.bandHeight;
      if (b == n) return 0;
      return (n - b - 1) * band.bandHeight + band.lastBandHeight;
    };
    if (reverse) {
      if (c->kBand != nullptr) c->kBand->Rotate180(b == n ? k.lastBandHeight : k.bandHeight);
      if (c->colorBand != nullptr) c->colorBand->Rotate180(b == n ? colour.lastBandHeight : colour.bandHeight);
    }
    if (b == n) {
      SetRows(c->kBand, k.lastBandHeight);
      SetRows(c->colorBand, colour.lastBandHeight);
    }
    const bool edge = step == 0 || step + 1 == n;
    if (edge || kInked || colourInked) {
      std::int16_t out1 = 0, out2 = 0;
      result = VPReceiveBitmaps(printer, c, description, 0, static_cast<std::int16_t>(offset(colour)), c->colorBand,
                                colour.resolutionX, colour.resolutionY, 0, static_cast<std::int16_t>(offset(k)),
                                c->kBand, k.resolutionX, k.resolutionY, &out1, &out2,
                                static_cast<std::int32_t>(IsJobMirrored()));
    } else {
      result = VPReceiveBlankBand(printer, c, reference.bandHeight * kUnitsPerInch / reference.resolutionY);
    }
    if (b == n) {
      SetRows(c->kBand, k.bandHeight);
      SetRows(c->colorBand, colour.bandHeight);
    }
    if (result < 0) return finish(result);
  }
  result = VPEndPage(printer, c, nullptr, nullptr);
  return finish(result < 0 ? result : 0);
}

}  // namespace gdibridge
