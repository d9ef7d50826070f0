// The device's PCL reader: what its firmware makes of a print job's bytes.
// It follows the escape grammar (two-character escapes, parameterized ones
// with combined parameters, data after W, and V and X where they carry it),
// the job framing (universal exit, printer reset, PJL lines), raster
// configuration ("ESC*g#W" formats 1 and 2, else "ESC*t#R" with
// "ESC*r#U"), the raster width, compression methods 0, 1, 2, 3 and 9 with a
// seed row per plane, Y offsets, planes, and page ejects (form feed,
// "ESC&l0H", a reset or the job's end behind marked pages).
//
// Pages are laid on a grid of the finest resolution of the page's first
// raster configuration; each component's dots fill the grid cells they
// cover. A raster row carries, per component in order, its rows within one
// row of the coarsest component, each as its bit planes (levels 2: one
// plane). A plane a row leaves out is blank, and so becomes its seed. A
// page starts at its first raster row: cursor moves ("ESC*p") are not
// followed.
//
// Bad input ends the job where it stands: `fault` names what and
// `fault_offset` the byte of the command; the pages ejected before it have
// gone to the sink, each as it was ejected (so that a job of many pages
// never holds more than one).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace lumaro::device::sim::pcl {

// The device's limits: the widest raster and the longest page, in dots of
// the page's grid, and the finest resolution.
inline constexpr int kMaxWidthDots = 10200;
inline constexpr int kMaxPageRows = 17000;
inline constexpr int kMaxResolution = 1200;

enum Colourant { kBlack = 0, kCyan, kMagenta, kYellow, kColourants };

struct PrintedPage {
  int width = 0;   // dots across
  int rows = 0;
  int x_dpi = 0, y_dpi = 0;
  int planes = 0;  // planes of the page's widest raster row configuration
  // A bit per dot for each colourant (bit 7 leftmost), rows of RowBytes().
  std::array<std::vector<std::uint8_t>, kColourants> ink;

  std::size_t RowBytes() const { return (static_cast<std::size_t>(width) + 7) / 8; }
  bool Dot(Colourant c, int x, int y) const {
    return (ink[c][static_cast<std::size_t>(y) * RowBytes() + static_cast<std::size_t>(x) / 8] & (0x80 >> (x % 8))) != 0;
  }
  bool Inked(Colourant c) const;
};

struct PrintedJob {
  int pages = 0;   // pages ejected
  int exits = 0;   // universal exit commands read
  int resets = 0;  // printer resets read
  std::string fault;  // empty when the whole job was read
  std::size_t fault_offset = 0;
};

using PageSink = std::function<void(PrintedPage&&)>;
PrintedJob ReadPrintJob(std::span<const std::uint8_t> job, const PageSink& sink);

}  // namespace lumaro::device::sim::pcl
