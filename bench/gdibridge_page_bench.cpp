// The graphics driver's page road: (a) the page palette's look-ups,
// GetPaletteIndex and GetUsedPaletteIndex, on a palette of 127 colours,
// beside std::lower_bound over the same colours sorted; (b) a letter page of
// 1,000 filled rectangles from CreateDC to the port file through the real
// driver, band renderer, virtual printer and PCL encapsulator at the
// simulated printer's 600 dpi black and 300 dpi colour, beside Ghostscript
// rendering the same rectangles in PostScript to its colour PCL raster
// device (cdj550) at 600 dpi. Rates are pages per minute.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/gdibridge_print_root.h"
#include "printing/common/per_cis.h"
#include "printing/driver/gdibridge/user_mode/device_context.h"
#include "printing/driver/gdibridge/user_mode/page_palette.h"
#include "platform/print/winspool.h"
#include "platform/windows.h"

namespace {

using namespace gdibridge;

constexpr int kColours = 127;  // 0x010000 and 126 more: a full palette
constexpr int kRectangles = 1000;

std::vector<std::uint32_t> Colours() {
  std::vector<std::uint32_t> colours;
  for (int i = 1; i < kColours; ++i) colours.push_back(static_cast<std::uint32_t>(i * 0x010203 + 0x40) & 0x7FFFFF);
  return colours;
}

// A page description and driver data with the palette filled.
struct PaletteJob {
  DeviceContext context;
  DRIVERDATA data;
  PUBLICPAGEDATA page{};
  std::vector<std::uint32_t> colours = Colours();
  PaletteJob() {
    context.driverData = &data;
    context.pageData = &page;
    ResetPagePalette(&context);
    for (std::uint32_t c : colours) GetPaletteIndex(&context, c);
    // Asked in an order that defeats the recent results.
    std::reverse(colours.begin() + colours.size() / 2, colours.end());
    for (std::size_t i = 0; i < colours.size(); i += 3) std::swap(colours[i], colours[colours.size() - 1 - i]);
  }
};

void PaletteIndex(benchmark::State& state) {
  PaletteJob job;
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(GetPaletteIndex(&job.context, job.colours[i]));
    if (++i == job.colours.size()) i = 0;
  }
  state.counters["lookups/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(PaletteIndex);

void UsedPaletteIndex(benchmark::State& state) {
  PaletteJob job;
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(GetUsedPaletteIndex(&job.context, job.colours[i]));
    if (++i == job.colours.size()) i = 0;
  }
  state.counters["lookups/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(UsedPaletteIndex);

void LowerBound(benchmark::State& state) {
  PaletteJob job;
  std::vector<std::uint32_t> sorted = Colours();
  std::sort(sorted.begin(), sorted.end());
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::lower_bound(sorted.begin(), sorted.end(), job.colours[i]));
    if (++i == job.colours.size()) i = 0;
  }
  state.counters["lookups/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(LowerBound);

// The rectangles of the page, in page pixels of 300 dpi on letter paper.
struct Rect {
  int left, top, right, bottom;
  std::uint32_t colour;
};
std::vector<Rect> Rectangles() {
  std::vector<Rect> rects;
  std::uint32_t seed = 12345;
  const auto next = [&seed](int n) {
    seed = seed * 1103515245 + 12345;
    return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(n));
  };
  const std::uint32_t colours[] = {0x000000, 0x0000FF, 0x00FF00, 0xFF0000, 0xFFFF00, 0xFF00FF, 0x00FFFF};
  for (int i = 0; i < kRectangles; ++i) {
    const int x = next(2300), y = next(3000), w = 10 + next(200), h = 10 + next(200);
    rects.push_back({x, y, x + w, y + h, colours[next(7)]});
  }
  return rects;
}

void GdibridgePage(benchmark::State& state) {
  static lumaro_bench::PrintRoot root(GDIBRIDGE_MODULE);
  const std::vector<Rect> rects = Rectangles();
  const std::string port = lumaro::RootHostPath(root.path, "C:\\WINDOWS\\SPOOL\\PORTS\\LPT1.PRN");
  std::uintmax_t bytes = 0;
  for (auto _ : state) {
    HDC dc = CreateDCW(u"WINSPOOL", u"Bench Printer", nullptr, nullptr);
    DOCINFOW doc{sizeof(DOCINFOW), u"bench", nullptr, nullptr, 0};
    StartDocW(dc, &doc);
    StartPage(dc);
    for (const Rect& r : rects) {
      HBRUSH brush = CreateSolidBrush(r.colour);
      const RECT rect{r.left, r.top, r.right, r.bottom};
      FillRect(dc, &rect, brush);
      DeleteObject(brush);
    }
    EndPage(dc);
    EndDoc(dc);
    DeleteDC(dc);
    std::error_code ignored;
    bytes = std::filesystem::file_size(port, ignored);
  }
  state.counters["pages/min"] = benchmark::Counter(60.0 * static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate);
  state.counters["port bytes"] = static_cast<double>(bytes);
}
BENCHMARK(GdibridgePage)->Unit(benchmark::kMillisecond)->UseRealTime();

void GhostscriptPage(benchmark::State& state) {
  const std::string dir = std::filesystem::temp_directory_path() / ("gdibridge-gs-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  {
    std::ofstream ps(dir + "/page.ps");
    ps << "%!PS\n<< /PageSize [612 792] >> setpagedevice\n";
    for (const Rect& r : Rectangles()) {
      // 300 dpi page pixels to points, y up.
      const double x = r.left * 0.24, y = 792 - r.bottom * 0.24, w = (r.right - r.left) * 0.24,
                   h = (r.bottom - r.top) * 0.24;
      ps << (r.colour & 0xFF) / 255.0 << ' ' << ((r.colour >> 8) & 0xFF) / 255.0 << ' '
         << ((r.colour >> 16) & 0xFF) / 255.0 << " setrgbcolor " << x << ' ' << y << ' ' << w << ' ' << h
         << " rectfill\n";
    }
    ps << "showpage\n";
  }
  const std::string command = "gs -q -dSAFER -dNOPAUSE -dBATCH -sDEVICE=cdj550 -r600 -sOutputFile=" + dir +
                              "/page.prn " + dir + "/page.ps > /dev/null 2>&1";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError("gs failed");
      break;
    }
  }
  state.counters["pages/min"] = benchmark::Counter(60.0 * static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate);
  std::filesystem::remove_all(dir);
}
BENCHMARK(GhostscriptPage)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
BENCHMARK_MAIN();
