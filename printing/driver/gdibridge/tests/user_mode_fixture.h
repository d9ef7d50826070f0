// Tests of the user-mode half: the printer of DriverTest with what the
// user-mode half needs (capability file, stand-in alertbox), the drawing
// functions and page renderers replaced by the spies, and helpers that write
// crafted packets into a job of its own.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/kernel/debug_output.h"
#include "printing/driver/gdibridge/packets/packet_layout.h"
#include "printing/driver/gdibridge/tests/drawing_spy.h"
#include "printing/driver/gdibridge/tests/driver_fixture.h"
#include "printing/driver/gdibridge/user_mode/spooler_calls.h"

namespace gdibridge_test {

// Little-endian packet bytes built field by field.
class Bytes {
 public:
  explicit Bytes(std::size_t size) : b_(size, 0) {}
  Bytes& U32(std::size_t at, std::uint32_t v) {
    lumaro::StoreLE32(b_.data() + at, v);
    return *this;
  }
  Bytes& U16(std::size_t at, std::uint16_t v) {
    lumaro::StoreLE16(b_.data() + at, v);
    return *this;
  }
  Bytes& Rect(std::size_t at, LONG l, LONG t, LONG r, LONG b) {
    return U32(at, l).U32(at + 4, t).U32(at + 8, r).U32(at + 12, b);
  }
  Bytes& Last() { return U32(0, lumaro::LoadLE32(b_.data()) | gdibridge::BLOCK_LAST); }
  std::vector<std::uint8_t>& data() { return b_; }

 private:
  std::vector<std::uint8_t> b_;
};

inline Bytes StartDocPacket(const NTDEVMODE& devmode, bool restart = false) {
  Bytes p(gdibridge::startdoc_packet::kSize);
  p.U32(0, gdibridge::BLOCK_STARTDOC);
  std::memcpy(p.data().data() + gdibridge::startdoc_packet::kDevmode, &devmode, sizeof devmode);
  p.U32(gdibridge::startdoc_packet::kRestart, restart ? 1 : 0);
  return p.Last();
}

inline Bytes ClipPacket(std::vector<RECTL> rects) {
  namespace c = gdibridge::clip_packet;
  Bytes p(c::kHeaderSize + 16 * rects.size());
  p.U32(0, gdibridge::BLOCK_CLIP).U32(c::kSize, static_cast<std::uint32_t>(p.data().size()));
  p.U32(c::kCount, static_cast<std::uint32_t>(rects.size()));
  for (std::size_t i = 0; i < rects.size(); ++i)
    p.Rect(c::kRects + 16 * i, rects[i].left, rects[i].top, rects[i].right, rects[i].bottom);
  return p;
}

inline Bytes SurfaceHeader(std::uint32_t width, std::uint32_t height, std::uint32_t bits, std::uint32_t chunks) {
  namespace s = gdibridge::surface_packet;
  Bytes p(s::kMinSize);
  p.U32(0, gdibridge::BLOCK_SURFACE).U32(s::kWidth, width).U32(s::kHeight, height).U32(s::kBitsSize, bits);
  p.U32(s::kStride, width).U32(s::kFormat, BMF_8BPP).U32(s::kChunkCount, chunks);
  return p;
}

inline std::string DebugLog() {
  std::ifstream in(lumaro::DebugLogPath());
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class UserModeTest : public DriverTest {
 protected:
  void SetUp() override {
    DriverTest::SetUp();
    Recorder().Uninstall();
    ASSERT_TRUE(PrepareUserModeHalf(root_, printer_));
    Spy().Clear();
  }
  void TearDown() override {
    if (job_ != nullptr) CloseJob();
    Spy().Clear();
    DriverTest::TearDown();
  }

  static DrawingSpy& Spy() { return DrawingSpy::Get(); }
  static std::size_t Reports() { return alertmon_test::FakeAlertboxCalls().size(); }

  // A job of its own, started with the devmode: true when its start was taken.
  bool OpenJob(const NTDEVMODE& devmode = SmallPage()) {
    job_ = gdibridge::QXDrvSplStartDoc(HANDLE(), 7);
    return job_ != nullptr && Write(StartDocPacket(devmode)) == gdibridge::startdoc_packet::kSize;
  }
  void CloseJob() {
    gdibridge::QXDrvSplEndDoc(job_);
    gdibridge::QXDrvSplClose(job_);
    job_ = nullptr;
  }
  // The bytes written: the write's size, or 0.
  DWORD Write(Bytes packet) { return Write(packet.data()); }
  DWORD Write(std::vector<std::uint8_t>& bytes) {
    DWORD written = 12345;
    gdibridge::QXDrvSplWritePrinter(job_, bytes.data(), static_cast<DWORD>(bytes.size()), &written);
    return written;
  }

  gdibridge::DeviceContext* job_ = nullptr;
};

}  // namespace gdibridge_test
