// The viewer's Rotate dialog's page road: RotatePageBitmap on a 300-dpi
// letter colour page (2550 x 3300, 24-bit kit bitmap) at 30 degrees with
// smoothing, through the bitmap's own pixels (path A) and through its
// device-independent copy (path B), beside the rotation engine alone on the
// same bytes (mode 1, in place) and pixman's bilinear affine turn of the
// same page on one thread. Each reports megapixels of output a second; the
// fresh page every iteration needs is made with the timer paused.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "platform/imagekit/imagekit.h"
#include "viewer/docscope/adjust/rotate_page_bitmap.h"
#include "viewer/docscope/rotate_buffer.h"

namespace {

constexpr int kWidth = 2550, kHeight = 3300;
constexpr float kAngle = 30.0f;

// A synthetic scan: a wedge, text-like bars, light noise; bottom-up rows.
const KitBitmap& SourcePage() {
  static KitBitmap page = [] {
    KitBitmap b;
    KitInitBitmap(&b);
    KitCreateBitmap(&b, kWidth, kHeight, 24, kKitBottomUp, nullptr, 0);
    std::mt19937 random(17);
    std::vector<std::uint8_t> row(static_cast<size_t>(b.bytes_per_line));
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        int v = y < kHeight / 5 ? 255 * x / kWidth : 235;
        if (y >= kHeight / 5 && (y % 40) > 8 && (y % 40) < 24 && (x / 9 + y / 40) % 7 != 0) v = 30;
        v += static_cast<int>(random() % 9) - 4;
        for (int k = 0; k < 3; ++k) row[static_cast<size_t>(x) * 3 + k] = static_cast<std::uint8_t>(std::clamp(v + k * 8, 0, 255));
      }
      KitPutRow(&b, row.data(), y, b.bytes_per_line);
    }
    return b;
  }();
  return page;
}

docscope::RotatedSize Output() {
  return docscope::RotateOutputSize(kWidth, kHeight, 3, -kAngle, 1, 1);
}

void SetRate(benchmark::State& state) {
  const docscope::RotatedSize out = Output();
  state.counters["Mpix/s"] =
      benchmark::Counter(double(out.width) * out.height * 1e-6, benchmark::Counter::kIsIterationInvariantRate);
}

// path B: the same page holding a row more than its height, so its pixels
// are not one block from the first row; top-down: its rows stored from the top.
void BM_RotatePageBitmap(benchmark::State& state, bool path_b, bool top_down) {
  for (auto _ : state) {
    state.PauseTiming();
    KitBitmap page;
    KitInitBitmap(&page);
    KitCopyBitmap(&page, &SourcePage());
    if (top_down) {
      KitBitmap down;
      KitInitBitmap(&down);
      KitCreateBitmap(&down, kWidth, kHeight, 24, kKitTopDown, nullptr, 0);
      std::vector<std::uint8_t> row(static_cast<size_t>(page.bytes_per_line));
      for (int y = 0; y < kHeight; ++y) {
        KitGetRow(&page, row.data(), y, page.bytes_per_line);
        KitPutRow(&down, row.data(), y, page.bytes_per_line);
      }
      KitTakeOver(&page, &down);
    }
    if (path_b) {
      KitGrowRows(&page, kHeight + 1);
      KitSetHeight(&page, kHeight);
    }
    state.ResumeTiming();
    if (!docscope::adjust::RotatePageBitmap(&page, kAngle, 1)) state.SkipWithError("not turned");
    state.PauseTiming();
    KitFreeBitmap(&page);
    state.ResumeTiming();
  }
  SetRate(state);
}

void BM_RotateBuffer(benchmark::State& state) {
  const docscope::RotatedSize out = Output();
  const KitBitmap& page = SourcePage();
  const size_t source = static_cast<size_t>(page.bytes_per_line) * kHeight;
  std::vector<std::uint8_t> buffer(std::max(source, out.bytes));
  for (auto _ : state) {
    state.PauseTiming();
    std::memcpy(buffer.data(), page.bits, source);
    state.ResumeTiming();
    SHORT w = 0, h = 0;
    if (!docscope::RotateBuffer(buffer.data(), nullptr, kWidth, kHeight, 3, -kAngle, 1, 1, 1, -1, 0, 0, 0, 255, 255,
                                255, &w, &h))
      state.SkipWithError("refused");
    benchmark::DoNotOptimize(buffer.data());
  }
  SetRate(state);
}

void BM_Pixman(benchmark::State& state) {
  const docscope::RotatedSize out = Output();
  const KitBitmap& page = SourcePage();
  pixman_image_t* src = pixman_image_create_bits(PIXMAN_r8g8b8, kWidth, kHeight,
                                                 reinterpret_cast<uint32_t*>(page.bits), page.bytes_per_line);
  std::vector<std::uint8_t> result(out.bytes + 4);
  pixman_image_t* dst = pixman_image_create_bits(PIXMAN_r8g8b8, out.width, out.height,
                                                 reinterpret_cast<uint32_t*>(result.data()), out.rowBytes);
  // Destination to source about both centres, the same turn in memory rows.
  const double a = -kAngle * 3.14159265358979 / 180, c = std::cos(a), s = std::sin(a);
  const double cx = kWidth / 2.0, cy = kHeight / 2.0, ox = out.width / 2.0, oy = out.height / 2.0;
  pixman_transform_t t;
  const double m[3][3] = {{c, s, cx - c * ox - s * oy}, {-s, c, cy + s * ox - c * oy}, {0, 0, 1}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) t.matrix[i][j] = pixman_double_to_fixed(m[i][j]);
  pixman_image_set_transform(src, &t);
  pixman_image_set_repeat(src, PIXMAN_REPEAT_NONE);
  pixman_image_set_filter(src, PIXMAN_FILTER_BILINEAR, nullptr, 0);
  const pixman_color_t white{0xffff, 0xffff, 0xffff, 0xffff};
  const pixman_rectangle16_t all{0, 0, std::uint16_t(out.width), std::uint16_t(out.height)};
  for (auto _ : state) {
    pixman_image_fill_rectangles(PIXMAN_OP_SRC, dst, &white, 1, &all);
    pixman_image_composite32(PIXMAN_OP_OVER, src, nullptr, dst, 0, 0, 0, 0, 0, 0, out.width, out.height);
    benchmark::DoNotOptimize(result.data());
  }
  SetRate(state);
  pixman_image_unref(dst);
  pixman_image_unref(src);
}

BENCHMARK_CAPTURE(BM_RotatePageBitmap, path_a_own_pixels, false, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_RotatePageBitmap, path_a_top_down_rows, false, true)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_RotatePageBitmap, path_b_dib_copy, true, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RotateBuffer)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Pixman)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
