// Resolution synthesis: DoResSyn doubling a photograph-like 1200 x 1600
// picture, beside ImageMagick's Lanczos resize of the same picture to 200 %
// (in process, one thread, the picture already loaded).
#include <benchmark/benchmark.h>
#include <magick/MagickCore.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "printing/plugins/upscaler/upscaler.h"

namespace {

// Both benchmarks take their input from one generated picture, which is built at first use and
// shared, so the two work on identical pixels. DoResSyn gets it split into three separate colour
// planes with row tables, while ImageMagick takes the interleaved bytes directly. Setup stays
// ahead of each timed loop, and both report output pixels a second, each counting its own output
// size.
constexpr int kColumns = 1200;
constexpr int kRows = 1600;

// Interleaved RGB: smooth shading, hard-edged shapes and grain, so that the
// doubling meets flat planes, edges and texture as in a photograph.
std::vector<std::uint8_t> PhotoLike() {
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(kColumns) * kRows * 3);
  std::mt19937 random(7);
  std::normal_distribution<double> grain(0, 6);
  struct Disc {
    double x, y, r;
    int colour[3];
  };
  std::vector<Disc> discs;
  std::uniform_real_distribution<double> at(0, 1), radius(20, 220);
  for (int i = 0; i < 40; ++i) {
    // Braced initialisers are evaluated left to right, so the draws from the fixed-seed generator
    // keep their order; reordering them changes the picture.
    discs.push_back({at(random) * kColumns, at(random) * kRows, radius(random),
                     {static_cast<int>(random() % 256), static_cast<int>(random() % 256),
                      static_cast<int>(random() % 256)}});
  }
  for (int y = 0; y < kRows; ++y) {
    for (int x = 0; x < kColumns; ++x) {
      double v[3] = {128 + 90 * std::sin(x / 173.0 + y / 311.0), 128 + 80 * std::cos(x / 251.0 - y / 199.0),
                     128 + 70 * std::sin((x + y) / 97.0)};
      // No break on a hit: where discs overlap, the last one in the list gives the colour.
      for (const Disc& d : discs) {
        if ((x - d.x) * (x - d.x) + (y - d.y) * (y - d.y) < d.r * d.r) {
          for (int k = 0; k < 3; ++k) v[k] = d.colour[k];
        }
      }
      std::uint8_t* p = rgb.data() + (static_cast<std::size_t>(y) * kColumns + x) * 3;
      // Grain can push a value out of byte range, for example 255 + 6 = 261, so it is clamped to
      // 255 before the cast.
      for (int k = 0; k < 3; ++k) p[k] = static_cast<std::uint8_t>(std::clamp(v[k] + grain(random), 0.0, 255.0));
    }
  }
  return rgb;
}

const std::vector<std::uint8_t>& Picture() {
  static const std::vector<std::uint8_t> picture = PhotoLike();
  return picture;
}

// Planes with row tables, as the resolution synthesis utilities hand them over.
struct Planes {
  std::vector<std::uint8_t> data[3];
  std::vector<std::uint8_t*> rows[3];
  std::uint8_t** table[3];
  RESSYNIMAGE image{};
  Planes(int r, int c) {
    for (int k = 0; k < 3; ++k) {
      data[k].assign(static_cast<std::size_t>(r) * c, 0);
      for (int y = 0; y < r; ++y) rows[k].push_back(data[k].data() + static_cast<std::size_t>(y) * c);
      // Taken only once the rows are complete, since push_back may move the vector's storage.
      table[k] = rows[k].data();
    }
    image = RESSYNIMAGE{static_cast<std::uint16_t>(r), static_cast<std::uint16_t>(c), {}, table};
  }
};

void BM_DoResSyn(benchmark::State& state) {
  Planes in(kRows, kColumns);
  const std::vector<std::uint8_t>& rgb = Picture();
  for (std::size_t i = 0; i < in.data[0].size(); ++i) {
    for (int k = 0; k < 3; ++k) in.data[k][i] = rgb[3 * i + k];
  }
  // Eight short of double each way: 3192 rows of 2392 columns, or 7,635,264 pixels counted per
  // iteration against 7,680,000 for the Lanczos resize.
  Planes out(2 * kRows - 8, 2 * kColumns - 8);
  for (auto _ : state) {
    DoResSyn(&in.image, &out.image);
    benchmark::ClobberMemory();
  }
  state.counters["output_pixels_per_second"] = benchmark::Counter(
      static_cast<double>(out.data[0].size()) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DoResSyn)->Unit(benchmark::kMillisecond);

void BM_MagickResizeLanczos(benchmark::State& state) {
  MagickCoreGenesis(nullptr, MagickFalse);
  SetMagickResourceLimit(ThreadResource, 1);
  ExceptionInfo* exception = AcquireExceptionInfo();
  Image* image = ConstituteImage(kColumns, kRows, "RGB", CharPixel, Picture().data(), exception);
  if (image == nullptr) {
    state.SkipWithError("ImageMagick could not take the picture");
    return;
  }
  for (auto _ : state) {
    Image* resized = ResizeImage(image, 2 * kColumns, 2 * kRows, LanczosFilter, 1.0, exception);
    benchmark::DoNotOptimize(resized);
    // Freed inside the loop so that results don't pile up; the timing therefore includes the
    // release.
    DestroyImage(resized);
  }
  state.counters["output_pixels_per_second"] = benchmark::Counter(
      4.0 * kColumns * kRows * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  DestroyImage(image);
  DestroyExceptionInfo(exception);
}
BENCHMARK(BM_MagickResizeLanczos)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
