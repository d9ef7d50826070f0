// Images through the band renderer's entries: a 2400 x 3300 24-bit DIB
// stretched onto a 600 dpi A4 page and replayed into kind 3 and kind 0,
// beside pixman's nearest scaling and ImageMagick's SampleImage of the same
// picture to the same size (ImageMagick on one thread, the picture already
// loaded); the kind 0 page beside ImageMagick's o8x8 ordered dither; and a
// run-length DIB of the same size recorded across the page beside
// ImageMagick's decoding of the same file.
#include <benchmark/benchmark.h>
#include <magick/MagickCore.h>
#include <pixman.h>

#include <cstring>
#include <vector>

#include "bench/bandmill_host.h"
#include "platform/gdi/gdi_types.h"
#include "printing/render/bandmill/render_context.h"
#include "printing/render/bandmill/rle_decoder.h"

namespace {

// The picture grows by 4960/2400, about 2.07, across and by 7016/3300, about 2.13, down, so a
// source pixel covers two or three page pixels each way.
constexpr int kColumns = 2400, kRows = 3300, kPageWidth = 4960, kPageHeight = 7016;

// header() points into info, so the pointer holds only while info is neither resized nor
// destroyed.
struct Picture {
  std::vector<std::uint8_t> info;  // 40-byte header and a grey table
  std::vector<std::uint8_t> bits;  // bottom row first
  const BITMAPINFOHEADER* header() const { return reinterpret_cast<const BITMAPINFOHEADER*>(info.data()); }
};

// Photo-like: smooth gradients with a little texture.
std::uint8_t Channel(int x, int y, int k) { return static_cast<std::uint8_t>((x * (k + 1) / 11 + y * (3 - k) / 13 + ((x ^ y) & 7)) & 0xFF); }

const Picture& Rgb() {
  // The static is built on the first call and shared by later ones, so repeated runs see the same
  // bytes.
  static const Picture p = [] {
    Picture d;
    d.info.assign(40, 0);
    auto* h = reinterpret_cast<BITMAPINFOHEADER*>(d.info.data());
    h->biSize = 40, h->biWidth = kColumns, h->biHeight = kRows, h->biPlanes = 1, h->biBitCount = 24;
    // DIB rows end on a 4-byte boundary. Here 3 * 2400 = 7200 is already a multiple of 4, so no
    // padding is added, but another kColumns could need it.
    const std::size_t stride = (3u * kColumns + 3) / 4 * 4;
    d.bits.resize(stride * kRows);
    for (int y = 0; y < kRows; ++y) {
      // A positive biHeight means the bottom row is stored first, so picture row 0 goes to the
      // last stored row, at 3299 * 7200.
      std::uint8_t* row = d.bits.data() + (kRows - 1 - y) * stride;
      for (int x = 0; x < kColumns; ++x) {
        for (int k = 0; k < 3; ++k) row[3 * x + k] = Channel(x, y, k);
      }
    }
    return d;
  }();
  return p;
}

// An 8-bit picture of runs, encoded as BI_RLE8 by runs and ends of line.
const Picture& Rle8() {
  static const Picture p = [] {
    Picture d;
    // The 40-byte header is followed by 256 colour entries of 4 bytes, 1064 bytes in all.
    d.info.assign(40 + 1024, 0);
    auto* h = reinterpret_cast<BITMAPINFOHEADER*>(d.info.data());
    h->biSize = 40, h->biWidth = kColumns, h->biHeight = kRows, h->biPlanes = 1, h->biBitCount = 8;
    h->biCompression = 1, h->biClrUsed = 256;
    // Sets blue, green and red of entry i to i and leaves the reserved fourth byte 0.
    for (int i = 0; i < 256; ++i) std::memset(d.info.data() + 40 + 4 * i, i, 3);
    for (int stored = 0; stored < kRows; ++stored) {
      for (int x = 0; x < kColumns;) {
        // Runs are 5 to 44 pixels long, cut at the row's end, so a count fits one byte and is
        // never 0, which would start an escape. In stored row 0 the first run has 5 pixels, and
        // the next, at x = 5, has 5 + 35 % 40 = 40.
        const int n = std::min(kColumns - x, 5 + (x * 7 + stored) % 40);
        d.bits.push_back(static_cast<std::uint8_t>(n));
        d.bits.push_back(static_cast<std::uint8_t>((x / 16 + stored / 8) & 0xFF));
        x += n;
      }
      // The pair 0, 0 is the BI_RLE8 end of line; each row needs it even though its runs already
      // fill the full width.
      d.bits.push_back(0), d.bits.push_back(0);
    }
    // The pair 0, 1 ends the bitmap.
    d.bits.push_back(0), d.bits.push_back(1);
    // A compressed DIB's size cannot be computed from its dimensions, so the header must carry it,
    // and it is known only once the whole stream is built.
    h->biSizeImage = static_cast<DWORD>(d.bits.size());
    return d;
  }();
  return p;
}

// Records one page holding just the stretched picture and hands back the row count from
// RBStretchDIBits. After the close, host.spool and host.topIndex are what a replay needs.
std::int16_t Record(bench::BandmillHost& host, const Picture& p, PAGESTUFFtag page, std::uint32_t renderer) {
  RBPAGEHANDLE handle{};
  RBOpenPage(&handle, &page, renderer, 0, &host.callbacks, host.context(), 4000000);
  DRAWMODE mode{};
  mode.bkMode = 2, mode.bkColor = 0xFFFFFF;
  // The whole source goes onto the whole page; 0x00CC0020 is SRCCOPY, a plain copy of the source.
  const std::int16_t rows = RBStretchDIBits(&handle, host.context(), 0, 0, 0, kPageWidth, kPageHeight, 0, 0, kColumns,
                                            kRows, p.bits.data(), p.header(), nullptr, 0x00CC0020, nullptr, &mode,
                                            nullptr, 65528, 0, nullptr);
  RBClosePage(&handle, host.context());
  return rows;
}

// Replays the page of the stretched picture into `renderer`'s kind; with
// `drawNothing` the blit draws nothing, which leaves the replay's reading of
// the pieces and its scaling step.
std::uint16_t NoBlit(bandmill::RenderContext*) { return 0; }

// Recording and writing the spool file happen once, before the timed loop. Each iteration then
// opens the page, renders all 32 bands and closes it, so opening and closing count in the time.
void ReplayStretchedPage(benchmark::State& state, std::uint32_t renderer, bool drawNothing) {
  bench::BandmillHost host;
  const PAGESTUFFtag page = bench::A4Page(32);
  // A partly recorded picture would make the replay look faster than it is, so anything but all
  // 3300 rows ends the benchmark.
  if (Record(host, Rgb(), page, renderer) != kRows) {
    state.SkipWithError("the picture was not recorded");
    return;
  }
  // SpoolFile writes the spool as it stands, so it has to follow Record. The iterations share this
  // one handle, which the host closes in its destructor.
  const std::uint32_t file = host.SpoolFile();
  // The last band is the tallest: 7016 / 32 gives 219 rows, and 7016 - 31 * 219 leaves 227 for
  // band 32. A buffer of that height holds every band.
  bench::BandBitmap band(renderer, kPageWidth, page.lastBandHeight);
  for (auto _ : state) {
    ReplayPage rp{};
    RLOpenPage(&rp, &page, renderer, nullptr, &host.callbacks, host.context(), file, host.topIndex);
    // The context exists only once RLOpenPage has run, and rp is new in each iteration, so the
    // function pointer has to be replaced here each time.
    if (drawNothing) rp.renderContext->bitBlt = &NoBlit;
    // Bands are numbered from 1 up to and including bandCount.
    for (std::uint16_t b = 1; b <= page.bandCount; ++b) {
      const std::uint16_t rows = b == page.bandCount ? page.lastBandHeight : page.bandHeight;
      // Only the stated height changes, to 219 or 227 rows; the buffer keeps its size and each
      // band draws over the one before.
      band.bitmap.bmHeight = rows;
      // The last argument is the final row itself, not a count: 218 for a band of 219 rows.
      RLRenderRPL(&rp, b, &band.bitmap, 0, static_cast<std::uint16_t>(rows - 1));
    }
    RLClosePage(&rp);
    benchmark::ClobberMemory();
  }
  // kIsRate divides the total by the elapsed time; one iteration counts 4960 * 7016 = 34,799,360
  // pixels.
  state.counters["page_pixels_per_second"] = benchmark::Counter(
      static_cast<double>(kPageWidth) * kPageHeight * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_StretchReplay(benchmark::State& state) { ReplayStretchedPage(state, static_cast<std::uint32_t>(state.range(0)), false); }
// In BandBitmap, 15 gives three 8-bit planes and 0 gives one 1-bit plane.
BENCHMARK(BM_StretchReplay)->Arg(15)->Arg(0)->Unit(benchmark::kMillisecond);

// The scaling step as the replay drives it, into kind 3: what the goal of
// pixman's and ImageMagick's speed is set for.
void BM_StretchScalingStep(benchmark::State& state) { ReplayStretchedPage(state, 15, true); }
BENCHMARK(BM_StretchScalingStep)->Unit(benchmark::kMillisecond);

void BM_PixmanNearest(benchmark::State& state) {
  std::vector<std::uint32_t> source(static_cast<std::size_t>(kColumns) * kRows);
  for (int y = 0; y < kRows; ++y) {
    for (int x = 0; x < kColumns; ++x) {
      // Channel 0 lands in the low byte, which is blue in x8r8g8b8, just as it is the first byte
      // of a pixel in the DIB, so both hold the same colours.
      source[static_cast<std::size_t>(y) * kColumns + x] = Channel(x, y, 0) | Channel(x, y, 1) << 8 | Channel(x, y, 2) << 16;
    }
  }
  std::vector<std::uint32_t> target(static_cast<std::size_t>(kPageWidth) * kPageHeight);
  pixman_image_t* from = pixman_image_create_bits(PIXMAN_x8r8g8b8, kColumns, kRows, source.data(), 4 * kColumns);
  pixman_image_t* to = pixman_image_create_bits(PIXMAN_x8r8g8b8, kPageWidth, kPageHeight, target.data(), 4 * kPageWidth);
  pixman_transform_t t;
  // pixman's transform leads from target to source coordinates, so the factor is 2400/4960, about
  // 0.48, and not its inverse.
  pixman_transform_init_scale(&t, pixman_double_to_fixed(static_cast<double>(kColumns) / kPageWidth),
                              pixman_double_to_fixed(static_cast<double>(kRows) / kPageHeight));
  pixman_image_set_transform(from, &t);
  pixman_image_set_filter(from, PIXMAN_FILTER_NEAREST, nullptr, 0);
  for (auto _ : state) {
    pixman_image_composite32(PIXMAN_OP_SRC, from, nullptr, to, 0, 0, 0, 0, 0, 0, kPageWidth, kPageHeight);
    benchmark::ClobberMemory();
  }
  // The images only borrow the pixel vectors, so dropping them frees no pixels; the vectors must
  // outlive both.
  pixman_image_unref(from);
  pixman_image_unref(to);
  state.counters["page_pixels_per_second"] = benchmark::Counter(
      static_cast<double>(kPageWidth) * kPageHeight * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PixmanNearest)->Unit(benchmark::kMillisecond);

// The library is started and held to one thread before any image work. The pixels are copied into
// the new image, so the local buffer may go; the caller destroys the image.
Image* MagickPicture(ExceptionInfo* exception) {
  MagickCoreGenesis(nullptr, MagickFalse);
  SetMagickResourceLimit(ThreadResource, 1);
  std::vector<std::uint8_t> rgb(3u * kColumns * kRows);
  for (int y = 0; y < kRows; ++y) {
    for (int x = 0; x < kColumns; ++x) {
      // The "RGB" map wants red first while Channel numbers blue as 0, hence 2 - k.
      for (int k = 0; k < 3; ++k) rgb[(static_cast<std::size_t>(y) * kColumns + x) * 3 + k] = Channel(x, y, 2 - k);
    }
  }
  return ConstituteImage(kColumns, kRows, "RGB", CharPixel, rgb.data(), exception);
}

void BM_MagickSample(benchmark::State& state) {
  ExceptionInfo* exception = AcquireExceptionInfo();
  Image* image = MagickPicture(exception);
  for (auto _ : state) {
    // Each call makes a new page-sized image, so its allocation and release are part of the
    // measured time.
    Image* sampled = SampleImage(image, kPageWidth, kPageHeight, exception);
    benchmark::DoNotOptimize(sampled);
    DestroyImage(sampled);
  }
  state.counters["page_pixels_per_second"] = benchmark::Counter(
      static_cast<double>(kPageWidth) * kPageHeight * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  DestroyImage(image);
  DestroyExceptionInfo(exception);
}
BENCHMARK(BM_MagickSample)->Unit(benchmark::kMillisecond);

void BM_MagickOrderedDither(benchmark::State& state) {
  ExceptionInfo* exception = AcquireExceptionInfo();
  Image* image = MagickPicture(exception);
  // Scaling is done once before the loop, which leaves the dithering to be timed.
  Image* page = SampleImage(image, kPageWidth, kPageHeight, exception);
  for (auto _ : state) {
    state.PauseTiming();
    // The dither changes its image in place, so each iteration needs an undithered copy; without
    // it, later passes would work on pixels already reduced.
    Image* copy = CloneImage(page, 0, 0, MagickTrue, exception);
    state.ResumeTiming();
    OrderedPosterizeImage(copy, "o8x8", exception);
    DestroyImage(copy);
  }
  state.counters["page_pixels_per_second"] = benchmark::Counter(
      static_cast<double>(kPageWidth) * kPageHeight * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  DestroyImage(page);
  DestroyImage(image);
  DestroyExceptionInfo(exception);
}
BENCHMARK(BM_MagickOrderedDither)->Unit(benchmark::kMillisecond);

void BM_RecordRle8(benchmark::State& state) {
  const PAGESTUFFtag page = bench::A4Page(32);
  // The count runs for the whole process, and the benchmark function may be called several times,
  // so only the difference belongs to this run.
  const std::uint64_t before = bandmill::RleRowsDecodedInProcess();
  for (auto _ : state) {
    bench::BandmillHost host;
    benchmark::DoNotOptimize(Record(host, Rle8(), page, 15));
  }
  const double decoded = static_cast<double>(bandmill::RleRowsDecodedInProcess() - before);
  // A value of 1 means each stored row was decoded once: 33,000 decoded rows over 10 iterations of
  // 3300.
  state.counters["rows_decoded_per_stored_row"] = decoded / (static_cast<double>(kRows) * static_cast<double>(state.iterations()));
  state.counters["source_pixels_per_second"] = benchmark::Counter(
      static_cast<double>(kColumns) * kRows * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RecordRle8)->Unit(benchmark::kMillisecond);

void BM_MagickDecodeRle8(benchmark::State& state) {
  MagickCoreGenesis(nullptr, MagickFalse);
  SetMagickResourceLimit(ThreadResource, 1);
  const Picture& p = Rle8();
  // The same data as a BMP file.
  std::vector<std::uint8_t> file(14, 0);
  file[0] = 'B', file[1] = 'M';
  // Pixels start after the 14-byte file header and the 1064 bytes of info, at 1078.
  const std::uint32_t offset = 14 + static_cast<std::uint32_t>(p.info.size());
  const std::uint32_t size = offset + static_cast<std::uint32_t>(p.bits.size());
  // memcpy is used because offsets 2 and 10 in the file header are not multiples of 4; the bytes
  // come out right on a little-endian host.
  std::memcpy(&file[2], &size, 4);
  std::memcpy(&file[10], &offset, 4);
  file.insert(file.end(), p.info.begin(), p.info.end());
  file.insert(file.end(), p.bits.begin(), p.bits.end());
  ImageInfo* info = AcquireImageInfo();
  // A blob has no file name to show its format, so the decoder is named here.
  std::strcpy(info->magick, "BMP");
  ExceptionInfo* exception = AcquireExceptionInfo();
  for (auto _ : state) {
    Image* image = BlobToImage(info, file.data(), file.size(), exception);
    if (image == nullptr) {
      state.SkipWithError("ImageMagick could not read the file");
      // SkipWithError does not leave the loop itself; the break keeps the null image from reaching
      // DestroyImage.
      break;
    }
    DestroyImage(image);
  }
  state.counters["source_pixels_per_second"] = benchmark::Counter(
      static_cast<double>(kColumns) * kRows * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  DestroyExceptionInfo(exception);
  DestroyImageInfo(info);
}
BENCHMARK(BM_MagickDecodeRle8)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
