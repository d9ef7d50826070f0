// Rows per second of the PCX coding and of the three scalers on a 300 dpi A4
// page (2480 x 3508 grey and colour, 1728 x 2200 bilevel), beside a plain row
// copy; netpbm's pamscale and pbmpscale on the same page for reference (they
// run as separate processes, so they are only a rough comparison).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "devsupport/codecbox/codecbox.h"
#include "devsupport/codecbox/scaler.h"
#include "bench/codecbox_convert.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
// Measures coding and scaling in rows per second over synthetic pages. MakePage builds a page per
// size and depth and keeps it, so benchmarks share their input and the timed loops never generate
// it. The PCX benchmarks go through Convert and a whole session, Scale calls a scaler directly row
// by row, and Netpbm writes the page to a file for an outside tool. Factors are 16.16 fixed point,
// with kOne as 1.0.
constexpr std::uint32_t kOne = 0x10000;

struct Page {
  std::uint32_t width, rows, bpp;
  std::vector<Bytes> data;
};

// Text-like content: short black runs on white, grey gradients for grey.
const Page& MakePage(std::uint32_t width, std::uint32_t rows, std::uint32_t bpp) {
  // Holds pointers, so growing the cache does not move a page and references handed out earlier
  // remain valid. The pages live as long as the process.
  static std::vector<Page*> cache;
  for (Page* p : cache) {
    if (p->width == width && p->rows == rows && p->bpp == bpp) return *p;
  }
  auto* p = new Page{width, rows, bpp, {}};
  const std::uint32_t bytes = (width * bpp + 7) / 8;
  for (std::uint32_t y = 0; y < rows; ++y) {
    Bytes r(bytes, bpp == 1 ? 0 : 0xFF);
    for (std::uint32_t i = 0; i < bytes; ++i) {
      if (bpp == 1) {
        // Bands of 24 rows alternate between marks and white. In a marked band 3 of every 11 bytes
        // are set, to 0x3C, 0x1E or 0x0F depending on the row, which slants the strokes.
        if ((y / 24) % 2 == 0 && (i * 7 + y) % 11 < 3) r[i] = static_cast<std::uint8_t>(0x3C >> (y % 3));
      } else {
        // The value depends on the byte index, not the pixel, so the three channels of a colour
        // pixel are mostly equal.
        r[i] = static_cast<std::uint8_t>((i / 5 + y / 3) & 0xFF);
      }
    }
    p->data.push_back(std::move(r));
  }
  cache.push_back(p);
  return *p;
}

void RowCopy(benchmark::State& state) {
  const Page& p = MakePage(2480, 3508, 8);
  Bytes dst(p.data[0].size());
  for (auto _ : state) {
    for (const auto& r : p.data) {
      std::memcpy(dst.data(), r.data(), r.size());
      benchmark::DoNotOptimize(dst.data());
    }
  }
  state.counters["rows/s"] = benchmark::Counter(double(p.rows) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(RowCopy)->Unit(benchmark::kMillisecond);

void RawSessionCopy(benchmark::State& state) {
  const Page& p = MakePage(2480, 3508, 8);
  // Raw in and raw out: set against RowCopy, this shows what the session's record handling costs
  // without any coding.
  for (auto _ : state) benchmark::DoNotOptimize(Convert(p.data, kCodingRawGrey, kCodingRawGrey, 2480, 8, 3508));
  state.counters["rows/s"] = benchmark::Counter(double(p.rows) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(RawSessionCopy)->Unit(benchmark::kMillisecond);

void PcxEncode(benchmark::State& state) {
  const Page& p = MakePage(1728, 2200, 1);
  for (auto _ : state) benchmark::DoNotOptimize(Convert(p.data, kCodingRawBilevel, kCodingPcx, 1728, 1, 2200));
  state.counters["rows/s"] = benchmark::Counter(double(p.rows) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(PcxEncode)->Unit(benchmark::kMillisecond);

void PcxDecode(benchmark::State& state) {
  const Page& p = MakePage(1728, 2200, 1);
  Bytes file;
  // The PCX data is produced once, outside the timed loop.
  Convert(p.data, kCodingRawBilevel, kCodingPcx, 1728, 1, 2200, &file);
  std::vector<Bytes> chunks;
  // 8188 is Convert's default record of 8192 bytes less the 4-byte header in front of the data; a
  // larger chunk would not fit the record.
  for (std::size_t i = 0; i < file.size(); i += 8188) {
    chunks.emplace_back(file.begin() + i, file.begin() + std::min(file.size(), i + 8188));
  }
  // The zeros leave the page's width, depth and row count out of the format record.
  for (auto _ : state) benchmark::DoNotOptimize(Convert(chunks, kCodingPcx, kCodingRawBilevel, 0, 0, 0));
  state.counters["rows/s"] = benchmark::Counter(double(p.rows) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(PcxDecode)->Unit(benchmark::kMillisecond);

// One scaler over the page: kind, h, v as arguments.
void Scale(benchmark::State& state, codecbox::ScalerKind kind, std::uint32_t h, std::uint32_t v, bool fast) {
  const bool bilevel = kind == codecbox::ScalerKind::kSmoothingBilevel;
  const std::uint32_t channels = kind == codecbox::ScalerKind::kColour ? 3 : 1;
  const Page& p = bilevel ? MakePage(1728, 2200, 1) : MakePage(2480, 3508, 8 * channels);
  // The product is taken in 64 bits before the shift drops the fraction: 2480 * 0xAAAB >> 16 gives
  // 1653, and 1728 at 1.5 gives 2592.
  const std::uint32_t outWidth = static_cast<std::uint32_t>((std::uint64_t{p.width} * h) >> 16);
  const std::uint32_t outBytes = bilevel ? (outWidth + 7) / 8 : outWidth * channels;
  // One input row may yield several output rows, so there is a buffer and a flag for each of the
  // most that v allows.
  const std::uint32_t n = codecbox::MaxRowsPerInput(v);
  std::vector<Bytes> rows(n, Bytes(outBytes + 12));
  std::vector<std::uint8_t*> ptrs;
  // The pointers lead into rows, which must not be resized from here on.
  for (auto& r : rows) ptrs.push_back(r.data());
  std::vector<std::uint8_t> flags(n);
  for (auto _ : state) {
    // Created anew for every page, so construction is part of the measured time.
    auto s = codecbox::CreateScaler(kind, p.width, h, v, fast, outBytes);
    for (const auto& r : p.data) benchmark::DoNotOptimize(s->Row(r.data(), 0, ptrs.data(), flags.data()));
  }
  state.counters["rows/s"] = benchmark::Counter(double(p.rows) * state.iterations(), benchmark::Counter::kIsRate);
}
// Standard to fine fax resolution, and 200 to 300 dpi across and down.
BENCHMARK_CAPTURE(Scale, SmoothingBilevelStdToFine, codecbox::ScalerKind::kSmoothingBilevel, kOne, 2 * kOne, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Scale, SmoothingBilevel1_5, codecbox::ScalerKind::kSmoothingBilevel, 0x18000, 0x18000, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Scale, FastBilevel1_5, codecbox::ScalerKind::kSmoothingBilevel, 0x18000, 0x18000, true)
    ->Unit(benchmark::kMillisecond);
// 300 to 200 dpi.
BENCHMARK_CAPTURE(Scale, GreyTwoThirds, codecbox::ScalerKind::kGrey, 0xAAAB, 0xAAAB, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Scale, ColourTwoThirds, codecbox::ScalerKind::kColour, 0xAAAB, 0xAAAB, false)
    ->Unit(benchmark::kMillisecond);

// netpbm on the same page, as a separate process each time.
void Netpbm(benchmark::State& state, const char* command, std::uint32_t bpp) {
  const bool bilevel = bpp == 1;
  const Page& p = bilevel ? MakePage(1728, 2200, 1) : MakePage(2480, 3508, bpp);
  // The depth in the name keeps the grey and colour pages in separate files.
  const std::string file = "/tmp/codecbox_bench_page." + std::to_string(bpp) + (bilevel ? ".pbm" : ".pnm");
  if (FILE* f = std::fopen(file.c_str(), "wb")) {
    // P4 is bilevel, P5 grey and P6 colour. P4 has no line for the maximum value, so 255 is left
    // out there.
    std::fprintf(f, "P%d\n%u %u\n%s", bilevel ? 4 : bpp == 8 ? 5 : 6, p.width, p.rows, bilevel ? "" : "255\n");
    for (const auto& r : p.data) std::fwrite(r.data(), 1, r.size(), f);
    std::fclose(f);
  }
  // The time covers the shell, the tool's start and its reading of the file; the output is thrown
  // away.
  const std::string run = std::string(command) + " " + file + " >/dev/null 2>&1";
  for (auto _ : state) {
    if (std::system(run.c_str()) != 0) {
      state.SkipWithError("netpbm tool not available");
      // A range-for loop has to be left by hand after SkipWithError; break, unlike return, still
      // reaches the removal of the file.
      break;
    }
  }
  std::remove(file.c_str());
  state.counters["rows/s"] = benchmark::Counter(double(p.rows) * state.iterations(), benchmark::Counter::kIsRate);
}
// The work happens in a child process, whose CPU time is not charged to this one, so wall time is
// used.
BENCHMARK_CAPTURE(Netpbm, PbmpscaleDouble, "pbmpscale 2", 1)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(Netpbm, PamscaleGreyTwoThirds, "pamscale 0.6667", 8)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(Netpbm, PamscaleColourTwoThirds, "pamscale 0.6667", 24)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
BENCHMARK_MAIN();
