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
#include <filesystem>
#include <fstream>
#include <string>

#include "devgate/devgate.h"
#include "foundation/modelbase/modelbase.h"
#include "platform/base/byte_order.h"
#include "platform/device/sim_control.h"
#include "platform/testing/test_root.h"
#include "platform/user/modal_loop.h"
#include "platform/windows.h"

namespace {

constexpr int kWidth = 2592, kRows = 3300;
constexpr double kLinkBytesPerSecond = 2e6;
constexpr const char* kProdInfo = "C:\\Program Files\\Lumaro\\prodinfo.ini";
constexpr const char* kOutput = "C:\\scan\\page.bmp";

LRESULT CALLBACK ManagerProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  return DefWindowProc(hwnd, msg, wparam, lparam);
}

// A root with the model installed, the device on line and a client bound
// to it; the page as a JPEG file below it.
struct ScanRig {
  lumaro::test::TestRoot root;
  HWND manager{};
  VdiClient client = 0;
  std::string jpeg;
  std::uintmax_t jpeg_bytes = 0;

  ScanRig() {
    std::filesystem::create_directories(root.HostPath("C:\\scan"));
    std::ofstream(root.HostPath(kProdInfo)) << "[Global Strings]\nProdFullName=QX Lumaro Series 5300\n"
                                               "[Module File Names]\nAutoCrop=pagetrim.dll,,C:\\Program Files\\Lumaro\n";
    SetRegString(kRegModelEnv, 0, "ProdIniFile", kProdInfo);
    SetRegString(kRegModels, 0, "1", "Lumaro 5300");
    SetRegString(kRegModels, 0, "0", "Lumaro 5300");
    std::filesystem::create_directories(root.HostPath("C:\\Lumaro\\Data"));
    SetRegString(kRegModelEnv, 1, "DataDir", "C:\\Lumaro\\Data");
    SetRegString(kRegModelEnv, 0, "DataDir", "C:\\Lumaro\\Data");
    SetRegString(kRegInstall, 1, "NextNewDevice", "3,LPT1,12345");
    WNDCLASS wc{};
    wc.lpfnWndProc = ManagerProc;
    wc.lpszClassName = "devwatch";
    RegisterClass(&wc);
    manager = CreateWindow("devwatch", "bench", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    vdiInitialize(0x5150, manager, 0);
    client = vdiRegisterClient("Scan bench", 0);
    lumaro::device::SimControl("status");
    // The device window's connection is not there: the record is put on line.
    HANDLE section = OpenFileMapping(FILE_MAP_ALL_ACCESS, FALSE, "devgate.VDEV05");
    if (section) {
      auto* bytes = static_cast<std::uint8_t*>(MapViewOfFile(section, FILE_MAP_ALL_ACCESS, 0, 0, 4096));
      if (bytes) lumaro::StoreLE32(bytes + 80, 3);
      if (bytes) UnmapViewOfFile(bytes);
      CloseHandle(section);
    }
    jpeg = MakePage();
    jpeg_bytes = std::filesystem::file_size(jpeg);
    lumaro::device::SimControl("scan page " + jpeg);
  }
  ~ScanRig() {
    vdiUnregisterClient(client);
    vdiTerminate(0x5150);
    DestroyWindow(manager);
  }

  // A 6 by 9 inch tinted sheet turned by 1.7 degrees, with rows of marks.
  std::string MakePage() {
    std::string ppm = root.HostPath("C:\\scan\\page.ppm"), jpg = root.HostPath("C:\\scan\\page.jpg");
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
};

ScanRig& Rig() {
  static ScanRig* rig = new ScanRig;  // for the life of the benchmark process
  return *rig;
}

bool ScanOnePage(ScanRig& rig) {
  HWND session{};
  if (vdiUpDnCreate(rig.client, 13, nullptr, 0, 0, &session) != 0) return false;
  UpDnUploadParms upload{};
  std::snprintf(upload.path, sizeof upload.path, "%s", kOutput);
  upload.outputFormat = 14;
  UpDnScanParms parms = {26, 24, 300, 300, 300, 50, 85, 2, 0, 2};
  bool ok = vdiUpDnCfgUpload(session, &upload) == 0 && vdiUpDnSetScanParms(session, &parms) == 0 &&
            vdiUpDnTrigger(session) == 0;
  WORD state = 0, ended = 0;
  ok = ok && lumaro::user::PumpMessagesUntil([&] { return vdiUpDnGetState(session, &state, &ended), ended != 0; },
                                             60000);
  BYTE* image = nullptr;
  ok = ok && vdiUpDnPostProcess(session, nullptr, 0, &image, TRUE) >= 0 && image;
  vdiUpDnDestroy(session);
  return ok;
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
  std::string out = rig.root.HostPath("C:\\scan\\peer.bmp");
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

BENCHMARK_MAIN();
