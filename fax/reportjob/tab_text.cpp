// Column text: each TAB-separated piece at its column's start, aligned by
// the column's entry.
#include "fax/reportjob/tab_text.h"
#include "fax/reportjob/text_log.h"

#include <cstring>

namespace {

int TextWidth(HDC measure, LPCSTR text, int length) {
  // The size starts at zero, so a failed measurement counts as a width of 0.
  SIZE size{};
  GetTextExtentPoint32A(measure, text, length, &size);
  return size.cx;
}

// Draws a piece measured `width` wide; where it ends.
int DrawPiece(HDC dc, int x, int y, LPCSTR text, int length, int width, const RECT* clip) {
  reportjob::JobTextOut(dc, x, y, clip ? ETO_CLIPPED : 0, clip, text, static_cast<UINT>(length));
  return x + width;
}

}  // namespace

int DrawAlignedText(HDC dc, HDC measure, int x, int y, LPCSTR text, int length, int alignment, const RECT* clip) {
  if (length <= 0 || !text) return static_cast<int16_t>(x);
  // Callers may pass no measuring context; the drawing one then serves for both.
  if (!measure) measure = dc;
  int width = TextWidth(measure, text, length);
  int end = x;
  switch (alignment) {
    // For right and centred columns x is not the left edge: right-aligned text ends at x, centred
    // text has its middle there.
    case kAlignRight: end = DrawPiece(dc, x - width, y, text, length, width, clip); break;
    case kAlignCentre: end = DrawPiece(dc, x - width / 2, y, text, length, width, clip); break;
    // The point stands at x: "12.50" puts "12" so that it ends at x and ".50" from x on. Text
    // without a point ends at x like a right-aligned one, and ".5" has no whole part to draw.
    case kAlignDecimal: {
      const void* dot = std::memchr(text, '.', static_cast<std::size_t>(length));
      int whole = dot ? static_cast<int>(static_cast<LPCSTR>(dot) - text) : length;
      int whole_width = whole == length ? width : TextWidth(measure, text, whole);
      end = whole > 0 ? DrawPiece(dc, x - whole_width, y, text, whole, whole_width, clip) : x;
      if (whole < length)
        end = DrawPiece(dc, x, y, text + whole, length - whole, TextWidth(measure, text + whole, length - whole), clip);
      break;
    }
    default: end = DrawPiece(dc, x, y, text, length, width, clip); break;
  }
  return static_cast<int16_t>(end);
}

DWORD DrawTabTextEx(HLOCAL handle, HDC dc, int x, int y, LPCSTR text, int length, const RECT* clip) {
  auto* table = static_cast<TabTable*>(LocalLock(handle));
  if (!table || !text) {
    if (table) LocalUnlock(handle);
    return 0;
  }
  HDC measure = table->dc ? table->dc : dc;
  DWORD digit = GetDigitWidth(measure);
  int digit_width = LOWORD(digit);
  // Here start adds up the column widths passed, while end is where the last piece stopped. With x
  // = 100 and entries of 0, 80 left and 50 right, "a\tb\tc" starts "a" at 100 and "b" at 180, and
  // ends "c" at 230.
  int column = 0, start = x, end = x, from = 0;
  // The gaps are filled only where the text is drawn where it is measured;
  // their brush and height are found at the first.
  HBRUSH background{};
  TEXTMETRICA metrics{};
  auto fill_gap = [&](int column_start) {
    // A piece that ran past the next column's start leaves no gap to paint.
    if (measure != dc || column_start <= end) return;
    if (!background) {
      GetTextMetricsA(measure, &metrics);
      background = CreateSolidBrush(GetBkColor(measure));
    }
    RECT gap{end, y, column_start, y + metrics.tmHeight};
    FillRect(dc, &gap, background);
  };
  for (int at = 0; at < length; ++at) {
    if (text[at] != '\t') continue;
    start += GetTabStopWidth(table->entries, column, digit_width);
    fill_gap(start);
    end = DrawAlignedText(dc, measure, start, y, text + from, at - from, table->entries[column].alignment, clip);
    if (end < start) end = start;
    // Text with more TABs than the table has columns repeats the last entry's width and alignment.
    if (column < table->count) ++column;
    from = at + 1;
  }
  // The last piece has no TAB after it, so it is drawn here; text that ends in a TAB has none
  // left.
  if (from < length) {
    int column_start = start + GetTabStopWidth(table->entries, column, digit_width);
    fill_gap(column_start);
    end = DrawAlignedText(dc, measure, column_start, y, text + from, length - from, table->entries[column].alignment,
                          clip);
  }
  if (background) DeleteObject(background);
  LocalUnlock(handle);
  // Only the low 16 bits of the end x survive in the answer.
  return MAKELONG(static_cast<WORD>(end), HIWORD(digit));
}

DWORD DrawTabText(HLOCAL table, HDC dc, int x, int y, LPCSTR text, int length) {
  return DrawTabTextEx(table, dc, x, y, text, length, nullptr);
}
