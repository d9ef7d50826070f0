// Mode 3's shrink. The window loses columns and rows by the square root of the
// byte ratio, half of each (rounded down) on the left or top and the rest on
// the other side. Truncation and padding can leave the output a little too
// large still; then one more column and row go, split alike, until it fits.
#include "viewer/docscope/rotate_shrink.h"

#include <cmath>

namespace docscope::rotate_detail {
namespace {

std::size_t OutputBytes(const Window& window, int bytesPerPixel, bool bottomUp) {
  return static_cast<std::size_t>(RowLength(window.columns(), bytesPerPixel, bottomUp)) * window.rows();
}

Window Cut(const Window& window, int lostColumns, int lostRows) {
  Window cut = window;
  cut.left += lostColumns / 2;
  cut.right -= lostColumns - lostColumns / 2;
  cut.top += lostRows / 2;
  cut.bottom -= lostRows - lostRows / 2;
  return cut;
}

}  // namespace

void ShrinkToFit(Window& window, int bytesPerPixel, bool bottomUp, std::size_t sourceBytes) {
  if (OutputBytes(window, bytesPerPixel, bottomUp) <= sourceBytes) return;
  const int columns = window.columns(), rows = window.rows();
  // Bottom-up rows are counted a little long here, so the factor errs small.
  const int pixelBytes = columns * bytesPerPixel;
  const int rowLength = bottomUp ? RowLength(columns, bytesPerPixel, true) + 4 - (RowLength(columns, bytesPerPixel, true) - pixelBytes)
                                 : pixelBytes;
  const double factor = std::sqrt(double(sourceBytes) / (double(rowLength) * rows));
  int lostColumns = columns - static_cast<int>(factor * columns);
  int lostRows = rows - static_cast<int>(factor * rows);
  Window cut = Cut(window, lostColumns, lostRows);
  while (OutputBytes(cut, bytesPerPixel, bottomUp) > sourceBytes && (cut.columns() > 1 || cut.rows() > 1)) {
    if (cut.columns() > 1) ++lostColumns;
    if (cut.rows() > 1) ++lostRows;
    cut = Cut(window, lostColumns, lostRows);
  }
  window = cut;
}

}  // namespace docscope::rotate_detail
