// A cover page's drawing field: lines, highlights and rectangles.
#include <utility>

#include "annotate/markup/ann_object.h"
#include "annotate/markup/cover_fields.h"
#include "platform/base/byte_order.h"

namespace markup {

DWORD DrawDrawingField(const CoverPage& page, const CvrRecord& r) {
  if (!r.HasBlock(1)) return 7;
  lumaro::ByteReader in({r.blocks[1].data(), r.BlockLength(1)});
  const std::uint16_t border = in.LE16();
  const int line_width = in.LE16();
  in.Skip(2);  // display type
  in.Skip(4);  // colour: the pen is black
  const COLORREF fill_colour = in.LE32();
  const bool filled = in.LE16s() != 0;
  const bool line = r.type == kLine;
  const int p = line ? line_width : (border == kBorderThick ? 2 : 1);
  HPEN pen = CreatePen(PS_INSIDEFRAME, p, RGB(0, 0, 0));
  HBRUSH brush = CreateSolidBrush(PageColour(fill_colour, page.colour));
  if (pen == nullptr || brush == nullptr) {
    if (pen) DeleteObject(pen);
    if (brush) DeleteObject(brush);
    return 7;
  }
  HDC dc = page.dc;
  HGDIOBJ old_brush = SelectObject(dc, filled ? static_cast<HGDIOBJ>(brush) : GetStockObject(HOLLOW_BRUSH));
  const int rop = filled ? R2_COPYPEN : R2_MASKPEN;
  const int old_rop = SetROP2(dc, rop);
  HGDIOBJ old_pen = SelectObject(dc, border == kBorderNone && !line ? GetStockObject(NULL_PEN) : pen);
  const int x = r.x, y = r.y, w = r.width, h = r.height;
  switch (r.type) {
    case kLine: {
      // A slanted inside-frame line keeps its whole width within its ends.
      POINT a{x, y}, b{w, h};
      if (a.x != b.x && a.y != b.y) {
        POINT& left = a.x < b.x ? a : b;
        POINT& right = a.x < b.x ? b : a;
        left.x += (p + 1) / 2;
        right.x -= p / 2;
        POINT& upper = a.y < b.y ? a : b;
        POINT& lower = a.y < b.y ? b : a;
        upper.y += (p + 1) / 2;
        lower.y -= p / 2;
      }
      MoveToEx(dc, a.x, a.y, nullptr);
      LineTo(dc, b.x, b.y);
      break;
    }
    case kHighlight:
      SetROP2(dc, R2_MASKPEN);
      Rectangle(dc, x, y, x + w, y + h);
      break;
    case kRectangle:
      Rectangle(dc, x, y, x + w, y + h);
      break;
    default:
      break;
  }
  SetROP2(dc, old_rop);
  SelectObject(dc, old_pen);
  SelectObject(dc, old_brush);
  DeleteObject(pen);
  DeleteObject(brush);
  return 0;
}

}  // namespace markup
