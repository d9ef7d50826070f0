// Surfaces brought into the 16-bit drawing form, on a 600 dpi A4-wide strip
// of 4960 x 256 pixels, through FixSurf and FixMirrorSurf: 16 to 24 bits
// per layout, 32 to 24 bits in place, the red/blue swap, the row flip and
// the mirror of 1-, 4-, 8- and 24-bit rows. Beside memcpy of the same bytes
// and pixman converting r5g6b5 to r8g8b8 on the same pixels (speed only:
// pixman replicates bits where the driver scales). And the image cache
// gathering 512 one-row bands, beside one memcpy of the whole image. Rates
// are bytes of the surface per second.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "printing/driver/gdibridge/user_mode/ddi_page.h"
#include "printing/driver/gdibridge/user_mode/drawing/dib_cache.h"
#include "printing/driver/gdibridge/user_mode/drawing/output_entry.h"
#include "printing/driver/gdibridge/user_mode/drawing/surface_fixes.h"

namespace {

using namespace gdibridge;

constexpr int kWidth = 4960;
constexpr int kHeight = 256;

std::int32_t StrideOf(std::uint32_t format) { return ((kWidth * BMFtoBPP(format) + 31) / 32) * 4; }

std::vector<std::uint8_t> Noise(std::size_t size) {
  std::vector<std::uint8_t> bytes(size);
  std::mt19937 random(1);
  for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
  return bytes;
}

OURSURFOBJ SurfaceOver(std::vector<std::uint8_t>* bits, std::uint32_t format) {
  OURSURFOBJ s;
  s.width = kWidth, s.height = kHeight, s.format = format, s.stride = StrideOf(format);
  s.bits = bits->data(), s.bitsSize = static_cast<std::uint32_t>(bits->size());
  return s;
}

void Rate(benchmark::State& state, std::size_t bytes) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

// Both buffers are written before the timing, and the target starts half a
// page past the source's offset within a page: copies between addresses a
// whole number of pages apart (two blocks allocated back to back can be)
// stall some processors' string moves, which would measure the allocator's
// placement rather than the copy.
void BM_Memcpy(benchmark::State& state) {
  const std::size_t size = static_cast<std::size_t>(state.range(0));
  const std::vector<std::uint8_t> from = Noise(size);
  std::vector<std::uint8_t> space(size + 8192, 1);
  const auto at = reinterpret_cast<std::uintptr_t>(space.data());
  const std::size_t skew = (reinterpret_cast<std::uintptr_t>(from.data()) + 2048 - at) % 4096;
  std::uint8_t* to = space.data() + skew;
  for (auto _ : state) {
    std::memcpy(to, from.data(), size);
    benchmark::DoNotOptimize(to);
  }
  Rate(state, size);
}
// The strips of 1, 4, 8, 16, 24 and 32 bits, and the images of the cache's
// 512 bands: 480 bytes, and the A4-wide rows of 1, 8 and 24 bits.
BENCHMARK(BM_Memcpy)->Arg(StrideOf(kBmf1Bpp) * kHeight)->Arg(StrideOf(kBmf4Bpp) * kHeight)
    ->Arg(StrideOf(kBmf8Bpp) * kHeight)->Arg(StrideOf(kBmf16Bpp) * kHeight)->Arg(StrideOf(kBmf24Bpp) * kHeight)
    ->Arg(StrideOf(kBmf32Bpp) * kHeight)->Arg(512 * 480)->Arg(512 * StrideOf(kBmf1Bpp))
    ->Arg(512 * StrideOf(kBmf8Bpp))->Arg(512 * StrideOf(kBmf24Bpp));

void BM_FixSurf16To24(benchmark::State& state) {
  std::vector<std::uint8_t> bits = Noise(static_cast<std::size_t>(StrideOf(kBmf16Bpp)) * kHeight);
  OURSURFOBJ s = SurfaceOver(&bits, kBmf16Bpp);
  s.layout = static_cast<std::uint16_t>(state.range(0));
  std::unique_ptr<OURSURFOBJ> made;
  for (auto _ : state) {
    FixSurf(&s, &made);
    benchmark::DoNotOptimize(made->bits);
  }
  Rate(state, bits.size());
}
BENCHMARK(BM_FixSurf16To24)->DenseRange(1, 4);

void BM_Pixman565To888(benchmark::State& state) {
  std::vector<std::uint8_t> bits = Noise(static_cast<std::size_t>(StrideOf(kBmf16Bpp)) * kHeight);
  std::vector<std::uint8_t> out(static_cast<std::size_t>(StrideOf(kBmf24Bpp)) * kHeight);
  pixman_image_t* from = pixman_image_create_bits(PIXMAN_r5g6b5, kWidth, kHeight,
                                                  reinterpret_cast<std::uint32_t*>(bits.data()), StrideOf(kBmf16Bpp));
  pixman_image_t* to = pixman_image_create_bits(PIXMAN_r8g8b8, kWidth, kHeight,
                                                reinterpret_cast<std::uint32_t*>(out.data()), StrideOf(kBmf24Bpp));
  for (auto _ : state) {
    pixman_image_composite32(PIXMAN_OP_SRC, from, nullptr, to, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
    benchmark::DoNotOptimize(out.data());
  }
  pixman_image_unref(from);
  pixman_image_unref(to);
  Rate(state, bits.size());
}
BENCHMARK(BM_Pixman565To888);

// In place: each run starts from a fresh copy, outside the timing.
void BM_FixSurf32To24InPlace(benchmark::State& state) {
  const std::vector<std::uint8_t> original = Noise(static_cast<std::size_t>(StrideOf(kBmf32Bpp)) * kHeight);
  std::vector<std::uint8_t> bits = original;
  std::unique_ptr<OURSURFOBJ> made;
  for (auto _ : state) {
    state.PauseTiming();
    std::memcpy(bits.data(), original.data(), bits.size());
    OURSURFOBJ s = SurfaceOver(&bits, kBmf32Bpp);
    state.ResumeTiming();
    FixSurf(&s, &made);
    benchmark::DoNotOptimize(bits.data());
  }
  Rate(state, bits.size());
}
BENCHMARK(BM_FixSurf32To24InPlace);

// 24-bit surfaces fixed in place: 0 the red/blue swap, 1 the row flip.
void BM_FixSurf24InPlace(benchmark::State& state) {
  const bool flip = state.range(0) == 1;
  std::vector<std::uint8_t> bits = Noise(static_cast<std::size_t>(StrideOf(kBmf24Bpp)) * kHeight);
  std::unique_ptr<OURSURFOBJ> made;
  for (auto _ : state) {
    OURSURFOBJ s = SurfaceOver(&bits, kBmf24Bpp);
    if (flip) s.flags = kSurfTopDown;
    else s.swap = 1;
    FixSurf(&s, &made);
    benchmark::DoNotOptimize(bits.data());
  }
  Rate(state, bits.size());
}
BENCHMARK(BM_FixSurf24InPlace)->ArgName("flip")->Arg(0)->Arg(1);

void BM_FixMirrorSurf(benchmark::State& state) {
  const auto format = static_cast<std::uint32_t>(state.range(0));
  std::vector<std::uint8_t> bits = Noise(static_cast<std::size_t>(StrideOf(format)) * kHeight);
  for (auto _ : state) {
    OURSURFOBJ s = SurfaceOver(&bits, format);
    FixMirrorSurf(&s, false, true);
    benchmark::DoNotOptimize(bits.data());
  }
  Rate(state, bits.size());
}
BENCHMARK(BM_FixMirrorSurf)->Arg(kBmf1Bpp)->Arg(kBmf4Bpp)->Arg(kBmf8Bpp)->Arg(kBmf24Bpp);

// The cache on its own, as the image entry calls it: a context with driver
// data and a page without logical pages, so that a gathered image is
// handed to nothing. 512 one-row bands sent top to bottom, of 1, 8 (256
// colours, the table compared for every band) and 24 bits per pixel:
// bands of 480 bytes, the whole image within the cache, and bands of the
// A4-wide strip, which the cache draws each time it is full.
void BM_DibCacheGathers512Bands(benchmark::State& state) {
  constexpr int kBands = 512;
  const auto bpp = static_cast<std::uint16_t>(state.range(0));
  const auto width = static_cast<std::int16_t>(state.range(1));
  DRIVERDATA data;
  data.drawingEnabled = 1;
  DeviceContext context;
  context.driverData = &data;
  PUBLICPAGEDATA pageData{};
  context.pageData = &pageData;
  std::int32_t error = 0;
  DIBCACHE cache(&context, &error);
  std::vector<std::uint8_t> header(40 + 1024, 0);
  auto* info = reinterpret_cast<BITMAPINFOHEADER*>(header.data());
  info->biSize = 40, info->biWidth = width, info->biHeight = 1, info->biPlanes = 1, info->biBitCount = bpp;
  const std::size_t bandBytes = (static_cast<std::size_t>(width) * bpp + 31) / 32 * 4;
  const std::vector<std::uint8_t> band = Noise(bandBytes);
  DRAWMODE mode{};
  for (auto _ : state) {
    for (int i = 0; i < kBands; ++i)
      cache.StretchDIBits(0, 0, static_cast<std::int16_t>(i), width, 1, 0, 0, width, 1, band.data(), info, 0x00CC0020,
                          nullptr, &mode, nullptr, 0);
    cache.Discard();
  }
  Rate(state, kBands * bandBytes);
}
BENCHMARK(BM_DibCacheGathers512Bands)->ArgNames({"bpp", "width"})
    ->Args({8, 480})->Args({1, 3840})->Args({24, 160})
    ->Args({1, kWidth})->Args({8, kWidth})->Args({24, kWidth});

}  // namespace

BENCHMARK_MAIN();
