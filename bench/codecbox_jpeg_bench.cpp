// Baseline JPEG beside libjpeg-turbo on the same work: a 1700 x 2200 page
// (letter at 200 dpi) as grey and as YCbCr 4:2:0, quality 50 / Q 50, the fast
// integer transform, no colour conversion, upsampling by repetition. Our codec
// level, our session level and libjpeg-turbo through its API. libjpeg-turbo
// reads JSIMD_FORCENONE once per process: run this program once with
// JSIMD_FORCENONE=1 and once without; the label says which.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "bench/codecbox_convert.h"
#include "devsupport/codecbox/jpeg/decoder.h"
#include "devsupport/codecbox/jpeg/encoder.h"
#include "devsupport/codecbox/jpeg/tests/test_support.h"

namespace {

using codecbox::test::SampleImage;

const SampleImage& Picture(int colour) {
  static const SampleImage grey = codecbox::test::MakeGreyPicture(1700, 2200);
  static const SampleImage ycc = codecbox::test::RgbToYcc(codecbox::test::MakeRgbPicture(1700, 2200));
  return colour ? ycc : grey;
}

const char* SimdLabel() {
  const char* v = std::getenv("JSIMD_FORCENONE");
  return v && *v == '1' ? "libjpeg-turbo without SIMD" : "libjpeg-turbo with SIMD";
}

void Count(benchmark::State& state, const SampleImage& img) {
  state.counters["pages/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["Mpx/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * img.width * img.height / 1e6,
                                               benchmark::Counter::kIsRate);
}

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
  const auto rows = img.Rows();
  const std::uint8_t raw = img.components == 1 ? kCodingRawGrey : kCodingRawColour;
  for (auto _ : state)
    benchmark::DoNotOptimize(Convert(rows, raw, 7, static_cast<std::uint32_t>(img.width), 8u * img.components,
                                     static_cast<std::uint32_t>(img.height)));
  Count(state, img);
}

void LibjpegEncode(benchmark::State& state) {
  const SampleImage& img = Picture(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(codecbox::test::LibjpegEncode(img, 50, true).size());
  state.SetLabel(SimdLabel());
  Count(state, img);
}

void OurJpegDecode(benchmark::State& state) {
  const SampleImage& img = Picture(static_cast<int>(state.range(0)));
  const Bytes file = codecbox::test::LibjpegEncode(img, 50, true);
  for (auto _ : state) benchmark::DoNotOptimize(OurDecode(file, img.components));
  if (OurDecode(file, img.components) != static_cast<std::size_t>(img.height)) state.SkipWithError("short page");
  Count(state, img);
}

void OurJpegSessionDecode(benchmark::State& state) {
  const SampleImage& img = Picture(static_cast<int>(state.range(0)));
  const Bytes file = codecbox::test::LibjpegEncode(img, 50, true);
  std::vector<Bytes> chunks;
  for (std::size_t i = 0; i < file.size(); i += 8188)
    chunks.emplace_back(file.begin() + i, file.begin() + std::min(file.size(), i + 8188));
  const std::uint8_t raw = img.components == 1 ? kCodingRawGrey : kCodingRawColour;
  for (auto _ : state) benchmark::DoNotOptimize(Convert(chunks, 7, raw, 0, 0, 0));
  Count(state, img);
}

void LibjpegDecode(benchmark::State& state) {
  const SampleImage& img = Picture(static_cast<int>(state.range(0)));
  const Bytes file = codecbox::test::LibjpegEncode(img, 50, true);
  SampleImage out;
  for (auto _ : state) benchmark::DoNotOptimize(codecbox::test::LibjpegDecode(file, &out));
  state.SetLabel(SimdLabel());
  Count(state, img);
}

// Argument: 0 grey, 1 YCbCr 4:2:0.
BENCHMARK(OurJpegEncode)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(OurJpegSessionEncode)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(LibjpegEncode)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(OurJpegDecode)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(OurJpegSessionDecode)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(LibjpegDecode)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
