// A scan's rows into the viewer through RowCallBackProc, with the view shown
// in a scan window: a whole page of 2592-pixel 24-bit rows at 300 dpi (3300
// rows: the bitmap made from the first row and grown as it fills, the rows'
// palette made at the first) and a page of 288-pixel 8-bit rows as devgate's
// peek gives them. Beside it the same rows copied into a bitmap with memcpy
// and composited into a 32-bit surface of the view's width with pixman.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstring>
#include <string>
#include <vector>

#include "bench/viewer_bench_app.h"
#include "platform/windows.h"
#include "viewer/docscope/document/viewer_doc.h"
#include "viewer/docscope/scan/scan_row_state.h"
#include "viewer/docscope/views/viewr_view.h"

namespace {

constexpr int kRows = 3300;

// The viewer started as a scan window handed over by a requester.
struct Rig : lumaro_bench::ViewerBenchApp {
  CViewrView* view = nullptr;

  Rig() : ViewerBenchApp("-s -h %h -m 1100") { view = doc ? doc->GetViewrView() : nullptr; }
};

Rig& TheRig() {
  static Rig rig;
  return rig;
}

void BM_RowCallBackProc(benchmark::State& state) {
  Rig& rig = TheRig();
  if (!rig.view) {
    state.SkipWithError("the scan window did not start");
    return;
  }
  const auto pixels = static_cast<DWORD>(state.range(0));
  const auto bits = static_cast<WORD>(state.range(1));
  const DWORD bytes = pixels * bits / 8;
  std::vector<BYTE> data(bytes);
  for (DWORD i = 0; i < bytes; ++i) data[i] = static_cast<BYTE>(i * 7);
  docscope::ScanRowState rows;
  rows.m_pView = rig.view;
  KitBitmap* page = rig.doc->m_pCurrentPage->EnsureBitmap();
  rows.m_pBitmap = page;
  for (auto _ : state) {
    KitFreeBitmap(page);
    rows.m_nRows = 0;
    delete rows.m_pPalette;
    rows.m_pPalette = nullptr;
    for (int y = 0; y < kRows; ++y) {
      UpDnRowDesc row{data.data(), bytes, pixels, static_cast<DWORD>(y), bits, 0};
      if (RowCallBackProc(HWND(), &row, reinterpret_cast<DWORD_PTR>(&rows)) != 1) {
        state.SkipWithError("a row was refused");
        return;
      }
    }
  }
  state.counters["rows/s"] = benchmark::Counter(static_cast<double>(kRows) * static_cast<double>(state.iterations()),
                                                benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RowCallBackProc)->Args({2592, 24})->Args({288, 8})->Unit(benchmark::kMillisecond);

// The same rows: memcpy into a bitmap of the page, each row composited into
// a 32-bit surface of the view's client width at its place.
void BM_MemcpyPixman(benchmark::State& state) {
  Rig& rig = TheRig();
  const int pixels = static_cast<int>(state.range(0));
  const int bits = static_cast<int>(state.range(1));
  const int bytes = pixels * bits / 8;
  const int stride = (bytes + 3) & ~3;
  RECT client{};
  if (rig.view) ::GetClientRect(rig.view->m_hWnd, &client);
  const int width = client.right > 0 ? client.right : 270, height = client.bottom > 0 ? client.bottom : 260;
  std::vector<BYTE> data(static_cast<std::size_t>(bytes));
  for (int i = 0; i < bytes; ++i) data[static_cast<std::size_t>(i)] = static_cast<BYTE>(i * 7);
  std::vector<std::uint32_t> surface(static_cast<std::size_t>(width) * height);
  pixman_image_t* dest = pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, surface.data(), width * 4);
  for (auto _ : state) {
    std::vector<BYTE> bitmap(static_cast<std::size_t>(stride) * kRows);
    for (int y = 0; y < kRows; ++y) {
      BYTE* at = bitmap.data() + static_cast<std::size_t>(y) * stride;
      std::memcpy(at, data.data(), static_cast<std::size_t>(bytes));
      pixman_image_t* src = pixman_image_create_bits(bits == 24 ? PIXMAN_r8g8b8 : PIXMAN_a8, pixels, 1,
                                                     reinterpret_cast<std::uint32_t*>(at), stride);
      pixman_image_composite32(PIXMAN_OP_SRC, src, nullptr, dest, 0, 0, 0, 0, 0, y % height, width, 1);
      pixman_image_unref(src);
    }
    benchmark::DoNotOptimize(surface.data());
  }
  pixman_image_unref(dest);
  state.counters["rows/s"] = benchmark::Counter(static_cast<double>(kRows) * static_cast<double>(state.iterations()),
                                                benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MemcpyPixman)->Args({2592, 24})->Args({288, 8})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
