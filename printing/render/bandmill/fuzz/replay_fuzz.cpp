// Fuzzes the replay with arbitrary spool contents: the input is a run of
// objects, each taken at the size its own header claims (clamped to what is
// left), all listed in one index block appended after them. Every band of the
// page is then replayed in every built-in layout.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <vector>

#include "platform/base/byte_order.h"
#include "printing/printcore/qxbitmap.h"
#include "printing/render/bandmill/bandmill.h"
#include "printing/render/bandmill/fuzz/fuzz_spool.h"
#include "printing/render/bandmill/page_profiling.h"

// The fuzz build leaves basekit out: no profiling.
namespace bandmill {
void ProfileSpoolWriteStart() {}
void ProfileSpoolWriteStop() {}
void ProfilePageEnd() {}
}  // namespace bandmill

namespace {

// Host memory for the replay, keyed by handle. Handles count up from 1 because 0 means a refused
// allocation. A map node does not move, so a pointer from Lock stays good while other blocks come
// and go.
struct Host {
  std::map<std::uint32_t, std::vector<std::uint8_t>> blocks;
  std::uint32_t next = 1;
};

std::uint32_t Alloc(void* h, void*, std::uint16_t, std::uint32_t size) {
  auto* host = static_cast<Host*>(h);
  // Requests above 1 MB are refused, which bounds memory and also drives the replay through its
  // allocation failures.
  if (size > (1u << 20)) return 0;
  host->blocks[host->next].assign(size, 0);
  return host->next++;
}
void* Lock(void* h, std::uint32_t handle) {
  auto* host = static_cast<Host*>(h);
  auto it = host->blocks.find(handle);
  return it == host->blocks.end() ? nullptr : it->second.data();
}
void Free(void* h, std::uint32_t handle, void*) { static_cast<Host*>(h)->blocks.erase(handle); }
void Unlock(void*, std::uint32_t) {}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first two bytes also choose the pattern scale, the palette and the second pass's argument,
  // so shorter input cannot be used.
  if (size < 2 || size > 200000) return 0;
  std::vector<std::uint8_t>& spool = FuzzSpool();
  spool.assign(data, data + size);
  std::vector<std::pair<std::uint32_t, std::uint32_t>> entries;
  // The index holds 6 bytes and then 8 per entry, so 8190 entries fill exactly the 65526 bytes
  // appended below.
  for (std::size_t at = 0; at + 12 <= size && entries.size() < 8190;) {
    entries.emplace_back(lumaro::LoadLE32(data + at), static_cast<std::uint32_t>(at));
    const std::uint32_t total = lumaro::LoadLE32(data + at + 8);
    // The step is at least 12, so a claimed size of 0 still moves on. In 100 bytes, an object at
    // 20 claiming 500 is cut to 80 and ends the run.
    at += std::max<std::uint32_t>(12, std::min<std::uint32_t>(total, static_cast<std::uint32_t>(size - at)));
  }
  // Entries are ordered by id, then by offset; objects that share an id all stay listed, side by
  // side.
  std::sort(entries.begin(), entries.end());
  const std::uint32_t top = static_cast<std::uint32_t>(spool.size());
  spool.resize(top + 65526, 0);
  lumaro::StoreLE16(spool.data() + top + 4, static_cast<std::uint16_t>(entries.size()));
  for (std::size_t i = 0; i < entries.size(); ++i) {
    lumaro::StoreLE32(spool.data() + top + 6 + 8 * i, entries[i].first);
    lumaro::StoreLE32(spool.data() + top + 10 + 8 * i, entries[i].second);
  }

  Host host;
  RBPACALLBACKS callbacks{};
  callbacks.RBPAGlobalAlloc = &Alloc;
  callbacks.RBPAGlobalLock = &Lock;
  callbacks.RBPAGlobalFree = &Free;
  callbacks.RBPAGlobalUnLock = &Unlock;
  PAGESTUFFtag page{};
  page.pageExtentX = 64;
  page.pageExtentY = 48;
  page.bandCount = 3;
  page.bandHeight = 16;
  page.lastBandHeight = 16;
  page.patternScaleX = page.patternScaleY = static_cast<std::uint8_t>(1 + data[0] % 4);
  static std::uint8_t palette[1024];
  for (std::uint32_t renderer : {0u, 4u, 10u, 15u}) {
    const bool oneBit = renderer == 0 || renderer == 4;
    const std::uint8_t planes = (renderer == 4 || renderer == 15) ? 3 : 1;
    const std::uint16_t widthBytes = oneBit ? 8 : 64;
    std::vector<std::uint8_t> bits(static_cast<std::size_t>(widthBytes) * planes * 16, 0xFF);
    QXBITMAP bm{};
    bm.bmWidth = 64, bm.bmHeight = 16, bm.bmWidthBytes = widthBytes;
    bm.bmPlanes = planes, bm.bmBitsPixel = oneBit ? 1 : 8;
    bm.bmBits = bits.data();
    ReplayPage rp{};
    // A failed open is not followed by a close, so it must give back its own blocks or the check
    // at the end traps.
    if (RLOpenPage(&rp, &page, renderer, (data[1] & 1) ? palette : nullptr, &callbacks, &host, 3, top) != 0) continue;
    for (std::uint16_t band = 1; band <= 3; ++band) {
      RLRenderRPL(&rp, band, &bm, 0, 15);
      // The second pass draws over the first one's result with an argument from 0 to 15: a byte of
      // 19 gives 3.
      RLRenderRPL(&rp, band, &bm, static_cast<std::uint16_t>(data[1] % 16), 15);
    }
    RLCompact(&rp, 1000);
    RLClosePage(&rp);
  }
  if (!host.blocks.empty()) __builtin_trap();  // every block given back
  return 0;
}
