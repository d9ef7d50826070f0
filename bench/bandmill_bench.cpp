// The band renderer: recording speed and size of mixed records, and fills of
// a 600 dpi A4 page in each pixel layout beside memset and pixman.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstring>
#include <map>
#include <vector>

#include "printing/render/bandmill/band_recorder.h"
#include "printing/render/bandmill/bandmill.h"
#include "printing/render/bandmill/rb_page.h"
#include "printing/render/bandmill/render_context.h"

namespace {

using namespace bandmill;

// Host memory and a spool that only counts.
struct BenchHost {
  std::map<std::uint32_t, std::vector<std::uint8_t>> blocks;
  std::uint32_t next = 1;
  std::uint64_t spoolBytes = 0;
  RBPACALLBACKS callbacks{};

  BenchHost() {
    callbacks.RBPAGlobalAlloc = [](void* h, void*, std::uint16_t, std::uint32_t size) -> std::uint32_t {
      auto* host = static_cast<BenchHost*>(h);
      host->blocks[host->next].assign(size, 0);
      return host->next++;
    };
    callbacks.RBPAGlobalLock = [](void* h, std::uint32_t handle) -> void* {
      return static_cast<BenchHost*>(h)->blocks[handle].data();
    };
    callbacks.RBPAGlobalFree = [](void* h, std::uint32_t handle, void*) {
      static_cast<BenchHost*>(h)->blocks.erase(handle);
    };
    callbacks.RBPAGlobalReAlloc = [](void* h, std::uint32_t, std::uint32_t handle, std::uint32_t size,
                                     std::uint32_t) -> std::uint32_t {
      static_cast<BenchHost*>(h)->blocks[handle].resize(size);
      return handle;
    };
    callbacks.RBPAGlobalUnLock = [](void*, std::uint32_t) {};
    callbacks.RBPAWriteSpool = [](std::uint32_t, void* h, const void*, std::uint16_t length,
                                  std::uint32_t* position) -> std::uint16_t {
      auto* host = static_cast<BenchHost*>(h);
      *position = static_cast<std::uint32_t>(host->spoolBytes);
      host->spoolBytes += length;
      return 1;
    };
  }
};

PAGESTUFFtag A4Page(std::uint16_t bands) {
  PAGESTUFFtag p{};
  p.resolutionX = p.resolutionY = 600;
  p.pageExtentX = 4960;
  p.pageExtentY = 7016;
  p.printableWidth = 4960;
  p.printableHeight = 7016;
  p.patternScaleX = p.patternScaleY = 4;
  p.bandCount = bands;
  p.bandHeight = static_cast<std::uint16_t>(7016 / bands);
  p.lastBandHeight = static_cast<std::uint16_t>(7016 - (bands - 1) * p.bandHeight);
  p.fixed100 = 100;
  p.listKind = 1;
  return p;
}

void BM_RecordMixedRecords(benchmark::State& state) {
  constexpr int kRecords = 100000;
  std::uint64_t bytes = 0;
  for (auto _ : state) {
    BenchHost host;
    PAGESTUFFtag page = A4Page(8);
    RBPAGEHANDLE handle{};
    RBOpenPage(&handle, &page, 0, 0, &host.callbacks, &host, 500000);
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
    RBClosePage(&handle, &host);
    bytes = host.spoolBytes;
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kRecords);
  state.counters["spool_bytes_per_record"] = static_cast<double>(bytes) / kRecords;
}
BENCHMARK(BM_RecordMixedRecords)->Unit(benchmark::kMillisecond);

// A whole A4 page as one band of the renderer's layout.
struct PageFill {
  BenchHost host;
  ReplayPage replay{};
  RenderContext* c = nullptr;
  std::vector<std::uint8_t> bits;
  std::size_t rowBytes = 0;

  explicit PageFill(std::uint32_t renderer) {
    replay.callbacks = host.callbacks;
    replay.hostContext = &host;
    const PAGESTUFFtag page = A4Page(1);
    OpenRenderer(&replay, &c, renderer, nullptr, &host, &replay.callbacks, page);
    const bool oneBit = c->kind == kMono || c->kind == kPlanes;
    const std::uint8_t planes = (c->kind == kPlanes || c->kind == kRGB) ? 3 : 1;
    const std::uint16_t widthBytes = static_cast<std::uint16_t>(oneBit ? 4960 / 8 : 4960);
    rowBytes = static_cast<std::size_t>(widthBytes) * planes;
    bits.assign(rowBytes * 7016, 0xFF);
    c->band = BandTarget{bits.data(), 4960, 7016, widthBytes, planes, static_cast<std::uint8_t>(oneBit ? 1 : 8)};
    c->hasBand = true;
    c->bandRect[2] = 4960;
    c->bandRect[3] = 7016;
    c->x = 0, c->y = 0;
  }
  ~PageFill() { CloseRenderer(c); }

  void Brush(std::uint16_t style, std::uint32_t colour, std::uint16_t hatch) {
    static std::uint8_t image[28];
    std::memset(image, 0, sizeof image);
    image[4] = 2, image[8] = 28;
    image[12] = static_cast<std::uint8_t>(style);
    std::memcpy(image + 14, &colour, 4);
    image[18] = static_cast<std::uint8_t>(hatch);
    c->brushId = 0x1000 + style * 16 + hatch;
    c->brush = image;
    c->selectBrush(c);
  }
};

void FillPage(benchmark::State& state, std::uint8_t rop, std::uint16_t style, std::uint32_t mode) {
  PageFill f(static_cast<std::uint32_t>(state.range(0)));
  f.c->backgroundMode = mode;
  f.Brush(style, 0x808080, 2);
  f.c->rop3 = rop;
  for (auto _ : state) {
    f.c->fillRect(f.c, 4960, 7016);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.bits.size()));
}

// PATCOPY with a solid grey: the run fill.
void BM_RunFillPatCopy(benchmark::State& state) { FillPage(state, 0xF0, 0, 1); }
// PATINVERT with an opaque hatch: the run form of a ternary operation.
void BM_RunFillPatInvert(benchmark::State& state) { FillPage(state, 0x5A, 2, 2); }
// A transparent hatch: byte by byte under the tile mask.
void BM_MaskedFillHatch(benchmark::State& state) { FillPage(state, 0xF0, 2, 1); }
BENCHMARK(BM_RunFillPatCopy)->Arg(0)->Arg(4)->Arg(10)->Arg(15)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunFillPatInvert)->Arg(0)->Arg(4)->Arg(10)->Arg(15)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MaskedFillHatch)->Arg(0)->Arg(4)->Arg(10)->Arg(15)->Unit(benchmark::kMillisecond);

void BM_MemsetPage(benchmark::State& state) {
  PageFill f(static_cast<std::uint32_t>(state.range(0)));
  for (auto _ : state) {
    std::memset(f.bits.data(), 0x5A, f.bits.size());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.bits.size()));
}
BENCHMARK(BM_MemsetPage)->Arg(0)->Arg(4)->Arg(10)->Arg(15)->Unit(benchmark::kMillisecond);

// pixman's solid fill over the same bytes, as one 8-bit surface.
void BM_PixmanFillPage(benchmark::State& state) {
  PageFill f(static_cast<std::uint32_t>(state.range(0)));
  const int strideWords = static_cast<int>(f.rowBytes / 4);
  for (auto _ : state) {
    pixman_fill(reinterpret_cast<std::uint32_t*>(f.bits.data()), strideWords, 8, 0, 0,
                static_cast<int>(f.rowBytes), 7016, 0x5A);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.bits.size()));
}
BENCHMARK(BM_PixmanFillPage)->Arg(0)->Arg(4)->Arg(10)->Arg(15)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
