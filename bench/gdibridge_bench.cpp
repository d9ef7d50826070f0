// The graphics driver's transport, through the entries its callers use:
// (a) a 600-dpi letter 24-bit image (5100 x 6600, about 100 MB) sent by
// SendSurfObj to a user-mode side that only counts bytes, beside memcpy of
// the same bytes, the peer; (b) small calls per second, a DrvPaint with a
// one-rectangle clip and a DrvBitBlt without a source, each one write
// through SendPacketToUserMode; (c) the user-mode dispatch of a typical
// small call (a 121-byte BitBlt write with its clip) through
// QXDrvSplWritePrinter under the machine-wide named mutex, beside the same
// dispatch under an uncontended process-local mutex.
#include <benchmark/benchmark.h>

#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "bench/bench_root.h"
#include "printing/driver/devmode/devmode.h"
#include "printing/driver/gdibridge/kernel_mode/driver_entries.h"
#include "printing/driver/gdibridge/packets/sub_blocks.h"
#include "printing/driver/gdibridge/packets/packet_layout.h"
#include "printing/driver/gdibridge/tests/job_recorder.h"
#include "printing/driver/gdibridge/user_mode/packet_dispatcher.h"
#include "printing/driver/gdibridge/user_mode/spooler_calls.h"

namespace {

using namespace gdibridge;

constexpr int kWidth = 5100, kHeight = 6600;
// The first factor is made a size_t so that the whole product is computed in that type: 5100 *
// 6600 * 3 = 100,980,000 bytes.
constexpr std::size_t kImageBytes = std::size_t{kWidth} * kHeight * 3;

// A device record of the driver with an open document whose writes the
// recorder only counts.
class Device {
 public:
  Device() {
    // Static, so one root serves every Device of the process and outlives them, rather than being
    // set up anew for each benchmark.
    static lumaro_bench::BenchRoot root;
    JobRecorder::Get().Clear();
    // Set before the recorder is installed: keeping the bytes would store about 100 MB for each
    // image sent and put that copying into the measured time.
    JobRecorder::Get().KeepBytes(false);
    JobRecorder::Get().Install();
    NTDEVMODE devmode;
    SetDefaultDevModeH(&devmode, u"Bench", FALSE, FALSE);
    GDIINFO gdi{};
    DEVINFO dev{};
    HSURF patterns[HS_DDI_MAX];
    std::u16string name = u"Bench";
    pdev_ = static_cast<DEVDATA*>(DrvEnablePDEV(&devmode.dmPublic, name.data(), HS_DDI_MAX, patterns, sizeof gdi,
                                                reinterpret_cast<ULONG*>(&gdi), sizeof dev, &dev, HDEV{}, name.data(),
                                                HANDLE{}));
    // The driver's entries are handed a surface, not the device record, so this link has to be in
    // place before DrvStartDoc and the drawing calls.
    so_.dhpdev = pdev_;
    DrvStartDoc(&so_, const_cast<LPWSTR>(u"bench"), 1);
  }
  ~Device() {
    // Taken down in the reverse order of the constructor: the document ends while its device
    // record still exists, and the recorder goes last, so it is still installed for whatever the
    // end of the document writes.
    DrvEndDoc(&so_, 0);
    DrvDisablePDEV(pdev_);
    JobRecorder::Get().Uninstall();
    JobRecorder::Get().Clear();
  }
  // True when the device was enabled and its document has a job context; the benchmarks test it
  // before they send anything.
  bool ok() const { return pdev_ != nullptr && pdev_->jobContext != nullptr; }
  DEVDATA* pdev() { return pdev_; }
  SURFOBJ* surface() { return &so_; }

 private:
  DEVDATA* pdev_ = nullptr;
  SURFOBJ so_{};
};

// The image both transports read, built at the first call and kept for the process. Byte i holds i
// * 31 modulo 256 (0, 31, 62 and so on, byte 9 being 279 - 256 = 23), so neighbouring bytes
// differ, and filling it touches the memory in advance.
std::vector<std::uint8_t>& Image() {
  static std::vector<std::uint8_t> image = [] {
    std::vector<std::uint8_t> bytes(kImageBytes);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 31);
    return bytes;
  }();
  return image;
}

void BM_SendSurfObj_Letter600Dpi24Bit(benchmark::State& state) {
  Device device;
  if (!device.ok()) return state.SkipWithError("no device");
  SURFOBJ image{};
  image.sizlBitmap = SIZEL{kWidth, kHeight};
  image.cjBits = static_cast<ULONG>(kImageBytes);
  image.pvBits = image.pvScan0 = Image().data();
  // A row is 5100 * 3 = 15,300 bytes, already a multiple of four, so rows need no padding and the
  // stride times the height equals kImageBytes. The positive stride makes pvScan0 the same address
  // as pvBits.
  image.lDelta = kWidth * 3;
  image.iBitmapFormat = BMF_24BPP;
  for (auto _ : state) {
    if (SendSurfObj(device.pdev(), &image, nullptr, 0) != 0) return state.SkipWithError("send failed");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kImageBytes));
  // Megabytes are counted as 1e6 bytes here, so ten images make 1009.8 MB; the memcpy peer counts
  // the same way, and the two rates can be compared directly.
  state.counters["MB/s"] = benchmark::Counter(static_cast<double>(state.iterations() * kImageBytes) / 1e6,
                                              benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SendSurfObj_Letter600Dpi24Bit)->Unit(benchmark::kMillisecond);

void BM_Memcpy_Letter600Dpi24Bit(benchmark::State& state) {
  // The vector zeroes its bytes when it is built, so the target's memory is already written to
  // once before the timing starts.
  std::vector<std::uint8_t> to(kImageBytes);
  for (auto _ : state) {
    std::memcpy(to.data(), Image().data(), kImageBytes);
    // Nothing reads the copy, so this barrier makes the compiler treat the memory as used and keep
    // the memcpy.
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kImageBytes));
  state.counters["MB/s"] = benchmark::Counter(static_cast<double>(state.iterations() * kImageBytes) / 1e6,
                                              benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Memcpy_Letter600Dpi24Bit)->Unit(benchmark::kMillisecond);

void BM_DrvPaint_OneRectangleClip(benchmark::State& state) {
  Device device;
  if (!device.ok()) return state.SkipWithError("no device");
  // The clip's bounds are its single rectangle, 190 x 90 pixels, which keeps the clip data sent
  // with the call small.
  CLIPOBJ clip{0, RECTL{10, 10, 200, 100}, DC_RECT, FC_RECT, 0, 0};
  BRUSHOBJ brush{0x336699, nullptr, 0};
  POINTL origin{0, 0};
  for (auto _ : state) benchmark::DoNotOptimize(DrvPaint(device.surface(), &clip, &brush, &origin, 0x0D0D));
  state.counters["calls/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DrvPaint_OneRectangleClip);

void BM_DrvBitBlt_NoSource(benchmark::State& state) {
  Device device;
  if (!device.ok()) return state.SkipWithError("no device");
  RECTL target{10, 10, 200, 100};
  BRUSHOBJ brush{0x336699, nullptr, 0};
  POINTL origin{0, 0};
  // The null arguments are the source, mask, clip, colour translation and the source and mask
  // points; the target rectangle and the brush are what the call has to carry.
  for (auto _ : state)
    benchmark::DoNotOptimize(DrvBitBlt(device.surface(), nullptr, nullptr, nullptr, nullptr, &target, nullptr, nullptr,
                                       &brush, &origin, 0xF0F0));
  state.counters["calls/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DrvBitBlt_NoSource);

// The BitBlt packet with a solid brush and its one-rectangle clip, as one
// write that completes the call.
std::vector<std::uint8_t> BitBltWrite() {
  using namespace bitblt_packet;
  // Room for the fixed BitBlt part, the clip's header and one rectangle of four 32-bit values. The
  // zero fill matters: fields not stored below, such as the left and top of both rectangles, stay
  // 0.
  std::vector<std::uint8_t> w(kSize + clip_packet::kHeaderSize + 16, 0);
  lumaro::StoreLE32(w.data(), BLOCK_BITBLT | BLOCK_LAST);
  lumaro::StoreLE32(w.data() + kClipPresent, 1);
  lumaro::StoreLE32(w.data() + kTargetPresent, 1);
  // Offsets 8 and 12 into the rectangle are its right and bottom, so the target runs from 0, 0 to
  // 200, 100, the same area as the clip's rectangle.
  lumaro::StoreLE32(w.data() + kTarget + 8, 200);
  lumaro::StoreLE32(w.data() + kTarget + 12, 100);
  lumaro::StoreLE32(w.data() + kBrushType, BRUSH_SOLID);
  lumaro::StoreLE32(w.data() + kRop4, 0xF0F0);
  // The clip block follows directly behind the fixed part. The plain kSize is the BitBlt part's
  // length, while clip_packet::kSize below is the offset of a field inside the clip block.
  std::uint8_t* clip = w.data() + kSize;
  lumaro::StoreLE32(clip, BLOCK_CLIP);
  // The stored size covers the clip's header and its one rectangle, so it has to grow by 16 with
  // each further rectangle, along with the count and the vector's length.
  lumaro::StoreLE32(clip + clip_packet::kSize, clip_packet::kHeaderSize + 16);
  lumaro::StoreLE32(clip + clip_packet::kCount, 1);
  lumaro::StoreLE32(clip + clip_packet::kRects + 8, 200);
  lumaro::StoreLE32(clip + clip_packet::kRects + 12, 100);
  return w;
}

void BM_Dispatch_BitBlt121_NamedMutex(benchmark::State& state) {
  static lumaro_bench::BenchRoot root;
  DeviceContext* job = QXDrvSplStartDoc(HANDLE{}, 1);
  std::vector<std::uint8_t> write = BitBltWrite();
  DWORD written = 0;
  for (auto _ : state) {
    QXDrvSplWritePrinter(job, write.data(), static_cast<DWORD>(write.size()), &written);
    // The count written back has to equal the packet's length; anything else stops the run, so
    // that refused writes are not timed as dispatches.
    if (written != write.size()) return state.SkipWithError("write refused");
  }
  QXDrvSplClose(job);
  state.counters["calls/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Dispatch_BitBlt121_NamedMutex);

// Calls DispatchWrite directly with the same packet, so the gap to the named-mutex run shows what
// QXDrvSplWritePrinter and its machine-wide lock add to the dispatch.
void BM_Dispatch_BitBlt121_LocalMutex(benchmark::State& state) {
  static lumaro_bench::BenchRoot root;
  DeviceContext* job = QXDrvSplStartDoc(HANDLE{}, 1);
  std::vector<std::uint8_t> write = BitBltWrite();
  std::mutex local;
  for (auto _ : state) {
    // Taken and released in each pass, as a lock held for one write would be; the mutex is local
    // to this function and one thread uses it, so it never waits.
    std::lock_guard lock(local);
    if (!DispatchWrite(job, write.data(), static_cast<std::uint32_t>(write.size())))
      return state.SkipWithError("write refused");
  }
  QXDrvSplClose(job);
  state.counters["calls/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Dispatch_BitBlt121_LocalMutex);

}  // namespace

BENCHMARK_MAIN();
