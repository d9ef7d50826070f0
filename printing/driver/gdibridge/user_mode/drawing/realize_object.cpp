// RealizeObject and the physical objects' life: creation from the logical
// object, colour content, release of the realisations, the object cache.
#include <cstring>
#include <new>

#include "platform/base/byte_order.h"
#include "printing/common/cs_mem_collection.h"
#include "printing/driver/gdibridge/user_mode/ddi_page.h"
#include "printing/driver/gdibridge/user_mode/drawing/physical_objects.h"
#include "printing/driver/gdibridge/user_mode/page_palette.h"
#include "printing/printcore/vp_api.h"

namespace gdibridge {
namespace {

constexpr std::uint16_t kBrushCacheSize = 50;
constexpr std::uint16_t kPenCacheSize = 10;
constexpr std::uint16_t kFirstPatternHatch = 6;

// Sets the content flag the colour calls for.
template <class Object>
void Classify(Object* object, std::uint32_t colour) {
  std::uint8_t black = 0, grey = 0, coloured = 0;
  AnalyzeColor(colour, &black, &grey, &coloured);
  object->blackWhite |= black;
  object->grey |= grey;
  object->colour |= coloured;
}

void TrackColour(DeviceContext* context, std::uint32_t colour) {
  if (context->driverData != nullptr && context->driverData->trackColors) GetPaletteIndex(context, colour);
}

std::uint16_t CurrentPageNumber(DeviceContext* context) {
  const DDIPage* page = CurrentDDIPage(context);
  return page != nullptr ? page->pageNumber : 0;
}

// The band renderer page whose objects the realisations are.
RBPAGEHANDLE* RecordingOf(DeviceContext* context) {
  DDIPage* page = CurrentDDIPage(context);
  if (page == nullptr) return nullptr;
  return page->kRecorder != nullptr ? page->kRecorder : page->colorRecorder;
}

GOCACHE* CacheOf(DeviceContext* context, bool make) {
  DRIVERDATA* data = context->driverData;
  if (data == nullptr) return nullptr;
  if (data->objectCache == nullptr && make)
    data->objectCache = new (std::nothrow) GOCACHE(context, kBrushCacheSize, kPenCacheSize);
  return static_cast<GOCACHE*>(data->objectCache);
}

template <class Realisation>
void ReleaseRealisations(Realisation* (&slots)[kRealisationSlots], RBPAGEHANDLE* page, DeviceContext* context,
                         std::int16_t deleteType) {
  const RBPROCTABLE* procs = context->driverData != nullptr ? &context->driverData->rbProcs : nullptr;
  for (Realisation*& slot : slots) {
    if (slot == nullptr) continue;
    if (procs != nullptr && procs->RBRealizeObject != nullptr && page != nullptr)
      procs->RBRealizeObject(page, context, deleteType, slot, slot, nullptr);
    slot->~Realisation();
    if (context->memory != nullptr) context->memory->DeleteBlockPtr(slot);
    slot = nullptr;
  }
}

}  // namespace

std::uint32_t BrushBackground(const LOGBRUSH16& brush) { return lumaro::LoadLE32(brush.lbRest); }
void SetBrushBackground(LOGBRUSH16* brush, std::uint32_t colour) { lumaro::StoreLE32(brush->lbRest, colour); }

GOCACHE::GOCACHE(DeviceContext* context, std::uint16_t brushCapacity, std::uint16_t penCapacity)
    : context_(context), brushCapacity_(brushCapacity), penCapacity_(penCapacity) {}

GOCACHE::~GOCACHE() {
  for (GOPBRUSH& brush : brushes_) HDeleteRBBrushes(&brush, RecordingOf(context_), context_, 0);
  for (GOPPEN& pen : pens_) HDeletePen(&pen, RecordingOf(context_), context_);
}

int GOCACHE::CacheBrush(const GOPBRUSH& brush) {
  if (brush.logical.lbStyle == kBrushStylePattern || brushCapacity_ == 0) return 0;
  if (brushes_.size() >= brushCapacity_) {
    HDeleteRBBrushes(&brushes_.front(), RecordingOf(context_), context_, 0);
    brushes_.pop_front();
  }
  try {
    brushes_.push_back(brush);
  } catch (const std::bad_alloc&) {
    return 0;
  }
  return 1;
}

int GOCACHE::CachePen(const GOPPEN& pen) {
  if (penCapacity_ == 0) return 0;
  if (pens_.size() >= penCapacity_) {
    HDeletePen(&pens_.front(), RecordingOf(context_), context_);
    pens_.pop_front();
  }
  try {
    pens_.push_back(pen);
  } catch (const std::bad_alloc&) {
    return 0;
  }
  return 1;
}

int GOCACHE::UnCacheBrush(GOPBRUSH* out, const LOGBRUSH16& logical) {
  if (logical.lbStyle == kBrushStylePattern) return 0;
  for (auto it = brushes_.begin(); it != brushes_.end(); ++it) {
    if (std::memcmp(&it->logical, &logical, 12) != 0) continue;  // style, colour, hatch, background
    *out = *it;
    brushes_.erase(it);
    return 1;
  }
  return 0;
}

int GOCACHE::UnCachePen(GOPPEN* out, const tagLOGPEN& logical) {
  for (auto it = pens_.begin(); it != pens_.end(); ++it) {
    if (std::memcmp(&it->logical, &logical, sizeof logical) != 0) continue;
    *out = *it;
    pens_.erase(it);
    return 1;
  }
  return 0;
}

void DeleteObjectCache(DeviceContext* context) {
  if (context->driverData == nullptr) return;
  delete static_cast<GOCACHE*>(context->driverData->objectCache);
  context->driverData->objectCache = nullptr;
}

std::int32_t HCreatePen(GOPPEN* pen, const tagLOGPEN* logical, DeviceContext* context) {
  pen->pageNumber = CurrentPageNumber(context);
  pen->logical = *logical;
  if (pen->logical.lopnStyle == kPenStyleInsideFrame && pen->logical.lopnWidthX <= 1) pen->logical.lopnStyle = 0;
  if (pen->logical.lopnWidthX < 0) {
    pen->logical.lopnStyle = kPenStyleNull;
    pen->logical.lopnWidthX = 0;
  }
  for (RBPHYSPEN*& slot : pen->realisations) slot = nullptr;
  return 0;
}

std::int32_t HCopyABrush(const LOGBRUSH16* logical, GOPBRUSH* brush, DeviceContext*) {
  brush->logical = *logical;
  return 0;
}

std::int32_t HCreateBrush(GOPBRUSH* brush, const LOGBRUSH16* logical, DeviceContext* context) {
  const std::int32_t result = HCopyABrush(logical, brush, context);
  if (result < 0) return result;
  brush->pageNumber = CurrentPageNumber(context);
  for (RBPHYSBRUSH*& slot : brush->realisations) slot = nullptr;
  return 0;
}

std::int32_t HDeletePen(GOPPEN* pen, RBPAGEHANDLE* page, DeviceContext* context) {
  ReleaseRealisations(pen->realisations, page, context, kObjDeletePen);
  return 0;
}

std::int32_t HDeleteRBBrushes(GOPBRUSH* brush, RBPAGEHANDLE* page, DeviceContext* context, int) {
  // Pattern brushes hold no bitmap copy yet: there is nothing else to free.
  ReleaseRealisations(brush->realisations, page, context, kObjDeleteBrush);
  return 0;
}

std::int32_t RealizeObject(DeviceContext* context, std::int16_t type, const void* in, void* out, const void*) {
  BrmForceLoad();
  if (out == nullptr) return type == kObjPen || type == kObjBrush ? kPhysicalObjectSize : 0;
  GOCACHE* cache = CacheOf(context, true);
  switch (type) {
    case kObjDeletePen: {
      auto* pen = static_cast<GOPPEN*>(out);
      if (cache == nullptr || !cache->CachePen(*pen)) HDeletePen(pen, RecordingOf(context), context);
      return kPhysicalObjectSize;
    }
    case kObjDeleteBrush: {
      auto* brush = static_cast<GOPBRUSH*>(out);
      if (cache == nullptr || !cache->CacheBrush(*brush)) HDeleteRBBrushes(brush, RecordingOf(context), context, 0);
      return kPhysicalObjectSize;
    }
    case kObjPen: {
      if (in == nullptr) return 0;
      auto* pen = static_cast<GOPPEN*>(out);
      const auto* logical = static_cast<const tagLOGPEN*>(in);
      if (cache != nullptr && cache->UnCachePen(pen, *logical)) return kPhysicalObjectSize;
      pen->blackWhite = pen->grey = pen->colour = 0;
      TrackColour(context, logical->lopnColor);
      Classify(pen, logical->lopnColor);
      HCreatePen(pen, logical, context);
      return kPhysicalObjectSize;
    }
    case kObjBrush: {
      if (in == nullptr) return 0;
      auto* brush = static_cast<GOPBRUSH*>(out);
      LOGBRUSH16 logical = *static_cast<const LOGBRUSH16*>(in);
      if (logical.lbStyle == kBrushStyleSolid || logical.lbStyle == kBrushStyleHollow) logical.lbHatch = 0;
      if (logical.lbStyle == kBrushStyleHatched && logical.lbHatch >= kFirstPatternHatch) {
        logical.lbStyle = kBrushStyleSolid;
        logical.lbHatch = 0;
        SetBrushBackground(&logical, 0);
      }
      if (cache != nullptr && cache->UnCacheBrush(brush, logical)) return kBrushRealised;
      brush->blackWhite = brush->grey = brush->colour = 0;
      // Pattern brushes take their bitmap with the image drawing; until
      // then they are not realised, and what they would paint is not drawn.
      if (logical.lbStyle == kBrushStylePattern) return 0;
      if (logical.lbStyle == kBrushStyleSolid || logical.lbStyle == kBrushStyleHatched) {
        TrackColour(context, logical.lbColor);
        Classify(brush, logical.lbColor);
        if (logical.lbStyle == kBrushStyleHatched) {
          TrackColour(context, BrushBackground(logical));
          Classify(brush, BrushBackground(logical));
        }
      }
      return HCreateBrush(brush, &logical, context) < 0 ? 0 : kBrushRealised;
    }
    default:
      return 0;
  }
}

}  // namespace gdibridge
