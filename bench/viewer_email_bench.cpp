// The size of a page as an e-mail attachment, as the e-mail scan window
// measures it at each type chosen: CViewrDoc::EmailFileSize for JPEG at
// quality factor 25 of a 2480 x 3508 24-bit page (the page written to a
// temporary file, measured and deleted). Beside it, in the same run,
// libjpeg-turbo's tjCompress2 at quality 75 (the kit's mapping of factor
// 25) of the same pixels, written to a file in the same temporary folder,
// measured and deleted.
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <turbojpeg.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "bench/viewer_bench_app.h"

namespace {

constexpr int kWidth = 2480;
constexpr int kHeight = 3508;

struct Rig {
  lumaro_bench::ViewerBenchApp viewer{"-s -e -h %h -m 1100"};
  CViewrDoc* doc = viewer.doc;
  KitBitmap* page = nullptr;

  Rig() {
    if (!doc) return;
    page = doc->m_pCurrentPage->EnsureBitmap();
    if (KitCreateBitmap(page, kWidth, kHeight, 24, kKitTopDown, nullptr, 0) != kKitSuccess) {
      page = nullptr;
      return;
    }
    // A scanned photograph's smooth shading with some fine detail.
    for (int y = 0; y < kHeight; ++y) {
      std::uint8_t* row = page->bits + static_cast<std::size_t>(y) * page->bytes_per_line;
      for (int x = 0; x < kWidth; ++x) {
        row[3 * x] = static_cast<std::uint8_t>(x * 255 / kWidth);
        row[3 * x + 1] = static_cast<std::uint8_t>(y * 255 / kHeight);
        row[3 * x + 2] = static_cast<std::uint8_t>(((x ^ y) & 15) * 8 + 64);
      }
    }
    doc->m_pCurrentBitmap = page;
  }
};

Rig& TheRig() {
  static Rig rig;
  return rig;
}

void BM_EmailFileSize(benchmark::State& state) {
  Rig& rig = TheRig();
  if (!rig.page) {
    state.SkipWithError("the e-mail window did not start");
    return;
  }
  long bytes = 0;
  for (auto _ : state) {
    bytes = rig.doc->EmailFileSize(kKitFormatJpeg, 24, 25);
    benchmark::DoNotOptimize(bytes);
  }
  if (bytes <= 0) state.SkipWithError("the page was not written");
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["pages/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_TjCompress2ToFile(benchmark::State& state) {
  Rig& rig = TheRig();
  if (!rig.page) {
    state.SkipWithError("the e-mail window did not start");
    return;
  }
  tjhandle compressor = tjInitCompress();
  char folder[MAX_PATH] = "";
  GetTempPathA(sizeof folder, folder);
  const std::string file = lumaro::HostPathOf(std::string(folder) + "tjbench.jpg");
  unsigned long size = 0;
  for (auto _ : state) {
    unsigned char* jpeg = nullptr;
    size = 0;
    if (tjCompress2(compressor, rig.page->bits, kWidth, rig.page->bytes_per_line, kHeight, TJPF_BGR, &jpeg, &size,
                    TJSAMP_420, 75, 0) != 0) {
      state.SkipWithError(tjGetErrorStr());
      break;
    }
    FILE* out = std::fopen(file.c_str(), "wb");
    if (out) {
      std::fwrite(jpeg, 1, size, out);
      std::fclose(out);
    }
    struct stat st{};
    stat(file.c_str(), &st);
    benchmark::DoNotOptimize(st.st_size);
    unlink(file.c_str());
    tjFree(jpeg);
  }
  tjDestroy(compressor);
  state.counters["bytes"] = static_cast<double>(size);
  state.counters["pages/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_EmailFileSize)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TjCompress2ToFile)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
