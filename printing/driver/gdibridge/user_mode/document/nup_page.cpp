// The N-up page renderer: the pages of one sheet side, each reduced into a
// cell of the sheet, with optional one-pixel frames. The sheet never exists
// whole: white space above and between the rows of cells goes out as
// blank-band distances and bands of frames, and each band of cells is
// assembled by rendering every cell's page band at full size into one
// shared source band and reducing it straight into the sheet band.
//
// Positions are kept in rows of the leading plane (colour when the group has
// colour); the other plane's rows and columns follow through the ratio of
// resolutions, so a black plane coarser than colour keeps its place.
#include <algorithm>

#include "printing/driver/gdibridge/user_mode/ddi_page.h"
#include "printing/driver/gdibridge/user_mode/device_context.h"
#include "printing/driver/gdibridge/user_mode/document/document.h"
#include "printing/driver/gdibridge/user_mode/document/layout_renderers.h"
#include "printing/driver/gdibridge/user_mode/document/nup_layout.h"
#include "printing/driver/gdibridge/user_mode/scaling/band_scaling.h"
#include "printing/printcore/vp_api.h"

namespace gdibridge {
namespace {

using layout::BandBitmap;
using layout::ByRatio;
using layout::kNotFitting;
using layout::kUnitsPerInch;

// A plane of the sheet: its bitmaps, and the leading plane's pixels in its own.
struct SheetPlane {
  // The constructor of NUpSheet sets both pointers, also for an absent plane, so resolutions can
  // be read without a check; only the bitmaps are null then.
  const nup::GroupPlane* group = nullptr;
  const nup::GroupPlane* lead = nullptr;
  BandBitmap sheetBand, sourceBand;

  bool present() const { return group->present; }
  bool leads() const { return group == lead; }
  // Rounds down: with black at 300 dpi under colour at 600, lead pixel 151 becomes 75.
  std::uint32_t X(std::uint32_t v) const { return leads() ? v : ByRatio(v, group->res[0], lead->res[0]); }
  std::uint32_t Y(std::uint32_t v) const { return leads() ? v : ByRatio(v, group->res[1], lead->res[1]); }
  BITMAP_OBJ* sheet() const { return sheetBand.get(); }
  BITMAP_OBJ* source() const { return sourceBand.get(); }
};

// Prints one sheet side. MakeBitmaps must succeed before Print runs. The wizard, group and layout
// are held by reference and must outlive the object. The sheet is sent strictly from top to
// bottom, with p_ as the position shared by all steps.
class NUpSheet {
 public:
  NUpSheet(Document* document, DeviceContext* c, const NUpWizard& wizard, nup::Group& group,
           const nup::SheetLayout& sheet, std::uint16_t columns, std::uint16_t rows)
      : document_(document), c_(c), wizard_(wizard), group_(group), layout_(sheet), columns_(columns), rows_(rows) {
    const nup::GroupPlane* lead = group.colour.present ? &group.colour : &group.black;
    black_.group = &group.black;
    colour_.group = &group.colour;
    black_.lead = colour_.lead = lead;
    // Frames are drawn in one plane only: black when the group has it, else colour.
    frame_ = group.black.present ? &black_ : &colour_;
  }

  std::int32_t MakeBitmaps();
  std::int32_t Print();
  std::int32_t bandFailure() const { return bandFailure_; }

 private:
  const SheetPlane& Lead() const { return colour_.present() ? colour_ : black_; }
  // Each cell is preceded by its margin, and the gaps lie between cells. With cells of 2200, a gap
  // of 150 and a margin of 83, cell 0 starts at 83 and cell 1 at 2350 + 166 = 2516.
  std::uint32_t CellStart(std::uint16_t x) const {
    return x * (layout_.cellOut[0] + layout_.gapX) + (x + 1u) * layout_.marginX;
  }
  // The page in cell (x, row), or null for a cell past the group's pages.
  DDIPage* PageAt(std::uint16_t x, std::uint16_t row) const {
    const std::uint16_t pagelet = wizard_.QueryWhatPageletIsAtXY(x, row);
    return pagelet < group_.pages.size() ? group_.pages[pagelet] : nullptr;
  }
  void SetSheetRows(std::uint32_t leadRows);
  void RestoreSheetRows();
  std::int32_t Send();
  std::int32_t Frame(std::uint16_t x, BOOL top, BOOL bottom);
  std::int32_t SendLeadIn(std::uint32_t* leadInRows);
  std::int32_t SendSpan(std::uint16_t row, std::uint32_t target, bool above);
  std::int32_t SendImageBands(std::uint16_t row);
  std::int32_t ReduceCell(std::uint16_t x, DDIPage* page, std::uint16_t band);

  Document* document_;
  DeviceContext* c_;
  const NUpWizard& wizard_;
  nup::Group& group_;
  const nup::SheetLayout& layout_;
  std::uint16_t columns_, rows_;
  SheetPlane black_, colour_;
  // Points at one of the two members above, so a copied object would still refer to the original's
  // plane.
  const SheetPlane* frame_;
  std::uint32_t p_ = 0;       // rows of the leading plane sent from the sheet's top
  std::uint32_t rowTop_ = 0;  // the current row of cells' top
  // Rows of the leading plane in the band being filled: set by SetSheetRows and added to p_ by
  // Send.
  std::uint32_t spanRows_ = 0;
  // The first failure of a page's band, or 0. It does not stop the sheet; RenderNUPPage turns it
  // into the result at the end.
  std::int32_t bandFailure_ = 0;
};

std::int32_t NUpSheet::MakeBitmaps() {
  const std::uint32_t leadRows = layout_.bands.height;
  for (SheetPlane* plane : {&black_, &colour_}) {
    if (!plane->present()) continue;
    const nup::GroupPlane& g = *plane->group;
    // The other plane's spans, mapped from the leading plane's, may round
    // up by one row.
    const std::uint32_t rows = plane->leads() ? leadRows : plane->Y(leadRows) + 1;
    // The band is as wide as the sheet's area and as high as the tallest scaled band, so every
    // later SetSheetRows must ask for no more than layout_.bands.height. A height of 0 is refused
    // here.
    std::int32_t result = layout::MakeBandBitmap(c_, g.area[0], rows, g.planes, g.bitsPerPixel, &plane->sheetBand);
    if (result < 0) return result;
    result = layout::MakeBandBitmap(c_, std::max(g.widestSource, g.source[0]), std::max(g.tallestBand, g.bandHeight),
                                    g.planes, g.bitsPerPixel, &plane->sourceBand);
    if (result < 0) return result;
    // The reductions read the group's source extent; pages of the group
    // that are larger draw into the spare room and are cut.
    plane->source()->GetHeader()->bmWidth = static_cast<std::uint16_t>(g.source[0]);
    layout::SetRows(plane->source(), g.bandHeight);
  }
  // The context refers to the sheet's bands except while ReduceCell renders a page, which
  // redirects it to the source bands.
  c_->kBand = black_.sheet();
  c_->colorBand = colour_.sheet();
  return 0;
}

// Must be called while p_ is still at the band's start. The other plane's height is the difference
// of two mapped positions, so rounding never adds up over the sheet. With black at half the lead's
// resolution, 5 rows from p_ = 0 are 2 black rows and the next 5 are 5 - 2 = 3; this is the extra
// row MakeBitmaps allows for.
void NUpSheet::SetSheetRows(std::uint32_t leadRows) {
  spanRows_ = leadRows;
  for (SheetPlane* plane : {&black_, &colour_})
    if (plane->present()) layout::SetRows(plane->sheet(), plane->Y(p_ + leadRows) - plane->Y(p_));
}

// The heights must match those MakeBitmaps allocated. spanRows_ is left alone, so SetSheetRows is
// needed again before the next Send.
void NUpSheet::RestoreSheetRows() {
  for (SheetPlane* plane : {&black_, &colour_})
    if (plane->present())
      layout::SetRows(plane->sheet(), plane->leads() ? layout_.bands.height : plane->Y(layout_.bands.height) + 1);
}

std::int32_t NUpSheet::Send() {
  const std::int32_t result = layout::SendBitmaps(c_, document_, &group_.sheet, colour_.sheet(), colour_.group->res,
                                                  colour_.present() ? colour_.Y(p_) : 0, black_.sheet(),
                                                  black_.group->res, black_.present() ? black_.Y(p_) : 0);
  // Advanced only after the offsets above were taken from it, since they give the band's top.
  p_ += spanRows_;
  return result;
}

std::int32_t NUpSheet::Frame(std::uint16_t x, BOOL top, BOOL bottom) {
  // The frame encloses the reduced paper, not the image: imageOffset is not added. `end` is the
  // first column past the cell.
  const std::uint32_t left = frame_->X(CellStart(x)), end = frame_->X(CellStart(x) + layout_.cellOut[0]);
  if (end > UINT16_MAX) return kNotFitting;
  return document_->DrawBorders(frame_->sheet(), top, bottom, static_cast<std::uint16_t>(left),
                                static_cast<std::uint16_t>(end));
}

// A white band at the sheet's top, when every plane's band holds it: 27
// rows at 300 dpi.
std::int32_t NUpSheet::SendLeadIn(std::uint32_t* leadInRows) {
  *leadInRows = 0;
  std::uint32_t want[2] = {0, 0};
  SheetPlane* planes[2] = {&black_, &colour_};
  for (int i = 0; i < 2; ++i) {
    if (!planes[i]->present()) continue;
    // The division comes first, so 600 dpi gives 54 rows and a resolution below 300 gives 0, which
    // means no lead-in at all.
    want[i] = planes[i]->group->res[1] / 300u * 27u;
    // Every plane is checked before any is changed, so giving up here leaves the bands as they
    // were and reports 0 rows.
    if (layout::RowsOf(planes[i]->sheet()) < want[i] || want[i] == 0) return 0;
  }
  // Black comes before colour, so the count reported is the leading plane's, the unit in which
  // Print deducts it.
  for (int i = 0; i < 2; ++i) {
    if (!planes[i]->present()) continue;
    layout::SetRows(planes[i]->sheet(), want[i]);
    layout::FillWhite(planes[i]->sheet());
    *leadInRows = want[i];
  }
  // Sent at offset 0 without moving p_: Print takes these rows off the first blank distance
  // instead.
  const std::int32_t result = layout::SendBitmaps(c_, document_, &group_.sheet, colour_.sheet(), colour_.group->res,
                                                  0, black_.sheet(), black_.group->res, 0);
  RestoreSheetRows();
  return result;
}

// The white rows above or below a row's images, down to `target`, with the
// cells' frames.
std::int32_t NUpSheet::SendSpan(std::uint16_t row, std::uint32_t target, bool above) {
  // Sends nothing when p_ is already at or past the target. Otherwise the span is cut into bands:
  // 100 rows with a band height of 43 go out as 43, 43 and 14.
  while (p_ < target) {
    SetSheetRows(std::min(layout_.bands.height, target - p_));
    for (SheetPlane* plane : {&black_, &colour_})
      if (plane->present()) layout::FillWhite(plane->sheet());
    if (document_->nUpOptions.drawBorders) {
      // A span can take several bands, so the top edge belongs only to the one starting at the
      // cell's top, and the bottom edge only to the one ending at the target.
      const BOOL top = above && p_ == rowTop_;
      const BOOL bottom = !above && p_ + spanRows_ == target;
      for (std::uint16_t x = 0; x < columns_; ++x)
        if (PageAt(x, row) != nullptr)
          if (const std::int32_t result = Frame(x, top, bottom); result < 0) return result;
    }
    if (const std::int32_t result = Send(); result < 0) return result;
  }
  return 0;
}

std::int32_t NUpSheet::ReduceCell(std::uint16_t x, DDIPage* page, std::uint16_t band) {
  std::int32_t kInked = 0, colourInked = 0;
  // A page with fewer bands than the group leaves the rest of its cell white, but its frame is
  // still drawn below.
  if (band < page->bandCount) {
    c_->kBand = black_.source();
    c_->colorBand = colour_.source();
    c_->pageData = &page->pageData;
    const std::int32_t rendered =
        page->RenderKestrel(c_, black_.source(), colour_.source(), band, &kInked, &colourInked);
    // A failed band is noted and the sheet goes on; whether anything is reduced from it depends on
    // the inked flags alone.
    layout::NoteBandFailure(c_, rendered, &bandFailure_);
    c_->kBand = black_.sheet();
    c_->colorBand = colour_.sheet();
  }
  const std::uint32_t imageStart = CellStart(x) + layout_.imageOffset[0];
  for (SheetPlane* plane : {&black_, &colour_}) {
    // A plane without ink is skipped, as SendImageBands has already made the sheet band white.
    const bool inked = plane == &black_ ? kInked != 0 : colourInked != 0;
    if (!plane->present() || !inked) continue;
    // The width is mapped by itself rather than as the difference of two mapped edges, so all
    // cells get images equally wide. At half the lead's resolution, a start of 151 and a width of
    // 101 give 75 to 75 + 50 = 125.
    const std::uint32_t left = plane->X(imageStart), right = left + plane->X(layout_.image[0]);
    const std::uint32_t rows = layout::RowsOf(plane->sheet());
    // The rectangle's fields are signed 16-bit values, so anything above 32767 is refused before
    // the casts.
    if (!layout::FitsI16(right) || !layout::FitsI16(rows)) return kNotFitting;
    const QXRECT rect{static_cast<std::int16_t>(left), 0, static_cast<std::int16_t>(right),
                      static_cast<std::int16_t>(rows)};
    std::int32_t result;
    if (plane == &black_) result = DownScaleKBitmap(c_, plane->source(), plane->sheet(), &rect);
    else if (plane->group->bitsPerPixel == 1) result = layout::ScaleEachPlane(c_, plane->source(), plane->sheet(), &rect, DownScaleKBitmap);
    else if (plane->group->planes == 1) result = DownScaleIndexedBitmap(c_, plane->source(), plane->sheet(), &rect);
    else result = DownScaleRGBBitmap(c_, plane->source(), plane->sheet(), &rect);
    if (result < 0) return result;
  }
  // Drawn after the reduction so the image cannot cover the side lines. The top and bottom edges
  // are left to SendSpan.
  return document_->nUpOptions.drawBorders ? Frame(x, 0, 0) : 0;
}

std::int32_t NUpSheet::SendImageBands(std::uint16_t row) {
  const std::uint16_t n = group_.bandCount;
  for (std::uint16_t b = 0; b < n; ++b) {
    const bool last = b + 1 == n;
    // A last band that scales to no rows at all has nothing to send.
    if (last && layout_.bands.lastHeight == 0) break;
    // The source height must follow the band, because the last one may be shorter and the
    // reduction fits the source's rows into the sheet band's.
    for (SheetPlane* plane : {&black_, &colour_})
      if (plane->present())
        layout::SetRows(plane->source(), last ? plane->group->lastBandHeight : plane->group->bandHeight);
    SetSheetRows(last ? layout_.bands.lastHeight : layout_.bands.Rows(b));
    for (SheetPlane* plane : {&black_, &colour_})
      if (plane->present()) layout::FillWhite(plane->sheet());
    // All cells of the row share this sheet band, so it is sent only once each of them has been
    // reduced into it.
    for (std::uint16_t x = 0; x < columns_; ++x) {
      DDIPage* page = PageAt(x, row);
      if (page == nullptr || (page->kPageKind == -1 && page->colorPageKind == -1)) continue;
      if (const std::int32_t result = ReduceCell(x, page, b); result < 0) return result;
    }
    if (const std::int32_t result = Send(); result < 0) return result;
  }
  return 0;
}

std::int32_t NUpSheet::Print() {
  VirtualPrinter* printer = c_->virtualPrinter;
  PUBLICPAGEDATA* sheet = &group_.sheet;
  // The reference plane: the lower vertical resolution, black when equal.
  const SheetPlane& reference =
      !black_.present() ? colour_
      : colour_.present() && colour_.group->res[1] < black_.group->res[1] ? colour_
                                                                        : black_;
  std::int32_t result = VPStartPage(printer, c_, sheet, group_.firstPage, 0, reference.group->res[1],
                                    static_cast<std::uint16_t>(sheet->pageResolution[0]),
                                    static_cast<std::uint16_t>(sheet->pageResolution[1]));
  if (result < 0) return result;
  if ((result = VPTopOfPage(printer, c_, sheet)) < 0) return result;
  if ((result = VPSetGraphicsMode(printer, c_, sheet, colour_.sheet(), colour_.group->res[0], colour_.group->res[1],
                                  black_.sheet(), black_.group->res[0], black_.group->res[1])) < 0)
    return result;

  std::uint32_t leadInRows = 0;
  if ((result = SendLeadIn(&leadInRows)) < 0) return result;
  const std::uint32_t leadRes = Lead().group->res[1];
  for (std::uint16_t r = 0; r < rows_; ++r) {
    const std::uint32_t spacing = layout_.marginY + layout_.gapY;
    // This white space is skipped as a distance, not sent as rows, yet p_ must still count it so
    // that the following bands get offsets from the sheet's top.
    p_ += spacing;
    rowTop_ = p_;
    // Example at 600 dpi: a margin of 83 and a gap of 150 make 233 * 2400 / 600 = 932 units. A
    // lead-in of 54 rows is 216 units, so the first row of cells moves by 716. The clamp to 0
    // covers a lead-in larger than the spacing.
    std::int64_t distance = static_cast<std::int64_t>(spacing) * kUnitsPerInch / leadRes;
    if (r == 0) distance -= static_cast<std::int64_t>(leadInRows) * kUnitsPerInch / leadRes;
    if ((result = VPReceiveBlankBand(printer, c_, static_cast<std::int32_t>(std::max<std::int64_t>(distance, 0)))) < 0)
      return result;
    // A row of cells goes out in three parts: white down to the image, the image bands, then white
    // down to the end of the fitted paper. Each starts where p_ was left by the one before.
    if ((result = SendSpan(r, rowTop_ + layout_.imageOffset[1], true)) < 0) return result;
    if ((result = SendImageBands(r)) < 0) return result;
    RestoreSheetRows();
    if ((result = SendSpan(r, rowTop_ + layout_.cellOut[1], false)) < 0) return result;
  }
  result = VPEndPage(printer, c_, nullptr, nullptr);
  return result < 0 ? result : 0;
}

}  // namespace

std::int32_t Document::DrawBorders(BITMAP_OBJ* band, BOOL top, BOOL bottom, std::uint16_t left, std::uint16_t end) {
  // An empty range draws nothing and counts as success; it also keeps end - 1 below from falling
  // left of `left`.
  if (band == nullptr || band->GetHeader() == nullptr || end <= left) return 0;
  const std::uint16_t rows = band->GetHeader()->bmHeight;
  for (std::uint16_t y = 0; y < rows; ++y) {
    // Uses the band's current height, so the rows must be set before the frame is drawn. In a band
    // one row high, either flag makes that row a full line.
    const bool edge = (y == 0 && top) || (y + 1 == rows && bottom);
    if (edge) {
      for (std::uint32_t x = left; x < end; ++x) band->SetPixelZero(static_cast<std::uint16_t>(x), y);
    } else {
      band->SetPixelZero(left, y);
      band->SetPixelZero(static_cast<std::uint16_t>(end - 1), y);
    }
  }
  return 0;
}

std::int32_t Document::RenderNUPPage(DeviceContext* c, std::uint16_t first) {
  ConfigureNUpWizard();
  // Landscape is set for the query of columns and rows, which must precede the collection; the
  // value that governs where the pages go is set from the group afterwards.
  nUpWizard.landscape = 1;
  std::uint16_t columns = 0, rows = 0;
  nUpWizard.QueryDimensions(&columns, &rows);
  nup::Group group;
  group.firstPage = first;
  nup::SheetLayout sheet;
  std::int32_t result = nup::CollectGroup(pages, c, first, nUpWizard.pageletCount, &group);
  if (result < 0) return layout::FinishLayoutPage(c, result, 0);
  nUpWizard.landscape = group.allLandscape ? 1 : 0;
  if ((result = nup::ComputeSheetLayout(&group, IsOrientationSwapped() != 0, columns, rows, &sheet)) < 0)
    return layout::FinishLayoutPage(c, result, 0);

  NUpSheet printer(this, c, nUpWizard, group, sheet, columns, rows);
  // Declared after `printer` and so destroyed before it: the context's band pointers are cleared
  // while the bitmaps they refer to still exist.
  layout::ContextBands bands{c};
  if ((result = printer.MakeBitmaps()) >= 0) result = printer.Print();
  return layout::FinishLayoutPage(c, result, printer.bandFailure());
}

}  // namespace gdibridge
