// The 24-bit renderer's blit on one band of a 600 dpi A4 colour page (4960 x
// 100, three 8-bit planes): generated row routines beside the portable
// evaluator, and copies and fills beside pixman on the same planes; then
// glyph-sized blits, and what generating a routine and switching the code
// page's protection costs of them.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstring>
#include <random>
#include <vector>

#include "bench/bench_root.h"
#include "printing/common/cs_mem_collection.h"
#include "printing/plugins/deepraster/rop_blit.h"
#include "printing/plugins/deepraster/rop_codegen.h"
#include "printing/printcore/qxbitmap.h"
#include "printing/render/bandmill/bandmill.h"

namespace {

using namespace deepraster;

constexpr std::uint16_t kWidth = 4960, kRows = 100;

struct Bitmap {
  Bitmap(std::uint16_t width, std::uint16_t rows, std::uint8_t planes, std::uint8_t bpp)
      : widthBytes(static_cast<std::uint16_t>((width * bpp + 31) / 32 * 4)),
        bits(static_cast<std::size_t>(widthBytes) * planes * rows) {
    std::mt19937 random(7);
    for (auto& b : bits) b = static_cast<std::uint8_t>(random());
    d.bmWidth = width, d.bmHeight = rows, d.bmWidthBytes = widthBytes, d.bmPlanes = planes, d.bmBitsPixel = bpp;
    d.bmBits = bits.data();
  }
  std::uint16_t widthBytes;
  std::vector<std::uint8_t> bits;
  QXBITMAP d{};
};

struct PatternBrushBlock {
  PatternBrushBlock() : block(3 * 8 * 8) {
    std::mt19937 random(9);
    for (auto& b : block) b = static_cast<std::uint8_t>(random());
    brush = RPBRUSH{};
    brush.style = 3, brush.patternWidth = 8, brush.patternHeight = 8, brush.pattern = block.data();
  }
  std::vector<std::uint8_t> block;
  RPBRUSH brush{};
};

enum Source { kNone, kPlanes, kGlyph };
enum BrushKind { kNoBrush, kSolidBrush, kPatternBrush };

void RunBlit(benchmark::State& state, std::uint8_t rop, Source sourceKind, BrushKind brushKind, std::uint16_t width,
             std::uint16_t rows) {
  const bool evaluator = state.range(0) != 0;
  CSMemCollection memory;
  Bitmap band(kWidth, kRows, 3, 8);
  Bitmap planes(width, rows, 3, 8), glyph(width, rows, 1, 1);
  RPBRUSH solid{};
  solid.colour = 0x3060C0;
  PatternBrushBlock pattern;
  DRAWMODE mode{};
  mode.TextColor = mode.LTextColor = 0x000000;
  mode.bkColor = mode.LbkColor = 0xFFFFFF;
  BlitRequest q;
  q.x = 3, q.y = 0, q.width = width, q.height = rows, q.rop = rop, q.mode = &mode;
  q.source = sourceKind == kPlanes ? &planes.d : sourceKind == kGlyph ? &glyph.d : nullptr;
  q.brush = brushKind == kSolidBrush ? &solid : brushKind == kPatternBrush ? &pattern.brush : nullptr;
  Seams().forceEvaluator = evaluator;
  for (auto _ : state) {
    if (BlitBand(&memory, &band.d, &band.d, q) != 0) state.SkipWithError("blit failed");
    benchmark::DoNotOptimize(band.bits.data());
  }
  Seams().forceEvaluator = false;
  if (LastBlitPath() != (evaluator ? BlitPath::kEvaluator : BlitPath::kGenerated)) state.SkipWithError("wrong path");
  state.SetLabel(evaluator ? "evaluator" : "generated");
  state.counters["Mpixels/s"] = benchmark::Counter(static_cast<double>(width) * rows * state.iterations() / 1e6,
                                                    benchmark::Counter::kIsRate);
  state.counters["blits/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_BandSolidF0(benchmark::State& s) { RunBlit(s, 0xF0, kNone, kSolidBrush, kWidth - 3, kRows); }
void BM_BandCopyCC(benchmark::State& s) { RunBlit(s, 0xCC, kPlanes, kNoBrush, kWidth - 3, kRows); }
void BM_BandXor5A(benchmark::State& s) { RunBlit(s, 0x5A, kNone, kSolidBrush, kWidth - 3, kRows); }
void BM_BandPatternB8(benchmark::State& s) { RunBlit(s, 0xB8, kPlanes, kPatternBrush, kWidth - 3, kRows); }
void BM_BandGlyphE2(benchmark::State& s) { RunBlit(s, 0xE2, kGlyph, kSolidBrush, kWidth - 3, kRows); }
void BM_BandStackForm17(benchmark::State& s) { RunBlit(s, 0x17, kPlanes, kPatternBrush, kWidth - 3, kRows); }
void BM_Glyph16x24(benchmark::State& s) { RunBlit(s, 0xE2, kGlyph, kSolidBrush, 16, 24); }
BENCHMARK(BM_BandSolidF0)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BandCopyCC)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BandXor5A)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BandPatternB8)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BandGlyphE2)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BandStackForm17)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Glyph16x24)->Arg(0)->Arg(1);

// What every generated blit pays before and after its rows: writing the
// routine of a glyph blit, and the two protection changes.
void BM_GlyphRoutineAndProtection(benchmark::State& state) {
  CodePage* page = CodePage::Get();
  RopCase rop;
  rop.code = 0xE2;
  rop.count = 16;
  rop.sourceBits = 1;
  rop.destinationStride = kWidth;
  for (auto _ : state) {
    const RopRoutine routine = BuildRopRoutine(rop, page);
    if (routine == nullptr) state.SkipWithError("no routine");
    page->RestoreProtection();
  }
  state.counters["routines/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GlyphRoutineAndProtection);

// pixman on the same three planes: each band row's planes lie one after
// another, so the band is an 8-bit image of 3 x 100 rows.
void BM_PixmanFill(benchmark::State& state) {
  Bitmap band(kWidth, kRows, 3, 8);
  const int stride = band.widthBytes / 4;
  for (auto _ : state) {
    for (int k = 0; k < 3; ++k) {
      auto* plane = reinterpret_cast<std::uint32_t*>(band.bits.data() + static_cast<std::size_t>(k) * band.widthBytes);
      pixman_fill(plane, 3 * stride, 8, 3, 0, kWidth - 3, kRows, 0x30 * (k + 1));
    }
    benchmark::DoNotOptimize(band.bits.data());
  }
  state.counters["Mpixels/s"] = benchmark::Counter(static_cast<double>(kWidth - 3) * kRows * state.iterations() / 1e6,
                                                    benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PixmanFill)->Unit(benchmark::kMicrosecond);

void BM_PixmanBlt(benchmark::State& state) {
  Bitmap band(kWidth, kRows, 3, 8), source(kWidth, kRows, 3, 8);
  const int stride = band.widthBytes / 4;
  for (auto _ : state) {
    if (!pixman_blt(reinterpret_cast<std::uint32_t*>(source.bits.data()),
                    reinterpret_cast<std::uint32_t*>(band.bits.data()), stride, stride, 8, 8, 0, 0, 3, 0, kWidth - 3,
                    3 * kRows)) {
      state.SkipWithError("pixman_blt refused the copy");
      break;
    }
    benchmark::DoNotOptimize(band.bits.data());
  }
  state.counters["Mpixels/s"] = benchmark::Counter(static_cast<double>(kWidth - 3) * kRows * state.iterations() / 1e6,
                                                    benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PixmanBlt)->Unit(benchmark::kMicrosecond);

// The same copy as an 8-bit image composite, which pixman takes at any depth.
void BM_PixmanCompositeCopy(benchmark::State& state) {
  Bitmap band(kWidth, kRows, 3, 8), source(kWidth, kRows, 3, 8);
  pixman_image_t* from = pixman_image_create_bits(PIXMAN_a8, kWidth, 3 * kRows,
                                                  reinterpret_cast<std::uint32_t*>(source.bits.data()), band.widthBytes);
  pixman_image_t* to = pixman_image_create_bits(PIXMAN_a8, kWidth, 3 * kRows,
                                                reinterpret_cast<std::uint32_t*>(band.bits.data()), band.widthBytes);
  for (auto _ : state) {
    pixman_image_composite32(PIXMAN_OP_SRC, from, nullptr, to, 0, 0, 0, 0, 3, 0, kWidth - 3, 3 * kRows);
    benchmark::DoNotOptimize(band.bits.data());
  }
  pixman_image_unref(from);
  pixman_image_unref(to);
  state.counters["Mpixels/s"] = benchmark::Counter(static_cast<double>(kWidth - 3) * kRows * state.iterations() / 1e6,
                                                    benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PixmanCompositeCopy)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // The blit's mutex is a named object below the system root.
  lumaro_bench::BenchRoot root;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
