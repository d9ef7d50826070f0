// The band renderer: recording speed and size of mixed records, and fills of
// a 600 dpi A4 page replayed through the entry points in each pixel layout,
// beside memset and pixman.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstring>
#include <map>
#include <vector>

#include "bench/bandmill_host.h"
#include "platform/base/byte_order.h"
#include "printing/render/bandmill/band_recorder.h"
#include "printing/render/bandmill/bandmill.h"
#include "printing/render/bandmill/rb_page.h"
#include "printing/render/bandmill/render_context.h"

namespace {

using namespace bandmill;

void BM_RecordMixedRecords(benchmark::State& state) {
  constexpr int kRecords = 100000;
  std::uint64_t bytes = 0;
  for (auto _ : state) {
    bench::BandmillHost host;
    PAGESTUFFtag page = bench::A4Page(8);
    RBPAGEHANDLE handle{};
    RBOpenPage(&handle, &page, 0, 0, &host.callbacks, host.context(), 500000);
    auto* band = static_cast<RBBandRecorder*>(handle.page->band(0));
    for (int i = 0; i < kRecords; i += 5) {
      const std::uint16_t y = static_cast<std::uint16_t>(i % 877);
      band->SetColors(static_cast<std::uint8_t>(1 + (i & 1)), 0, 0xFFFFFF);
      band->SetRopBrush(i % 3 ? 0xF0 : 0x5A, 0xFF000000u | static_cast<std::uint32_t>(i & 0xFF));
      band->FillRect(y, static_cast<std::uint16_t>(i % 4000), static_cast<std::uint16_t>(y + 3),
                     static_cast<std::uint16_t>(i % 4000 + 300));
      band->Span(y, 10, static_cast<std::uint16_t>(10 + i % 900));
      band->Line(0, y, 40, static_cast<std::uint16_t>(y + 9));
    }
    RBClosePage(&handle, host.context());
    bytes = host.spool.size();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kRecords);
  state.counters["spool_bytes_per_record"] = static_cast<double>(bytes) / kRecords;
}
BENCHMARK(BM_RecordMixedRecords)->Unit(benchmark::kMillisecond);

// A whole page of one fill, recorded through RBOutput (one rectangle) and
// replayed band by band through RLRenderRPL into one reused band bitmap,
// beside memset and pixman filling that band bitmap as often. Renderers 0, 4,
// 10 and 15: one 1-bit plane, three 1-bit planes, one 8-bit plane, three
// 8-bit planes.
constexpr std::uint16_t kFillBands = 8;

void ReplayFill(benchmark::State& state, std::int16_t rop2, std::uint16_t style, std::int16_t mode,
                std::uint32_t colour = 0x808080) {
  const auto renderer = static_cast<std::uint32_t>(state.range(0));
  bench::BandmillHost host;
  const PAGESTUFFtag page = bench::A4Page(kFillBands);
  RBPAGEHANDLE handle{};
  RBOpenPage(&handle, &page, renderer, 0, &host.callbacks, host.context(), 500000);
  const RBLOGBRUSH logical{LOGBRUSH16{style, colour, 2, {}}, nullptr};
  RBPHYSBRUSH brush;
  RBRealizeObject(&handle, host.context(), 2, &logical, &brush, nullptr);
  DRAWMODE drawMode{};
  drawMode.Rop2 = rop2;
  drawMode.bkMode = mode;
  drawMode.bkColor = 0xFFFFFF;
  const QXPOINT corners[2] = {{0, 0}, {4960, 7016}};
  RBOutput(&handle, host.context(), 6, 2, corners, nullptr, &brush, &drawMode, nullptr, nullptr, nullptr, nullptr);
  RBClosePage(&handle, host.context());
  bench::PageReplay replay(host, page, renderer);
  for (auto _ : state) {
    if (!replay.RenderPage()) state.SkipWithError("band failed");
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * replay.band().bits.size() * kFillBands));
}

// PATCOPY (copy pen) with a solid grey, dithered in the 1-bit layouts: the
// run fill.
void BM_RunFillPatCopy(benchmark::State& state) { ReplayFill(state, 13, 0, 1); }
// PATCOPY with solid black: a tile of one value.
void BM_RunFillBlack(benchmark::State& state) { ReplayFill(state, 13, 0, 1, 0x000000); }
// PATINVERT (XOR pen) with an opaque hatch: the run form of an operation that
// reads the destination.
void BM_RunFillPatInvert(benchmark::State& state) { ReplayFill(state, 7, 2, 2); }
// A transparent hatch: byte by byte under the tile mask.
void BM_MaskedFillHatch(benchmark::State& state) { ReplayFill(state, 13, 2, 1); }
BENCHMARK(BM_RunFillPatCopy)->Arg(0)->Arg(4)->Arg(10)->Arg(15)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunFillBlack)->Arg(0)->Arg(4)->Arg(10)->Arg(15)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunFillPatInvert)->Arg(0)->Arg(4)->Arg(10)->Arg(15)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MaskedFillHatch)->Arg(0)->Arg(4)->Arg(10)->Arg(15)->Unit(benchmark::kMillisecond);

// The same band bitmap, as many times as the page has bands.
void BM_MemsetBands(benchmark::State& state) {
  bench::BandBitmap band(static_cast<std::uint32_t>(state.range(0)), 4960, 7016 / kFillBands);
  for (auto _ : state) {
    for (int b = 0; b < kFillBands; ++b) std::memset(band.bits.data(), 0x5A, band.bits.size());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * band.bits.size() * kFillBands));
}
BENCHMARK(BM_MemsetBands)->Arg(0)->Arg(4)->Arg(10)->Arg(15)->Unit(benchmark::kMillisecond);

// pixman's solid fill over the same bytes, as one 8-bit surface.
void BM_PixmanFillBands(benchmark::State& state) {
  bench::BandBitmap band(static_cast<std::uint32_t>(state.range(0)), 4960, 7016 / kFillBands);
  const int rowBytes = band.bitmap.bmWidthBytes * band.bitmap.bmPlanes;
  for (auto _ : state) {
    for (int b = 0; b < kFillBands; ++b) {
      pixman_fill(reinterpret_cast<std::uint32_t*>(band.bits.data()), rowBytes / 4, 8, 0, 0, rowBytes,
                  band.bitmap.bmHeight, 0x5A);
    }
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * band.bits.size() * kFillBands));
}
BENCHMARK(BM_PixmanFillBands)->Arg(0)->Arg(4)->Arg(10)->Arg(15)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
