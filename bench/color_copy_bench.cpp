// A colour copy page through the Color Copy Print handler's fills: a
// 2400 x 3300 JPEG copy page (letter size at 300 dpi) decoded, corrected,
// scaled by the copy's zoom and written as the colour print stream by
// copystage. Beside it, libjpeg-turbo decoding the same page to R, G, B,
// the bulk of the work. Counter: pages a second.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_root.h"
#include "devgate/page/page_color.h"
#include "devsupport/codecbox/image_stream_record.h"
#include "platform/base/system_root.h"

// After the platform's headers, whose TRUE and FALSE are constants.
#include <jpeglib.h>

namespace {

using Bytes = std::vector<std::uint8_t>;
constexpr int kWidth = 2400, kRows = 3300;
constexpr const char* kCopyFile = "C:\\Copies\\copy_t.cpx";

// A photo-like page: smooth colour ramps with a few sharp bands.
Bytes EncodePage() {
  jpeg_compress_struct info{};
  jpeg_error_mgr err{};
  info.err = jpeg_std_error(&err);
  jpeg_create_compress(&info);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &out, &size);
  info.image_width = kWidth;
  info.image_height = kRows;
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 85, TRUE);
  jpeg_start_compress(&info, TRUE);
  std::vector<JSAMPLE> row(kWidth * 3);
  for (int y = 0; y < kRows; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      bool band = (y / 200) % 3 == 0 && (x / 150) % 2 == 0;
      row[3 * x] = static_cast<JSAMPLE>(band ? 20 : 60 + x * 150 / kWidth);
      row[3 * x + 1] = static_cast<JSAMPLE>(band ? 20 : 40 + y * 180 / kRows);
      row[3 * x + 2] = static_cast<JSAMPLE>(band ? 200 : 220 - x * 100 / kWidth);
    }
    JSAMPROW p = row.data();
    jpeg_write_scanlines(&info, &p, 1);
  }
  jpeg_finish_compress(&info);
  Bytes jpeg(out, out + size);
  jpeg_destroy_compress(&info);
  free(out);
  return jpeg;
}

Bytes CopyFile(const Bytes& jpeg) {
  Bytes file(4 + 151 * 4, 0);
  std::memcpy(file.data(), "CpPg", 4);
  lumaro::StoreLE32(file.data() + 4, static_cast<std::uint32_t>(file.size()));
  std::uint8_t format[36] = {};
  PageFormatRecord r;
  r.coding = kCodingJpeg;
  r.first = {kWidth, 24, kRows, 300u << 16, 300u << 16};
  r.second = r.first;
  WritePageFormatRecord(format, r);
  file.insert(file.end(), format, format + 36);
  for (std::size_t at = 0; at < jpeg.size(); at += 4000) {
    std::size_t n = std::min<std::size_t>(4000, jpeg.size() - at);
    std::uint8_t head[4];
    WritePageDataHeader(head, 0, static_cast<std::uint16_t>(n));
    file.insert(file.end(), head, head + 4);
    file.insert(file.end(), jpeg.begin() + static_cast<std::ptrdiff_t>(at), jpeg.begin() + static_cast<std::ptrdiff_t>(at + n));
  }
  std::uint8_t end[12] = {};
  WritePageEndRecord(end, kRows);
  file.insert(file.end(), end, end + 12);
  return file;
}

struct Rig {
  lumaro_bench::BenchRoot root;
  Bytes jpeg = EncodePage();
  Bytes file = CopyFile(jpeg);
  std::string host = lumaro::RootHostPath(root.path, kCopyFile);
  Rig() { std::filesystem::create_directories(std::filesystem::path(host).parent_path()); }
  void Lay() const {
    std::ofstream(host, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  }
};

Rig& TheRig() {
  static Rig rig;
  return rig;
}

void BM_ColorCopyPage(benchmark::State& state) {
  Rig& rig = TheRig();
  std::size_t bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    rig.Lay();  // the handler deletes the copy file at its end
    devgate::UpDnSession s;
    s.type = 22;
    s.bufSize = 61440;
    s.buf.assign(s.bufSize, 0);
    s.zoom = static_cast<WORD>(state.range(0));
    std::snprintf(s.download.path, sizeof s.download.path, "%s", kCopyFile);
    state.ResumeTiming();
    if (devgate::UpDnColorCopyPrintHandler(s, 1, 0) < 0) state.SkipWithError("start");
    while (s.parseState != 6) {
      if (devgate::UpDnColorCopyPrintHandler(s, 4, 0) < 0) {
        state.SkipWithError("fill");
        break;
      }
      bytes += s.pending;
      s.pending = 0;
    }
    devgate::UpDnColorCopyPrintHandler(s, 8, 0);
  }
  state.counters["pages_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["stream_MB"] = static_cast<double>(bytes) / 1e6 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ColorCopyPage)->Arg(100)->Arg(50)->Arg(150)->Unit(benchmark::kMillisecond);

void BM_LibjpegDecodeRgb(benchmark::State& state) {
  Rig& rig = TheRig();
  std::vector<JSAMPLE> row(kWidth * 3);
  for (auto _ : state) {
    jpeg_decompress_struct info{};
    jpeg_error_mgr err{};
    info.err = jpeg_std_error(&err);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, rig.jpeg.data(), rig.jpeg.size());
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    while (info.output_scanline < info.output_height) {
      JSAMPROW p = row.data();
      jpeg_read_scanlines(&info, &p, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    benchmark::DoNotOptimize(row.data());
  }
  state.counters["pages_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LibjpegDecodeRgb)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
