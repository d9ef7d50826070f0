// The layout of an N-up sheet: the group's planes as its pages describe
// them, the sheet description, and the cells' sizes and places in the
// leading plane's pixels (colour when the group has colour, else black),
// with the other plane's values derived through the ratio of resolutions.
#pragma once

#include <cstdint>
#include <vector>

#include "printing/driver/gdibridge/user_mode/document/layout_renderers.h"
#include "printing/printcore/page_types.h"

namespace gdibridge {

class DDIPage;
class PageList;
struct DeviceContext;

namespace nup {

// One logical plane of the group, each value from the first page with it.
struct GroupPlane {
  bool present = false;
  std::uint16_t planes = 0, bitsPerPixel = 0;
  std::uint16_t res[2] = {0, 0};         // x, y
  std::uint32_t pageOffset[2] = {0, 0};  // x, y
  std::uint32_t logical[2] = {0, 0};     // w, h
  std::uint32_t paper[2] = {0, 0};       // w, h
  std::uint32_t bandHeight = 0, lastBandHeight = 0;
  // The allocation of the shared source band: the widest page and tallest
  // band of the group, so that no page draws past it.
  std::uint32_t widestSource = 0, tallestBand = 0;
  // Derived: the pagelet source and the sheet area.
  std::uint32_t source[2] = {0, 0};
  std::uint32_t area[2] = {0, 0};
};

// The sheet in the leading plane's pixels.
struct SheetLayout {
  std::uint32_t gapX = 0, gapY = 0;
  std::uint32_t cellOut[2] = {0, 0};  // ow, oh: the paper fitted into a cell
  std::uint32_t image[2] = {0, 0};    // imgW, imgH
  std::uint32_t imageOffset[2] = {0, 0};
  std::uint32_t marginX = 0, marginY = 0;
  layout::ScaledBands bands;
};

struct Group {
  std::vector<DDIPage*> pages;  // the registered pages of the sheet, in order
  std::uint16_t firstPage = 0;  // the logical index of the first
  std::uint16_t bandCount = 0;
  GroupPlane black, colour;
  PUBLICPAGEDATA sheet{};  // the sheet description
  bool allLandscape = true;
};

// Collects the group from `first` on: -16 for a missing page, a geometry
// failure as it is.
std::int32_t CollectGroup(PageList& pages, DeviceContext* context, std::uint16_t first, std::uint16_t count,
                          Group* group);

// Sources, areas and the layout of the leading plane: -16 when a cell
// cannot hold the page or a value leaves 16 bits.
std::int32_t ComputeSheetLayout(Group* group, bool swapped, std::uint16_t columns, std::uint16_t rows,
                                SheetLayout* sheet);

}  // namespace nup
}  // namespace gdibridge
