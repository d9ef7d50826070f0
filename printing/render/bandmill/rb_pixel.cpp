// RBPixel: one pixel as a line one pixel long in the pixel's band.
#include "printing/render/bandmill/band_output.h"
#include "printing/render/bandmill/draw_call.h"
#include "printing/render/bandmill/rb_page.h"

using namespace bandmill;

// A missing draw mode or a point off the page answers 1 and draws nothing; only a missing page or
// band answers 0x80000000.
std::uint32_t RBPixel(RBPAGEHANDLE* handle, void* device, std::int16_t x, std::int16_t y, std::uint32_t colour,
                      const DRAWMODE* drawMode) {
  constexpr std::uint32_t kFailed = 0x80000000u;
  if (drawMode == nullptr) return 1;
  RBPage* page = SelectTarget(handle, device);
  if (page == nullptr) return kFailed;
  const PAGESTUFFtag& d = page->descriptor();
  if (x < 0 || y < 0 || x >= d.pageExtentX || y >= static_cast<std::int32_t>(d.pageExtentY)) return 1;
  const bool landscape = d.landscape != 0;
  // Bands follow the recorded rows, and on a landscape page the recorded row is x.
  RBBandOutput* out = page->band(page->BandOfRow(landscape ? x : y));
  if (out == nullptr) return kFailed;
  out->SetColors(static_cast<std::uint8_t>(drawMode->bkMode), colour, drawMode->bkColor);
  out->SetRopBrush(Rop2ToRop3(drawMode), 0);
  out->SetPenStyle(0, nullptr);
  if (!landscape) {
    out->Line(static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y), static_cast<std::uint16_t>(x + 1),
              static_cast<std::uint16_t>(y));
  } else {
    // The quarter turn records (x, y) at (height - 1 - y, x): with a height of 2550, y = 0 lands
    // in column 2549. The line still runs one pixel to the right in recorded space.
    const auto column = static_cast<std::uint16_t>(d.pageExtentY - 1 - y);
    out->Line(column, static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(column + 1),
              static_cast<std::uint16_t>(x));
  }
  return 1;
}
