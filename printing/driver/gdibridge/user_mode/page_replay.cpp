// A page's replay: one band of its black and colour logical pages at a time,
// from the display lists in the spool file or the temporary display-list file.
#include <new>

#include "printing/common/cs_mem_collection.h"
#include "printing/driver/gdibridge/user_mode/ddi_page.h"
#include "printing/printcore/bitmap_obj.h"
#include "printing/printcore/spool_file.h"
#include "printing/printcore/vp_api.h"

namespace gdibridge {
namespace {

// Renders one band per call for the page's black and colour logical pages. The first call loads a
// spooled page if needed and opens a replay for each logical page that exists; the two handles
// outlast the call, so later bands go straight to rendering. Each plane is cleared to 0xFF,
// replayed into its bitmap and reported through its own ink flag. A replay failure is translated
// into a job error and kept in the context's drawError, where the first one stays.
constexpr std::int16_t kBandEmpty = 1;

// A replay failure as the job's sticky error.
std::int32_t MapReplayFailure(std::int32_t result) {
  switch (result) {
    case -7: return -3;
    case -5:
    case -4:
    case -3:
    case -1: return -14;
    // This also takes the -6 that RenderKestrel uses when the renderer has no RLRenderRPL entry.
    default: return kPageReplayFailed;
  }
}

std::int32_t OpenReplay(DeviceContext* context, const PAGESTUFFtag& page, std::uint32_t rendererId,
                        std::uint32_t file, std::uint32_t listPosition, ReplayPage** handle) {
  const RBPROCTABLE& procs = context->driverData->rbProcs;
  if (procs.RLOpenPage == nullptr) return kPageReplayFailed;
  procs.RLOpenPage(nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0, 0);  // the size query; the type is ours
  void* block = nullptr;
  if (context->memory == nullptr) return kPageNoMemory;
  if (const std::int32_t result = context->memory->NewBlockPtrA(sizeof(ReplayPage), 1, &block, nullptr, 0);
      result != 0)
    return result;
  *handle = new (block) ReplayPage{};
  if (procs.RLOpenPage(*handle, &page, DDIPage::GetRendID(rendererId), nullptr, &context->driverData->rbCallbacks,
                       context, file, listPosition) != 0)
    return kPageReplayFailed;
  return 0;
}

}  // namespace

std::int32_t DDIPage::RenderKestrel(DeviceContext* context, BITMAP_OBJ* kBitmap, BITMAP_OBJ* colorBitmap,
                                    std::uint16_t bandIndex, std::int32_t* kInked, std::int32_t* colorInked) {
  if (context == nullptr || context->driverData == nullptr || kInked == nullptr || colorInked == nullptr ||
      (kBitmap == nullptr && colorBitmap == nullptr))
    return kPageBadPointer;
  *kInked = *colorInked = 0;
  // The page record is loaded before anything below reads the page kinds, descriptors and list
  // positions.
  if (IsSpooledJob(context) && pageData.pageLoaded == 0) {
    const std::int32_t result = UnSpoolPage(context->spoolFile, context, pageNode.recordStart, pageNode.recordLength);
    if (result < 0) return result;
  }
  // A logical page that exists needs its bitmap: else its band would be lost.
  if ((kPageKind != -1 && kBitmap == nullptr) || (colorPageKind != -1 && colorBitmap == nullptr))
    return kPageBadPointer;

  // Both handles are null only until a replay has been opened, so later bands skip this block.
  if (kReplayer == nullptr && colorReplayer == nullptr) {
    const std::uint32_t file = context->tempFile != 0 ? context->tempFile : SFGetFileHandle(context->spoolFile);
    if (kPageKind != -1) {
      const std::int32_t result =
          OpenReplay(context, kPage, static_cast<std::uint32_t>(std::int32_t{kRendererId}), file, kListPosition,
                     &kReplayer);
      if (result < 0) return result;
    }
    if (colorPageKind != -1) {
      const std::int32_t result =
          OpenReplay(context, colorPage, colorRendererId, file, colorListPosition, &colorReplayer);
      if (result < 0) return result;
    }
  }

  const std::uint16_t band = static_cast<std::uint16_t>(bandIndex + 1);
  const RBPROCTABLE& procs = context->driverData->rbProcs;
  // A null replay marks a logical page that does not exist; the loop then never touches its
  // bitmap, which may be null.
  struct Plane {
    ReplayPage* replay;
    BITMAP_OBJ* bitmap;
    const PAGESTUFFtag& page;
    std::int32_t* inked;
  };
  for (const Plane& plane : {Plane{kPageKind != -1 ? kReplayer : nullptr, kBitmap, kPage, kInked},
                             Plane{colorPageKind != -1 ? colorReplayer : nullptr, colorBitmap, colorPage, colorInked}}) {
    if (plane.replay == nullptr) continue;
    if (const std::int32_t filled = plane.bitmap->FillBitmap(0xFF); filled < 0) return filled;
    // The renderer counts bands from 1: with bandCount 5, bandIndex 3 becomes band 4 and takes
    // bandHeight, while bandIndex 4 becomes band 5 and takes lastBandHeight.
    const std::uint16_t rows = band < bandCount ? plane.page.bandHeight : plane.page.lastBandHeight;
    const std::int16_t result =
        procs.RLRenderRPL != nullptr
            ? procs.RLRenderRPL(plane.replay, band, plane.bitmap->GetHeader(), 0, static_cast<std::uint16_t>(rows - 1))
            : -6;
    if (result >= 0) {
      // An empty band is a success that leaves the flag at 0, so the caller can tell a blank plane
      // from an inked one.
      if (result != kBandEmpty) *plane.inked = 1;
      continue;
    }
    // An earlier error wins: if drawError is already -14, a replay result of -7 still returns -14,
    // not -3.
    if (context->drawError >= 0) context->drawError = MapReplayFailure(result);
    BrmLogInternalError(context->drawError, __FILE__, __LINE__);
    return context->drawError;
  }
  return 0;
}

}  // namespace gdibridge
