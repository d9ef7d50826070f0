// A page through the TWAIN data source as an application receives it: the
// source manager's DS_Entry in the loop, a 2550 x 3300 colour page held in
// memory bottom-up (as devgate's post-processed page) handed to the session,
// then a memory transfer in 1,000,000-byte pointer strips (blue-green-red
// rows made red-green-blue, top row first) or a native transfer (the packed
// bitmap copied into a movable block). Beside them, on the same rows:
// pixman compositing PIXMAN_b8g8r8 to PIXMAN_r8g8b8 with PIXMAN_OP_SRC, and
// memcpy of the page's bytes. Counters: MB/s of the page, strips a second.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/bench_root.h"
#include "devgate/tests/scan_client.h"
#include "platform/base/byte_order.h"
#include "platform/base/system_root.h"
#include "platform/twain/app/twain_pages.h"
#include "platform/user/modal_loop.h"

namespace {

constexpr int kWidth = 2550, kRows = 3300;
constexpr std::size_t kStride = 7652;  // 7650 bytes and 2 of pad
constexpr std::size_t kOffBits = 54;
constexpr std::uint32_t kStripBuffer = 1000000;
constexpr int kPumpMs = 20000;

std::vector<BYTE> MakePage() {
  std::vector<BYTE> page(kOffBits + kStride * kRows);
  BYTE* p = page.data();
  p[0] = 'B', p[1] = 'M';
  lumaro::StoreLE32(p + 2, static_cast<DWORD>(page.size()));
  lumaro::StoreLE32(p + 10, kOffBits);
  lumaro::StoreLE32(p + 14, 40);
  lumaro::StoreLE32(p + 18, kWidth);
  lumaro::StoreLE32(p + 22, kRows);  // bottom-up
  lumaro::StoreLE16(p + 26, 1);
  lumaro::StoreLE16(p + 28, 24);
  lumaro::StoreLE32(p + 38, 11811);
  lumaro::StoreLE32(p + 42, 11811);
  for (int y = 0; y < kRows; ++y)
    for (int x = 0; x < 3 * kWidth; ++x) p[kOffBits + y * kStride + x] = static_cast<BYTE>(x * 7 + y * 3);
  return page;
}

// A root with the device installed, the source where the manager looks and
// an application with the source open.
struct TwainRig {
  lumaro_bench::BenchRoot root;
  std::unique_ptr<devgate::scanclient::ScanClient> client;
  std::unique_ptr<lumaro::twain::TwainApp> app;
  std::vector<BYTE> page = MakePage();
  std::vector<BYTE> handed;
  bool ready = false;

  TwainRig() {
    lumaro_bench::StageProgramDirectory(root.path, LUMARO_PROGRAM_MANIFEST);
    devgate::scanclient::ScanClient::Install(root.path);
    client = std::make_unique<devgate::scanclient::ScanClient>();
    std::filesystem::path folder = lumaro::RootHostPath(root.path, "C:\\WINDOWS\\TWAIN_32") + "/Lumaro";
    std::filesystem::create_directories(folder);
    std::filesystem::create_symlink(lumaro::RootHostPath(root.path, lumaro::kProgramDirectory) + "/scanport.dll",
                                    folder / "scanport.ds");
    app = std::make_unique<lumaro::twain::TwainApp>("twain bench");
    if (!app->OpenManager()) return;
    std::vector<TW_IDENTITY> sources = app->Sources();
    ready = !sources.empty() && app->OpenSource(sources.front().ProductName) == TWRC_SUCCESS;
  }
  ~TwainRig() { app.reset(); }

  // State 6 with a fresh copy of the page handed over; outside the timing.
  bool HandPage() {
    app->Disable();
    app->requests.clear();
    if (app->Enable(false, false) != TWRC_SUCCESS) return false;
    auto ready = [this] { return std::find(app->requests.begin(), app->requests.end(), MSG_XFERREADY) != app->requests.end(); };
    while (!ready())
      if (!app->Pump(kPumpMs)) return false;
    handed = page;
    HWND window = FindWindow("TwainAPIWnd", nullptr);
    if (!window || !PostMessage(window, 1033, 8, reinterpret_cast<LPARAM>(handed.data()))) return false;
    lumaro::user::PumpMessagesUntil([] { return false; }, 50);
    TW_IMAGEINFO info{};
    return app->Send(DG_IMAGE, DAT_IMAGEINFO, MSG_GET, &info) == TWRC_SUCCESS && info.ImageWidth == kWidth;
  }
  // The run ends; its close request is heard before the next enable.
  void EndPage() {
    TW_PENDINGXFERS pending{};
    app->Send(DG_CONTROL, DAT_PENDINGXFERS, MSG_ENDXFER, &pending);
    app->requests.clear();
    app->Pump(kPumpMs);
  }
};

// Made at the first benchmark that needs it, ended before the process ends.
std::unique_ptr<TwainRig>& RigSlot() {
  static std::unique_ptr<TwainRig> rig;
  return rig;
}
TwainRig& Rig() {
  if (!RigSlot()) RigSlot() = std::make_unique<TwainRig>();
  return *RigSlot();
}

void SetRates(benchmark::State& state, double strips) {
  state.counters["MB/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * kStride * kRows / 1e6,
                                              benchmark::Counter::kIsRate);
  if (strips > 0) state.counters["strips/s"] = benchmark::Counter(strips, benchmark::Counter::kIsRate);
}

void BM_TwainMemoryTransfer(benchmark::State& state) {
  TwainRig& rig = Rig();
  if (!rig.ready) return state.SkipWithError("the source does not open");
  std::vector<BYTE> buffer(kStripBuffer);
  double strips = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (!rig.HandPage()) return state.SkipWithError("the page is not there");
    state.ResumeTiming();
    for (;;) {
      TW_IMAGEMEMXFER x{};
      x.Memory = {TWMF_APPOWNS | TWMF_POINTER, kStripBuffer, buffer.data()};
      TW_UINT16 rc = rig.app->Send(DG_IMAGE, DAT_IMAGEMEMXFER, MSG_GET, &x);
      ++strips;
      if (rc == TWRC_XFERDONE) break;
      if (rc != TWRC_SUCCESS) return state.SkipWithError("a strip failed");
    }
    state.PauseTiming();
    rig.EndPage();
    state.ResumeTiming();
  }
  SetRates(state, strips);
}
BENCHMARK(BM_TwainMemoryTransfer)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TwainNativeTransfer(benchmark::State& state) {
  TwainRig& rig = Rig();
  if (!rig.ready) return state.SkipWithError("the source does not open");
  for (auto _ : state) {
    state.PauseTiming();
    if (!rig.HandPage()) return state.SkipWithError("the page is not there");
    state.ResumeTiming();
    TW_HANDLE handle{};
    if (rig.app->Send(DG_IMAGE, DAT_IMAGENATIVEXFER, MSG_GET, &handle) != TWRC_XFERDONE)
      return state.SkipWithError("the native transfer failed");
    state.PauseTiming();
    GlobalFree(HandleCast<HGLOBAL>(handle));
    rig.EndPage();
    state.ResumeTiming();
  }
  SetRates(state, 0);
}
BENCHMARK(BM_TwainNativeTransfer)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PixmanBgrToRgb(benchmark::State& state) {
  std::vector<BYTE> page = MakePage();
  std::vector<BYTE> out(kStride * kRows);
  // pixman wants rows on 4-byte boundaries: the rows alone, as the page holds them.
  std::vector<BYTE> aligned(page.begin() + kOffBits, page.end());
  pixman_image_t* from = pixman_image_create_bits(PIXMAN_b8g8r8, kWidth, kRows, reinterpret_cast<uint32_t*>(aligned.data()), kStride);
  pixman_image_t* to = pixman_image_create_bits(PIXMAN_r8g8b8, kWidth, kRows, reinterpret_cast<uint32_t*>(out.data()), kStride);
  for (auto _ : state) {
    pixman_image_composite32(PIXMAN_OP_SRC, from, nullptr, to, 0, 0, 0, 0, 0, 0, kWidth, kRows);
    benchmark::DoNotOptimize(out.data());
  }
  pixman_image_unref(from);
  pixman_image_unref(to);
  SetRates(state, 0);
}
BENCHMARK(BM_PixmanBgrToRgb)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MemcpyPage(benchmark::State& state) {
  std::vector<BYTE> page = MakePage();
  std::vector<BYTE> out(page.size());
  for (auto _ : state) {
    std::memcpy(out.data(), page.data(), page.size());
    benchmark::DoNotOptimize(out.data());
  }
  SetRates(state, 0);
}
BENCHMARK(BM_MemcpyPage)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  RigSlot().reset();
  return 0;
}
