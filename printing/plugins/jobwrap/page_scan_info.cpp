/*
 * Marks which kinds of content touch which cells of a page in six bitmaps, one bit per cell, and
 * answers area queries from them. Registering and querying both turn a pixel rectangle into a cell
 * range kept in members, then walk its bytes with a mask, so even a query changes the object. The
 * search for black-only stretches is built on such queries, one strip at a time. Later calls must
 * pass the geometry the tables were built for. The spooled form carries the bitmaps and page flags
 * to another object.
 */
#include "printing/plugins/jobwrap/page_scan_info.h"

#include <algorithm>
#include <new>

#include "platform/base/byte_order.h"

namespace {

// SelectedTables, the flag list in CheckPageScanTables and the spooled form all rely on this
// order, so they must change together.
enum Table { kBlackCopy, kColor, kGrey, kDrawn, kBlackBrushImage, kReadsDestination };

// Which tables an object's flags select.
std::array<bool, PageScanInfo::kTableCount> SelectedTables(const PSObject& o) {
  // Black that uses the destination is marked in the colour table instead of the black one, so its
  // strips never count as black-only.
  return {o.hasBlack && !o.usesDestination,
          o.hasColor || (o.hasBlack && o.usesDestination),
          o.hasGrey != 0,
          o.isDrawn != 0,
          o.blackBrushImage != 0,
          o.usesDestination != 0};
}

std::int16_t Clamp(std::int32_t v, std::int32_t hi) { return static_cast<std::int16_t>(std::clamp(v, 0, hi)); }

enum StripKindValue { kEmpty, kBlackOnly, kInked };

}  // namespace

PageScanInfo::PageScanInfo(const PageScanGeometry& page, std::int32_t* result) {
  std::int32_t r = BuildTables(page);
  if (r == kPageScanNoMemory) {
    // BuildTables keeps any table it finds, so those left from the 8-pixel try must go before the
    // larger cells change the table size.
    DestroyTables();
    cellShift = 4;
    r = BuildTables(page);
  }
  if (result) *result = r;
}

std::int32_t PageScanInfo::BuildTables(const PageScanGeometry& page) {
  const std::int32_t cell = 1 << cellShift;
  const std::int32_t w = std::max(page.printableWidth, 0);
  const std::int32_t h = std::max(page.printableHeight, 0);
  // Both counts are one more than the division rounded down, because a clamped coordinate may
  // equal the printable width or height. For 4800 by 6600 pixels, 8-pixel cells need 76 * 826 =
  // 62776 bytes, over the limit below; 16-pixel cells need 38 * 413 = 15694.
  const std::int32_t per_row = (w + 8 * cell) / (8 * cell);
  const std::int32_t rows = (h + cell) / cell;
  const std::int64_t size = static_cast<std::int64_t>(per_row) * rows;
  bytesPerRow = static_cast<std::int16_t>(per_row);
  cellRows = static_cast<std::int16_t>(rows);
  // The table size is a 16-bit value: a larger table cannot be had.
  if (size > 32767) {
    tableSize = 0;
    return kPageScanNoMemory;
  }
  tableSize = static_cast<std::int16_t>(size);
  for (auto& t : tables_) {
    if (t) continue;
    // The trailing parentheses zero the table, so a new one reports no content.
    t.reset(new (std::nothrow) std::uint8_t[static_cast<std::size_t>(tableSize)]());
    if (!t) return kPageScanNoMemory;
  }
  return 0;
}

std::int32_t PageScanInfo::DestroyTables() {
  for (auto& t : tables_) t.reset();
  return 0;
}

std::int32_t PageScanInfo::GetTableCells(std::int32_t x1, std::int32_t x2, std::int32_t y1, std::int32_t y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  // Both edges are inclusive: with 8-pixel cells, x from 10 to 29 gives cells 1 to 3.
  cellLeft = static_cast<std::int16_t>(x1 >> cellShift);
  cellRight = static_cast<std::int16_t>(x2 >> cellShift);
  cellTop = static_cast<std::int16_t>(y1 >> cellShift);
  cellBottom = static_cast<std::int16_t>(y2 >> cellShift);
  return 0;
}

// Calls visit(byte index, mask) for the bytes that hold the cells from
// cellLeft to cellRight, most significant bit first.
template <class Visit>
void PageScanInfo::ForEachMaskedByte(Visit visit) const {
  // Cells 5 to 18 give three visits: byte 0 with 0x07, byte 1 with 0xFF and byte 2 with 0xE0.
  std::int32_t a = cellLeft;
  std::int32_t n = cellRight - cellLeft + 1;
  if (n <= 0) return;
  std::int32_t byte = a / 8;
  std::int32_t bit = a % 8;
  std::int32_t first = std::min(8 - bit, n);
  // The second mask matters when the range also ends in this byte: cells 2 to 6 give 0x3E.
  visit(byte, static_cast<std::uint8_t>((0xFF >> bit) & (0xFF << (8 - bit - first))));
  n -= first;
  ++byte;
  while (n > 7) {
    visit(byte++, 0xFF);
    n -= 8;
  }
  if (n > 0) visit(byte, static_cast<std::uint8_t>(0xFF << (8 - n)));
}

void PageScanInfo::SetPageScanTables(std::int32_t byteIndex, std::uint8_t mask, const PSObject& object) {
  const auto selected = SelectedTables(object);
  for (std::int32_t row = cellTop; row <= cellBottom; ++row) {
    const std::int32_t at = row * bytesPerRow + byteIndex;
    if (row < 0 || row >= cellRows || byteIndex < 0 || byteIndex >= bytesPerRow) continue;
    for (int t = 0; t < kTableCount; ++t) {
      // Bits are only added, so overlapping objects accumulate their kinds in a cell.
      if (selected[t] && tables_[t]) tables_[t][at] |= mask;
    }
  }
}

void PageScanInfo::CheckPageScanTables(PSObject& object, std::int32_t byteIndex, std::uint8_t mask) const {
  std::int32_t* flags[kTableCount] = {&object.hasBlack, &object.hasColor, &object.hasGrey,
                                      &object.isDrawn, &object.blackBrushImage, &object.usesDestination};
  for (std::int32_t row = cellTop; row <= cellBottom; ++row) {
    if (row < 0 || row >= cellRows || byteIndex < 0 || byteIndex >= bytesPerRow) continue;
    const std::int32_t at = row * bytesPerRow + byteIndex;
    for (int t = 0; t < kTableCount; ++t) {
      // Flags are only raised here, so the caller has to clear them before the first byte.
      if (tables_[t] && (tables_[t][at] & mask)) *flags[t] = 1;
    }
  }
}

std::int32_t PageScanInfo::RegisterObject(PSObject& object, const PageScanGeometry& page) {
  // Work on a copy: the area is grown by 4 pixels on every side and clamped to
  // the printable page, which the tables cover.
  PSObject grown = object;
  // The growth can reach neighbouring cells: left 10 and right 29 become 6 and 33, which is cells
  // 0 to 4 instead of 1 to 3.
  grown.left = Clamp(object.left - 4, page.printableWidth);
  grown.right = Clamp(object.right + 4, page.printableWidth);
  grown.top = Clamp(object.top - 4, page.printableHeight);
  grown.bottom = Clamp(object.bottom + 4, page.printableHeight);
  GetTableCells(grown.left, grown.right, grown.top, grown.bottom);
  if (grown.hasColor) colorOnPage = 1;
  // Grey ends the monochrome state without making the page coloured; later objects never reverse
  // either flag.
  if (grown.hasColor || grown.hasGrey) monochromePage = 0;
  ForEachMaskedByte([&](std::int32_t byte, std::uint8_t mask) { SetPageScanTables(byte, mask, grown); });
  object = grown;
  return 0;
}

std::int32_t PageScanInfo::GetAreaInfo(PSObject& object, const PageScanGeometry& page) {
  PSObject area = object;
  area.left = Clamp(object.left, page.printableWidth);
  area.right = Clamp(object.right, page.printableWidth);
  area.top = Clamp(object.top, page.printableHeight);
  area.bottom = Clamp(object.bottom, page.printableHeight);
  area.hasBlack = area.hasColor = area.hasGrey = area.isDrawn = area.blackBrushImage = area.usesDestination = 0;
  GetTableCells(area.left, area.right, area.top, area.bottom);
  // The answer is as coarse as the cells: content elsewhere in a touched cell is reported too.
  ForEachMaskedByte([&](std::int32_t byte, std::uint8_t mask) { CheckPageScanTables(area, byte, mask); });
  object = area;
  return 0;
}

// What one strip of one cell's thickness across the printable page holds.
std::int32_t PageScanInfo::StripKind(const PageScanGeometry& page, std::int32_t position) {
  const std::int32_t cell = 1 << cellShift;
  PSObject strip;
  if (page.landscape) {
    strip.left = static_cast<std::int16_t>(position);
    // The edge is inclusive, so the 1 is taken off to stay in one cell: position 16 with 8-pixel
    // cells covers 16 to 23. This relies on position being a multiple of the cell side.
    strip.right = static_cast<std::int16_t>(position + cell - 1);
    strip.top = 0;
    strip.bottom = static_cast<std::int16_t>(page.printableHeight);
  } else {
    strip.left = 0;
    strip.right = static_cast<std::int16_t>(page.printableWidth);
    strip.top = static_cast<std::int16_t>(position);
    strip.bottom = static_cast<std::int16_t>(position + cell - 1);
  }
  GetAreaInfo(strip, page);
  // Colour or grey outranks black in the same strip, and marks in the other three tables alone
  // leave it empty.
  if (strip.hasColor || strip.hasGrey) return kInked;
  return strip.hasBlack ? kBlackOnly : kEmpty;
}

std::int32_t PageScanInfo::GetNextKArea(const PageScanGeometry& page, std::uint16_t startRow,
                                        std::uint16_t* areaStart, std::uint16_t* areaEnd) {
  if (!areaStart || !areaEnd) return kPageScanBadArgument;
  *areaStart = kNoKArea;
  *areaEnd = kNoKArea;
  const std::int32_t cell = 1 << cellShift;
  const std::int32_t length = page.landscape ? page.printableWidth : page.printableHeight;
  // Rounds down to a cell boundary, which works because the cell side is a power of two: 21
  // becomes 16 with 8-pixel cells.
  std::int32_t p = startRow & ~(cell - 1);
  bool skip_current = p != 0;  // a search from inside an area skips the rest of it
  for (;;) {
    if (skip_current) {
      while (p < length && StripKind(page, p) != kEmpty) p += cell;
      if (p >= length) return 0;
    }
    skip_current = true;
    while (p < length && StripKind(page, p) == kEmpty) p += cell;
    if (p >= length) return 0;
    // An area cannot begin at ink; the next pass skips to the first empty strip after it.
    if (StripKind(page, p) == kInked) {
      p += cell;
      continue;
    }
    const std::int32_t start = p;
    std::int32_t end = -1;
    std::int32_t kind = kBlackOnly;
    while (p < length) {
      kind = StripKind(page, p);
      if (kind == kInked) break;
      // Remembers the last gap before any ink, where the area can be cut. With 8-pixel strips,
      // black at 8 and 16, empty at 24, black at 32 and ink at 40, the area is 8 to 24; the black
      // touching the ink is left out.
      if (kind == kEmpty) end = p;
      p += cell;
    }
    // No ink follows, so the area runs to the page end. The end is a whole number of cells and may
    // pass the length: 104 for a length of 100.
    if (p >= length && kind != kInked) {
      *areaStart = static_cast<std::uint16_t>(start);
      *areaEnd = static_cast<std::uint16_t>(p);
      return 0;
    }
    if (end >= 0) {
      *areaStart = static_cast<std::uint16_t>(start);
      *areaEnd = static_cast<std::uint16_t>(end);
      return 0;
    }
    if (p >= length) return 0;
    // The black ran into ink without a gap, so it yields no area and the search goes on behind
    // this strip.
    p += cell;
  }
}

std::vector<std::uint8_t> PageScanInfo::SpooledForm() const {
  std::vector<std::uint8_t> out;
  lumaro::ByteWriter w(out);
  w.LE16(static_cast<std::uint16_t>(cellShift));
  w.LE32(static_cast<std::uint32_t>(colorOnPage));
  w.LE32(static_cast<std::uint32_t>(monochromePage));
  for (const auto& t : tables_) {
    if (t) {
      w.Bytes({t.get(), static_cast<std::size_t>(tableSize)});
    } else {
      // A missing table still takes its full size, which keeps the record at SpooledSize() bytes.
      w.Zeros(static_cast<std::size_t>(tableSize));
    }
  }
  return out;
}

std::int32_t PageScanInfo::ReadSpooledForm(std::span<const std::uint8_t> bytes, const PageScanGeometry& page) {
  lumaro::ByteReader r(bytes);
  const std::int16_t shift = static_cast<std::int16_t>(r.LE16());
  if (!r.ok() || (shift != 3 && shift != 4)) return kPageScanBadArgument;  // only the two cell sides exist
  if (shift != cellShift) {
    // Tables for the other cell side have a different size, and BuildTables would keep them if
    // they stayed.
    DestroyTables();
    cellShift = shift;
    if (BuildTables(page) != 0) return kPageScanNoMemory;
  }
  const std::int32_t color = r.LE32s();
  const std::int32_t mono = r.LE32s();
  std::array<std::span<const std::uint8_t>, kTableCount> stored;
  for (auto& s : stored) s = r.Bytes(static_cast<std::size_t>(tableSize));
  // The spans only view the input, so a record that is too short is refused before any flag or
  // table content is copied from it.
  if (!r.ok()) return kPageScanBadArgument;
  colorOnPage = color;
  monochromePage = mono;
  for (int t = 0; t < kTableCount; ++t) std::copy(stored[t].begin(), stored[t].end(), tables_[t].get());
  return 0;
}

