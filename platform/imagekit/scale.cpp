// pixman scaling of grey and colour rows; one-bit cells by byte tables, by
// spread rows, or (cells of more than 255 rows) by counting bits.
#include "platform/imagekit/scale.h"

#include <pixman.h>

#include "platform/imagekit/imagekit.h"
#include "platform/imagekit/spread_cells.h"
#include "platform/imagekit/whole_cells.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

namespace lumaro::kit {

namespace {

pixman_format_code_t FormatOf(int bytes_per_pixel) {
  switch (bytes_per_pixel) {
    case 1: return PIXMAN_a8;
    case 3: return PIXMAN_r8g8b8;  // stored blue, green, red: the DIB byte order
    default: return PIXMAN_x8r8g8b8;
  }
}

// pixman wants the first row and a positive or negative stride in words.
pixman_image_t* ImageOf(const Plane& p) {
  return pixman_image_create_bits(FormatOf(p.bytes_per_pixel), p.width, p.height,
                                  reinterpret_cast<uint32_t*>(p.bits), p.stride);
}

// Set bits of each byte value.
constexpr std::array<std::uint8_t, 256> MakeOnes() {
  std::array<std::uint8_t, 256> t{};
  for (int i = 0; i < 256; ++i) t[i] = static_cast<std::uint8_t>((i & 1) + t[i / 2]);
  return t;
}
constexpr std::array<std::uint8_t, 256> kOnes = MakeOnes();

// Set bits of a word, without a call where the processor has no count
// instruction the build may use.
inline int OnesIn(std::uint64_t v) {
  v = v - ((v >> 1) & 0x5555555555555555ull);
  v = (v & 0x3333333333333333ull) + ((v >> 2) & 0x3333333333333333ull);
  v = (v + (v >> 4)) & 0x0F0F0F0F0F0F0F0Full;
  return static_cast<int>((v * 0x0101010101010101ull) >> 56);
}

// Black pixels among bits [a, b) of a row of `row_bytes`, near the row's
// end or in cells wider than a word.
[[gnu::noinline]] int BlackInRowSlowly(const std::uint8_t* row, int a, int b, bool one_is_black, int row_bytes) {
  int n = b - a;
  int first = a >> 3;
  if (n <= 8 && first + 1 < row_bytes) {
    // Up to 8 pixels within two bytes.
    unsigned window = (static_cast<unsigned>(row[first]) << 8 | row[first + 1]) >> (16 - (a & 7) - n);
    int ones = kOnes[window & ((1u << n) - 1)];
    return one_is_black ? ones : n - ones;
  }
  int ones = 0;
  int x = a;
  while (x < b && (x & 7)) ones += (row[x >> 3] >> (7 - (x & 7))) & 1, ++x;
  while (x + 8 <= b) ones += kOnes[row[x >> 3]], x += 8;
  while (x < b) ones += (row[x >> 3] >> (7 - (x & 7))) & 1, ++x;
  return one_is_black ? ones : (b - a) - ones;
}

// Black pixels among bits [a, b) of a row of `row_bytes`.
[[gnu::always_inline]] inline int BlackInRow(const std::uint8_t* row, int a, int b, bool one_is_black, int row_bytes) {
  int n = b - a;
  int first = a >> 3;
  if (n > 57 || first + 8 > row_bytes) return BlackInRowSlowly(row, a, b, one_is_black, row_bytes);
  // A cell of up to 57 pixels lies within eight bytes: one window, one
  // count. The first pixel is the high bit of its byte.
  std::uint64_t window = 0;
  for (int k = 0; k < 8; ++k) window = window << 8 | row[first + k];
  window = (window << (a & 7)) >> (64 - n);
  int ones = OnesIn(window);
  return one_is_black ? ones : n - ones;
}

}  // namespace

int ScalePlane(const Plane& src, const Plane& dst, double scale_x, double scale_y, double offset_x, double offset_y,
               Filter filter, BandDone band_done, void* context) {
  pixman_image_t* s = ImageOf(src);
  pixman_image_t* d = ImageOf(dst);
  if (s == nullptr || d == nullptr) {
    if (s) pixman_image_unref(s);
    if (d) pixman_image_unref(d);
    return kKitNoMemory;
  }
  pixman_transform_t t;
  pixman_transform_init_identity(&t);
  t.matrix[0][0] = pixman_double_to_fixed(scale_x);
  t.matrix[1][1] = pixman_double_to_fixed(scale_y);
  t.matrix[0][2] = pixman_double_to_fixed(offset_x);
  t.matrix[1][2] = pixman_double_to_fixed(offset_y);
  pixman_image_set_transform(s, &t);
  pixman_image_set_repeat(s, PIXMAN_REPEAT_PAD);
  pixman_fixed_t* params = nullptr;
  int n_params = 0;
  switch (filter) {
    case Filter::kNearest: pixman_image_set_filter(s, PIXMAN_FILTER_NEAREST, nullptr, 0); break;
    case Filter::kBilinear: pixman_image_set_filter(s, PIXMAN_FILTER_BILINEAR, nullptr, 0); break;
    case Filter::kBox:
      // Point samples averaged over the destination pixel's cell: the area average.
      params = pixman_filter_create_separable_convolution(&n_params, pixman_double_to_fixed(std::max(scale_x, 1.0)),
                                                          pixman_double_to_fixed(std::max(scale_y, 1.0)),
                                                          PIXMAN_KERNEL_IMPULSE, PIXMAN_KERNEL_IMPULSE,
                                                          PIXMAN_KERNEL_BOX, PIXMAN_KERNEL_BOX, 1, 1);
      pixman_image_set_filter(s, PIXMAN_FILTER_SEPARABLE_CONVOLUTION, params, n_params);
      break;
  }
  int rc = kKitSuccess;
  int band = std::max(1, dst.height / 20);
  for (int y = 0; y < dst.height && rc == kKitSuccess; y += band) {
    int rows = std::min(band, dst.height - y);
    pixman_image_composite32(PIXMAN_OP_SRC, s, nullptr, d, 0, y, 0, 0, 0, y, dst.width, rows);
    if (band_done != nullptr) rc = band_done(context, y + rows);
  }
  pixman_image_unref(s);
  pixman_image_unref(d);
  std::free(params);
  return rc;
}

void ScaleCells(const BitSource& src, int src_left, int src_top, int src_w, int src_h, int dst_w, int dst_h,
                int first_x, int first_y, int out_w, int out_h, CellRule rule, std::uint8_t* out, int out_stride) {
  static constexpr std::array<std::uint8_t, 256> kValues = [] {
    std::array<std::uint8_t, 256> v{};
    for (int i = 0; i < 256; ++i) v[static_cast<size_t>(i)] = static_cast<std::uint8_t>(i);
    return v;
  }();
  const CellArea area{src_left, src_top, src_w, src_h, dst_w, dst_h, first_x, first_y, out_w, out_h};
  if (WholeFactorCells(src, area, rule, kValues.data(), out, out_stride) ||
      SpreadCells(src, area, rule, kValues.data(), out, out_stride))
    return;
  // Cells of more than 255 rows: each counted on its own.
  std::vector<int> x0(static_cast<size_t>(out_w)), x1(static_cast<size_t>(out_w));
  for (int i = 0; i < out_w; ++i) {
    int64_t x = first_x + i;
    x0[i] = src_left + static_cast<int>(x * src_w / dst_w);
    x1[i] = std::max(x0[i] + 1, src_left + static_cast<int>((x + 1) * src_w / dst_w));
  }
  int min_width = out_w > 0 ? x1[0] - x0[0] : 1, max_width = min_width;
  for (int i = 0; i < out_w; ++i) min_width = std::min(min_width, x1[i] - x0[i]), max_width = std::max(max_width, x1[i] - x0[i]);
  std::vector<std::vector<std::uint8_t>> grey_of(static_cast<size_t>(max_width - min_width + 1));
  int table_rows = -1;
  for (int j = 0; j < out_h; ++j) {
    int64_t y = first_y + j;
    int y0 = src_top + static_cast<int>(y * src_h / dst_h);
    int y1 = std::max(y0 + 1, src_top + static_cast<int>((y + 1) * src_h / dst_h));
    std::uint8_t* o = out + static_cast<std::ptrdiff_t>(j) * out_stride;
    if (rule == CellRule::kNearest) {
      // The cell's first pixel alone: one bit.
      const std::uint8_t* row = src.bits + static_cast<std::ptrdiff_t>(y0) * src.stride;
      std::uint8_t black_bit = src.one_is_black ? 1 : 0;
      for (int i = 0; i < out_w; ++i) o[i] = ((row[x0[i] >> 3] >> (7 - (x0[i] & 7))) & 1) == black_bit ? 0 : 255;
      continue;
    }
    const std::uint8_t* first_row = src.bits + static_cast<std::ptrdiff_t>(y0) * src.stride;
    const int rows = y1 - y0;
    // Cells have at most two widths and two heights: the grey of each black
    // count is looked up rather than divided out, per cell size.
    if (rule == CellRule::kWhiteFraction && rows != table_rows) {
      table_rows = rows;
      for (int w = min_width; w <= max_width; ++w) {
        int cell = w * rows;
        std::vector<std::uint8_t>& t = grey_of[static_cast<size_t>(w - min_width)];
        t.resize(static_cast<size_t>(cell) + 1);
        for (int k = 0; k <= cell; ++k) t[static_cast<size_t>(k)] = CellValue(CellRule::kWhiteFraction, k, cell);
      }
    }
    for (int i = 0; i < out_w; ++i) {
      int a = x0[i], b = x1[i];
      int black = 0;
      const std::uint8_t* row = first_row;
      for (int r = 0; r < rows; ++r, row += src.stride) black += BlackInRow(row, a, b, src.one_is_black, src.row_bytes);
      int cell = (b - a) * rows;
      o[i] = rule == CellRule::kWhiteFraction ? grey_of[static_cast<size_t>(b - a - min_width)][static_cast<size_t>(black)]
                                               : CellValue(rule, black, cell);
    }
  }
}

}  // namespace lumaro::kit
