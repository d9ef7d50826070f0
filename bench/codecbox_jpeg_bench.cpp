// Baseline JPEG beside libjpeg-turbo on the same work: a 1700 x 2200 page
// (letter at 200 dpi) as grey and as YCbCr 4:2:0, quality 50 / Q 50, the fast
// integer transform, no colour conversion, upsampling by repetition.
//
// Ours through cvtConvert with 8 KB records, as the device interface library
// drives it, once with each kernel set the processor runs (portable, SSE2,
// AVX2); our codec level for reference; libjpeg-turbo through its API, with its
// SIMD and without. libjpeg-turbo decides on SIMD once per thread from
// JSIMD_FORCENONE, so its runs without SIMD take place on a thread of their own
// that starts with the variable set, timed there: both sit in one run.
//
// OutsideJpegDecode decodes files that cjpeg wrote (see jpeg_outside_files.h),
// ours through cvtConvert with 8 KB records and the best kernel set the
// processor runs, then libjpeg-turbo with its SIMD, file by file.
#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "bench/codecbox_convert.h"
#include "bench/jpeg_outside_files.h"
#include "devsupport/codecbox/jpeg/decoder.h"
#include "devsupport/codecbox/jpeg/encoder.h"
#include "devsupport/codecbox/jpeg/kernels.h"
#include "devsupport/codecbox/jpeg/tests/test_support.h"

namespace {

using codecbox::JpegKernelSet;
using codecbox::test::SampleImage;

constexpr DWORD kJpegRecordSize = 8192;

const SampleImage& Picture(int colour) {
  static const SampleImage grey = codecbox::test::MakeGreyPicture(1700, 2200);
  static const SampleImage ycc = codecbox::test::RgbToYcc(codecbox::test::MakeRgbPicture(1700, 2200));
  return colour ? ycc : grey;
}

const Bytes& PictureFile(int colour) {
  static const Bytes grey = codecbox::test::LibjpegEncode(Picture(0), 50, true);
  static const Bytes ycc = codecbox::test::LibjpegEncode(Picture(1), 50, true);
  return colour ? ycc : grey;
}

void Count(benchmark::State& state, const SampleImage& img) {
  state.counters["pages/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["Mpx/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * img.width * img.height / 1e6,
                                               benchmark::Counter::kIsRate);
}

const char* KernelName(JpegKernelSet set) {
  return set == JpegKernelSet::kAvx2 ? "AVX2" : set == JpegKernelSet::kSse2 ? "SSE2" : "portable";
}

// Uses the benchmark's kernel set (argument 1) for the decoders it opens; false
// when this processor cannot run it.
bool UseKernels(benchmark::State& state) {
  const auto wanted = static_cast<JpegKernelSet>(state.range(1));
  if (codecbox::JpegUseKernelSet(wanted) != wanted) {
    state.SkipWithError("kernel set not supported here");
    return false;
  }
  state.SetLabel(KernelName(wanted));
  return true;
}

// A thread on which libjpeg-turbo runs without SIMD: it starts with
// JSIMD_FORCENONE set and decides on its first call, while every other thread
// waits; the variable is gone again before they go on.
class ScalarLibjpeg {
 public:
  static ScalarLibjpeg& Get() {
    static ScalarLibjpeg worker;
    return worker;
  }
  // Runs work on the thread; returns its duration in seconds.
  double Time(const std::function<void()>& work) {
    std::unique_lock lock(mutex_);
    work_ = &work;
    done_ = false;
    wake_.notify_all();
    wake_.wait(lock, [this] { return done_; });
    return seconds_;
  }

 private:
  ScalarLibjpeg() : thread_([this] { Run(); }) {
    std::unique_lock lock(mutex_);
    wake_.wait(lock, [this] { return started_; });
  }
  ~ScalarLibjpeg() {
    {
      std::lock_guard lock(mutex_);
      quit_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }
  void Run() {
    setenv("JSIMD_FORCENONE", "1", 1);
    SampleImage out;
    codecbox::test::LibjpegDecode(PictureFile(0), &out);  // decides on SIMD for this thread
    unsetenv("JSIMD_FORCENONE");
    std::unique_lock lock(mutex_);
    started_ = true;
    wake_.notify_all();
    for (;;) {
      wake_.wait(lock, [this] { return quit_ || work_ != nullptr; });
      if (quit_) return;
      const auto start = std::chrono::steady_clock::now();
      (*work_)();
      seconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      work_ = nullptr;
      done_ = true;
      wake_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  const std::function<void()>* work_ = nullptr;
  double seconds_ = 0;
  bool started_ = false, done_ = false, quit_ = false;
  std::thread thread_;
};

Bytes OurEncode(const SampleImage& img) {
  codecbox::JpegEncoder enc;
  enc.SetOptions(50, false, false);
  Bytes out(codecbox::JpegEncoder::kOutputRoom), file;
  std::size_t produced = 0, consumed = 0;
  enc.WriteHeader(img.width, img.height, 8 * img.components, 200u << 16, 200u << 16, out.data(), out.size(),
                  &produced);
  file.insert(file.end(), out.begin(), out.begin() + static_cast<std::ptrdiff_t>(produced));
  const std::size_t row = static_cast<std::size_t>(img.width) * img.components;
  for (int y = 0; y <= img.height;) {
    const bool finish = y == img.height;
    const std::uint32_t f = enc.EncodeRow(finish ? nullptr : img.samples.data() + y * row, finish ? 0 : row,
                                          out.data(), out.size(), &consumed, &produced);
    file.insert(file.end(), out.begin(), out.begin() + static_cast<std::ptrdiff_t>(produced));
    if (finish && (f & 3) == 3) break;
    if (f & 4) ++y;
  }
  return file;
}

std::size_t OurDecode(const Bytes& file, int components) {
  codecbox::JpegDecoder dec;
  codecbox::JpegHeaderInfo info;
  std::size_t consumed = 0, produced = 0, rows = 0;
  dec.ParseHeader(file.data(), file.size(), &consumed, &info);
  std::size_t at = consumed;
  Bytes row(static_cast<std::size_t>(info.width) * components + 12);
  for (;;) {
    const std::size_t n = std::min(codecbox::JpegDecoder::kInputNeed, file.size() - at);
    const std::uint32_t f = dec.DecodeRow(file.data() + at, n, row.data(), row.size() - 12, &consumed, &produced);
    at += consumed;
    if (f & 8) ++rows;
    if ((f & 3) == 3 || (f & 0x100)) break;
  }
  return rows;
}

void OurJpegEncode(benchmark::State& state) {
  const SampleImage& img = Picture(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(OurEncode(img).size());
  Count(state, img);
}

void OurJpegSessionEncode(benchmark::State& state) {
  const SampleImage& img = Picture(static_cast<int>(state.range(0)));
  const auto records = RowRecordsOf(img.Rows(), kJpegRecordSize);
  const std::uint8_t raw = img.components == 1 ? kCodingRawGrey : kCodingRawColour;
  for (auto _ : state)
    benchmark::DoNotOptimize(Convert(records, raw, 7, static_cast<std::uint32_t>(img.width), 8u * img.components,
                                     static_cast<std::uint32_t>(img.height), nullptr, kJpegRecordSize));
  Count(state, img);
}

void LibjpegEncode(benchmark::State& state) {
  const SampleImage& img = Picture(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(codecbox::test::LibjpegEncode(img, 50, true).size());
  state.SetLabel("libjpeg-turbo with SIMD");
  Count(state, img);
}

void OurJpegDecode(benchmark::State& state) {
  if (!UseKernels(state)) return;
  const SampleImage& img = Picture(static_cast<int>(state.range(0)));
  const Bytes& file = PictureFile(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(OurDecode(file, img.components));
  if (OurDecode(file, img.components) != static_cast<std::size_t>(img.height)) state.SkipWithError("short page");
  Count(state, img);
}

void OurJpegSessionDecode(benchmark::State& state) {
  if (!UseKernels(state)) return;
  const SampleImage& img = Picture(static_cast<int>(state.range(0)));
  const auto records = RecordsOf(PictureFile(static_cast<int>(state.range(0))), kJpegRecordSize);
  const std::uint8_t raw = img.components == 1 ? kCodingRawGrey : kCodingRawColour;
  for (auto _ : state) benchmark::DoNotOptimize(Convert(records, 7, raw, 0, 0, 0, nullptr, kJpegRecordSize));
  Count(state, img);
}

// Argument 1: 0 without SIMD, 1 with it.
void LibjpegDecode(benchmark::State& state) {
  const SampleImage& img = Picture(static_cast<int>(state.range(0)));
  const Bytes& file = PictureFile(static_cast<int>(state.range(0)));
  SampleImage out;
  if (state.range(1) == 0) {
    ScalarLibjpeg& scalar = ScalarLibjpeg::Get();
    const std::function<void()> work = [&] { benchmark::DoNotOptimize(codecbox::test::LibjpegDecode(file, &out)); };
    for (auto _ : state) state.SetIterationTime(scalar.Time(work));
    state.SetLabel("libjpeg-turbo without SIMD");
  } else {
    for (auto _ : state) {
      const auto start = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(codecbox::test::LibjpegDecode(file, &out));
      state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.SetLabel("libjpeg-turbo with SIMD");
  }
  Count(state, img);
}

// --- files of an outside encoder ----------------------------------------

void OurOutsideDecode(benchmark::State& state, const jpeg_bench::OutsideFile& f) {
  JpegKernelSet best = JpegKernelSet::kAvx2;
  if (codecbox::JpegUseKernelSet(best) != best) best = codecbox::JpegUseKernelSet(JpegKernelSet::kSse2);
  const auto records = RecordsOf(f.bytes, kJpegRecordSize);
  const std::uint8_t raw = f.components == 1 ? kCodingRawGrey : kCodingRawColour;
  const std::size_t size = static_cast<std::size_t>(f.width) * f.height * f.components;
  if (Convert(records, 7, raw, 0, 0, 0, nullptr, kJpegRecordSize) != size) return state.SkipWithError("short page");
  for (auto _ : state) benchmark::DoNotOptimize(Convert(records, 7, raw, 0, 0, 0, nullptr, kJpegRecordSize));
  state.SetLabel(std::string("ours, ") + KernelName(best) + ": " + f.name);
}

void LibjpegOutsideDecode(benchmark::State& state, const jpeg_bench::OutsideFile& f) {
  SampleImage out;
  for (auto _ : state) benchmark::DoNotOptimize(codecbox::test::LibjpegDecode(f.bytes, &out));
  state.SetLabel("libjpeg-turbo with SIMD: " + f.name);
}

// Arguments: the file, then 0 ours, 1 libjpeg-turbo.
void OutsideJpegDecode(benchmark::State& state) {
  const auto& files = jpeg_bench::OutsideFiles();
  const auto index = static_cast<std::size_t>(state.range(0));
  if (index >= files.size()) return state.SkipWithError("cjpeg could not make the file");
  const jpeg_bench::OutsideFile& f = files[index];
  if (state.range(1) == 0) {
    OurOutsideDecode(state, f);
  } else {
    LibjpegOutsideDecode(state, f);
  }
  state.counters["pages/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["Mpx/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * f.width * f.height / 1e6,
                                               benchmark::Counter::kIsRate);
}

void OutsideFileArgs(benchmark::internal::Benchmark* b) {
  for (int file = 0; file < jpeg_bench::OutsideFileCount(); ++file) b->Args({file, 0})->Args({file, 1});
  b->Unit(benchmark::kMillisecond);
}

// Arguments: 0 grey, 1 YCbCr 4:2:0; then the kernel set or SIMD on or off.
void KernelSets(benchmark::internal::Benchmark* b) {
  for (int colour = 0; colour < 2; ++colour)
    for (JpegKernelSet set : {JpegKernelSet::kPortable, JpegKernelSet::kSse2, JpegKernelSet::kAvx2})
      b->Args({colour, static_cast<int>(set)});
  b->Unit(benchmark::kMillisecond);
}

BENCHMARK(OurJpegEncode)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(OurJpegSessionEncode)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(LibjpegEncode)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(OurJpegDecode)->Apply(KernelSets);
BENCHMARK(OurJpegSessionDecode)->Apply(KernelSets);
BENCHMARK(LibjpegDecode)->Args({0, 0})->Args({0, 1})->Args({1, 0})->Args({1, 1})->UseManualTime()->Unit(
    benchmark::kMillisecond);
BENCHMARK(OutsideJpegDecode)->Apply(OutsideFileArgs);

}  // namespace

BENCHMARK_MAIN();
