// A whole scan through the device library's entries: a 2592 x 3300 colour
// JPEG page (letter size at 300 dpi, a turned sheet on it) comes from the
// simulated device into a bitmap file and is straightened and trimmed by
// post-processing, with the device's pacing off. Beside it, djpeg and
// ImageMagick's -distort SRT do the decoding and the turn of the same page.
// Counters: pages a second, and the seconds the page's JPEG bytes would
// take on a 2 MB/s parallel link.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench/bench_root.h"
#include "devgate/tests/scan_client.h"
#include "platform/base/system_root.h"

namespace {

constexpr int kWidth = 2592, kRows = 3300;
constexpr double kLinkBytesPerSecond = 2e6;
constexpr const char* kOutput = "C:\\scan\\page.bmp";

std::string MakePage(const std::string& dir);

// A root with the page, a device that plays it from its configuration (read
// when it starts), and a scanning client.
struct ScanRig {
  lumaro_bench::BenchRoot root;
  std::string jpeg;
  std::uintmax_t jpeg_bytes = 0;
  std::unique_ptr<devgate::scanclient::ScanClient> client;

  ScanRig() {
    lumaro_bench::StageProgramDirectory(root.path, LUMARO_PROGRAM_MANIFEST);
    std::string scan_dir = lumaro::RootHostPath(root.path, "C:\\") + "/scan";
    std::filesystem::create_directories(scan_dir);
    jpeg = MakePage(scan_dir);
    jpeg_bytes = std::filesystem::file_size(jpeg);
    std::filesystem::create_directories(root.path + "/device");
    std::ofstream(root.path + "/device/config.txt") << "scan page " << jpeg << "\n";
    // The library follows this new root at its next call, after the install.
    devgate::scanclient::ScanClient::Install(root.path);
    client = std::make_unique<devgate::scanclient::ScanClient>();
  }
  // The device process ends once the root is removed.
};

// A 6 by 9 inch tinted sheet turned by 1.7 degrees, with rows of marks.
std::string MakePage(const std::string& dir) {
  std::string ppm = dir + "/page.ppm", jpg = dir + "/page.jpg";
  std::ofstream out(ppm, std::ios::binary);
  out << "P6\n" << kWidth << " " << kRows << "\n255\n";
  double a = 1.7 * 3.14159265358979 / 180, c = std::cos(a), s = std::sin(a);
  std::string row(3 * kWidth, '\0');
  for (int y = 0; y < kRows; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      double u = (x - kWidth / 2.0) * c + (y - kRows / 2.0) * s, v = -(x - kWidth / 2.0) * s + (y - kRows / 2.0) * c;
      double du = 900 - std::fabs(u), dv = 1350 - std::fabs(v);
      unsigned char px[3] = {250, 250, 250};
      if (du >= 0 && dv >= 0) {
        bool mark = du > 120 && dv > 120 && static_cast<int>(v + 1350) % 60 < 18 && static_cast<int>(u + 900) % 90 < 70;
        px[0] = mark ? 40 : static_cast<unsigned char>(200 + x % 40);
        px[1] = mark ? 50 : 220;
        px[2] = mark ? 90 : static_cast<unsigned char>(180 + y % 60);
        if (du < 4 || dv < 4) px[0] = px[1] = px[2] = 30;
      }
      std::memcpy(&row[3 * x], px, 3);
    }
    out.write(row.data(), static_cast<std::streamsize>(row.size()));
  }
  out.close();
  std::system(("cjpeg -quality 85 " + ppm + " > " + jpg).c_str());
  return jpg;
}

std::unique_ptr<ScanRig>& RigSlot() {
  static std::unique_ptr<ScanRig> rig;  // made at first use, ended by main
  return rig;
}
ScanRig& Rig() {
  if (!RigSlot()) RigSlot() = std::make_unique<ScanRig>();
  return *RigSlot();
}

bool ScanOnePage(ScanRig& rig) {
  UpDnScanParms parms = {26, 24, 300, 300, 300, 50, 85, 2, 0, 2};
  return rig.client->ScanPage(kOutput, parms) == 0;
}

void BM_ScanColourPage(benchmark::State& state) {
  ScanRig& rig = Rig();
  for (auto _ : state) {
    if (!ScanOnePage(rig)) {
      state.SkipWithError("the scan did not finish");
      break;
    }
  }
  state.counters["pages/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["link_s"] = static_cast<double>(rig.jpeg_bytes) / kLinkBytesPerSecond;
}
BENCHMARK(BM_ScanColourPage)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DjpegAndDistortSrt(benchmark::State& state) {
  ScanRig& rig = Rig();
  std::string out = lumaro::RootHostPath(rig.root.path, "C:\\") + "/scan/peer.bmp";
  std::string command = "djpeg -bmp " + rig.jpeg + " | convert bmp:- -distort SRT -1.7 " + out;
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError("djpeg or convert failed");
      break;
    }
  }
  state.counters["pages/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DjpegAndDistortSrt)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  RigSlot().reset();
  return 0;
}
