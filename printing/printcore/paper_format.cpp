#include "printing/printcore/paper_format.h"

#include <utility>

#include "platform/base/byte_order.h"

namespace {

// Left, right, top, bottom of the landscape page from the sheet's, turned
// as the band renderer turns the page: at 90 degrees a landscape point (x, y)
// lands on the sheet at (sheet width - 1 - y, x), so the page's left edge is
// the sheet's top and its top the sheet's right; at 270 the other way round.
void Turn(std::int16_t edges[4], std::int16_t angle) {
  std::int16_t l = edges[0], r = edges[1], t = edges[2], b = edges[3];
  if (angle == 90) {
    edges[0] = t, edges[1] = b, edges[2] = r, edges[3] = l;
  } else if (angle == 270) {
    edges[0] = b, edges[1] = t, edges[2] = l, edges[3] = r;
  }
}

std::int16_t Scale(std::int32_t value, std::uint16_t resolution) {
  return static_cast<std::int16_t>(value * resolution / 300);
}

}  // namespace

std::int32_t PaperSizeDescriptor::getPaperFormat(PAPERFORMAT* format, std::uint16_t xResolution,
                                                 std::uint16_t yResolution, std::int16_t orientation,
                                                 std::int16_t customWidth, std::int16_t customLength,
                                                 std::int32_t booklet) const {
  if (format == nullptr || xResolution == 0 || yResolution == 0) return -1;
  std::int32_t w = width, l = length;
  if (paperId == kCustomPaperSize) w = customWidth, l = customLength;
  std::int16_t offs[4] = {offsets[0], offsets[1], offsets[2], offsets[3]};
  std::int16_t marg[4] = {margins[0], margins[1], margins[2], margins[3]};
  if ((flags & kPaperCentred) != 0) {
    std::int16_t side = static_cast<std::int16_t>((marg[0] + marg[1]) / 2);
    marg[0] = marg[1] = side;
  }
  if (booklet != 0 && (flags & kPaperBooklet) != 0) {
    // A booklet page is half the sheet, turned upright.
    std::int32_t half = l / 2;
    l = w;
    w = half;
  }
  if (orientation == 2) {
    std::swap(w, l);
    Turn(offs, landscapeAngle);
    Turn(marg, landscapeAngle);
  }
  format->width = Scale(w, xResolution);
  format->length = Scale(l, yResolution);
  format->leftOffset = Scale(offs[0], xResolution);
  format->rightOffset = Scale(offs[1], xResolution);
  format->topOffset = Scale(offs[2], yResolution);
  format->bottomOffset = Scale(offs[3], yResolution);
  format->leftMargin = Scale(marg[0], xResolution);
  format->rightMargin = Scale(marg[1], xResolution);
  format->topMargin = Scale(marg[2], yResolution);
  format->bottomMargin = Scale(marg[3], yResolution);
  format->portraitAngle = portraitAngle;
  format->landscapeAngle = landscapeAngle;
  return 0;
}

void WritePaperFormat(const PAPERFORMAT& f, std::uint8_t* r) {
  const std::int16_t fields[12] = {f.width,      f.length,      f.leftOffset, f.rightOffset,
                                   f.topOffset,  f.bottomOffset, f.leftMargin, f.rightMargin,
                                   f.topMargin,  f.bottomMargin, f.portraitAngle, f.landscapeAngle};
  for (int i = 0; i < 12; ++i) lumaro::StoreLE16(r + 2 * i, static_cast<std::uint16_t>(fields[i]));
}

void ReadPaperFormat(const std::uint8_t* r, PAPERFORMAT* f) {
  std::int16_t* fields[12] = {&f->width,      &f->length,      &f->leftOffset, &f->rightOffset,
                              &f->topOffset,  &f->bottomOffset, &f->leftMargin, &f->rightMargin,
                              &f->topMargin,  &f->bottomMargin, &f->portraitAngle, &f->landscapeAngle};
  for (int i = 0; i < 12; ++i) *fields[i] = static_cast<std::int16_t>(lumaro::LoadLE16(r + 2 * i));
}
