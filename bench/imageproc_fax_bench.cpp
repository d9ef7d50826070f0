// A received fax page through the image processor's entry: a letter page
// at 200 dpi (1728 x 2200) in MH, made by netpbm's pbmtog3, decoded by the
// "X_FAX_DECODE" step through ipConvert as devgate's reception calls it.
// Beside it, libtiff decodes the same stream row by row from a TIFF file,
// as fax2tiff and tiffcp do. Counter: pages a second.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <tiffio.h>

#include "bench/bench_root.h"
#include "platform/imageproc/imageproc.h"
#include "platform/windows.h"

namespace {

constexpr int kWidth = 1728, kRows = 2200;

struct FaxRig {
  lumaro_bench::BenchRoot root;
  HMODULE module = nullptr;
  ImageProcTable table{};
  std::vector<std::uint8_t> mh;
  std::string tif;

  FaxRig() {
    lumaro_bench::StageProgramDirectory(root.path, LUMARO_PROGRAM_MANIFEST);
    module = LoadLibrary("C:\\Program Files\\Lumaro\\qxip32.dll");
    auto get = module ? reinterpret_cast<IpGetFuncPtrs>(GetProcAddress(module, "ipGetFuncPtrs")) : nullptr;
    table.size = kIpTableSize;
    if (!get || get(&table) != kIpOk) table = ImageProcTable{};
    std::string pbm = root.path + "/page.pbm", g3 = root.path + "/page.g3";
    WritePage(pbm);
    std::system(("pbmtog3 " + pbm + " > " + g3 + " 2>/dev/null").c_str());
    std::ifstream in(g3, std::ios::binary);
    mh.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    tif = root.path + "/page.tif";
    WrapInTiff();
  }
  ~FaxRig() {
    if (module) FreeLibrary(module);
  }
  // Text-like marks: short black runs on most rows, margins white.
  static void WritePage(const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    out << "P4\n" << kWidth << " " << kRows << "\n";
    std::vector<std::uint8_t> row(kWidth / 8);
    for (int y = 0; y < kRows; ++y) {
      std::fill(row.begin(), row.end(), 0);
      if (y > 150 && y < kRows - 150 && y % 40 < 28)
        for (int x = 120; x < kWidth - 120; ++x)
          if (((x * 7 + y * 3) / 11) % 5 < 2) row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
      out.write(reinterpret_cast<const char*>(row.data()), static_cast<std::streamsize>(row.size()));
    }
  }
  void WrapInTiff() {
    TIFF* t = TIFFOpen(tif.c_str(), "w");
    if (!t) return;
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, kWidth);
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, kRows);
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 1);
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 1);
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
    TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, kRows);
    TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_CCITTFAX3);
    TIFFWriteRawStrip(t, 0, mh.data(), static_cast<tmsize_t>(mh.size()));
    TIFFClose(t);
  }
};

std::unique_ptr<FaxRig>& RigSlot() {
  static std::unique_ptr<FaxRig> rig;  // made at first use, ended by main
  return rig;
}
FaxRig& Rig() {
  if (!RigSlot()) RigSlot() = std::make_unique<FaxRig>();
  return *RigSlot();
}

// One page through a pipeline of the one step: the rows' bytes.
std::size_t DecodeThroughProcessor(FaxRig& rig) {
  IpStep step{};
  step.code = X_FAX_DECODE;
  IpHandle h = 0;
  if (rig.table.ipStartPipeline(1, &step, 12, &h) != kIpOk) return 0;
  IpTraits traits{kWidth, 1, 1, 200 << 16, 200 << 16, -1, -1, 1};
  rig.table.ipSetInputTraits(h, &traits);
  rig.table.ipSetEventMask(h, 0x02B0);
  std::vector<std::uint8_t> out(65536);
  std::size_t at = 0, rows = 0;
  for (;;) {
    bool end = at >= rig.mh.size();
    DWORD used = 0, next = 0, produced = 0, position = 0;
    WORD e = rig.table.ipConvert(h, end ? 0 : static_cast<DWORD>(rig.mh.size() - at), end ? nullptr : rig.mh.data() + at,
                                 &used, &next, static_cast<DWORD>(out.size()), out.data(), &produced, &position);
    at += used;
    rows += produced;
    if (e & (kIpEventDone | kIpEventFatal | kIpEventDataError)) break;
  }
  rig.table.ipEndPipeline(h);
  return rows;
}

void BM_ImageProcFaxDecode(benchmark::State& state) {
  FaxRig& rig = Rig();
  if (!rig.table.ipConvert || rig.mh.empty()) return state.SkipWithError("no processor or no page");
  for (auto _ : state) {
    if (DecodeThroughProcessor(rig) != static_cast<std::size_t>(kWidth / 8) * kRows) {
      state.SkipWithError("the page did not decode whole");
      break;
    }
  }
  state.counters["pages/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ImageProcFaxDecode)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LibtiffFaxDecode(benchmark::State& state) {
  FaxRig& rig = Rig();
  std::vector<std::uint8_t> row(kWidth / 8);
  for (auto _ : state) {
    TIFF* t = TIFFOpen(rig.tif.c_str(), "r");
    if (!t) {
      state.SkipWithError("libtiff cannot open the page");
      break;
    }
    for (int y = 0; y < kRows; ++y) TIFFReadScanline(t, row.data(), static_cast<std::uint32_t>(y), 0);
    TIFFClose(t);
    benchmark::DoNotOptimize(row.data());
  }
  state.counters["pages/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LibtiffFaxDecode)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  RigSlot().reset();
  return 0;
}
