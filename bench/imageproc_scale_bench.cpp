// Resampling through the image processor's conversion entry beside
// ImageMagick's box-filter resize of the same picture to the same size (one
// thread, the picture already loaded): a colour copy page (letter at 300
// dpi) through one of the two scale steps of a copy at zoom 50, and the same
// page reduced to its 150-pixel thumbnail. Ours is fed as the converting
// handlers feed it: 64 KB of rows a call, 10 KB of room for the output.
#include <benchmark/benchmark.h>
#include <magick/MagickCore.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "bench/bench_root.h"
#include "platform/base/system_root.h"
#include "platform/imageproc/imageproc.h"
#include "platform/windows.h"

namespace {

constexpr int kColumns = 2550, kRows = 3300;
constexpr DWORD kZoom50Step = 0x00B504F3;  // sqrt(0.5) in 8.24
constexpr std::size_t kInputChunk = 65536;
constexpr DWORD kOutputRoom = 10240;

const std::vector<std::uint8_t>& Page() {
  static const std::vector<std::uint8_t> page = [] {
    std::vector<std::uint8_t> p(static_cast<std::size_t>(kColumns) * kRows * 3);
    for (int y = 0; y < kRows; ++y)
      for (int x = 0; x < kColumns; ++x)
        for (int c = 0; c < 3; ++c)
          p[(static_cast<std::size_t>(y) * kColumns + x) * 3 + c] = static_cast<std::uint8_t>((x * (c + 1) + y * 3) & 0xFF);
    return p;
  }();
  return page;
}

// The processor loaded by name from a root of the benchmark's own.
const ImageProcTable& Processor() {
  static lumaro_bench::BenchRoot root;
  static const ImageProcTable table = [] {
    std::filesystem::path link = lumaro::RootHostPath(root.path, std::string(lumaro::kProgramDirectory) + "\\qxip32.dll");
    std::filesystem::create_symlink(IMAGEPROC_MODULE, link);
    ImageProcTable t{};
    t.size = kIpTableSize;
    HMODULE module = LoadLibrary("C:\\Program Files\\Lumaro\\qxip32.dll");
    auto get = module ? reinterpret_cast<IpGetFuncPtrs>(GetProcAddress(module, "ipGetFuncPtrs")) : nullptr;
    if (!get || get(&t) != kIpOk) t = ImageProcTable{};
    return t;
  }();
  return table;
}

// One page through a pipeline of `step`; the bytes it produced.
std::uint64_t Convert(const ImageProcTable& t, IpStep step) {
  IpHandle h = 0;
  if (t.ipStartPipeline(1, &step, 12, &h) != kIpOk) return 0;
  IpTraits traits{kColumns, 24, 3, 300 << 16, 300 << 16, -1, -1, 1};
  t.ipSetInputTraits(h, &traits);
  t.ipSetEventMask(h, 0x02B0);
  const std::vector<std::uint8_t>& page = Page();
  std::vector<BYTE> out(kOutputRoom);
  std::uint64_t total = 0;
  std::size_t at = 0;
  for (;;) {
    bool end = at >= page.size();
    DWORD n = end ? 0 : static_cast<DWORD>(std::min(kInputChunk, page.size() - at));
    DWORD used = 0, next = 0, produced = 0, position = 0;
    WORD events = t.ipConvert(h, n, end ? nullptr : page.data() + at, &used, &next, kOutputRoom, out.data(),
                              &produced, &position);
    at += used;
    total += produced;
    if (events & (kIpEventDone | kIpEventFatal | kIpEventDataError)) break;
  }
  t.ipEndPipeline(h);
  return total;
}

void Count(benchmark::State& state) {
  state.counters["page_pixels_per_second"] = benchmark::Counter(
      static_cast<double>(kColumns) * kRows * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void RunOurs(benchmark::State& state, DWORD code, DWORD p0, DWORD p1) {
  const ImageProcTable& t = Processor();
  if (!t.ipConvert) return state.SkipWithError("the processor did not load");
  IpStep step{};
  step.code = code;
  step.params[0] = p0;
  step.params[1] = p1;
  Page();
  for (auto _ : state) benchmark::DoNotOptimize(Convert(t, step));
  Count(state);
}

void RunMagick(benchmark::State& state, std::size_t width, std::size_t height) {
  MagickCoreGenesis(nullptr, MagickFalse);
  SetMagickResourceLimit(ThreadResource, 1);
  ExceptionInfo* exception = AcquireExceptionInfo();
  Image* image = ConstituteImage(kColumns, kRows, "RGB", CharPixel, Page().data(), exception);
  if (!image) return state.SkipWithError("ImageMagick could not take the picture");
  for (auto _ : state) {
    Image* resized = ResizeImage(image, width, height, BoxFilter, 1.0, exception);
    benchmark::DoNotOptimize(resized);
    if (resized) DestroyImage(resized);
  }
  Count(state);
  DestroyImage(image);
  DestroyExceptionInfo(exception);
}

void BM_OursCopyScaleStep(benchmark::State& state) { RunOurs(state, X_SCALE, kZoom50Step, kZoom50Step); }
void BM_MagickCopyScaleStep(benchmark::State& state) {
  RunMagick(state, static_cast<std::size_t>(std::lround(kColumns * 0.70710678)),
            static_cast<std::size_t>(std::lround(kRows * 0.70710678)));
}
void BM_OursThumbnail(benchmark::State& state) { RunOurs(state, X_THUMB, 150, 0); }
void BM_MagickThumbnail(benchmark::State& state) {
  RunMagick(state, 150, static_cast<std::size_t>(std::lround(kRows * 150.0 / kColumns)));
}
BENCHMARK(BM_OursCopyScaleStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MagickCopyScaleStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OursThumbnail)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MagickThumbnail)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
