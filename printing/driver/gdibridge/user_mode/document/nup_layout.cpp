// The layout of an N-up sheet: the group's planes, the sheet description and
// the cells' arithmetic.
#include "printing/driver/gdibridge/user_mode/document/nup_layout.h"

#include <algorithm>
#include <utility>

#include "printing/driver/gdibridge/user_mode/ddi_page.h"
#include "printing/driver/gdibridge/user_mode/document/page_list.h"
#include "printing/driver/gdibridge/user_mode/scaling/band_scaling.h"

namespace gdibridge::nup {
namespace {

using layout::kNotFitting;

// A plane's values from a page that has it.
void TakePlane(GroupPlane* plane, const DDIPage& page, const PAGESTUFFtag& tag, const PAPERFORMAT& format,
               std::int16_t planes, std::int16_t bitsPerPixel) {
  // Two separate turns apply: the plane's own landscape flag orders resolutions and offsets, while
  // the page's orientation orders the extents and the paper size.
  const bool landscape = page.pageData.orientation == 2;
  plane->present = true;
  plane->planes = static_cast<std::uint16_t>(planes);
  plane->bitsPerPixel = static_cast<std::uint16_t>(bitsPerPixel);
  plane->res[0] = tag.landscape ? tag.resolutionY : tag.resolutionX;
  plane->res[1] = tag.landscape ? tag.resolutionX : tag.resolutionY;
  plane->pageOffset[0] = static_cast<std::uint16_t>(tag.landscape ? format.bottomOffset : format.leftOffset);
  plane->pageOffset[1] = static_cast<std::uint16_t>(tag.landscape ? format.leftOffset : format.topOffset);
  plane->logical[0] = static_cast<std::uint16_t>(landscape ? tag.pageExtentY : tag.pageExtentX);
  plane->logical[1] = static_cast<std::uint16_t>(landscape ? tag.pageExtentX : tag.pageExtentY);
  plane->paper[0] = static_cast<std::uint16_t>(landscape ? format.length : format.width);
  plane->paper[1] = static_cast<std::uint16_t>(landscape ? format.width : format.length);
  plane->bandHeight = tag.bandHeight;
  plane->lastBandHeight = tag.lastBandHeight;
}

// Both extents count towards the width, so a page of either orientation fits the shared source
// band. It runs for each page with the plane, the first included, whereas TakePlane runs once per
// plane.
void Widen(GroupPlane* plane, const PAGESTUFFtag& tag) {
  plane->widestSource = std::max<std::uint32_t>(
      {plane->widestSource, static_cast<std::uint16_t>(tag.pageExtentX), tag.pageExtentY});
  plane->tallestBand = std::max<std::uint32_t>({plane->tallestBand, tag.bandHeight, tag.lastBandHeight});
}

// Unlike FitsI16 this refuses 0 too, so a paper size that passes can be used as a divisor.
bool Fits16(std::int64_t value) { return value > 0 && value <= UINT16_MAX; }

}  // namespace

std::int32_t CollectGroup(PageList& pages, DeviceContext* c, std::uint16_t first, std::uint16_t count,
                          Group* group) {
  const DDIPage* sheetPage = nullptr;
  bool allBlank = true;
  // The sum is formed in 32 bits so it cannot wrap, and the page count ends the loop early for a
  // last sheet with fewer pages than cells.
  for (std::uint32_t j = first; j < static_cast<std::uint32_t>(first) + count && j < pages.Count(); ++j) {
    // The cast gives null both for an absent page and for a page of another type; either one
    // refuses the whole group.
    auto* page = dynamic_cast<DDIPage*>(pages.Peek(static_cast<std::uint16_t>(j)));
    if (page == nullptr) return kNotFitting;
    DDIPAGEDATA info;
    if (const std::int32_t result = page->GetDDIPageInfo(c, &info); result < 0) return result;
    // Pages without any plane are added too, because the position in this list is the pagelet
    // number by which a cell finds its page.
    group->pages.push_back(page);
    if (info.hasKPage) {
      if (!group->black.present)
        TakePlane(&group->black, *page, page->kPage, page->pageData.kFormat, page->kPlanes, page->kBitsPerPixel);
      Widen(&group->black, page->kPage);
    }
    if (info.hasColorPage) {
      if (!group->colour.present)
        TakePlane(&group->colour, *page, page->colorPage, page->pageData.colorFormat, page->colorPlanes,
                  page->colorBitsPerPixel);
      Widen(&group->colour, page->colorPage);
    }
    // Only the first page with a plane sets the band count, hence the test on sheetPage, which
    // must come before sheetPage is updated below. If that page reports 0 bands, no later page
    // replaces it and the group is refused.
    if ((info.hasKPage || info.hasColorPage) && group->bandCount == 0 && sheetPage == nullptr)
      group->bandCount = info.bandCount;
    if (info.hasKPage || info.hasColorPage) sheetPage = page;
    if (page->pageData.pageBlank == 0) allBlank = false;
    if (page->pageData.orientation != 2) group->allLandscape = false;
  }
  if (group->pages.empty()) return kNotFitting;
  // A group none of whose pages has a logical page has nothing to lay out.
  if (sheetPage == nullptr || group->bandCount == 0) return kNotFitting;
  // A plane of 0 bits per pixel counts as absent. If this leaves neither plane, ComputeSheetLayout
  // refuses the group, because the leading plane's area is still 0.
  group->black.present = group->black.present && group->black.bitsPerPixel != 0;
  group->colour.present = group->colour.present && group->colour.bitsPerPixel != 0;

  // The sheet is described by a copy of the last page with a plane. The
  // copy keeps no scan information: that page's black-only areas are rows
  // of a full-size page, not of the reduced sheet, and would make the
  // encapsulator drop colour that lies on the sheet there.
  group->sheet = sheetPage->pageData;
  group->sheet.pageScanInfo = nullptr;
  group->sheet.orientation = 1;
  group->sheet.pageBlank = allBlank ? 1 : 0;
  // The black resolution is needed even without a black plane, as it is passed to the virtual
  // printer with each band. It is turned along with the colour plane so that both are in the same
  // x, y order.
  if (!group->black.present) {
    const std::int16_t* k = group->sheet.kResolution;
    const bool turned = group->colour.present && sheetPage->colorPage.landscape;
    group->black.res[0] = static_cast<std::uint16_t>(turned ? k[1] : k[0]);
    group->black.res[1] = static_cast<std::uint16_t>(turned ? k[0] : k[1]);
  }
  group->sheet.kResolution[0] = static_cast<std::int16_t>(group->black.res[0]);
  group->sheet.kResolution[1] = static_cast<std::int16_t>(group->black.res[1]);
  if (group->colour.present) {
    group->sheet.colorResolution[0] = static_cast<std::int16_t>(group->colour.res[0]);
    group->sheet.colorResolution[1] = static_cast<std::int16_t>(group->colour.res[1]);
  }
  return 0;
}

// Changes the group as well as filling `sheet`: source and area are set, and paper is exchanged in
// place when `swapped`. A second call on the same group would turn the paper back.
std::int32_t ComputeSheetLayout(Group* group, bool swapped, std::uint16_t columns, std::uint16_t rows,
                                SheetLayout* sheet) {
  if (columns == 0 || rows == 0) return kNotFitting;
  for (GroupPlane* plane : {&group->black, &group->colour}) {
    if (!plane->present) continue;
    if (plane->res[0] == 0 || plane->res[1] == 0) return kNotFitting;
    if (swapped) {
      plane->source[0] = plane->logical[1];
      plane->source[1] = plane->logical[0];
      std::swap(plane->paper[0], plane->paper[1]);
      // The area keeps the order of the logical page but is rescaled between the axes'
      // resolutions. Example: 4800 x 6400 at 1200 x 600 gives a source of 6400 x 4800 and an area
      // of 9600 x 3200. At equal resolutions the area is the logical size.
      plane->area[0] = plane->logical[0] * plane->res[0] / plane->res[1];
      plane->area[1] = plane->logical[1] * plane->res[1] / plane->res[0];
    } else {
      plane->source[0] = plane->area[0] = plane->logical[0];
      plane->source[1] = plane->area[1] = plane->logical[1];
    }
  }
  const GroupPlane& lead = group->colour.present ? group->colour : group->black;
  // The gap is a quarter of an inch: 150 pixels at 600 dpi.
  sheet->gapX = lead.res[0] / 4u;
  sheet->gapY = lead.res[1] / 4u;
  // Columns have gaps only between them, while each row, the first included, has one above it, as
  // Print advances by gapY before every row. With a gap of 150, an area of 4800 x 6400 and 2 x 2
  // cells, a cell is (4800 - 150) / 2 = 2325 wide and (6400 - 300) / 2 = 3050 high. Signed
  // arithmetic lets gaps wider than the area come out negative and be refused.
  const std::int64_t cellW =
      (static_cast<std::int64_t>(lead.area[0]) - static_cast<std::int64_t>(columns - 1) * sheet->gapX) / columns;
  const std::int64_t cellH = (static_cast<std::int64_t>(lead.area[1]) - static_cast<std::int64_t>(rows) * sheet->gapY) / rows;
  if (!Fits16(cellW) || !Fits16(cellH) || !Fits16(lead.paper[0]) || !Fits16(lead.paper[1]) ||
      lead.source[0] == 0 || lead.source[1] == 0)
    return kNotFitting;
  Pix_2d fitted{};
  // The whole paper is fitted into the cell, not just the page's image, so the page's own offsets
  // survive in reduced form.
  if (NUP_ComputeScaledDimensions({static_cast<std::uint16_t>(cellW), static_cast<std::uint16_t>(cellH)},
                                  {static_cast<std::uint16_t>(lead.paper[0]), static_cast<std::uint16_t>(lead.paper[1])},
                                  &fitted) < 0)
    return kNotFitting;
  sheet->cellOut[0] = fitted.width;
  sheet->cellOut[1] = fitted.height;
  for (int axis = 0; axis < 2; ++axis) {
    // Image and offset shrink by the ratio of fitted cell to paper, per axis. For a paper 5100
    // wide fitted to 2325, a 4800 wide source becomes 2188 and an offset of 150 becomes 68.
    sheet->image[axis] = lead.source[axis] * sheet->cellOut[axis] / lead.paper[axis];
    sheet->imageOffset[axis] = lead.pageOffset[axis] * sheet->cellOut[axis] / lead.paper[axis];
  }
  // The reductions cannot enlarge: a cell larger than the page cannot hold it.
  if (sheet->image[0] == 0 || sheet->image[1] == 0 || sheet->image[0] > lead.source[0] ||
      sheet->image[1] > lead.source[1])
    return kNotFitting;
  sheet->bands = layout::ScaleBandHeights(lead.bandHeight, lead.lastBandHeight, group->bandCount, lead.source[1],
                                          sheet->image[1]);
  // What the cells and gaps leave over is shared among columns + 1 margins: (4800 - 150 - 2 *
  // 2200) / 3 = 83. The subtraction is unsigned and so relies on the fitted size being no larger
  // than the cell.
  sheet->marginX = (lead.area[0] - (columns - 1u) * sheet->gapX - columns * sheet->cellOut[0]) / (columns + 1u);
  sheet->marginY = (lead.area[1] - rows * (sheet->cellOut[1] + sheet->gapY)) / (rows + 1u);
  return 0;
}

}  // namespace gdibridge::nup
