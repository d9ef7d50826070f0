// A port file's raster pages as the simulated printer's graphics driver
// writes them: black on two planes at twice the colour resolution across,
// then cyan, magenta and yellow; each page decoded from its raster
// configuration to the end of its raster graphics at the raster width the
// job last declared ("\033*r#S").
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport::pcl {

using RasterRow = std::vector<std::vector<std::uint8_t>>;  // [plane]

// Which of black's two dots across one colour dot make it black: either of
// them on either plane (any ink at all), or the first of them on either
// plane (the sheet as a picture at colour resolution).
enum class BlackDots { kEither, kFirst };

struct DotInk {
  bool black, cyan, magenta, yellow;
};
// The inks of colour dot `x` of a decoded row.
DotInk InkAt(const RasterRow& row, int x, BlackDots black);

// The raster page that starts at or after `from`: its start ("\033*g") and
// the start of its end ("\033*rC"); both npos when there is none.
struct RasterSpan {
  std::size_t at = std::string::npos, end = std::string::npos;
};
RasterSpan FindRasterPage(const std::string& port, std::size_t from);
// The rows of the page in `span`, its planes sized for `width` colour dots;
// false (with `error`, and the rows read before it) when they are malformed.
bool DecodeRasterRows(const std::string& port, RasterSpan span, int width, std::vector<RasterRow>* rows,
                      std::string* error);

struct PortPage {
  int width = 0;                 // colour dots across
  std::vector<RasterRow> rows;   // [row][plane]
  // Any ink at colour dot (x, y): black (either of its two dots) or a colour.
  bool Inked(int x, int y) const;
};

// The pages of `port`; false (with `error`) when one is malformed.
bool ReadPortPages(const std::string& port, std::vector<PortPage>* pages, std::string* error);

}  // namespace testsupport::pcl
