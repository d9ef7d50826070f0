#include "printing/testsupport/port_pages.h"

#include <cctype>

#include "printing/testsupport/pcl_raster_reader.h"

namespace testsupport::pcl {
namespace {

// The raster width last declared before `end`; 0 when none.
int RasterWidth(const std::string& port, std::size_t end) {
  int width = 0;
  for (std::size_t at = port.find("\033*r"); at != std::string::npos && at < end; at = port.find("\033*r", at + 1)) {
    std::size_t digit = at + 3;
    int value = 0;
    while (digit < port.size() && std::isdigit(static_cast<unsigned char>(port[digit])))
      value = value * 10 + (port[digit++] - '0');
    if (digit > at + 3 && digit < port.size() && port[digit] == 'S') width = value;
  }
  return width;
}

bool Dot(const std::vector<std::uint8_t>& bytes, int bit) {
  return static_cast<std::size_t>(bit / 8) < bytes.size() && (bytes[static_cast<std::size_t>(bit / 8)] & (0x80 >> (bit % 8)));
}

}  // namespace

bool PortPage::Inked(int x, int y) const {
  if (y < 0 || static_cast<std::size_t>(y) >= rows.size()) return false;
  const auto& row = rows[static_cast<std::size_t>(y)];
  for (std::size_t plane = 0; plane < row.size(); ++plane) {
    if (plane < 2 ? Dot(row[plane], 2 * x) || Dot(row[plane], 2 * x + 1) : Dot(row[plane], x)) return true;
  }
  return false;
}

bool ReadPortPages(const std::string& port, std::vector<PortPage>* pages, std::string* error) {
  for (std::size_t at = port.find("\033*g"); at != std::string::npos; at = port.find("\033*g", at + 1)) {
    const std::size_t end = port.find("\033*rC", at);
    if (end == std::string::npos) {
      *error = "a page without the end of its raster graphics";
      return false;
    }
    PortPage page;
    page.width = RasterWidth(port, end);
    if (page.width <= 0) {
      *error = "a page without a raster width";
      return false;
    }
    const std::size_t colour = (static_cast<std::size_t>(page.width) + 7) / 8;
    const std::size_t black = (2 * static_cast<std::size_t>(page.width) + 7) / 8;
    PclRasterReader reader({black, black, colour, colour, colour});
    if (!reader.Parse(std::vector<std::uint8_t>(port.begin() + static_cast<std::ptrdiff_t>(at),
                                                port.begin() + static_cast<std::ptrdiff_t>(end)))) {
      *error = reader.error();
      return false;
    }
    page.rows = reader.rows();
    pages->push_back(std::move(page));
  }
  return true;
}

}  // namespace testsupport::pcl
