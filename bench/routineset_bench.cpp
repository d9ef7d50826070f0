// The bitmap file loader (ReadDIBFile alone, and LoadBitmapFileForScreen as a
// skin picture loads) beside MagickCore's ReadImage of the same files: a 1024 x 768
// picture written by ImageMagick as a 24-bit and as an 8-bit palette BMP.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include <magick/MagickCore.h>

#include "bench/bench_root.h"
#include "platform/base/system_root.h"
#include "platform/windows.h"
#include "props/routineset/routineset.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

lumaro_bench::BenchRoot& Root() {
  static auto* root = new lumaro_bench::BenchRoot;  // lives as long as the process
  return *root;
}

std::string HostSkin(const char* name) { return lumaro::RootHostPath(Root().path, std::string("C:\\SKINS\\") + name); }
std::string WindowsSkin(const char* name) { return std::string("C:\\SKINS\\") + name; }

// The two files, written once by ImageMagick's own convert.
bool MakeFiles() {
  static const bool made = [] {
    std::filesystem::create_directories(std::filesystem::path(HostSkin("x")).parent_path());
    std::string picture = "-size " + std::to_string(kWidth) + "x" + std::to_string(kHeight) +
                          " plasma:fractal -seed 7 -blur 0x1";
    std::string a = "convert -seed 7 " + picture + " -type truecolor -compress none BMP3:'" + HostSkin("photo24.bmp") + "'";
    std::string b = "convert -seed 7 " + picture + " -colors 256 -type palette -compress none BMP3:'" + HostSkin("photo8.bmp") + "'";
    return std::system(a.c_str()) == 0 && std::system(b.c_str()) == 0;
  }();
  return made;
}

void Rate(benchmark::State& state) {
  state.counters["pixels/s"] =
      benchmark::Counter(static_cast<double>(kWidth) * kHeight, benchmark::Counter::kIsIterationInvariantRate);
}

// The packed DIB alone, as a skin's palette and size are read.
void BM_ReadDIBFile(benchmark::State& state, const char* name) {
  if (!MakeFiles()) return state.SkipWithError("convert could not write the files");
  const std::string file = WindowsSkin(name);
  for (auto _ : state) {
    DibBlock dib = ReadDIBFile(file.c_str(), TRUE);
    if (dib.empty()) return state.SkipWithError("the loader refused the file");
    benchmark::DoNotOptimize(dib.data());
  }
  Rate(state);
}

// The whole load: the file read, the device bitmap and its palette made.
void BM_LoadBitmapFileForScreen(benchmark::State& state, const char* name) {
  if (!MakeFiles()) return state.SkipWithError("convert could not write the files");
  const std::string file = WindowsSkin(name);
  for (auto _ : state) {
    HPALETTE palette;
    HBITMAP bitmap = LoadBitmapFileForScreen(file.c_str(), &palette, TRUE);
    if (!bitmap) return state.SkipWithError("the loader refused the file");
    DeleteObject(bitmap);
    DeleteObject(palette);
  }
  Rate(state);
}

void BM_MagickReadImage(benchmark::State& state, const char* name) {
  if (!MakeFiles()) return state.SkipWithError("convert could not write the files");
  MagickCoreGenesis(nullptr, MagickFalse);
  SetMagickResourceLimit(ThreadResource, 1);
  ExceptionInfo* exception = AcquireExceptionInfo();
  ImageInfo* info = AcquireImageInfo();
  const std::string file = HostSkin(name);
  for (auto _ : state) {
    std::strncpy(info->filename, file.c_str(), MaxTextExtent - 1);
    Image* image = ReadImage(info, exception);
    if (!image) return state.SkipWithError("ImageMagick could not read the file");
    benchmark::DoNotOptimize(image);
    DestroyImage(image);
  }
  DestroyImageInfo(info);
  DestroyExceptionInfo(exception);
  Rate(state);
}

}  // namespace

BENCHMARK_CAPTURE(BM_ReadDIBFile, bmp24, "photo24.bmp")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadBitmapFileForScreen, bmp24, "photo24.bmp")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MagickReadImage, bmp24, "photo24.bmp")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadDIBFile, bmp8, "photo8.bmp")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadBitmapFileForScreen, bmp8, "photo8.bmp")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MagickReadImage, bmp8, "photo8.bmp")->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
