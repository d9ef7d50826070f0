// A cover page's text field: placeholders, free texts and sticky notes.
#include <cstring>
#include <string>

#include "annotate/markup/ann_object.h"
#include "annotate/markup/cover_fields.h"
#include "annotate/markup/cp_justify.h"
#include "annotate/markup/cvr_build.h"
#include "platform/base/byte_order.h"

namespace markup {

// Draws one text record of a cover page into the page's device context. DrawTextField checks the
// record's blocks, takes the font and style from block 1 and the text from block 2, then paints
// the note or border first and the text over it. PageColour gives a sticky note's fill, turned to
// grey unless colour is kept: pure red becomes 5 * 255 / 16 = 79, while white stays 255. The
// result is 0 when the record is drawn or there is no device context, and 7 when the record or its
// font is unusable.
COLORREF PageColour(COLORREF colour, bool keep_colour) {
  if (keep_colour) return colour;
  const unsigned level = (5u * GetRValue(colour) + 9u * GetGValue(colour) + 2u * GetBValue(colour)) / 16u;
  return RGB(level, level, level);
}

DWORD DrawTextField(const CoverPage& page, const CvrRecord& r) {
  // A placeholder always has its text, which may be empty, from the caller.
  const bool placeholder = r.type >= kSenderName && r.type <= kTime;
  if (!r.HasBlock(1) || (!r.HasBlock(2) && !placeholder)) return 7;
  // Placed after the block check, so a record lacking its blocks is reported even when nothing can
  // be drawn.
  if (page.dc == nullptr) return 0;
  char face[kFaceFieldSize] = {};
  // One byte less than the buffer is copied at most, so the zeroed last byte always ends the name.
  std::memcpy(face, r.blocks[1].data(), std::min(r.BlockLength(1), kFaceFieldSize - 1));
  lumaro::ByteReader in({r.blocks[1].data(), r.BlockLength(1)});
  // The reader starts at the block's beginning, so the face name is passed over first. The reads
  // and skips below follow the stored order, and changing one shifts every later value.
  in.Skip(kFaceFieldSize);
  const int height = in.LE16();
  const int width = in.LE16();
  const std::uint16_t attributes = in.LE16();
  in.Skip(2);  // lines
  const std::uint16_t border = in.LE16();
  in.Skip(2);
  const std::uint16_t display = in.LE16();
  in.Skip(4);
  const COLORREF background = in.LE32();
  // A crafted height would have glyphs rendered far beyond the page.
  if (height > page.height) return 7;
  HFONT font = CreateFont(height, width, 0, 0, (attributes & kFontBold) ? FW_BOLD : FW_DONTCARE,
                          (attributes & kFontItalic) != 0, (attributes & kFontUnderline) != 0, 0, ANSI_CHARSET,
                          OUT_TT_PRECIS, 0, PROOF_QUALITY, FF_MODERN | DEFAULT_PITCH, face);
  if (font == nullptr) return 7;
  HDC dc = page.dc;
  SetMapMode(dc, MM_TEXT);
  HGDIOBJ old_font = SelectObject(dc, font);
  TEXTMETRIC metrics{};
  GetTextMetrics(dc, &metrics);
  // The text ends at its first zero byte or at the block's end, so a block without a terminator is
  // not overrun.
  const std::string text(r.BlockText(2), strnlen(r.BlockText(2), r.BlockLength(2)));
  const int x = r.x, y = r.y, w = r.width, h = r.height;
  HGDIOBJ old_pen = SelectObject(dc, GetStockObject(BLACK_PEN));
  if (r.type == kStickyNote) {
    HBRUSH fill = CreateSolidBrush(PageColour(background, page.colour));
    HGDIOBJ old_brush = SelectObject(dc, fill);
    // The last two units of width and height are left for the shadow. A note at 10,10 sized 100 by
    // 50 is filled to 108,58, and the black strips run from 12 to 110 along the bottom and from 12
    // to 60 down the right.
    Rectangle(dc, x, y, x + w - 2, y + h - 2);
    SelectObject(dc, GetStockObject(BLACK_BRUSH));
    Rectangle(dc, x + 2, y + h - 2, x + w, y + h);
    Rectangle(dc, x + w - 2, y + 2, x + w, y + h);
    SelectObject(dc, old_brush);
    DeleteObject(fill);
  } else if (border != 0) {
    // The hollow brush leaves the inside unpainted, so only the frame is drawn over the page.
    HGDIOBJ old_brush = SelectObject(dc, GetStockObject(HOLLOW_BRUSH));
    Rectangle(dc, x, y, x + w, y + h);
    SelectObject(dc, old_brush);
  }
  const int old_mode = GetBkMode(dc);
  // A sticky note's text is always transparent, or its character cells would cover the fill.
  if (display == kDisplayTransparent || r.type == kStickyNote) SetBkMode(dc, TRANSPARENT);
  // Without a height there is no box to lay the text out in, so it goes out as a single unwrapped
  // line.
  if (h == 0) {
    TextOut(dc, x + 3, y + 3, text.c_str(), static_cast<int>(text.size()));
  } else {
    RECT box{x + 3, y + 3, x + w - 3, y + h - 3};
    CpJustify(dc, text.c_str(), &box, kJustifyLeft, 0, nullptr);
  }
  SetBkMode(dc, old_mode);
  SelectObject(dc, old_pen);
  // The font has to be out of the device context before it is deleted.
  SelectObject(dc, old_font);
  DeleteObject(font);
  return 0;
}

}  // namespace markup
