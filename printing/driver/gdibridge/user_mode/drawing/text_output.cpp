// Text the kernel-mode half hands over as a text packet: described to the
// page's scan information in the scanning pass, then drawn through the band
// renderer's text entry on the logical pages that what lies under it calls
// for (black, a white-out on the black page, colour).
//
// The packet is read field by field, little-endian, and never written: the
// colours each pass hands the band renderer go into a copy of it.
#include <algorithm>
#include <vector>

#include "platform/base/byte_order.h"
#include "printing/common/cs_per_printer.h"
#include "printing/driver/gdibridge/packets/packet_layout.h"
#include "printing/driver/gdibridge/user_mode/ddi_page.h"
#include "printing/driver/gdibridge/user_mode/drawing/ddi_mapping.h"
#include "printing/driver/gdibridge/user_mode/drawing/dib_cache.h"
#include "printing/driver/gdibridge/user_mode/drawing_calls.h"
#include "printing/driver/gdibridge/user_mode/page_palette.h"
#include "printing/plugins/jobwrap/page_scan_entries.h"
#include "printing/printcore/vp_api.h"

namespace gdibridge {
namespace {

using namespace textout_packet;

constexpr std::int32_t kNothingDrawn = -16;
constexpr std::uint32_t kRgb = 0xFFFFFF;
constexpr std::uint32_t kPaletteKind = 3;
constexpr std::uint32_t kPrinterNameUnits = 257;

using RBNTTextOutProc = decltype(&::RBNTTextOut);

std::uint32_t Colour(const std::uint8_t* packet, std::size_t at) { return lumaro::LoadLE32(packet + at) & kRgb; }

}  // namespace

std::int16_t DDIPage::PSNTTextOut(DeviceContext* context, const std::uint8_t* packet, PSObject* area,
                                  const QXRECT* clip) {
  const auto at = [packet](std::size_t offset) { return static_cast<std::int32_t>(lumaro::LoadLE32(packet + offset)); };
  const std::int32_t left = at(kBackground), top = at(kBackground + 4);
  const std::int32_t right = at(kBackground + 8), bottom = at(kBackground + 12);
  PSObject box;
  if (clip != nullptr) {
    // IntersectRect: an empty intersection is the empty rectangle.
    const std::int32_t l = std::max<std::int32_t>(left, clip->left), t = std::max<std::int32_t>(top, clip->top);
    const std::int32_t r = std::min<std::int32_t>(right, clip->right);
    const std::int32_t b = std::min<std::int32_t>(bottom, clip->bottom);
    if (l < r && t < b) box.left = Safe32to16(l), box.top = Safe32to16(t), box.right = Safe32to16(r), box.bottom = Safe32to16(b);
  } else {
    box.left = Safe32to16(left), box.top = Safe32to16(top), box.right = Safe32to16(right), box.bottom = Safe32to16(bottom);
  }
  if (area != nullptr) {
    // Without scan information everything counts as there, as for the
    // other calls.
    if (PSIGetAreaInfo(pageScanInfo, &box, context, &pageData) < 0) box.hasBlack = box.hasColor = 1;
    *area = box;
    return 1;
  }
  const std::uint32_t fore = Colour(packet, kForeColor), back = Colour(packet, kOpaqueColor);
  std::uint8_t black = 0, grey = 0, colour = 0;
  AnalyzeColor(fore, &black, &grey, &colour);
  AnalyzeColor(back, &black, &grey, &colour);
  if (context->driverData != nullptr && context->driverData->trackColors) {
    GetPaletteIndex(context, fore);
    GetPaletteIndex(context, back);
  }
  if (fore == kRgb) grey = 1;
  const bool opaque = lumaro::LoadLE32(packet + kOpaquePresent) != 0;
  box.hasBlack = black;
  box.hasGrey = grey;
  box.hasColor = colour;
  box.isDrawn = 0;
  box.blackBrushImage = fore == 0 && !opaque;
  box.usesDestination = 0;
  PSIRegisterObject(pageScanInfo, &box, context, &pageData);
  return 1;
}

std::int32_t DDIPage::DDINTTextOut(DeviceContext* context, std::uint8_t* packet, const QXRECT* clip) {
  DRIVERDATA* data = context->driverData;
  char16_t printer[kPrinterNameUnits] = {};
  if (context->perPrinter != nullptr) context->perPrinter->GetStr(kPPName, printer, kPrinterNameUnits);
  const std::uint16_t resolution[2] = {static_cast<std::uint16_t>(pageData.pageResolution[0]),
                                       static_cast<std::uint16_t>(pageData.pageResolution[1])};

  const bool hasBlack = kPageKind != -1 && kRecorder != nullptr;
  const bool hasColour = colorPageKind != -1 && colorRecorder != nullptr;
  bool blackPass = false, whitePass = false, colourPass = false;
  if (!hasBlack) {
    if (!hasColour) return 0;
    colourPass = true;
  } else if (!hasColour) {
    blackPass = true;
  } else {
    PSObject area;
    PSNTTextOut(context, packet, &area, clip);
    const std::uint32_t fore = Colour(packet, kForeColor);
    const bool opaque = lumaro::LoadLE32(packet + kOpaquePresent) != 0;
    if (!area.hasColor && !area.hasGrey) {
      blackPass = true;
    } else if (pageData.modeFlag == 0) {
      colourPass = true;
    } else if (fore != 0 || opaque) {
      colourPass = true;
      whitePass = area.blackBrushImage != 0;
    } else {
      (area.usesDestination ? colourPass : blackPass) = true;
    }
  }
  if (data == nullptr || data->rbProcs.RBNTTextOut == nullptr) return 1;
  const auto draw = reinterpret_cast<RBNTTextOutProc>(data->rbProcs.RBNTTextOut);

  const std::uint32_t fore = lumaro::LoadLE32(packet + kForeColor), back = lumaro::LoadLE32(packet + kOpaqueColor);
  const auto pass = [&](RBPAGEHANDLE* page, std::uint32_t colourKind, std::uint32_t passFore,
                        std::uint32_t passBack) {
    if (colourKind == kPaletteKind) {
      passFore = GetUsedPaletteIndex(context, passFore & kRgb);
      passBack = GetUsedPaletteIndex(context, passBack & kRgb);
    }
    lumaro::StoreLE32(packet + kForeColor, passFore);
    lumaro::StoreLE32(packet + kOpaqueColor, passBack);
    const std::int32_t r = draw(page, context, 0, packet, resolution, printer, clip);
    lumaro::StoreLE32(packet + kForeColor, fore);
    lumaro::StoreLE32(packet + kOpaqueColor, back);
    return r;
  };
  std::int32_t result = 1;
  if (blackPass && (result = pass(kRecorder, data->kColorKind, fore, back)) == 0) return 0;
  if (whitePass && (result = pass(kRecorder, data->kColorKind, kRgb, kRgb)) == 0) return 0;
  if (colourPass && (result = pass(colorRecorder, data->colorColorKind, fore, back)) == 0) return 0;
  return result;
}

BOOL NTTextOut(DeviceContext* context, const std::uint8_t* packet, std::uint32_t size, OURCLIPOBJ* clip) {
  if (context->drawError < 0) return 0;
  FlushDibCache(context);
  DDIPage* page = CurrentDDIPage(context);
  DRIVERDATA* data = context->driverData;
  if (packet == nullptr || size < kFixedSize || page == nullptr || data == nullptr) return 0;
  std::vector<std::uint8_t> copy(packet, packet + size);
  if (lumaro::LoadLE32(copy.data() + kOpaquePresent) == 0)
    lumaro::StoreLE32(copy.data() + kOpaqueColor, lumaro::LoadLE32(copy.data() + kForeColor));
  QXRECT first;
  const QXRECT* rect = nullptr;
  // An empty first rectangle arises only for a clip off the 16-bit box:
  // the text is drawn without a clip then.
  if (clip != nullptr && GetClipRect(clip, 0, &first) != nullptr && first.left < first.right &&
      first.top < first.bottom)
    rect = &first;
  const std::int32_t result = data->scanPass ? page->PSNTTextOut(context, copy.data(), nullptr, rect)
                                             : page->DDINTTextOut(context, copy.data(), rect);
  if (context->drawError < 0) {
    BrmHandleError(context->drawError, context->perPrinter, -1);
    return 0;
  }
  if (result == 0) {
    context->drawError = kNothingDrawn;
    BrmHandleError(kNothingDrawn, context->perPrinter, -1);
    return 0;
  }
  return result;
}

}  // namespace gdibridge
