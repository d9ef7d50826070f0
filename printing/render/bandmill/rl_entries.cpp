/*
 * Entry points that replay a recorded page band by band. RLOpenPage checks the geometry and opens
 * a renderer, RLRenderRPL wraps the caller's bitmap and has RenderReplayBand fetch, clip and draw
 * the band, RLCompact gives cached memory back, and RLClosePage releases the rest. All of them
 * work on one ReplayPage, and the render context points into it, so the page must stay at the same
 * address while open.
 */
#include <cstring>

#include "platform/base/byte_order.h"
#include "printing/printcore/qxbitmap.h"
#include "printing/render/bandmill/band_replay.h"
#include "printing/render/bandmill/bandmill.h"
#include "printing/render/bandmill/display_list.h"
#include "printing/render/bandmill/object_cache.h"
#include "printing/render/bandmill/render_context.h"

using namespace bandmill;

// A null page is a size query. Otherwise the page is reset before any check, so close an open page
// before reusing it.
std::int16_t RLOpenPage(ReplayPage* page, const PAGESTUFFtag* d, std::uint32_t rendererId,
                        const void* rendererParameter, const RBPACALLBACKS* callbacks, void* hostContext,
                        std::uint32_t spoolFile, std::uint32_t firstIndexOffset) {
  if (page == nullptr) return kReplayPageSize;
  *page = ReplayPage{};
  if (d == nullptr || callbacks == nullptr) return kBadGeometry;
  const std::uint16_t height = d->landscape ? static_cast<std::uint16_t>(d->pageExtentX) : d->pageExtentY;
  const std::uint16_t width = d->landscape ? d->pageExtentY : static_cast<std::uint16_t>(d->pageExtentX);
  // The bands must add up exactly to the height: four bands of 100 rows and a last one of 50 need
  // 450.
  const std::uint16_t expected = static_cast<std::uint16_t>(d->bandHeight * (d->bandCount - 1) + d->lastBandHeight);
  if (height < d->bandHeight || height < d->lastBandHeight || height != expected) return kBadGeometry;
  page->pageWidth = width;
  page->bandCount = d->bandCount;
  page->bandHeight = d->bandHeight;
  page->lastBandHeight = d->lastBandHeight;
  page->spoolFile = spoolFile;
  if (spoolFile == 0) return -1;
  // The renderer is given this copy, so the caller's table need not outlive the call.
  page->callbacks = *callbacks;
  page->hostContext = hostContext;
  const std::int16_t r = OpenRenderer(page, &page->renderContext, rendererId, rendererParameter, hostContext,
                                      &page->callbacks, *d);
  if (r != 0) {
    page->hostContext = nullptr;
    return r;
  }
  page->firstIndexOffset = firstIndexOffset;
  return 0;
}

std::int16_t bandmill::RenderReplayBand(ReplayPage* page, std::uint16_t band, const BandTarget& target,
                              std::uint16_t firstRow, std::uint16_t lastRow) {
  // Bands count from 1, and the band number is also the object id to fetch.
  if (band < 1 || band > page->bandCount) return kBadBand;
  bool unreadable = false;
  const std::uint8_t* chunk = FetchObject(page, band, &unreadable);
  // A band list that the index names but that cannot be read back is lost
  // data, not an empty band.
  if (chunk == nullptr) return unreadable ? kBandFailed : kBandEmpty;
  if (lumaro::LoadLE32(chunk + kObjectSizeOffset) < kChunkHeaderBytes ||
      lumaro::LoadLE16(chunk + kObjectKindOffset) != kFirstChunkKind) {
    // Once the fetch has succeeded, every way out must release the object.
    ReleaseObject(page, band);
    return kBandFailed;
  }
  std::int16_t result = 0;
  const std::uint16_t chunkFirst = lumaro::LoadLE16(chunk + kChunkFirstRowOffset),
                      chunkLast = lumaro::LoadLE16(chunk + kChunkLastRowOffset);
  // Rows are relative to the chunk and inclusive. For a chunk of rows 200 to 299, rows 10 to 150
  // become 210 to 350, cut to 299, and the rectangle ends at 300.
  const std::uint16_t top = static_cast<std::uint16_t>(chunkFirst + firstRow);
  std::uint16_t bottom = static_cast<std::uint16_t>(chunkFirst + lastRow);
  if (chunkLast < bottom) bottom = chunkLast;
  // A first row beyond the chunk's end lands here as a failure, not as an empty band.
  if (page->renderContext == nullptr || static_cast<std::int16_t>(top) > static_cast<std::int16_t>(bottom)) {
    result = kBandFailed;
  } else {
    const std::uint16_t rect[4] = {0, top, page->pageWidth, static_cast<std::uint16_t>(bottom + 1)};
    if (ReplayBand(page->renderContext, target, rect, chunk) != 0) result = kBandFailed;
  }
  ReleaseObject(page, band);
  return result;
}

std::int16_t RLRenderRPL(ReplayPage* page, std::uint16_t band, QXBITMAP* bitmap, std::uint16_t firstRow,
                         std::uint16_t lastRow) {
  if (page == nullptr) return kBadBand;
  BandTarget target;
  if (bitmap != nullptr) {
    target.bits = static_cast<std::uint8_t*>(bitmap->bmBits);
    target.width = bitmap->bmWidth;
    target.height = bitmap->bmHeight;
    target.widthBytes = bitmap->bmWidthBytes;
    target.planes = bitmap->bmPlanes;
    target.bitsPerPixel = bitmap->bmBitsPixel;
  }
  return RenderReplayBand(page, band, target, firstRow, lastRow);
}

std::int16_t RLClosePage(ReplayPage* page) {
  if (page == nullptr) return 0;
  std::int16_t result = 0;
  // A failure here is only recorded, so the cache and index are still freed. Those steps need the
  // page's callbacks, hence the page is reset last.
  if (page->renderContext != nullptr && CloseRenderer(page->renderContext) != 0) result = kBandFailed;
  for (std::uint16_t i = 0; i < kReplayCacheSlots; ++i) EvictSlot(page, i);
  if (page->indexBuffer != nullptr) {
    HostMemory{&page->callbacks, page->hostContext, page}.UnlockFree(page->indexBufferHandle);
  }
  *page = ReplayPage{};
  return result;
}

std::uint32_t RLCompact(ReplayPage* page, std::uint32_t bytesWanted) {
  if (page == nullptr || bytesWanted == 0) return 0;
  std::uint32_t freed = 0;
  // Starts at the slot after lastSlot and wraps round, so lastSlot itself is the last to go.
  // Eviction stops once enough is freed, and the total may fall short or overshoot.
  for (int n = 1; n <= kReplayCacheSlots && freed < bytesWanted; ++n) {
    const std::uint16_t i = static_cast<std::uint16_t>((page->lastSlot + n) % kReplayCacheSlots);
    // Slots in use are passed over, since a replay may still be reading them.
    if (page->cacheSlot[i].id != 0 && !page->cacheSlot[i].inUse) freed += EvictSlot(page, i);
  }
  return freed;
}
