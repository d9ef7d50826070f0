/*
 * Cuts a port file into raster pages and answers which inks lie on a dot. ReadPortPages finds each
 * span with FindRasterPage, takes the width in force from RasterWidth, and has DecodeRasterRows
 * run a fresh PclRasterReader over the span, so no seed or method carries over between pages.
 * InkAt and PortPage::Inked then read the decoded planes, with black at two dots per colour dot.
 */
#include "printing/testsupport/port_pages.h"

#include <cctype>

#include "printing/testsupport/pcl_raster_reader.h"

namespace testsupport::pcl {
namespace {

// The raster width last declared before `end`; 0 when none.
int RasterWidth(const std::string& port, std::size_t end) {
  int width = 0;
  // The search starts at the top of the port, so a page that declares no width inherits the last
  // earlier one.
  for (std::size_t at = port.find("\033*r"); at != std::string::npos && at < end; at = port.find("\033*r", at + 1)) {
    std::size_t digit = at + 3;
    int value = 0;
    while (digit < port.size() && std::isdigit(static_cast<unsigned char>(port[digit])))
      value = value * 10 + (port[digit++] - '0');
    // Only digits directly between the prefix and 'S' count: "\033*r640S" gives 640, while
    // "\033*r0A" leaves the width alone.
    if (digit > at + 3 && digit < port.size() && port[digit] == 'S') width = value;
  }
  return width;
}

bool Dot(const RasterRow& row, std::size_t plane, int bit) {
  if (plane >= row.size()) return false;
  const auto& bytes = row[plane];
  // The leftmost dot is the high bit: bit 10 is mask 0x20 of byte 1. Absent planes and bytes past
  // the row read as blank.
  return static_cast<std::size_t>(bit / 8) < bytes.size() && (bytes[static_cast<std::size_t>(bit / 8)] & (0x80 >> (bit % 8)));
}

}  // namespace

DotInk InkAt(const RasterRow& row, int x, BlackDots black) {
  const bool either = black == BlackDots::kEither;
  // Colour dot 5 covers black dots 10 and 11; the second counts only under kEither.
  const bool k = Dot(row, 0, 2 * x) || Dot(row, 1, 2 * x) || (either && (Dot(row, 0, 2 * x + 1) || Dot(row, 1, 2 * x + 1)));
  return DotInk{k, Dot(row, 2, x), Dot(row, 3, x), Dot(row, 4, x)};
}

RasterSpan FindRasterPage(const std::string& port, std::size_t from) {
  const std::size_t at = port.find("\033*g", from);
  if (at == std::string::npos) return {};
  const std::size_t end = port.find("\033*rC", at);
  return RasterSpan{at, end};
}

bool DecodeRasterRows(const std::string& port, RasterSpan span, int width, std::vector<RasterRow>* rows,
                      std::string* error) {
  // Black at twice the colour resolution (two planes, twice the bytes).
  const std::size_t colour = (static_cast<std::size_t>(width) + 7) / 8;
  // Both sizes round up to whole bytes: width 641 needs 81 colour bytes and 161 black ones.
  const std::size_t black = (2 * static_cast<std::size_t>(width) + 7) / 8;
  PclRasterReader reader({black, black, colour, colour, colour});
  // The end is exclusive, so the closing escape is not parsed. Both ends of the span must be real
  // positions, which callers check first.
  const bool ok = reader.Parse(std::vector<std::uint8_t>(port.begin() + static_cast<std::ptrdiff_t>(span.at),
                                                         port.begin() + static_cast<std::ptrdiff_t>(span.end)));
  if (!ok) *error = reader.error();
  *rows = reader.rows();
  return ok;
}

bool PortPage::Inked(int x, int y) const {
  // Rows outside the page count as blank.
  if (y < 0 || static_cast<std::size_t>(y) >= rows.size()) return false;
  const DotInk ink = InkAt(rows[static_cast<std::size_t>(y)], x, BlackDots::kEither);
  return ink.black || ink.cyan || ink.magenta || ink.yellow;
}

bool ReadPortPages(const std::string& port, std::vector<PortPage>* pages, std::string* error) {
  for (RasterSpan span = FindRasterPage(port, 0); span.at != std::string::npos;
       span = FindRasterPage(port, span.at + 1)) {
    if (span.end == std::string::npos) {
      *error = "a page without the end of its raster graphics";
      return false;
    }
    PortPage page;
    page.width = RasterWidth(port, span.end);
    if (page.width <= 0) {
      *error = "a page without a raster width";
      return false;
    }
    // On failure the pages already appended stay in `pages`; the malformed one is not added.
    if (!DecodeRasterRows(port, span, page.width, &page.rows, error)) return false;
    pages->push_back(std::move(page));
  }
  return true;
}

}  // namespace testsupport::pcl
