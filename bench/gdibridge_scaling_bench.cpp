// The band scaling routines on a 600 dpi, A4-wide band (4960 x 256 pixels),
// beside pixman's nearest scaling of the same 8-bit planes (a8, one plane at
// a time) and memcpy of the destination's bytes. Rates count destination
// pixels.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstring>
#include <random>
#include <vector>

#include "printing/driver/gdibridge/tests/scaling_test_support.h"
#include "printing/driver/gdibridge/user_mode/scaling/band_scaling.h"

namespace {

using gdibridge::testing::ScalingContext;
using gdibridge::testing::TestBand;

// Times reductions, enlargements and plain copies over synthetic bands, so that the routines can
// be compared by destination pixels per second. Each benchmark allocates and fills its bands
// before the timed loop, which then repeats only the scaling or copying call on the same buffers.
// Fixed seeds make the content repeat from run to run. Layout picks both the band's format and the
// routine that handles it, so the two choices must stay in step.
constexpr std::uint16_t kWidth = 4960, kRows = 256;
// A 4-up sheet of A4 at 600 dpi reduces each page by about 2.2.
constexpr double kFourUpFactor = 2.2;

// Text-like content: short black runs on white, the same for every plane.
void Fill(TestBand& band, std::uint32_t seed) {
  std::mt19937 random(seed);
  for (std::uint32_t p = 0; p < band.Header().bmPlanes; ++p)
    for (std::uint32_t y = 0; y < band.Height(); ++y)
      for (std::uint32_t x = 0; x < band.Width(); ++x) {
        // Three of sixteen remainders count as ink, about 19% of the pixels.
        const bool ink = (random() % 16) < 3;
        // Ink is a 0 bit in a 1-bit band and a random value from 0 to 0x7F in an 8-bit one; the
        // background is 1 or 0xFF. The second random draw happens only for 8-bit ink.
        band.Set(x, y, band.Header().bmBitsPixel == 1 ? (ink ? 0 : 1) : (ink ? random() & 0x7F : 0xFF), p);
      }
}

void Rate(benchmark::State& state, std::uint32_t width, std::uint32_t rows) {
  // Width becomes a double before the multiplication, so the product cannot overflow 32 bits. A
  // full band adds 4960 x 256 = 1,269,760 pixels per iteration, however many planes it has.
  state.counters["pixels"] = benchmark::Counter(static_cast<double>(width) * rows * static_cast<double>(state.iterations()),
                                                benchmark::Counter::kIsRate);
}

// Reductions: the whole band into a destination of band / factor.
enum Layout { kOneBit, kIndexed, kRgb };
// One-bit and indexed bands have a single plane, of 1 and 8 bits a pixel; RGB has three planes of
// 8 bits each.
TestBand MakeBand(Layout layout, std::uint16_t width, std::uint16_t rows) {
  return TestBand(width, rows, layout == kRgb ? 3 : 1, layout == kOneBit ? 1 : 8);
}

void BM_Reduce(benchmark::State& state) {
  const auto layout = static_cast<Layout>(state.range(0));
  // The argument carries the factor in tenths, since benchmark arguments are integers: 22 stands
  // for 2.2.
  const double factor = static_cast<double>(state.range(1)) / 10.0;
  ScalingContext context;
  TestBand source = MakeBand(layout, kWidth, kRows);
  Fill(source, 1);
  // The casts drop the fraction, so a factor of 2 gives 2480 x 128 and 2.2 gives 2254 x 116.
  const auto dw = static_cast<std::uint16_t>(kWidth / factor), dh = static_cast<std::uint16_t>(kRows / factor);
  TestBand destination = MakeBand(layout, dw, dh);
  const QXRECT rect{0, 0, static_cast<std::int16_t>(dw), static_cast<std::int16_t>(dh)};
  for (auto _ : state) {
    const std::int32_t result =
        layout == kOneBit  ? gdibridge::DownScaleKBitmap(context.Get(), source.Object(), destination.Object(), &rect)
        : layout == kIndexed ? gdibridge::DownScaleIndexedBitmap(context.Get(), source.Object(), destination.Object(), &rect)
                             : gdibridge::DownScaleRGBBitmap(context.Get(), source.Object(), destination.Object(), &rect);
    benchmark::DoNotOptimize(result);
  }
  Rate(state, dw, dh);
}
// The product runs each of the three layouts at both factors, six cases in all.
BENCHMARK(BM_Reduce)
    ->ArgsProduct({{kOneBit, kIndexed, kRgb}, {20, static_cast<long>(kFourUpFactor * 10)}})
    ->Unit(benchmark::kMillisecond);

// Enlargements: a band of band / 2 onto the whole band.
void BM_Enlarge(benchmark::State& state) {
  const auto layout = static_cast<Layout>(state.range(0));
  ScalingContext context;
  // Half of each dimension is 2480 x 128, which doubles exactly to the destination's 4960 x 256.
  TestBand source = MakeBand(layout, kWidth / 2, kRows / 2);
  Fill(source, 2);
  TestBand destination = MakeBand(layout, kWidth, kRows);
  for (auto _ : state) {
    const std::int32_t result =
        layout == kOneBit    ? gdibridge::VGUpscaleKBitmap(context.Get(), source.Object(), destination.Object())
        : layout == kIndexed ? gdibridge::VGUpscaleIndexedBitmap(context.Get(), source.Object(), destination.Object())
                             : gdibridge::VGUpscaleRGBBitmap(context.Get(), source.Object(), destination.Object());
    benchmark::DoNotOptimize(result);
  }
  Rate(state, kWidth, kRows);
}
BENCHMARK(BM_Enlarge)->Arg(kOneBit)->Arg(kIndexed)->Arg(kRgb)->Unit(benchmark::kMillisecond);

// The poster magnifier by 3, one 8-bit plane, onto the whole band.
void BM_UpscaleBitmapBy3(benchmark::State& state) {
  // The added one makes up for the division's lost remainder: 1654 x 86 source pixels magnify to
  // 4962 x 258, enough to cover the 4960 x 256 destination.
  TestBand source(kWidth / 3 + 1, kRows / 3 + 1, 1, 8);
  Fill(source, 3);
  TestBand destination(kWidth, kRows, 1, 8);
  for (auto _ : state)
    benchmark::DoNotOptimize(gdibridge::UpscaleBitmap(source.Object(), destination.Object(), 3, 0, 0, 0, 0, 0, kRows));
  Rate(state, kWidth, kRows);
}
BENCHMARK(BM_UpscaleBitmapBy3)->Unit(benchmark::kMillisecond);

// pixman's nearest scaling of the same planes, one a8 image per plane.
void BM_PixmanNearest(benchmark::State& state) {
  const auto planes = static_cast<int>(state.range(0));
  const auto factor = static_cast<int>(state.range(1));
  // pixman's rows are whole 32-bit words.
  const int sw = ((kWidth + factor - 1) / factor + 3) & ~3, sh = (kRows + factor - 1) / factor;
  std::vector<std::uint8_t> from(static_cast<std::size_t>(sw) * sh * planes, 0xFF), to(static_cast<std::size_t>(kWidth) * kRows * planes);
  std::mt19937 random(4);
  // Same ink share and values as Fill gives an 8-bit band.
  for (auto& byte : from) byte = random() % 16 < 3 ? random() & 0x7F : 0xFF;
  std::vector<pixman_image_t*> sources, targets;
  for (int p = 0; p < planes; ++p) {
    // The images use the vectors' memory directly, each plane starting sw * sh bytes after the one
    // before, so the vectors must neither be resized nor destroyed while the images are in use.
    sources.push_back(pixman_image_create_bits(PIXMAN_a8, sw, sh,
                                               reinterpret_cast<std::uint32_t*>(from.data() + static_cast<std::size_t>(p) * sw * sh), sw));
    targets.push_back(pixman_image_create_bits(PIXMAN_a8, kWidth, kRows,
                                               reinterpret_cast<std::uint32_t*>(to.data() + static_cast<std::size_t>(p) * kWidth * kRows), kWidth));
    pixman_transform_t t;
    // A pixman transform maps destination coordinates back to the source, so enlarging by 3 takes
    // a scale of one third: 65536 / 3 = 21845 in 16.16 fixed point.
    pixman_transform_init_scale(&t, pixman_int_to_fixed(1) / factor, pixman_int_to_fixed(1) / factor);
    pixman_image_set_transform(sources.back(), &t);
    pixman_image_set_filter(sources.back(), PIXMAN_FILTER_NEAREST, nullptr, 0);
  }
  for (auto _ : state) {
    for (int p = 0; p < planes; ++p)
      pixman_image_composite32(PIXMAN_OP_SRC, sources[p], nullptr, targets[p], 0, 0, 0, 0, 0, 0, kWidth, kRows);
    // Makes the compiler treat the written pixels as observed, since nothing reads them
    // afterwards.
    benchmark::ClobberMemory();
  }
  for (int p = 0; p < planes; ++p) {
    pixman_image_unref(sources[p]);
    pixman_image_unref(targets[p]);
  }
  Rate(state, kWidth, kRows);
}
// Arguments are planes, then factor: the first two pairs match the indexed and RGB enlargements by
// 2, the last the magnifier by 3.
BENCHMARK(BM_PixmanNearest)->Args({1, 2})->Args({3, 2})->Args({1, 3})->Unit(benchmark::kMillisecond);

// memcpy of a 1-bit destination band's bytes.
void BM_MemcpyOneBitBand(benchmark::State& state) {
  TestBand from(kWidth, kRows, 1, 1), to(kWidth, kRows, 1, 1);
  // The byte count comes from the band's own row stride, so any padding at the row ends is copied
  // too; one copy from row 0 relies on the rows lying contiguously.
  const std::size_t bytes = static_cast<std::size_t>(from.Header().bmWidthBytes) * kRows;
  for (auto _ : state) {
    std::memcpy(to.Row(0), from.Row(0), bytes);
    benchmark::ClobberMemory();
  }
  Rate(state, kWidth, kRows);
}
BENCHMARK(BM_MemcpyOneBitBand)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
