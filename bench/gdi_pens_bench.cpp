// Spans and wide pens on a memory DC, beside cairo drawing the same without
// antialiasing into an image surface of the same size: brush fills through
// FillRect and Rectangle (every pixel of a span), a width-800 line, and a
// zigzag of a width-9 pen under exclusive-or (cairo's XOR operator is a
// compositing one, not a bitwise one, but does the same work a pixel).
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <vector>

#include "bench/gdi_page.h"

namespace {

constexpr int kWidth = 1600, kHeight = 1200;

struct Page : bench::DibPage {
  explicit Page(int bpp) : DibPage(kWidth, kHeight, bpp) {}
};

// The peers' image surface and its context, closed together. The surface is declared before the
// context because members are initialised in declaration order and cairo_create needs the finished
// surface.
struct CairoPage {
  CairoPage() : surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight)), cr(cairo_create(surface)) {
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  }
  ~CairoPage() {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
  }
  cairo_surface_t* surface;
  cairo_t* cr;
};

const std::vector<POINT>& Zigzag() {
  static const std::vector<POINT> points = [] {
    std::vector<POINT> p;
    // 61 points give 60 strokes: x runs from 20 to 20 + 60 * 25 = 1520 and y swaps between 50 and
    // 1150, so the centre line stays inside the 1600 x 1200 page.
    for (int i = 0; i <= 60; ++i) p.push_back(POINT{20 + i * 25, i % 2 ? 1150 : 50});
    return p;
  }();
  return points;
}

void Pixels(benchmark::State& state, double per_iteration) {
  // kIsRate divides the total by the elapsed time, so the caller passes the pixels of a single
  // pass: a full page is 1600 * 1200 = 1,920,000.
  state.counters["pixels/s"] = benchmark::Counter(per_iteration * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_FillRectSolid(benchmark::State& state) {
  // The benchmark's argument is the page's depth in bits a pixel.
  Page page(static_cast<int>(state.range(0)));
  RECT all{0, 0, kWidth, kHeight};
  HBRUSH brush = CreateSolidBrush(RGB(10, 20, 30));
  for (auto _ : state) FillRect(page.dc, &all, brush);
  DeleteObject(brush);
  Pixels(state, kWidth * kHeight);
}
BENCHMARK(BM_FillRectSolid)->Arg(8)->Arg(24)->Arg(32)->Unit(benchmark::kMillisecond);

void BM_FillRectHatched(benchmark::State& state) {
  Page page(32);
  RECT all{0, 0, kWidth, kHeight};
  HBRUSH brush = CreateHatchBrush(HS_DIAGCROSS, RGB(0, 0, 160));
  for (auto _ : state) FillRect(page.dc, &all, brush);
  DeleteObject(brush);
  Pixels(state, kWidth * kHeight);
}
BENCHMARK(BM_FillRectHatched)->Unit(benchmark::kMillisecond);

void BM_RectangleXor(benchmark::State& state) {
  Page page(static_cast<int>(state.range(0)));
  HBRUSH brush = CreateSolidBrush(RGB(255, 255, 255));
  SelectObject(page.dc, brush);
  SelectObject(page.dc, GetStockObject(NULL_PEN));
  SetROP2(page.dc, R2_XORPEN);
  // With the null pen GDI fills one pixel less in width and height, so the corner lies at 1601,
  // 1201 to cover the full 1600 x 1200 that Pixels counts.
  for (auto _ : state) Rectangle(page.dc, 0, 0, kWidth + 1, kHeight + 1);
  // The DC has to let go of the brush before DeleteObject can free it.
  SelectObject(page.dc, GetStockObject(WHITE_BRUSH));
  DeleteObject(brush);
  Pixels(state, kWidth * kHeight);
}
BENCHMARK(BM_RectangleXor)->Arg(8)->Arg(32)->Unit(benchmark::kMillisecond);

void BM_CairoFillRect(benchmark::State& state) {
  CairoPage page;
  for (auto _ : state) {
    cairo_set_source_rgb(page.cr, 30 / 255.0, 20 / 255.0, 10 / 255.0);
    cairo_rectangle(page.cr, 0, 0, kWidth, kHeight);
    // cairo_fill clears the path, which is why the rectangle is added again in each pass.
    cairo_fill(page.cr);
  }
  cairo_surface_flush(page.surface);
  Pixels(state, kWidth * kHeight);
}
BENCHMARK(BM_CairoFillRect)->Unit(benchmark::kMillisecond);

void BM_WideLine800(benchmark::State& state) {
  Page page(32);
  HPEN pen = CreatePen(PS_SOLID, 800, RGB(0, 0, 0));
  SelectObject(page.dc, pen);
  for (auto _ : state) {
    // LineTo leaves the current position at its end point; without this move the second pass would
    // draw from 1400, 1000 to itself.
    MoveToEx(page.dc, 200, 200, nullptr);
    LineTo(page.dc, 1400, 1000);
  }
  SelectObject(page.dc, GetStockObject(BLACK_PEN));
  DeleteObject(pen);
}
BENCHMARK(BM_WideLine800)->Unit(benchmark::kMillisecond);

void BM_CairoWideLine800(benchmark::State& state) {
  CairoPage page;
  cairo_set_line_width(page.cr, 800);
  // Wide solid pens from CreatePen have round ends, while cairo's default cap is cut off flat at
  // the end point.
  cairo_set_line_cap(page.cr, CAIRO_LINE_CAP_ROUND);
  for (auto _ : state) {
    cairo_set_source_rgb(page.cr, 0, 0, 0);
    // Whole numbers in cairo lie on the corners between pixels; the added half puts the line's
    // ends on pixel centres, which GDI's integer coordinates name.
    cairo_move_to(page.cr, 200.5, 200.5);
    cairo_line_to(page.cr, 1400.5, 1000.5);
    cairo_stroke(page.cr);
  }
  cairo_surface_flush(page.surface);
}
BENCHMARK(BM_CairoWideLine800)->Unit(benchmark::kMillisecond);

void BM_WideZigzagXor(benchmark::State& state) {
  Page page(32);
  HPEN pen = CreatePen(PS_SOLID, 9, RGB(255, 255, 255));
  SelectObject(page.dc, pen);
  // A white pen under exclusive-or flips the colour bits it touches, so the target must be read as
  // well as written, and a second pass over the same pixels restores them.
  SetROP2(page.dc, R2_XORPEN);
  const auto& p = Zigzag();
  for (auto _ : state) Polyline(page.dc, p.data(), static_cast<int>(p.size()));
  SelectObject(page.dc, GetStockObject(BLACK_PEN));
  DeleteObject(pen);
}
BENCHMARK(BM_WideZigzagXor)->Unit(benchmark::kMillisecond);

void BM_CairoWideZigzagXor(benchmark::State& state) {
  CairoPage page;
  cairo_set_line_width(page.cr, 9);
  cairo_set_line_cap(page.cr, CAIRO_LINE_CAP_ROUND);
  // GDI's wide pen also joins its strokes round; cairo's default is a mitre, which would reach far
  // out at the zigzag's sharp turns.
  cairo_set_line_join(page.cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_operator(page.cr, CAIRO_OPERATOR_XOR);
  const auto& p = Zigzag();
  for (auto _ : state) {
    cairo_set_source_rgb(page.cr, 1, 1, 1);
    cairo_move_to(page.cr, p[0].x + 0.5, p[0].y + 0.5);
    // Starts at 1 because point 0 was the move; the whole zigzag is then stroked as one path, as
    // Polyline draws it.
    for (size_t i = 1; i < p.size(); ++i) cairo_line_to(page.cr, p[i].x + 0.5, p[i].y + 0.5);
    cairo_stroke(page.cr);
  }
  cairo_surface_flush(page.surface);
}
BENCHMARK(BM_CairoWideZigzagXor)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
