// A host for the band renderer's benchmarks, as the graphics driver is one:
// host memory behind the callback table, a spool kept in memory while a page
// is recorded and then written to a file below a root of the benchmark's own,
// and band bitmaps that the replay draws into.
#pragma once

#include <stdlib.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bench/bench_root.h"
#include "platform/base/system_root.h"
#include "platform/kernel/files.h"
#include "platform/kernel/handles.h"
#include "printing/printcore/qxbitmap.h"
#include "printing/render/bandmill/bandmill.h"

namespace bench {

// A root of the benchmark's own, removed at exit.
inline void EnsureRoot() { static lumaro_bench::BenchRoot root; }

class BandmillHost {
 public:
  // The device record: its first 16 bits are nonzero, so drawing entries
  // record into the page.
  std::uint16_t deviceType = 1;
  std::vector<std::uint8_t> spool;
  std::uint32_t topIndex = 0;
  RBPACALLBACKS callbacks{};

  BandmillHost() {
    callbacks.RBPAGlobalAlloc = [](void* h, void*, std::uint16_t, std::uint32_t size) -> std::uint32_t {
      auto* host = static_cast<BandmillHost*>(h);
      host->blocks_[host->next_].assign(size, 0);
      return host->next_++;
    };
    callbacks.RBPAGlobalLock = [](void* h, std::uint32_t handle) -> void* {
      return static_cast<BandmillHost*>(h)->blocks_[handle].data();
    };
    callbacks.RBPAGlobalFree = [](void* h, std::uint32_t handle, void*) {
      static_cast<BandmillHost*>(h)->blocks_.erase(handle);
    };
    callbacks.RBPAGlobalReAlloc = [](void* h, std::uint32_t, std::uint32_t handle, std::uint32_t size,
                                     std::uint32_t) -> std::uint32_t {
      static_cast<BandmillHost*>(h)->blocks_[handle].resize(size);
      return handle;
    };
    callbacks.RBPAGlobalUnLock = [](void*, std::uint32_t) {};
    callbacks.RBPAWriteSpool = [](std::uint32_t, void* h, const void* data, std::uint16_t length,
                                  std::uint32_t* position) -> std::uint16_t {
      auto* host = static_cast<BandmillHost*>(h);
      *position = static_cast<std::uint32_t>(host->spool.size());
      host->topIndex = *position;
      const auto* p = static_cast<const std::uint8_t*>(data);
      host->spool.insert(host->spool.end(), p, p + length);
      return 1;
    };
    callbacks.RBPAYieldCallback = [](void*) {};
  }
  ~BandmillHost() {
    if (file_ != HFILE_ERROR) _lclose(file_);
  }
  BandmillHost(const BandmillHost&) = delete;
  BandmillHost& operator=(const BandmillHost&) = delete;

  void* context() { return this; }

  // The recorded spool as a file for the replay: its OpenFile handle.
  std::uint32_t SpoolFile() {
    EnsureRoot();
    static int serial = 0;
    const std::string name = "C:\\bandmill" + std::to_string(++serial) + ".spl";
    HANDLE out = CreateFile(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(out, spool.data(), static_cast<DWORD>(spool.size()), &written, nullptr);
    CloseHandle(out);
    OFSTRUCT info;
    file_ = OpenFile(name.c_str(), &info, OF_READ);
    return static_cast<std::uint32_t>(file_);
  }

 private:
  std::map<std::uint32_t, std::vector<std::uint8_t>> blocks_;
  std::uint32_t next_ = 1;
  HFILE file_ = HFILE_ERROR;
};

// A 600 dpi A4 page in `bands` bands.
inline PAGESTUFFtag A4Page(std::uint16_t bands) {
  PAGESTUFFtag p{};
  p.resolutionX = p.resolutionY = 600;
  p.pageExtentX = 4960;
  p.pageExtentY = 7016;
  p.printableWidth = 4960;
  p.printableHeight = 7016;
  p.patternScaleX = p.patternScaleY = 4;
  p.dashScaleX = p.dashScaleY = 4;
  p.bandCount = bands;
  p.bandHeight = static_cast<std::uint16_t>(7016 / bands);
  p.lastBandHeight = static_cast<std::uint16_t>(7016 - (bands - 1) * p.bandHeight);
  p.fixed100 = 100;
  p.listKind = 1;
  return p;
}

// One band bitmap of the renderer's layout, reused for every band of a page
// as the driver reuses its band buffer.
struct BandBitmap {
  std::vector<std::uint8_t> bits;
  QXBITMAP bitmap{};

  BandBitmap(std::uint32_t renderer, std::uint16_t width, std::uint16_t rows) {
    const bool oneBit = renderer == 0 || renderer == 4;
    const std::uint8_t planes = (renderer == 4 || renderer == 15) ? 3 : 1;
    bitmap.bmWidth = width;
    bitmap.bmHeight = rows;
    bitmap.bmWidthBytes = static_cast<std::uint16_t>(oneBit ? (width + 15) / 16 * 2 : (width + 1) / 2 * 2);
    bitmap.bmPlanes = planes;
    bitmap.bmBitsPixel = oneBit ? 1 : 8;
    bits.assign(static_cast<std::size_t>(bitmap.bmWidthBytes) * planes * rows, 0xFF);
    bitmap.bmBits = bits.data();
  }
};

// Renders every band of an opened replay page into the band bitmap in turn.
inline void RenderBands(ReplayPage& replay, const PAGESTUFFtag& page, BandBitmap& band) {
  for (std::uint16_t b = 1; b <= page.bandCount; ++b) {
    const std::uint16_t rows = b == page.bandCount ? page.lastBandHeight : page.bandHeight;
    band.bitmap.bmHeight = rows;
    RLRenderRPL(&replay, b, &band.bitmap, 0, static_cast<std::uint16_t>(rows - 1));
  }
}

// Counts the records of a recorded spool's band lists: every record, and the
// line records (0x20, 0x22 and prepared line states 0x24). Knows the byte
// operands of the codes the drawing entries write.
struct RecordCount {
  std::uint64_t records = 0, lines = 0;
};

inline RecordCount CountRecords(const std::vector<std::uint8_t>& spool, std::uint32_t topIndex) {
  auto le16 = [&](std::size_t at) { return static_cast<std::uint32_t>(spool[at] | spool[at + 1] << 8); };
  auto le32 = [&](std::size_t at) { return le16(at) | le16(at + 2) << 16; };
  RecordCount count;
  for (std::uint32_t block = topIndex;;) {
    const std::uint32_t entries = le16(block + 4);
    for (std::uint32_t i = 0; i < entries; ++i) {
      const std::uint32_t at = le32(block + 6 + 8 * i + 4);
      const std::uint32_t kind = le16(at + 4);
      if (kind != 4 && kind != 9) continue;
      const std::uint32_t d = le16(at + 16), w = le16(at + 18), b = le16(at + 20);
      std::size_t p = at + 22 + 4 * d + 2 * w;
      const std::size_t end = p + b;
      while (p < end) {
        const std::uint8_t code = spool[p++];
        ++count.records;
        if (code == 0x20 || code == 0x22 || code == 0x24) ++count.lines;
        switch (code) {
          case 0x01: case 0x03: case 0x05: case 0x12: case 0x15: case 0x16: case 0x19: case 0x24: p += 1; break;
          case 0x22: case 0x40: p += 2; break;
          default: break;
        }
      }
    }
    const std::uint32_t previous = le32(block);
    if (previous == 0) break;
    block = previous;
  }
  return count;
}

// Replays every band of a recorded page into one band bitmap.
class PageReplay {
 public:
  PageReplay(BandmillHost& host, const PAGESTUFFtag& page, std::uint32_t renderer)
      : page_(page), band_(renderer, static_cast<std::uint16_t>(page.pageExtentX), page.bandCount == 1
                                                                                      ? page.lastBandHeight
                                                                                      : std::max(page.bandHeight, page.lastBandHeight)) {
    RLOpenPage(&replay_, &page_, renderer, nullptr, &host.callbacks, host.context(), host.SpoolFile(), host.topIndex);
  }
  ~PageReplay() { RLClosePage(&replay_); }

  // Every band once; false when a band failed.
  bool RenderPage() {
    bool ok = true;
    for (std::uint16_t b = 1; b <= page_.bandCount; ++b) {
      const std::uint16_t rows = b == page_.bandCount ? page_.lastBandHeight : page_.bandHeight;
      band_.bitmap.bmHeight = rows;
      ok = RLRenderRPL(&replay_, b, &band_.bitmap, 0, static_cast<std::uint16_t>(rows - 1)) >= 0 && ok;
    }
    return ok;
  }
  BandBitmap& band() { return band_; }

 private:
  PAGESTUFFtag page_;
  BandBitmap band_;
  ReplayPage replay_{};
};

}  // namespace bench
