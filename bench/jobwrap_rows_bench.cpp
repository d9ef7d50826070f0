// PCL row compression on halftoned 600 dpi A4 planes (4960 pixels, 620 bytes a
// row): methods 2, 3 and 9 beside libtiff's PackBits encoder and a plain copy
// of the same rows. Compressed sizes are reported as counters.
#include <benchmark/benchmark.h>
#include <tiffio.h>

#include <cstring>
#include <random>
#include <vector>

#include "printing/plugins/jobwrap/row_compression.h"

namespace {

// One bit a pixel: 4960 / 8 = 620 bytes. The height is A4's 297 mm at 600 dpi, 297 / 25.4 * 600 =
// 7015.7, rounded up to 7016 rows.
constexpr std::size_t kRowBytes = 620;
constexpr std::size_t kRows = 7016;

// The values double as the benchmark argument and as the index into the plane cache, so their
// order must agree with DenseRange(0, 2) and with the argument's label.
enum Kind { kText, kPhoto, kBlank };

// A page plane: text-like strokes in short bursts, an ordered-dither photo, or
// nothing.
const std::vector<std::uint8_t>& Plane(Kind kind) {
  // Each plane is built on the first request for its kind and kept. The benchmarks ask for it
  // ahead of their timed loop, so drawing is not measured. A blank plane is full-size zeros, not
  // an empty vector, so the early return works for it too.
  static std::vector<std::uint8_t> planes[3];
  auto& p = planes[kind];
  if (!p.empty()) return p;
  p.assign(kRows * kRowBytes, 0);
  // A fixed seed gives the same strokes on every run, which keeps the compressed sizes comparable
  // between runs.
  std::mt19937 rng(7);
  for (std::size_t r = 0; r < kRows; ++r) {
    std::uint8_t* row = &p[r * kRowBytes];
    // Bands of 40 rows alternate: rows 0 to 39 carry strokes, 40 to 79 stay white, and so on, like
    // lines of text with gaps. In a stroke row about one byte in six gets a random value.
    if (kind == kText && (r / 40) % 2 == 0) {
      for (std::size_t x = 0; x < kRowBytes; ++x) row[x] = (rng() % 6 == 0) ? static_cast<std::uint8_t>(rng()) : 0;
    } else if (kind == kPhoto) {
      static const std::uint8_t bayer[4] = {0x88, 0x22, 0xAA, 0x55};
      for (std::size_t x = 0; x < kRowBytes; ++x) {
        // A ramp from left to right that moves on by one level every 30 rows and wraps at 256. In
        // row 0, byte 310 has level 127 and takes the thinner 0x5A mask, byte 312 has level 128
        // and keeps the full dither byte; by row 30 byte 310 has reached 128 as well.
        std::uint8_t level = static_cast<std::uint8_t>((x * 255 / kRowBytes + r / 30) & 0xFF);
        row[x] = static_cast<std::uint8_t>(bayer[(r + x) % 4] & (level > 127 ? 0xFF : 0x5A));
      }
    }
  }
  return p;
}

// Throughput counts the uncompressed input, 7016 * 620 = 4349920 bytes an iteration, so the
// methods compare directly. `compressed` is the size of one page, not a sum over the iterations.
void Report(benchmark::State& state, std::size_t compressed) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kRows * kRowBytes));
  state.counters["rows/s"] = benchmark::Counter(static_cast<double>(state.iterations() * kRows), benchmark::Counter::kIsRate);
  state.counters["compressed"] = static_cast<double>(compressed);
}

void BM_Method2(benchmark::State& state) {
  const auto& plane = Plane(static_cast<Kind>(state.range(0)));
  // Room for twice a row, for data that grows when encoded. Every row overwrites the one before;
  // only the lengths are kept.
  std::vector<std::uint8_t> out(2 * kRowBytes);
  std::size_t total = 0;
  for (auto _ : state) {
    total = 0;
    for (std::size_t r = 0; r < kRows; ++r) total += jobwrap::CompressMethod2(kRowBytes, &plane[r * kRowBytes], out.data());
    benchmark::DoNotOptimize(total);
  }
  Report(state, total);
}

// The method is a template argument, so both delta methods share one loop and the call target is
// known at compile time.
template <std::int16_t (*Compress)(std::uint16_t, const std::uint8_t*, const std::uint8_t*, std::uint8_t*)>
void BM_Delta(benchmark::State& state) {
  const auto& plane = Plane(static_cast<Kind>(state.range(0)));
  std::vector<std::uint8_t> out(2 * kRowBytes), seed(kRowBytes);
  std::size_t total = 0;
  for (auto _ : state) {
    total = 0;
    // Each pass starts from a white seed row. Without the reset the first row would be compared
    // with the last row of the previous pass, and the size would depend on the iteration.
    std::fill(seed.begin(), seed.end(), 0);
    for (std::size_t r = 0; r < kRows; ++r) {
      const std::uint8_t* row = &plane[r * kRowBytes];
      total += Compress(kRowBytes, row, seed.data(), out.data());
      // The row just compressed becomes the seed of the next. This copy is part of the measured
      // time.
      std::memcpy(seed.data(), row, kRowBytes);
    }
    benchmark::DoNotOptimize(total);
  }
  Report(state, total);
}

// libtiff's PackBits through its API: one strip a row into a memory file.
struct MemoryFile {
  // `pos` is where the next write lands; the size of `bytes` is the end of the file.
  std::vector<std::uint8_t> bytes;
  toff_t pos = 0;
};
tsize_t MemRead(thandle_t, tdata_t, tsize_t) { return 0; }
// A write past the end grows the file, one inside it overwrites in place. Both happen: libtiff
// appends strips, then goes back to the header to fill in the directory's offset.
tsize_t MemWrite(thandle_t h, tdata_t data, tsize_t n) {
  auto* f = static_cast<MemoryFile*>(h);
  if (f->pos + n > f->bytes.size()) f->bytes.resize(f->pos + n);
  std::memcpy(f->bytes.data() + f->pos, data, static_cast<std::size_t>(n));
  f->pos += n;
  return n;
}
toff_t MemSeek(thandle_t h, toff_t off, int whence) {
  auto* f = static_cast<MemoryFile*>(h);
  // The position may land beyond the end; the next write then fills the gap with zeros through
  // resize.
  f->pos = whence == SEEK_SET ? off : whence == SEEK_CUR ? f->pos + off : f->bytes.size() + off;
  return f->pos;
}
// Nothing to release: the MemoryFile belongs to the benchmark's loop body and outlives the TIFF
// handle closed there.
int MemClose(thandle_t) { return 0; }
toff_t MemSize(thandle_t h) { return static_cast<MemoryFile*>(h)->bytes.size(); }

void BM_LibtiffPackBits(benchmark::State& state) {
  const auto& plane = Plane(static_cast<Kind>(state.range(0)));
  TIFFSetWarningHandler(nullptr);
  std::size_t total = 0;
  for (auto _ : state) {
    MemoryFile file;
    // Reserved up front so that growing the vector does not add reallocations to the encoder's
    // time.
    file.bytes.reserve(plane.size() * 2);
    TIFF* t = TIFFClientOpen("mem", "w", &file, MemRead, MemWrite, MemSeek, MemClose, MemSize, nullptr, nullptr);
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, static_cast<std::uint32_t>(kRowBytes * 8));
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, static_cast<std::uint32_t>(kRows));
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 1);
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 1);
    // One row a strip makes the strip number equal to the row number in the loop below, and each
    // row is encoded on its own, as in the PCL methods.
    TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, 1u);
    TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_PACKBITS);
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
    for (std::size_t r = 0; r < kRows; ++r) {
      TIFFWriteEncodedStrip(t, static_cast<std::uint32_t>(r), const_cast<std::uint8_t*>(&plane[r * kRowBytes]),
                            static_cast<tmsize_t>(kRowBytes));
    }
    // Taken before TIFFClose, which still writes the directory with its strip tables. The size is
    // therefore the header and the packed rows.
    total = static_cast<std::size_t>(file.pos);
    TIFFClose(t);
  }
  Report(state, total);
}

// The lower bound for touching every row once; its `compressed` counter is simply the raw plane
// size.
void BM_PlainCopy(benchmark::State& state) {
  const auto& plane = Plane(static_cast<Kind>(state.range(0)));
  std::vector<std::uint8_t> out(kRowBytes);
  for (auto _ : state) {
    for (std::size_t r = 0; r < kRows; ++r) std::memcpy(out.data(), &plane[r * kRowBytes], kRowBytes);
    benchmark::DoNotOptimize(out.data());
  }
  Report(state, kRows * kRowBytes);
}

BENCHMARK(BM_Method2)->DenseRange(0, 2)->ArgName("text0_photo1_blank2")->Unit(benchmark::kMillisecond);
// Named by hand because the default name would spell out the template instantiation.
BENCHMARK(BM_Delta<jobwrap::CompressMethod3>)->Name("BM_Method3")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Delta<jobwrap::CompressMethod9>)->Name("BM_Method9")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibtiffPackBits)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainCopy)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
