// The imaging kit through its entry points beside the libraries doing the
// same work on the same input: Group 4 pages beside libtiff, JPEG pages beside
// libjpeg-turbo, painting beside leptonica and pixman, colour changes and
// resizing beside ImageMagick and leptonica. Pages are drawn by ImageMagick in
// the benchmark's own root.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "bench/bench_root.h"
#include "platform/imagekit/imagekit.h"
#include "platform/kernel/paths.h"
#include "platform/windows.h"

// Outside libraries after our headers: they define TRUE and FALSE as macros.
#include <jpeglib.h>
#include <leptonica/allheaders.h>
#include <magick/MagickCore.h>
#include <pixman.h>
#include <tiffio.h>

namespace {

lumaro_bench::BenchRoot& Root() {
  static auto* root = new lumaro_bench::BenchRoot;  // lives as long as the process
  return *root;
}

std::string Host(const std::string& name) { return lumaro::HostPathOf("C:\\BENCH\\" + name); }
std::string Win(const std::string& name) { return "C:\\BENCH\\" + name; }

// Makes the benchmark's files once.
void MakeFiles() {
  static bool made = false;
  if (made) return;
  made = true;
  Root();
  std::string dir = lumaro::HostPathOf("C:\\BENCH");
  std::string cmd = "mkdir -p '" + dir + "' && cd '" + dir + "' && ";
  for (auto [w, h] : {std::pair{1728, 2200}, std::pair{2550, 3300}, std::pair{1700, 2200}}) {
    std::string size = std::to_string(w) + "x" + std::to_string(h), name = "text" + std::to_string(w);
    std::string text;
    for (int line = 0; line < 45; ++line)
      text += " -annotate +" + std::to_string(w / 14) + "+" + std::to_string(h / 20 + line * h / 50) + " 'Line " +
              std::to_string(line) + ": the quick brown fox jumps over the lazy dog. 0123456789'";
    cmd += "convert -size " + size + " xc:white -fill black -font DejaVu-Sans -pointsize " + std::to_string(w / 60) +
           text + " -monochrome " + name + ".pbm && convert " + name + ".pbm -compress group4 " + name + "_g4.tif && ";
  }
  cmd += "convert -size 638x825 plasma:fractal -seed 7 -resize 2550x3300! -blur 0x1 -depth 8 photo.ppm && "
         "convert photo.ppm -compress none photo.tif && convert photo.ppm -colorspace gray -depth 8 grey.pgm && "
         "convert grey.pgm -compress none grey.tif && cjpeg -quality 75 photo.ppm > photo.jpg && "
         "cjpeg -grayscale -quality 75 photo.ppm > grey.jpg";
  if (std::system(cmd.c_str()) != 0) std::fprintf(stderr, "imagekit_bench: the fixtures could not be made\n");
}

std::vector<std::uint8_t> FileBytes(const std::string& name) {
  std::ifstream in(Host(name), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A record loaded once per file.
const KitBitmap& Loaded(const std::string& name) {
  static std::map<std::string, KitBitmap> cache;
  MakeFiles();
  auto it = cache.find(name);
  if (it != cache.end()) return it->second;
  KitBitmap b;
  KitInitBitmap(&b);
  KitLoadFile(Win(name).c_str(), &b, 0);
  return cache.emplace(name, b).first->second;
}

void PixelRate(benchmark::State& state, int w, int h) {
  state.counters["Mpixel/s"] =
      benchmark::Counter(static_cast<double>(w) * h * state.iterations() / 1e6, benchmark::Counter::kIsRate);
}

// ---- libtiff over memory, the peer of the Group 4 pages ----
struct Mem {
  std::vector<std::uint8_t> data;
  toff_t pos = 0;
};
tsize_t MemRead(thandle_t h, tdata_t b, tsize_t n) {
  auto* m = static_cast<Mem*>(h);
  tsize_t k = static_cast<tsize_t>(std::min<toff_t>(static_cast<toff_t>(n), m->data.size() - std::min<toff_t>(m->pos, m->data.size())));
  std::memcpy(b, m->data.data() + m->pos, static_cast<size_t>(k));
  m->pos += static_cast<toff_t>(k);
  return k;
}
tsize_t MemWrite(thandle_t h, tdata_t b, tsize_t n) {
  auto* m = static_cast<Mem*>(h);
  if (m->pos + static_cast<toff_t>(n) > m->data.size()) m->data.resize(m->pos + static_cast<toff_t>(n));
  std::memcpy(m->data.data() + m->pos, b, static_cast<size_t>(n));
  m->pos += static_cast<toff_t>(n);
  return n;
}
toff_t MemSeek(thandle_t h, toff_t o, int w) {
  auto* m = static_cast<Mem*>(h);
  m->pos = (w == SEEK_CUR ? m->pos : w == SEEK_END ? m->data.size() : 0) + o;
  return m->pos;
}
int MemClose(thandle_t) { return 0; }
toff_t MemSize(thandle_t h) { return static_cast<Mem*>(h)->data.size(); }
int MemMap(thandle_t h, tdata_t* b, toff_t* s) {
  *b = static_cast<Mem*>(h)->data.data();
  *s = static_cast<Mem*>(h)->data.size();
  return 1;
}
void MemUnmap(thandle_t, tdata_t, toff_t) {}

void BM_KitLoadGroup4(benchmark::State& state) {
  MakeFiles();
  std::string name = "text" + std::to_string(state.range(0)) + "_g4.tif";
  KitBitmap b;
  KitInitBitmap(&b);
  for (auto _ : state) benchmark::DoNotOptimize(KitLoadFile(Win(name).c_str(), &b, 0));
  PixelRate(state, b.width, b.height);
  KitFreeBitmap(&b);
}

void BM_LibtiffReadGroup4(benchmark::State& state) {
  MakeFiles();
  Mem mem;
  mem.data = FileBytes("text" + std::to_string(state.range(0)) + "_g4.tif");
  uint32_t w = 0, h = 0;
  for (auto _ : state) {
    mem.pos = 0;
    TIFF* t = TIFFClientOpen("bench", "r", &mem, MemRead, MemWrite, MemSeek, MemClose, MemSize, MemMap, MemUnmap);
    TIFFGetField(t, TIFFTAG_IMAGEWIDTH, &w);
    TIFFGetField(t, TIFFTAG_IMAGELENGTH, &h);
    std::vector<std::uint8_t> rows(static_cast<size_t>(TIFFScanlineSize(t)) * h);
    for (uint32_t y = 0; y < h; ++y) TIFFReadScanline(t, rows.data() + static_cast<size_t>(y) * TIFFScanlineSize(t), y, 0);
    TIFFClose(t);
    benchmark::DoNotOptimize(rows.data());
  }
  PixelRate(state, static_cast<int>(w), static_cast<int>(h));
}

void BM_KitSaveGroup4(benchmark::State& state) {
  const KitBitmap& b = Loaded("text" + std::to_string(state.range(0)) + "_g4.tif");
  for (auto _ : state) benchmark::DoNotOptimize(KitSaveFile(Win("out.tif").c_str(), &b, kKitFormatTiffG4, 0, 0));
  PixelRate(state, b.width, b.height);
}

void BM_LibtiffWriteGroup4(benchmark::State& state) {
  const KitBitmap& b = Loaded("text" + std::to_string(state.range(0)) + "_g4.tif");
  std::vector<std::uint8_t> line(static_cast<size_t>(b.bytes_per_line));
  // Into a file, as the kit's save does.
  const std::string path = Host("peer.tif");
  for (auto _ : state) {
    TIFF* t = TIFFOpen(path.c_str(), "w");
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(b.width));
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(b.height));
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 1);
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 1);
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
    TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_CCITTFAX4);
    TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, static_cast<uint32_t>(b.height));
    for (int y = 0; y < b.height; ++y) {
      KitGetRow(&b, line.data(), y, b.bytes_per_line);
      TIFFWriteScanline(t, line.data(), static_cast<uint32_t>(y), 0);
    }
    TIFFClose(t);
  }
  PixelRate(state, b.width, b.height);
}

// ---- JPEG beside libjpeg-turbo ----
void BM_KitLoadJpeg(benchmark::State& state) {
  MakeFiles();
  const char* name = state.range(0) ? "grey.jpg" : "photo.jpg";
  KitBitmap b;
  KitInitBitmap(&b);
  for (auto _ : state) benchmark::DoNotOptimize(KitLoadFile(Win(name).c_str(), &b, 0));
  PixelRate(state, b.width, b.height);
  KitFreeBitmap(&b);
}

void BM_LibjpegRead(benchmark::State& state) {
  MakeFiles();
  std::vector<std::uint8_t> file = FileBytes(state.range(0) ? "grey.jpg" : "photo.jpg");
  int w = 0, h = 0;
  for (auto _ : state) {
    jpeg_decompress_struct d{};
    jpeg_error_mgr err;
    d.err = jpeg_std_error(&err);
    jpeg_create_decompress(&d);
    jpeg_mem_src(&d, file.data(), file.size());
    jpeg_read_header(&d, TRUE);
    if (d.num_components == 3) d.out_color_space = JCS_EXT_BGR;
    jpeg_start_decompress(&d);
    w = static_cast<int>(d.output_width), h = static_cast<int>(d.output_height);
    size_t stride = (static_cast<size_t>(w) * d.output_components + 3) & ~size_t{3};
    std::vector<std::uint8_t> rows(stride * h);
    while (d.output_scanline < d.output_height) {
      JSAMPROW row = rows.data() + stride * d.output_scanline;
      jpeg_read_scanlines(&d, &row, 1);
    }
    jpeg_finish_decompress(&d);
    jpeg_destroy_decompress(&d);
    benchmark::DoNotOptimize(rows.data());
  }
  PixelRate(state, w, h);
}

void BM_KitSaveJpeg(benchmark::State& state) {
  const KitBitmap& b = Loaded(state.range(0) ? "grey.tif" : "photo.tif");
  for (auto _ : state) benchmark::DoNotOptimize(KitSaveFile(Win("out.jpg").c_str(), &b, kKitFormatJpeg, 0, 25));
  PixelRate(state, b.width, b.height);
}

void BM_LibjpegWrite(benchmark::State& state) {
  const KitBitmap& b = Loaded(state.range(0) ? "grey.tif" : "photo.tif");
  bool grey = b.bits_per_pixel == 8;
  for (auto _ : state) {
    jpeg_compress_struct c{};
    jpeg_error_mgr err;
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    // Into a file, as the kit's save does.
    std::FILE* out = std::fopen(Host("peer.jpg").c_str(), "wb");
    jpeg_stdio_dest(&c, out);
    c.image_width = static_cast<JDIMENSION>(b.width);
    c.image_height = static_cast<JDIMENSION>(b.height);
    c.input_components = grey ? 1 : 3;
    c.in_color_space = grey ? JCS_GRAYSCALE : JCS_EXT_BGR;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 75, TRUE);
    jpeg_start_compress(&c, TRUE);
    while (c.next_scanline < c.image_height) {
      JSAMPROW row = b.bits + static_cast<size_t>(c.next_scanline) * b.bytes_per_line;
      jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    std::fclose(out);
  }
  PixelRate(state, b.width, b.height);
}

// ---- Painting beside leptonica and pixman ----
struct Surface {
  HDC dc;
  HBITMAP bitmap;
  Surface(int w, int h) {
    BITMAPINFOHEADER hd{};
    hd.biSize = sizeof hd;
    hd.biWidth = w;
    hd.biHeight = -h;
    hd.biPlanes = 1;
    hd.biBitCount = 32;
    void* bits = nullptr;
    bitmap = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&hd), DIB_RGB_COLORS, &bits, nullptr, 0);
    dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, bitmap);
  }
  ~Surface() {
    DeleteDC(dc);
    DeleteObject(bitmap);
  }
};

// range(0): percent; range(1): 1 scale to grey, 0 normal.
void BM_KitPaintOneBit(benchmark::State& state) {
  const KitBitmap& b = Loaded("text1728_g4.tif");
  int percent = static_cast<int>(state.range(0));
  int w = b.width * percent / 100, h = b.height * percent / 100;
  Surface s(w, h);
  KitSetDisplayMode(state.range(1) ? kKitDisplayScaleToGrey : 0);
  RECT dest{0, 0, w, h};
  for (auto _ : state) benchmark::DoNotOptimize(KitPaint(s.dc, &b, nullptr, nullptr, &dest, nullptr, SRCCOPY));
  KitSetDisplayMode(0);
  PixelRate(state, b.width, b.height);
}

void BM_LeptonicaScaleOneBit(benchmark::State& state) {
  MakeFiles();
  PIX* pix = pixRead(Host("text1728.pbm").c_str());
  float factor = static_cast<float>(state.range(0)) / 100.0f;
  for (auto _ : state) {
    PIX* out = state.range(1) ? pixScaleToGray(pix, factor) : pixScaleBinary(pix, factor, factor);
    benchmark::DoNotOptimize(out);
    pixDestroy(&out);
  }
  PixelRate(state, pixGetWidth(pix), pixGetHeight(pix));
  pixDestroy(&pix);
}

// The floor of the kit's full-size paint: the DC's 15 MB written once.
void BM_FillDcPixels(benchmark::State& state) {
  const KitBitmap& b = Loaded("text1728_g4.tif");
  Surface s(b.width, b.height);
  DIBSECTION ds{};
  GetObject(GetCurrentObject(s.dc, OBJ_BITMAP), sizeof ds, &ds);
  size_t bytes = static_cast<size_t>(ds.dsBm.bmWidthBytes) * b.height;
  int value = 0;
  for (auto _ : state) {
    std::memset(ds.dsBm.bmBits, value ^= 0xFF, bytes);
    benchmark::ClobberMemory();
  }
  PixelRate(state, b.width, b.height);
}

// Context for the kit's full-size paint, which writes a 32-bit pixel per
// source pixel: leptonica's own widening of the page to 32 bits.
void BM_LeptonicaConvert1To32(benchmark::State& state) {
  MakeFiles();
  PIX* pix = pixRead(Host("text1728.pbm").c_str());
  for (auto _ : state) {
    PIX* out = pixConvert1To32(nullptr, pix, 0xFFFFFF00, 0);
    benchmark::DoNotOptimize(out);
    pixDestroy(&out);
  }
  PixelRate(state, pixGetWidth(pix), pixGetHeight(pix));
  pixDestroy(&pix);
}

void BM_KitPaintColourQuarter(benchmark::State& state) {
  const KitBitmap& b = Loaded("photo.tif");
  int w = b.width / 4, h = b.height / 4;
  Surface s(w, h);
  KitSetDisplayMode(kKitDisplaySmooth);
  RECT dest{0, 0, w, h};
  for (auto _ : state) benchmark::DoNotOptimize(KitPaint(s.dc, &b, nullptr, nullptr, &dest, nullptr, SRCCOPY));
  KitSetDisplayMode(0);
  PixelRate(state, b.width, b.height);
}

void BM_PixmanBoxQuarter(benchmark::State& state) {
  const KitBitmap& b = Loaded("photo.tif");
  int w = b.width / 4, h = b.height / 4;
  std::vector<uint32_t> out(static_cast<size_t>(w) * h);
  for (auto _ : state) {
    pixman_image_t* src = pixman_image_create_bits(PIXMAN_r8g8b8, b.width, b.height,
                                                   reinterpret_cast<uint32_t*>(b.bits), b.bytes_per_line);
    pixman_image_t* dst = pixman_image_create_bits(PIXMAN_x8r8g8b8, w, h, out.data(), w * 4);
    pixman_transform_t t;
    pixman_transform_init_scale(&t, pixman_double_to_fixed(4.0), pixman_double_to_fixed(4.0));
    pixman_image_set_transform(src, &t);
    int n = 0;
    pixman_fixed_t* params = pixman_filter_create_separable_convolution(
        &n, pixman_double_to_fixed(4.0), pixman_double_to_fixed(4.0), PIXMAN_KERNEL_IMPULSE, PIXMAN_KERNEL_IMPULSE,
        PIXMAN_KERNEL_BOX, PIXMAN_KERNEL_BOX, 1, 1);
    pixman_image_set_filter(src, PIXMAN_FILTER_SEPARABLE_CONVOLUTION, params, n);
    pixman_image_composite32(PIXMAN_OP_SRC, src, nullptr, dst, 0, 0, 0, 0, 0, 0, w, h);
    pixman_image_unref(src);
    pixman_image_unref(dst);
    std::free(params);
    benchmark::DoNotOptimize(out.data());
  }
  PixelRate(state, b.width, b.height);
}

// ---- Colour and resizing beside ImageMagick and leptonica ----
Image* MagickPhoto(ExceptionInfo* exception) {
  MagickCoreGenesis(nullptr, MagickFalse);
  SetMagickResourceLimit(ThreadResource, 1);
  ImageInfo* info = AcquireImageInfo();
  std::string file = Host("photo.ppm");
  std::strncpy(info->filename, file.c_str(), MaxTextExtent - 1);
  Image* image = ReadImage(info, exception);
  DestroyImageInfo(info);
  return image;
}

void BM_KitColorResTo8(benchmark::State& state) {
  const KitBitmap& photo = Loaded("photo.tif");
  for (auto _ : state) {
    state.PauseTiming();
    KitBitmap b;
    KitInitBitmap(&b);
    KitCopyBitmap(&b, &photo);
    state.ResumeTiming();
    benchmark::DoNotOptimize(KitColorRes(&b, 8, kKitPaletteOptimised | kKitDitherDiffusion, nullptr, 0));
    KitFreeBitmap(&b);
  }
  PixelRate(state, photo.width, photo.height);
}

void BM_MagickQuantize256(benchmark::State& state) {
  MakeFiles();
  ExceptionInfo* exception = AcquireExceptionInfo();
  Image* image = MagickPhoto(exception);
  if (image == nullptr) return state.SkipWithError("ImageMagick could not read the photo");
  for (auto _ : state) {
    state.PauseTiming();
    Image* copy = CloneImage(image, 0, 0, MagickTrue, exception);
    QuantizeInfo q;
    GetQuantizeInfo(&q);
    q.number_colors = 256;
    q.dither_method = FloydSteinbergDitherMethod;
    state.ResumeTiming();
    QuantizeImage(&q, copy);
    DestroyImage(copy);
  }
  PixelRate(state, static_cast<int>(image->columns), static_cast<int>(image->rows));
  DestroyImage(image);
  DestroyExceptionInfo(exception);
}

void BM_KitColorResTo1(benchmark::State& state) {
  const KitBitmap& grey = Loaded("grey.tif");
  for (auto _ : state) {
    state.PauseTiming();
    KitBitmap b;
    KitInitBitmap(&b);
    KitCopyBitmap(&b, &grey);
    state.ResumeTiming();
    benchmark::DoNotOptimize(KitColorRes(&b, 1, kKitDitherDiffusion, nullptr, 0));
    KitFreeBitmap(&b);
  }
  PixelRate(state, grey.width, grey.height);
}

void BM_LeptonicaDitherToBinary(benchmark::State& state) {
  MakeFiles();
  PIX* pix = pixRead(Host("grey.pgm").c_str());
  for (auto _ : state) {
    PIX* out = pixDitherToBinary(pix);
    benchmark::DoNotOptimize(out);
    pixDestroy(&out);
  }
  PixelRate(state, pixGetWidth(pix), pixGetHeight(pix));
  pixDestroy(&pix);
}

void BM_KitSizeOneBitDouble(benchmark::State& state) {
  const KitBitmap& page = Loaded("text1700_g4.tif");
  KitBitmap out;
  KitInitBitmap(&out);
  for (auto _ : state) benchmark::DoNotOptimize(KitSize(const_cast<KitBitmap*>(&page), 3400, 4400, kKitSizeSmooth, &out));
  KitFreeBitmap(&out);
  PixelRate(state, 3400, 4400);
}

void BM_MagickResizeOneBitDouble(benchmark::State& state) {
  MakeFiles();
  MagickCoreGenesis(nullptr, MagickFalse);
  SetMagickResourceLimit(ThreadResource, 1);
  ExceptionInfo* exception = AcquireExceptionInfo();
  ImageInfo* info = AcquireImageInfo();
  std::string file = Host("text1700.pbm");
  std::strncpy(info->filename, file.c_str(), MaxTextExtent - 1);
  Image* image = ReadImage(info, exception);
  DestroyImageInfo(info);
  if (image == nullptr) return state.SkipWithError("ImageMagick could not read the page");
  for (auto _ : state) {
    Image* resized = ResizeImage(image, 3400, 4400, TriangleFilter, 1.0, exception);
    if (resized) DestroyImage(resized);
  }
  PixelRate(state, 3400, 4400);
  DestroyImage(image);
  DestroyExceptionInfo(exception);
}

void BM_KitResamplePhotoHalf(benchmark::State& state) {
  const KitBitmap& photo = Loaded("photo.tif");
  KitBitmap out;
  KitInitBitmap(&out);
  for (auto _ : state)
    benchmark::DoNotOptimize(KitResample(const_cast<KitBitmap*>(&photo), photo.width / 2, photo.height / 2, &out));
  KitFreeBitmap(&out);
  PixelRate(state, photo.width, photo.height);
}

void BM_MagickResizePhotoHalf(benchmark::State& state) {
  MakeFiles();
  ExceptionInfo* exception = AcquireExceptionInfo();
  Image* image = MagickPhoto(exception);
  if (image == nullptr) return state.SkipWithError("ImageMagick could not read the photo");
  for (auto _ : state) {
    Image* resized = ResizeImage(image, image->columns / 2, image->rows / 2, TriangleFilter, 1.0, exception);
    if (resized) DestroyImage(resized);
  }
  PixelRate(state, static_cast<int>(image->columns), static_cast<int>(image->rows));
  DestroyImage(image);
  DestroyExceptionInfo(exception);
}

}  // namespace

BENCHMARK(BM_KitLoadGroup4)->Arg(1728)->Arg(2550)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibtiffReadGroup4)->Arg(1728)->Arg(2550)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KitSaveGroup4)->Arg(1728)->Arg(2550)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibtiffWriteGroup4)->Arg(1728)->Arg(2550)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KitLoadJpeg)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibjpegRead)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KitSaveJpeg)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibjpegWrite)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KitPaintOneBit)->Args({25, 1})->Args({50, 1})->Args({25, 0})->Args({50, 0})->Args({100, 0})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LeptonicaScaleOneBit)->Args({25, 1})->Args({50, 1})->Args({25, 0})->Args({50, 0})->Args({100, 0})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LeptonicaConvert1To32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillDcPixels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KitPaintColourQuarter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PixmanBoxQuarter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KitColorResTo8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MagickQuantize256)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KitColorResTo1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LeptonicaDitherToBinary)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KitSizeOneBitDouble)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MagickResizeOneBitDouble)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KitResamplePhotoHalf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MagickResizePhotoHalf)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
