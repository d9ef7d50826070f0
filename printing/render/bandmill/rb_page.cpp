/*
 * Records one page as band outputs and spooled objects, and keeps an index that maps each indexed
 * object's id to its spool position. The constructor checks the renderer and the geometry before
 * it allocates; band outputs are made only when first asked for. Objects go out through PageWrite,
 * which adds indexed ones to the current index block and spools that block when it is full. The
 * destructor closes the glyph set and the bands first and writes the last index block after them.
 * The first failure stays in the page handle and stops later object writes.
 */
#include "printing/render/bandmill/rb_page.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

#include "platform/base/byte_order.h"
#include "printing/render/bandmill/band_recorder.h"
#include "printing/render/bandmill/direct_output.h"
#include "printing/render/bandmill/display_list.h"
#include "printing/render/bandmill/glyph_set.h"
#include "printing/render/bandmill/page_profiling.h"

namespace bandmill {
namespace {

// Shared by every page of the process; pages of several jobs may be recorded
// on different threads.
std::atomic<std::uint32_t> g_pageSerial{0};

// The value comes from the caller's own fetch_add, so two threads never share one increment. Zero
// is skipped when the counter wraps.
std::uint32_t NextSerial() {
  std::uint32_t s = g_pageSerial.fetch_add(1) + 1;
  while (s == 0) s = g_pageSerial.fetch_add(1) + 1;
  return s;
}

// Bands are cut along the width on a landscape page and along the height otherwise. All but the
// last have the full band height: an extent of 3300 with 7 bands of 512 needs a last band of 3300
// - 6 * 512 = 228. The comparisons with the extent come first and keep the product within 32 bits.
bool GeometryAddsUp(const PAGESTUFFtag& p) {
  if (p.pageExtentX < 0 || p.pageExtentY > 32767) return false;
  const std::uint32_t extent = p.landscape ? static_cast<std::uint16_t>(p.pageExtentX) : p.pageExtentY;
  const std::uint32_t n = p.bandCount;
  if (extent < n || extent < p.bandHeight || extent < p.lastBandHeight) return false;
  return n >= 1 && extent == (n - 1) * p.bandHeight + p.lastBandHeight;
}

// Sorts the valid entries of an index block by id, ascending.
void SortIndexBlock(std::uint8_t* block) {
  // The block starts with the 4-byte position of the block before it and a 2-byte count; each
  // entry is a 4-byte id followed by a 4-byte position.
  const std::uint16_t count = lumaro::LoadLE16(block + 4);
  std::vector<std::pair<std::uint32_t, std::uint32_t>> entries(count);
  std::uint8_t* e = block + kIndexEntriesOffset;
  for (std::uint16_t i = 0; i < count; ++i) {
    entries[i] = {lumaro::LoadLE32(e + 8 * i), lumaro::LoadLE32(e + 8 * i + 4)};
  }
  std::make_heap(entries.begin(), entries.end());
  std::sort_heap(entries.begin(), entries.end());
  for (std::uint16_t i = 0; i < count; ++i) {
    lumaro::StoreLE32(e + 8 * i, entries[i].first);
    lumaro::StoreLE32(e + 8 * i + 4, entries[i].second);
  }
}

}  // namespace

// With a budget of 300000 and 7 bands, 164738 / 8 gives 20592. A small remainder is raised to 100,
// so very tight budgets can be exceeded.
std::uint16_t ChunkBudget(std::uint32_t memoryBudget, std::uint16_t bandCount) {
  const std::uint32_t perBand = (memoryBudget - 135262u) / (bandCount + 1u);
  return static_cast<std::uint16_t>(std::clamp<std::uint32_t>(perBand, 100, 64974));
}

// Ids 1 to 3, 5 to 9, 11 to 13, 16 and 17 are refused, and the constructor then fails the page
// with kBadRenderer.
bool IsRecordableRenderer(std::uint32_t id) {
  return id == 0 || id == 4 || id == 10 || id == 14 || id == 15 || id > 17;
}

// A failure returns early and is reported only through the handle's result. The members not yet
// reached keep their null defaults, which the destructor tests for.
RBPage::RBPage(const PAGESTUFFtag& page, std::uint32_t rendererId, void* hostContext, RBPAGEHANDLE* handle,
               bool direct, std::uint32_t memoryBudget)
    : handle_(handle) {
  serial_ = NextSerial();
  if (direct) flags_ |= 2;
  memory_.callbacks = &handle->callbacks;
  memory_.host = hostContext;
  memory_.owner = nullptr;
  rendererId_ = rendererId;
  if (!IsRecordableRenderer(rendererId)) {
    Fail(kBadRenderer);
    return;
  }
  page_ = page;
  if (!GeometryAddsUp(page_)) {
    Fail(kBadArgument);
    return;
  }
  // NewId increments before it returns, so a page of 7 bands hands out 8 first and leaves the
  // lower numbers alone.
  idCounter_ = page_.bandCount;
  chunkBudget_ = ChunkBudget(memoryBudget, page_.bandCount);
  bandTable_ = memory_.AllocLocked(kMovableZeroFixed, page_.bandCount * 4u, &bandTableHandle_);
  if (bandTable_ == nullptr) {
    Fail(kNoMemory);
    return;
  }
  // The host block holds the 32-bit table of the stored layout; the native
  // pointers live beside it.
  nativeBands_.assign(page_.bandCount, nullptr);
  glyphSet_ = new (std::nothrow) RBGlyphSet(this);
  if (glyphSet_ == nullptr) {
    Fail(kNoMemory);
    return;
  }
  scanGroup_ = 1;
  // Selector 0 makes PageWrite succeed without writing, so a direct page spools nothing.
  listSelector_ = direct ? 0 : page_.listKind;
}

RBPage::~RBPage() {
  if (glyphSet_ != nullptr) {
    glyphSet_->close();
    delete glyphSet_;
  }
  // The bands go before the index block, so that any object they still write can get its entry.
  for (RBBandOutput*& band : nativeBands_) {
    if (band != nullptr) band->destroy(1);
    band = nullptr;
  }
  if (index_ != nullptr) {
    // Always the page's last write: the host hands its position to the replay.
    SortIndexBlock(index_);
    std::uint32_t position = 0;
    if (!direct() && listSelector_ != 0) {
      ProfileSpoolWriteStart();
      const std::uint16_t ok = memory_.callbacks->RBPAWriteSpool(listSelector_, memory_.host, index_,
                                                                 static_cast<std::uint16_t>(kIndexBlockBytes), &position);
      ProfileSpoolWriteStop();
      if (ok == 0) Fail(kSpoolWriteFailed);
    }
    memory_.UnlockFree(indexHandle_);
    index_ = nullptr;
  }
  if (bandTable_ != nullptr) memory_.UnlockFree(bandTableHandle_);
  ProfilePageEnd();
}

std::uint16_t RBPage::lastPageRow() const {
  const std::uint16_t extent = page_.landscape ? static_cast<std::uint16_t>(page_.pageExtentX) : page_.pageExtentY;
  // GeometryAddsUp demands at least one band and an extent no smaller than the band count, so the
  // subtraction cannot wrap on an accepted page.
  return static_cast<std::uint16_t>(extent - 1);
}

std::uint16_t RBPage::BandOfRow(std::int32_t row) const {
  // A single-band page may pass the geometry check with a band height of 0; this test keeps the
  // division below from seeing it. With 7 bands of 512, row 1023 is in band 1 and row 4000 is held
  // to band 6.
  if (row <= 0 || page_.bandCount <= 1 || page_.bandHeight == 0) return 0;
  const std::int32_t band = row / page_.bandHeight;
  return static_cast<std::uint16_t>(band < page_.bandCount ? band : page_.bandCount - 1);
}

RBBandOutput* RBPage::band(std::uint16_t i) {
  if (i >= nativeBands_.size()) return nullptr;
  if (nativeBands_[i] != nullptr) return nativeBands_[i];
  RBBandOutput* out = MakeBandOutput(i);
  if (out == nullptr) {
    Fail(kNoMemory);
    return nullptr;
  }
  // Also true when the page failed earlier: a band already made is still returned above, but no
  // new one is kept.
  if (result() != kOk) {
    out->destroy(1);
    return nullptr;
  }
  nativeBands_[i] = out;
  return out;
}

RBBandOutput* RBPage::MakeBandOutput(std::uint16_t i) {
  if (direct()) return new (std::nothrow) RBDirectOutput(this);
  return new (std::nothrow) RBBandRecorder(this, i);
}

bool RBPage::WriteIndexBlock() {
  SortIndexBlock(index_);
  std::uint32_t position = 0;
  ProfileSpoolWriteStart();
  const std::uint16_t ok = memory_.callbacks->RBPAWriteSpool(listSelector_, memory_.host, index_,
                                                             static_cast<std::uint16_t>(kIndexBlockBytes), &position);
  ProfileSpoolWriteStop();
  if (ok == 0) {
    Fail(kSpoolWriteFailed);
    return false;
  }
  // The position of the block just written goes into the emptied block, which chains the blocks
  // backwards. Only the ids are cleared; the count decides which entries are valid.
  lumaro::StoreLE32(index_, position);
  lumaro::StoreLE16(index_ + 4, 0);
  for (std::uint16_t i = 0; i < kIndexCapacity; ++i) lumaro::StoreLE32(index_ + kIndexEntriesOffset + 8 * i, 0);
  return true;
}

int RBPage::PageWrite(bool indexed, const void* data, std::uint16_t length) {
  if (length == 0 || direct() || listSelector_ == 0) return 1;
  // After the first failure the page is discarded: nothing more is written
  // but the final index block.
  if (result() != kOk) return 0;
  // A full block is spooled before the object, which leaves room for the new entry.
  if (indexed && index_ != nullptr && lumaro::LoadLE16(index_ + 4) >= kIndexCapacity) {
    if (!WriteIndexBlock()) return 0;
  }
  std::uint32_t position = 0;
  ProfileSpoolWriteStart();
  const std::uint16_t ok = memory_.callbacks->RBPAWriteSpool(listSelector_, memory_.host, data, length, &position);
  ProfileSpoolWriteStop();
  if (ok == 0) {
    Fail(kSpoolWriteFailed);
    return 0;
  }
  if (indexed) {
    if (index_ == nullptr) {
      index_ = static_cast<std::uint8_t*>(memory_.AllocLocked(kMovableZeroFixed, kIndexBlockBytes, &indexHandle_));
      if (index_ == nullptr) {
        Fail(kNoMemory);
        return 0;
      }
    }
    const std::uint16_t count = lumaro::LoadLE16(index_ + 4);
    std::uint8_t* entry = index_ + kIndexEntriesOffset + 8 * count;
    // An indexed object must begin with its id as 4 little-endian bytes, since the entry's id is
    // read from there.
    lumaro::StoreLE32(entry, lumaro::LoadLE32(static_cast<const std::uint8_t*>(data)));
    lumaro::StoreLE32(entry + 4, position);
    lumaro::StoreLE16(index_ + 4, static_cast<std::uint16_t>(count + 1));
  }
  return 1;
}

void RBPage::NewScanGroup() {
  ++scanGroup_;
  // Reached after 65535 calls from 1. Numbers are reused from here on, so each band's run is
  // reset; band(i) also creates the bands that do not exist yet.
  if (scanGroup_ == 0) {
    scanGroup_ = 1;
    for (std::uint16_t i = 0; i < nativeBands_.size(); ++i) {
      if (RBBandOutput* out = band(i)) out->ResetRun();
    }
  }
}

}  // namespace bandmill
