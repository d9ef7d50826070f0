// Polygons and lines on a 600 dpi A4 page, recorded through RBOutput and
// replayed band by band through RLRenderRPL, beside cairo drawing the same
// shapes without antialiasing into a surface of the page's size.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <random>
#include <vector>

#include "bench/bandmill_host.h"

namespace {

constexpr int kShapes = 10000;
// 7016 / 8 is exactly 877, so all bands, the last included, have the same height.
constexpr std::uint16_t kBands = 8;
constexpr int kPageWidth = 4960, kPageHeight = 7016;

using Polygon = std::vector<QXPOINT>;

// 3 to 12 vertices within a box of up to 400 pixels anywhere on the page.
const std::vector<Polygon>& Polygons() {
  // The fixed seed repeats the same polygons in each run of a build, and both renderers draw this
  // one list. Adding or reordering a random draw changes every shape after it.
  static const std::vector<Polygon> polygons = [] {
    std::mt19937 random(27);
    std::uniform_int_distribution<int> vertices(3, 12), size(8, 400);
    std::vector<Polygon> out;
    for (int i = 0; i < kShapes; ++i) {
      const int w = size(random), h = size(random);
      // Limiting the corner by the box size keeps the box on the page: with w = 400, x0 is at most
      // 4560 and a vertex at most 4960, which also fits the 16-bit coordinate.
      const int x0 = std::uniform_int_distribution<int>(0, kPageWidth - w)(random);
      const int y0 = std::uniform_int_distribution<int>(0, kPageHeight - h)(random);
      Polygon p;
      // The vertex count is drawn once, in the loop's initialiser, before the vertices themselves.
      for (int n = vertices(random), k = 0; k < n; ++k) {
        // Braces evaluate their elements from left to right, so x is drawn before y whatever the
        // compiler.
        p.push_back({static_cast<std::int16_t>(x0 + std::uniform_int_distribution<int>(0, w)(random)),
                     static_cast<std::int16_t>(y0 + std::uniform_int_distribution<int>(0, h)(random))});
      }
      out.push_back(p);
    }
    return out;
  }();
  return polygons;
}

// Lines between random points of the page.
const std::vector<std::pair<QXPOINT, QXPOINT>>& Lines() {
  static const std::vector<std::pair<QXPOINT, QXPOINT>> lines = [] {
    std::mt19937 random(25);
    // The bounds are inclusive, so the largest values are the last column, 4959, and the last row,
    // 7015.
    std::uniform_int_distribution<int> x(0, kPageWidth - 1), y(0, kPageHeight - 1);
    std::vector<std::pair<QXPOINT, QXPOINT>> out;
    for (int i = 0; i < kShapes; ++i) {
      out.push_back({{static_cast<std::int16_t>(x(random)), static_cast<std::int16_t>(y(random))},
                     {static_cast<std::int16_t>(x(random)), static_cast<std::int16_t>(y(random))}});
    }
    return out;
  }();
  return lines;
}

// In GDI's numbering, Rop2 13 is the copy pen and bkMode 1 is transparent, so the gaps of a dashed
// line leave the page as it is.
DRAWMODE CopyPen() {
  DRAWMODE mode{};
  mode.Rop2 = 13;
  mode.bkMode = 1;
  mode.bkColor = 0xFFFFFF;
  return mode;
}

// Records the page's shapes, then replays every band into one band bitmap.
template <typename Draw>
void RecordAndReplay(benchmark::State& state, std::uint32_t renderer, Draw draw) {
  // These outlive the loop because the host is new in each iteration; the counters therefore
  // report the last one, which records the same shapes as the others.
  std::size_t spoolBytes = 0;
  bench::RecordCount records;
  for (auto _ : state) {
    bench::BandmillHost host;
    const PAGESTUFFtag page = bench::A4Page(kBands);
    RBPAGEHANDLE handle{};
    RBOpenPage(&handle, &page, renderer, 0, &host.callbacks, host.context(), 500000);
    // The drawing has to fall between open and close, while the handle has a page to record into.
    draw(&handle, host.context());
    RBClosePage(&handle, host.context());
    spoolBytes = host.spool.size();
    // The constructor writes the finished spool to a file and opens it, so it must follow
    // RBClosePage, and that file work is timed. Declared after host, replay is closed first, while
    // the host's callbacks still exist.
    bench::PageReplay replay(host, page, renderer);
    if (!replay.RenderPage()) state.SkipWithError("band failed");
    // Walking the spool to count its records is bookkeeping, so it is kept out of the time.
    state.PauseTiming();
    records = bench::CountRecords(host.spool, host.topIndex);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kShapes);
  // Divides by the shapes drawn, not by the records, since one shape may need several: 25,000
  // records for the 10,000 shapes would show as 2.5 per shape.
  state.counters["spool_bytes_per_shape"] = static_cast<double>(spoolBytes) / kShapes;
  state.counters["records_per_shape"] = static_cast<double>(records.records) / kShapes;
  state.counters["line_records_per_shape"] = static_cast<double>(records.lines) / kShapes;
}

void BM_PolygonsBandmill(benchmark::State& state) {
  RecordAndReplay(state, 0, [](RBPAGEHANDLE* handle, void* device) {
    const DRAWMODE mode = CopyPen();
    const LOGBRUSH16 black{0, 0x000000, 0, {}};
    const RBLOGBRUSH logical{black, nullptr};
    RBPHYSBRUSH brush;
    // The brush is realized once per recorded page and then serves all its polygons.
    RBRealizeObject(handle, device, 2, &logical, &brush, nullptr);
    for (const Polygon& p : Polygons()) {
      // The count passed is that of the distinct vertices, 3 to 12; the first one is not repeated
      // at the end.
      RBOutput(handle, device, 20, static_cast<std::int16_t>(p.size()), p.data(), nullptr, &brush, &mode, nullptr,
               nullptr, nullptr, nullptr);
    }
  });
}
BENCHMARK(BM_PolygonsBandmill)->Unit(benchmark::kMillisecond);

void BM_PolygonsCairoA1(benchmark::State& state) {
  // One bit per pixel, like renderer 0. The surface is made once and never cleared, so later
  // iterations paint black over black at the same coverage.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A1, kPageWidth, kPageHeight);
  cairo_t* cr = cairo_create(surface);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  // Random vertices often give outlines that cross themselves, and there the fill rule decides
  // which parts are painted.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  for (auto _ : state) {
    for (const Polygon& p : Polygons()) {
      cairo_move_to(cr, p[0].x, p[0].y);
      for (std::size_t i = 1; i < p.size(); ++i) cairo_line_to(cr, p[i].x, p[i].y);
      cairo_close_path(cr);
      // cairo_fill also clears the path, so the next polygon starts empty.
      cairo_fill(cr);
    }
    cairo_surface_flush(surface);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kShapes);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}
BENCHMARK(BM_PolygonsCairoA1)->Unit(benchmark::kMillisecond);

// Solid (style 0) or dashed (style 1 at the page's dash factor 4) lines.
void BM_LinesBandmill(benchmark::State& state) {
  const auto renderer = static_cast<std::uint32_t>(state.range(0));
  const auto style = static_cast<std::uint32_t>(state.range(1));
  // The style is captured by value; the lambda runs anew for each iteration's page.
  RecordAndReplay(state, renderer, [style](RBPAGEHANDLE* handle, void* device) {
    const DRAWMODE mode = CopyPen();
    const tagLOGPEN logical{style, 1, 1, 0x000000};
    RBPHYSPEN pen;
    RBRealizeObject(handle, device, 1, &logical, &pen, nullptr);
    for (const auto& [a, b] : Lines()) {
      // RBOutput takes a point array, so the two ends are copied side by side and each line is a
      // call of its own.
      const QXPOINT points[2] = {a, b};
      RBOutput(handle, device, 18, 2, points, &pen, nullptr, &mode, nullptr, nullptr, nullptr, nullptr);
    }
  });
}
// The product gives four runs: renderers 0 and 15, each solid and dashed.
BENCHMARK(BM_LinesBandmill)
    ->ArgsProduct({{0, 15}, {0, 1}})
    ->ArgNames({"renderer", "dashed"})
    ->Unit(benchmark::kMillisecond);

void BM_LinesCairo(benchmark::State& state) {
  // Only 0 is tested for, so argument 15 takes the RGB24 surface, which uses 32 bits per pixel.
  const cairo_format_t format = state.range(0) == 0 ? CAIRO_FORMAT_A1 : CAIRO_FORMAT_RGB24;
  cairo_surface_t* surface = cairo_image_surface_create(format, kPageWidth, kPageHeight);
  cairo_t* cr = cairo_create(surface);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_set_line_width(cr, 1.0);
  // 80 pixels on and 32 off, a period of 112. The setting stays in force for all strokes, and each
  // line starts the pattern afresh at offset 0.
  const double dashes[2] = {80, 32};
  if (state.range(1) != 0) cairo_set_dash(cr, dashes, 2, 0);
  for (auto _ : state) {
    for (const auto& [a, b] : Lines()) {
      // Through pixel centres, as a one-pixel line covers its pixels.
      cairo_move_to(cr, a.x + 0.5, a.y + 0.5);
      cairo_line_to(cr, b.x + 0.5, b.y + 0.5);
      // The stroke clears the path; without that, each line would be drawn again with all those
      // after it.
      cairo_stroke(cr);
    }
    // Any drawing cairo still holds back is finished inside the timed loop.
    cairo_surface_flush(surface);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kShapes);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}
BENCHMARK(BM_LinesCairo)
    ->ArgsProduct({{0, 15}, {0, 1}})
    ->ArgNames({"format", "dashed"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
