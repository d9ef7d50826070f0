// The scanning pass's description of a stretched image: its area, the
// content its colour table (or depth) and brush put there, and whether its
// raster operation reads the destination.
//
// Mended: 1- and 4-bit images used to have 2 or 16 colour table entries read
// whatever the header's colour count said, past the end of a shorter table.
// Only the entries the table holds (the colour count when it is set, at most
// 2 or 16) are read.
#include <algorithm>
#include <cstring>

#include "platform/gdi/gdi_types.h"
#include "printing/driver/gdibridge/user_mode/ddi_page.h"
#include "printing/driver/gdibridge/user_mode/drawing/physical_objects.h"
#include "printing/driver/gdibridge/user_mode/page_palette.h"
#include "printing/plugins/jobwrap/page_scan_entries.h"

namespace gdibridge {
namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;

bool PlainOperation(std::uint32_t rop) {
  switch (rop) {
    case 0x00000042: case 0x000F0001: case 0x00330008: case 0x00AA0029:
    case 0x00CC0020: case 0x00F00021: case 0x00FF0062:
      return true;
    default:
      return false;
  }
}

// An RGBQUAD (blue, green, red, reserved) as a COLORREF.
std::uint32_t ColourOf(const std::uint8_t* entry) {
  return static_cast<std::uint32_t>(entry[2]) | static_cast<std::uint32_t>(entry[1]) << 8 |
         static_cast<std::uint32_t>(entry[0]) << 16;
}

struct Content {
  std::uint8_t black = 0, grey = 0, colour = 0;
};

void AnalyzeTable(DeviceContext* context, const std::uint8_t* table, std::uint32_t entries, Content* c) {
  const bool track = context->driverData->trackColors != 0;
  for (std::uint32_t i = 0; i < entries; ++i) {
    const std::uint32_t colour = ColourOf(table + 4 * i);
    AnalyzeColor(colour, &c->black, &c->grey, &c->colour);
    if (track) GetPaletteIndex(context, colour);
  }
}

void ManyColours(DRIVERDATA* data) {
  data->trackColors = 0;
  data->allocCount = kPaletteFull;
  data->hiColorsForced = 1;
}

}  // namespace

std::int16_t DDIPage::PSStretchDIBits(DeviceContext* context, std::int32_t, std::int16_t x, std::int16_t y,
                                      std::int16_t width, std::int16_t height, std::int16_t, std::int16_t,
                                      std::int16_t, std::int16_t sourceHeight, const void*,
                                      const BITMAPINFOHEADER* header, std::uint32_t, std::uint32_t rop,
                                      const GOPBRUSH* brush, const DRAWMODE*, const QXRECT* clip,
                                      std::int32_t brushImage, PSObject* area) {
  if (context->pageData != nullptr) context->pageData->pageBlank = 0;
  PSObject box;
  box.left = x;
  box.top = y;
  box.right = static_cast<std::int16_t>(x + width);
  box.bottom = static_cast<std::int16_t>(y + height);
  if (clip != nullptr) {
    box.left = std::max(box.left, clip->left), box.top = std::max(box.top, clip->top);
    box.right = std::min(box.right, clip->right), box.bottom = std::min(box.bottom, clip->bottom);
  }
  if (area != nullptr) {
    *area = box;
    if (PSIGetAreaInfo(pageScanInfo, area, context, &pageData) < 0) area->hasBlack = area->hasColor = 1;
    return sourceHeight;
  }
  DRIVERDATA* data = context->driverData;
  if (header == nullptr || data == nullptr) return sourceHeight;
  Content content;
  const bool oneBit = header->biPlanes == 1 && header->biBitCount == 1;
  bool readsDestination = false;
  if (rop == 0x00550009) {
    readsDestination = true;
  } else if (rop == 0x00B8074A || rop == 0x00E20746) {
    if (!oneBit) readsDestination = true;
    else if (brush != nullptr && brush->logical.lbStyle == kBrushStyleSolid && (brush->logical.lbColor & kWhite) == kWhite)
      content.grey = 1;
  } else if (!PlainOperation(rop)) {
    readsDestination = true;
    ManyColours(data);
  }

  const auto* table = reinterpret_cast<const std::uint8_t*>(header) + header->biSize;
  const std::uint16_t bits = header->biBitCount;
  if (bits == 1 || bits == 4) {
    const std::uint32_t full = bits == 1 ? 2 : 16;
    const std::uint32_t entries = header->biClrUsed != 0 ? std::min<std::uint32_t>(header->biClrUsed, full) : full;
    AnalyzeTable(context, table, entries, &content);
  } else if (bits == 8) {
    const std::uint32_t entries = header->biClrUsed == 0 || header->biClrUsed > 256 ? 256 : header->biClrUsed;
    std::uint32_t copy[256] = {};
    std::memcpy(copy, table, 4 * entries);
    if (std::memcmp(copy, data->savedColorTable, sizeof copy) != 0) {
      Content found;
      AnalyzeTable(context, table, entries, &found);
      std::memcpy(data->savedColorTable, copy, sizeof copy);
      data->savedBlack = found.black, data->savedGrey = found.grey, data->savedColor = found.colour;
    }
    content.black |= data->savedBlack != 0;
    content.grey |= data->savedGrey != 0;
    content.colour |= data->savedColor != 0;
  } else {
    ManyColours(data);
    content.black = content.grey = content.colour = 1;
  }
  if (brush != nullptr) {
    switch (brush->logical.lbStyle) {
      case kBrushStyleSolid:
        AnalyzeColor(brush->logical.lbColor, &content.black, &content.grey, &content.colour);
        break;
      case kBrushStyleHatched:
        AnalyzeColor(brush->logical.lbColor, &content.black, &content.grey, &content.colour);
        AnalyzeColor(BrushBackground(brush->logical), &content.black, &content.grey, &content.colour);
        break;
      case kBrushStyleHollow:
        break;
      default:
        content.black |= brush->blackWhite != 0;
        content.grey |= brush->grey != 0;
        content.colour |= brush->colour != 0;
    }
  }
  box.hasBlack = content.black;
  box.hasGrey = content.grey;
  box.hasColor = content.colour;
  box.blackBrushImage = brushImage && brush != nullptr && brush->logical.lbStyle == kBrushStyleSolid &&
                        (brush->logical.lbColor & kWhite) == 0;
  box.isDrawn = 1;
  box.usesDestination = readsDestination;
  PSIRegisterObject(pageScanInfo, &box, context, &pageData);
  return sourceHeight;
}

}  // namespace gdibridge
