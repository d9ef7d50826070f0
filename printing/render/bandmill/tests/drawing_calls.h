// The drawing entries as the graphics driver calls them, for tests: pens and
// brushes realised through RBRealizeObject, shapes through RBOutput.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "printing/render/bandmill/bandmill.h"

namespace bandmill::test {

// Wraps one page handle and one device so that a test can issue pen, brush, shape and pixel calls
// with short argument lists. Pens and brushes come back by value and go by pointer into the shape
// methods, which turn their arguments into a point list and pass it through Output; Pixel goes to
// RBPixel directly. The public mode, clip and penStyle are handed over at the time of a shape
// call, so a change made between two calls stays in force until it is set again. Handle and device
// are borrowed and must outlive the object.
class DrawingCalls {
 public:
  DrawingCalls(RBPAGEHANDLE* handle, void* device) : handle_(handle), device_(device) {
    mode.Rop2 = 13;  // copy the pen
    mode.bkMode = 1;
    mode.bkColor = 0xFFFFFF;
    mode.TextColor = 0x000000;
  }

  DRAWMODE mode{};
  const QXPENSTYLE* penStyle = nullptr;
  const QXRECT* clip = nullptr;

  RBPHYSPEN Pen(std::uint32_t style, std::uint32_t colour) {
    const tagLOGPEN logical{style, 1, 1, colour};
    RBPHYSPEN pen;
    RBRealizeObject(handle_, device_, 1, &logical, &pen, nullptr);
    return pen;
  }
  // A pattern brush owns a pattern object: release it with Delete.
  RBPHYSBRUSH Brush(std::uint16_t style, std::uint32_t colour, std::uint16_t hatch = 0,
                    const QXBITMAP* pattern = nullptr) {
    RBLOGBRUSH logical{};
    logical.logical.lbStyle = style;
    logical.logical.lbColor = colour;
    logical.logical.lbHatch = hatch;
    logical.pattern = pattern;
    RBPHYSBRUSH brush;
    // Kept in a member because the brush itself is returned: read it right after Brush to tell a
    // refused pattern (0) from a realised one (40).
    realized = RBRealizeObject(handle_, device_, 2, &logical, &brush, nullptr);
    return brush;
  }
  void Delete(RBPHYSBRUSH* brush) { RBRealizeObject(handle_, device_, -2, brush, brush, nullptr); }

  std::int16_t Output(std::int16_t style, const std::vector<QXPOINT>& points, RBPHYSPEN* pen, RBPHYSBRUSH* brush,
                      const void* counts = nullptr, void* deviceContext = nullptr) {
    // The count is narrowed to 16 bits, so a list must not exceed 32767 points.
    return RBOutput(handle_, device_, style, static_cast<std::int16_t>(points.size()), points.data(), pen, brush, &mode,
                    clip, penStyle, counts, deviceContext);
  }
  std::int16_t Polyline(const std::vector<QXPOINT>& points, RBPHYSPEN* pen) { return Output(18, points, pen, nullptr); }
  std::int16_t Rectangle(std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom, RBPHYSPEN* pen,
                         RBPHYSBRUSH* brush) {
    return Output(6, {{left, top}, {right, bottom}}, pen, brush);
  }
  std::int16_t Polygon(const std::vector<QXPOINT>& points, bool alternate, RBPHYSPEN* pen, RBPHYSBRUSH* brush) {
    return Output(alternate ? 22 : 20, points, pen, brush);
  }
  // Row y, spans [x1, x2).
  std::int16_t Scanline(std::int16_t y, std::initializer_list<std::pair<std::int16_t, std::int16_t>> spans,
                        RBPHYSPEN* pen, RBPHYSBRUSH* brush) {
    // The first point carries the row in its y; after it, a point is a span with its start in x
    // and its end in y. Row 2 with {1, 4} and {6, 20} becomes (0, 2), (1, 4), (6, 20).
    std::vector<QXPOINT> points{{0, y}};
    for (const auto& s : spans) points.push_back({s.first, s.second});
    return Output(4, points, pen, brush);
  }
  std::uint32_t Pixel(std::int16_t x, std::int16_t y, std::uint32_t colour) {
    return RBPixel(handle_, device_, x, y, colour, &mode);
  }

  std::int16_t realized = 0;

 private:
  RBPAGEHANDLE* handle_;
  void* device_;
};

// A page of lines and polygons of every kind the entries draw (line_band_test.cpp).
inline constexpr std::uint16_t kLinePageWidth = 200, kLinePageHeight = 150;
void DrawLinePage(RBPAGEHANDLE* handle, void* device);

}  // namespace bandmill::test
