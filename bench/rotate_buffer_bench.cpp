// The viewer's rotation engine on a 300-dpi letter colour page and a fine-fax
// grey page, called as the viewer's rotate command calls it (bottom-up rows
// padded to 4 bytes, whole output, white background), beside pixman's affine
// transform and OpenCV's warpAffine on one thread, with the same output size
// and back-mapping (pixel centres at +0.5). Each case reports megapixels of
// output a second and the mean absolute difference from a double-precision
// reference over the pixels whose four samples lie inside the source; the
// in-place runs report the extra memory they hold.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <random>
#include <string>
#include <vector>

#include "viewer/docscope/rotate_buffer.h"
#include "viewer/docscope/rotate_context.h"
#include "viewer/docscope/rotate_rows.h"
#include "viewer/docscope/row_queue.h"

namespace {

using docscope::RotateBuffer;
using docscope::RotatedSize;
using docscope::RotateOutputSize;
namespace rd = docscope::rotate_detail;

// Here bpp counts bytes per pixel, 3 or 1, not bits. The stride is rounded up to a multiple of 4:
// a colour row of 2550 * 3 = 7650 bytes takes 7652.
struct Page {
  int width, height, bpp, stride;
  std::vector<std::uint8_t> bytes;  // bottom-up, rows padded to 4
};

// A synthetic scan: text-like bars, thin lines, a smooth wedge, light noise.
Page MakePage(int width, int height, int bpp) {
  Page p{width, height, bpp, (width * bpp + 3) / 4 * 4, {}};
  p.bytes.assign(std::size_t(p.stride) * height, 0);
  // The fixed seed gives the same noise in every run, so the reported differences can be compared
  // between runs.
  std::mt19937 random(17);
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = &p.bytes[std::size_t(y) * p.stride];
    for (int x = 0; x < width; ++x) {
      int v = 235;
      if (y < height / 5) v = 255 * x / width;  // the wedge
      // In the wedge, above the first fifth, line can be negative, which is why the bar test
      // checks y as well. Below it, bars fill rows 9 to 23 of each 40. A word gap is one 9-pixel
      // cell in seven, shifted a cell at each text line, and letter gaps take 3 pixels of every
      // 15.
      const int line = (y - height / 5) % 40, word = (x / 9 + y / 40) % 7;
      if (y >= height / 5 && line > 8 && line < 24 && word != 0 && (x / 3) % 5 != 0) v = 30;  // text bars
      // Drawn last, so the lines cut through both wedge and bars.
      if (x % 300 == 150 || y % 250 == 125) v = 0;                                              // thin lines
      v += int(random() % 9) - 4;
      // Channels differ by 8, so a bar of 30 becomes 30, 38, 46 and a mix-up of channels shows in
      // the difference. The clamp keeps noise near black or white from wrapping round.
      for (int k = 0; k < bpp; ++k) row[x * bpp + k] = std::uint8_t(std::clamp(v + k * 8, 0, 255));
    }
  }
  return p;
}

const Page& ColourPage() {
  static const Page page = MakePage(2550, 3300, 3);
  return page;
}
const Page& GreyPage() {
  static const Page page = MakePage(1728, 2292, 1);
  return page;
}

// The engine's geometry in memory rows: the angle negated for bottom-up rows.
struct Geometry {
  // The point (x0, y0) of the output is the one that maps to the source's corner (0, 0). The
  // cosine and sine turn output offsets from it into source offsets.
  RotatedSize size;
  double c = 0, s = 0, x0 = 0, y0 = 0;
};

// The coefficients come from the engine's own set-up, so the reference, pixman and OpenCV all turn
// the page by the same mapping as the engine and a difference measures sampling, not geometry.
Geometry GeometryOf(const Page& p, float angle, bool smooth) {
  Geometry g;
  g.size = RotateOutputSize(SHORT(p.width), SHORT(p.height), SHORT(p.bpp), angle, smooth, 1);
  rd::RotateContext ctx;
  rd::RotateSetUp(ctx, p.width, p.height, p.bpp, angle, smooth, true);
  g.c = ctx.cosine, g.s = ctx.sine, g.x0 = ctx.originX, g.y0 = ctx.originY;
  return g;
}

// Mean absolute difference of `out` (rows of `stride` bytes) from a double
// precision turn, over pixels whose four samples lie inside.
double MeanDifference(const Page& p, const Geometry& g, bool smooth, const std::uint8_t* out, std::size_t stride) {
  double sum = 0;
  long long count = 0;
  // Every third row and column is enough for a mean and cuts the work to a ninth.
  for (int y = 0; y < g.size.height; y += 3)
    for (int x = 0; x < g.size.width; x += 3) {
      const double X = x + 0.5 - g.x0, Y = y + 0.5 - g.y0;
      // The last half pixel goes from pixel centres back to sample indices. Without a turn or
      // offset, x = 10 gives 10.5 - 0.5 = 10, exactly sample 10.
      const double sx = X * g.c - Y * g.s - 0.5, sy = X * g.s + Y * g.c - 0.5;
      const int ix = int(std::floor(sx)), iy = int(std::floor(sy));
      // Pixels that touch the background are left out in both modes, so the ways the engines treat
      // the page's edge don't count. It also keeps the four reads below inside the page.
      if (ix < 0 || iy < 0 || ix + 1 >= p.width || iy + 1 >= p.height) continue;
      const double fx = sx - ix, fy = sy - iy;
      for (int k = 0; k < p.bpp; ++k) {
        const auto at = [&](int cx, int cy) { return double(p.bytes[std::size_t(cy) * p.stride + cx * p.bpp + k]); };
        double ref;
        if (smooth) {
          const double top = at(ix, iy) + fx * (at(ix + 1, iy) - at(ix, iy));
          const double bottom = at(ix, iy + 1) + fx * (at(ix + 1, iy + 1) - at(ix, iy + 1));
          ref = top + fy * (bottom - top);
        } else {
          // Nearest rounds half up, so 10.5 reads sample 11. The result is ix or ix + 1, which the
          // test above has already covered.
          ref = at(int(std::floor(sx + 0.5)), int(std::floor(sy + 0.5)));
        }
        sum += std::fabs(ref - out[std::size_t(y) * stride + x * p.bpp + k]);
        ++count;
      }
    }
  return count ? sum / count : 0;
}

// The rate counts the whole output, background corners included, so it is the same pixel count for
// each engine at a given angle.
void SetRate(benchmark::State& state, const Geometry& g) {
  state.counters["Mpix/s"] = benchmark::Counter(double(g.size.width) * g.size.height * 1e-6,
                                                benchmark::Counter::kIsIterationInvariantRate);
}

// Mode 0 writes to a separate buffer, and the table variant does so with TakeProductsFromTable
// switched on. Mode 1 has no destination and turns the page within its own buffer.
enum Engine { kMode0, kMode0Table, kMode1 };

void BM_Engine(benchmark::State& state, const Page* page, float angle, bool smooth, Engine engine) {
  const Page& p = *page;
  const Geometry g = GeometryOf(p, angle, smooth);
  // In mode 1 the result replaces the source in the same buffer, and a turned page can need more
  // bytes than the upright one, so the larger size is taken.
  const std::size_t room = std::max(p.bytes.size(), g.size.bytes);
  std::vector<std::uint8_t> work(room), dst(g.size.bytes);
  SHORT w = 0, h = 0;
  const auto call = [&] {
    // The switch lives outside the call's arguments, so it is set before and turned off after each
    // call and can't leak into the next case.
    rd::TakeProductsFromTable(engine == kMode0Table);
    void* src = engine == kMode1 ? static_cast<void*>(work.data()) : const_cast<std::uint8_t*>(p.bytes.data());
    void* r = RotateBuffer(src, engine == kMode1 ? nullptr : dst.data(), SHORT(p.width), SHORT(p.height),
                           SHORT(p.bpp), angle, smooth, engine == kMode1 ? 1 : 0, 1, -1, 0, 0, 0, 255, 255, 255, &w,
                           &h);
    rd::TakeProductsFromTable(false);
    return r;
  };
  std::memcpy(work.data(), p.bytes.data(), p.bytes.size());
  // An untimed trial run, made after the work buffer is filled because mode 1 reads from it.
  // MeanDifference indexes by the expected size, so a null result or another size has to end the
  // case here.
  const auto* first = static_cast<const std::uint8_t*>(call());
  if (first == nullptr || w != g.size.width || h != g.size.height) {
    state.SkipWithError("engine refused the page");
    return;
  }
  // Measured before the loop, since in mode 1 the next copy overwrites this result.
  state.counters["mad"] = MeanDifference(p, g, smooth, first, std::size_t(g.size.rowBytes));
  for (auto _ : state) {
    // Turning in place destroys the source, so the page is put back each time with the clock
    // stopped.
    if (engine == kMode1) {
      state.PauseTiming();
      std::memcpy(work.data(), p.bytes.data(), p.bytes.size());
      state.ResumeTiming();
    }
    benchmark::DoNotOptimize(call());
  }
  SetRate(state, g);
  if (engine == kMode1) {
    // Repeats the engine's planning outside the timing to learn how many queue rows the in-place
    // turn holds. The window's bounds are inclusive, hence the - 1.
    rd::RotateContext ctx;
    rd::RotateSetUp(ctx, p.width, p.height, p.bpp, angle, smooth, true);
    const rd::Window whole{0, 0, g.size.height - 1, g.size.width - 1};
    // Unlike RotateSetUp, this function is given bits per pixel, and the angle as the set-up left
    // it in the context.
    const int planned = docscope::PlanRowQueue(SHORT(p.width), SHORT(p.height), SHORT(p.bpp * 8), ctx.angle, 1, 0,
                                               0, SHORT(whole.bottom), SHORT(whole.right));
    const int rows = rd::RaiseQueueRows(ctx, whole, p.stride, g.size.rowBytes, planned);
    state.counters["queue_rows"] = rows;
    state.counters["planned_rows"] = planned;
    // The queue's rows plus, when smoothing, a product table of 4 bytes an entry, in millions of
    // bytes.
    state.counters["extra_MB"] =
        (double(rows) * g.size.rowBytes + (ctx.smoothing ? rd::kProductRows * rd::kProductColumns * 4.0 : 0)) / 1e6;
  }
}

pixman_transform_t PixmanTransform(const Geometry& g) {
  // Destination centre (X, Y) maps to source (X - x0) c - (Y - y0) s, (X - x0) s + (Y - y0) c.
  pixman_transform_t t;
  // The third column is the mapping above multiplied out. No half pixels appear because pixman
  // samples at pixel centres itself. Its 16.16 fixed point rounds the sine and cosine by up to
  // 1/131072, which over 3300 pixels shifts a sample by about 0.025 pixel.
  const double m[3][3] = {{g.c, -g.s, -g.x0 * g.c + g.y0 * g.s}, {g.s, g.c, -g.x0 * g.s - g.y0 * g.c}, {0, 0, 1}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) t.matrix[i][j] = pixman_double_to_fixed(m[i][j]);
  return t;
}

void BM_Pixman(benchmark::State& state, const Page* page, float angle, bool smooth) {
  const Page& p = *page;
  const Geometry g = GeometryOf(p, angle, smooth);
  const pixman_format_code_t format = p.bpp == 3 ? PIXMAN_r8g8b8 : PIXMAN_a8;
  pixman_image_t* src = pixman_image_create_bits(format, p.width, p.height,
                                                 reinterpret_cast<uint32_t*>(const_cast<std::uint8_t*>(p.bytes.data())),
                                                 p.stride);
  std::vector<std::uint8_t> out(g.size.bytes + 4);
  pixman_image_t* dst = pixman_image_create_bits(format, g.size.width, g.size.height,
                                                 reinterpret_cast<uint32_t*>(out.data()), g.size.rowBytes);
  const pixman_transform_t t = PixmanTransform(g);
  pixman_image_set_transform(src, &t);
  // Samples outside the source are transparent. The colour case therefore fills the output white
  // first and composites over it, while the grey case copies and gets 0 there, in pixels that
  // MeanDifference leaves out.
  pixman_image_set_repeat(src, PIXMAN_REPEAT_NONE);
  pixman_image_set_filter(src, smooth ? PIXMAN_FILTER_BILINEAR : PIXMAN_FILTER_NEAREST, nullptr, 0);
  const pixman_color_t white{0xffff, 0xffff, 0xffff, 0xffff};
  const pixman_rectangle16_t all{0, 0, std::uint16_t(g.size.width), std::uint16_t(g.size.height)};
  const auto call = [&] {
    if (p.bpp == 3) {
      pixman_image_fill_rectangles(PIXMAN_OP_SRC, dst, &white, 1, &all);
      pixman_image_composite32(PIXMAN_OP_OVER, src, nullptr, dst, 0, 0, 0, 0, 0, 0, g.size.width, g.size.height);
    } else {
      pixman_image_composite32(PIXMAN_OP_SRC, src, nullptr, dst, 0, 0, 0, 0, 0, 0, g.size.width, g.size.height);
    }
  };
  call();
  state.counters["mad"] = MeanDifference(p, g, smooth, out.data(), std::size_t(g.size.rowBytes));
  for (auto _ : state) {
    call();
    benchmark::DoNotOptimize(out.data());
  }
  SetRate(state, g);
  pixman_image_unref(dst);
  pixman_image_unref(src);
}

void BM_OpenCV(benchmark::State& state, const Page* page, float angle, bool smooth) {
  const Page& p = *page;
  const Geometry g = GeometryOf(p, angle, smooth);
  cv::setNumThreads(1);
  const int type = p.bpp == 3 ? CV_8UC3 : CV_8UC1;
  const cv::Mat src(p.height, p.width, type, const_cast<std::uint8_t*>(p.bytes.data()), std::size_t(p.stride));
  std::vector<std::uint8_t> out(g.size.bytes);
  // Wraps the output vector without a copy. As size and type already match, warpAffine keeps this
  // buffer, so the result can be read from out.
  cv::Mat dst(g.size.height, g.size.width, type, out.data(), std::size_t(g.size.rowBytes));
  // OpenCV's pixel centres are at whole coordinates: half a pixel off ours on both sides.
  const double tx = (0.5 - g.x0) * g.c - (0.5 - g.y0) * g.s - 0.5;
  const double ty = (0.5 - g.x0) * g.s + (0.5 - g.y0) * g.c - 0.5;
  const cv::Mat m = (cv::Mat_<double>(2, 3) << g.c, -g.s, tx, g.s, g.c, ty);
  const auto call = [&] {
    // The matrix already leads from output to source, so the inverse-map flag stops OpenCV from
    // inverting it.
    cv::warpAffine(src, dst, m, dst.size(), (smooth ? cv::INTER_LINEAR : cv::INTER_NEAREST) | cv::WARP_INVERSE_MAP,
                   cv::BORDER_CONSTANT, cv::Scalar::all(255));
  };
  call();
  state.counters["mad"] = MeanDifference(p, g, smooth, out.data(), std::size_t(g.size.rowBytes));
  for (auto _ : state) {
    call();
    benchmark::DoNotOptimize(out.data());
  }
  SetRate(state, g);
}

// Runs while the program's globals are initialised, so the cases are registered before main looks
// for them. The value itself has no use.
const int kRegistered = [] {
  // The plus signs turn the lambdas into plain function pointers, giving the list one element
  // type. Two pages, three angles and two filters make 12 settings, with five cases for bilinear
  // and four for nearest, 54 in all.
  for (const Page* (*page)() : {+[] { return &ColourPage(); }, +[] { return &GreyPage(); }}) {
    for (float angle : {2.0f, 30.0f, 135.0f})
      for (bool smooth : {false, true}) {
        // Calling page() here already builds the page, before main starts. Names read like
        // colour/30deg/bilinear/pixman, so a filter can pick one setting across the engines.
        const std::string name = std::string(page() == &ColourPage() ? "colour" : "grey") + "/" +
                                 std::to_string(int(angle)) + "deg/" + (smooth ? "bilinear" : "nearest") + "/";
        const Page* pg = page();
        benchmark::RegisterBenchmark((name + "engine_mode0").c_str(), BM_Engine, pg, angle, smooth, kMode0)
            ->Unit(benchmark::kMillisecond);
        if (smooth)
          benchmark::RegisterBenchmark((name + "engine_mode0_table").c_str(), BM_Engine, pg, angle, smooth,
                                       kMode0Table)
              ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((name + "engine_mode1").c_str(), BM_Engine, pg, angle, smooth, kMode1)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((name + "pixman").c_str(), BM_Pixman, pg, angle, smooth)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((name + "opencv").c_str(), BM_OpenCV, pg, angle, smooth)
            ->Unit(benchmark::kMillisecond);
      }
  }
  return 0;
}();

}  // namespace

BENCHMARK_MAIN();
