// RealizeObject and the physical objects' life: creation from the logical
// object, colour content, release of the realisations, the object cache.
#include <cstring>
#include <new>

#include "platform/base/byte_order.h"
#include "printing/common/cs_mem_collection.h"
#include "printing/driver/gdibridge/user_mode/ddi_page.h"
#include "printing/driver/gdibridge/user_mode/drawing/dib_cache.h"
#include "printing/driver/gdibridge/user_mode/drawing/physical_objects.h"
#include "printing/driver/gdibridge/user_mode/page_palette.h"
#include "printing/printcore/vp_api.h"

namespace gdibridge {
namespace {

// Creates physical pens and brushes from logical ones, notes which kinds of colour they use, and
// releases or caches them on deletion. RealizeObject drives it all: a creation first looks in the
// object cache and builds a new record only on a miss, while a deletion offers the record to the
// cache and releases it only if refused. Records are copied as plain structs with raw pointers, so
// just one copy at a time may own the realisations and the pattern. The cache hangs on the
// context's driver data, is made on first use, and releases what it still holds when destroyed.
constexpr std::uint16_t kBrushCacheSize = 50;
constexpr std::uint16_t kPenCacheSize = 10;
constexpr std::uint16_t kFirstPatternHatch = 6;
constexpr std::int32_t kBadPattern = -1601;
constexpr std::int32_t kNoMemory = -3;

// Sets the content flag the colour calls for.
template <class Object>
void Classify(Object* object, std::uint32_t colour) {
  // The flags are OR-ed in, so a brush with several colours gathers the content of them all.
  // RealizeObject zeroes them before the first call.
  std::uint8_t black = 0, grey = 0, coloured = 0;
  AnalyzeColor(colour, &black, &grey, &coloured);
  object->blackWhite |= black;
  object->grey |= grey;
  object->colour |= coloured;
}

// Called for its effect on the palette; the index it yields is dropped.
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
  // The black recorder is preferred; the colour one serves when there is no black one.
  return page->kRecorder != nullptr ? page->kRecorder : page->colorRecorder;
}

// Null without driver data or memory. RealizeObject then releases deleted objects at once and
// builds new ones without a lookup.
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
  // The renderer is told first, while the realisation is still intact; then it is destroyed and
  // its block given back. Clearing the slot makes a second release of the same record do nothing.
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

// A pattern in a format a brush keeps: one 8-bit plane becomes one 1-bit
// plane on white, three 1-bit planes three 8-bit ones; the pixels of three
// 8-bit planes give the brush's colour content. False without a bitmap or
// memory.
bool TakePattern(DeviceContext* context, GOPBRUSH* brush, RBLOGBRUSH* logical,
                 std::unique_ptr<PatternBitmap>* converted) {
  const QXBITMAP* bitmap = GetLogBrushBitmap(logical);
  if (bitmap == nullptr) return false;
  const bool bytePlane = bitmap->bmPlanes == 1 && bitmap->bmBitsPixel == 8;
  const bool bitPlanes = bitmap->bmPlanes == 3 && bitmap->bmBitsPixel == 1;
  if (bytePlane) {
    *converted = Scale8To1DDB(*bitmap);
    SetBrushBackground(&logical->logical, 0xFFFFFF);
  } else if (bitPlanes) {
    *converted = Scale3To24DDB(*bitmap);
  }
  if (bytePlane || bitPlanes) {
    if (!*converted) return false;
    // The logical brush now points into `converted`, so the caller must keep that alive until
    // HCopyABrush has made the brush's own copy.
    logical->pattern = &(*converted)->descriptor;
  }
  // Tests the pattern after conversion, so three 1-bit planes are classified too. A one-plane
  // pattern adds nothing to the content flags.
  if (IsThreeBytePlanes(*logical->pattern)) {
    for (int y = 0; y < logical->pattern->bmHeight; ++y)
      for (int x = 0; x < logical->pattern->bmWidth; ++x) {
        const std::uint32_t colour = PatternPixel(*logical->pattern, x, y);
        Classify(brush, colour);
        TrackColour(context, colour);
      }
  }
  return true;
}

}  // namespace

std::uint32_t BrushBackground(const LOGBRUSH16& brush) { return lumaro::LoadLE32(brush.lbRest); }
void SetBrushBackground(LOGBRUSH16* brush, std::uint32_t colour) { lumaro::StoreLE32(brush->lbRest, colour); }

// The context is kept as a plain pointer and must outlive the cache, whose eviction and destructor
// both use it.
GOCACHE::GOCACHE(DeviceContext* context, std::uint16_t brushCapacity, std::uint16_t penCapacity)
    : context_(context), brushCapacity_(brushCapacity), penCapacity_(penCapacity) {}

GOCACHE::~GOCACHE() {
  // Releases through the page that is current at this moment, so the context's driver data must
  // still be attached.
  for (GOPBRUSH& brush : brushes_) HDeleteRBBrushes(&brush, RecordingOf(context_), context_, 0);
  for (GOPPEN& pen : pens_) HDeletePen(&pen, RecordingOf(context_), context_);
}

// On 1 the cache's copy owns the realisations and the caller must not release them; on 0 they are
// still the caller's.
int GOCACHE::CacheBrush(const GOPBRUSH& brush) {
  if (brush.logical.lbStyle == kBrushStylePattern || brushCapacity_ == 0) return 0;
  // Room is made before adding: with 50 brushes held, the 51st releases and drops the oldest.
  if (brushes_.size() >= brushCapacity_) {
    HDeleteRBBrushes(&brushes_.front(), RecordingOf(context_), context_, 0);
    brushes_.pop_front();
  }
  try {
    brushes_.push_back(brush);
  } catch (const std::bad_alloc&) {
    // A failed push_back leaves the deque as it was, and the 0 makes RealizeObject release the
    // brush itself.
    return 0;
  }
  return 1;
}

// Ownership passes as in CacheBrush: the caller keeps the realisations only when the answer is 0.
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
    // Erasing frees no realisation, as GOPBRUSH has no destructor; the pointers now belong to
    // `out`.
    brushes_.erase(it);
    return 1;
  }
  return 0;
}

// Matches the logical pen byte for byte against the form HCreatePen stored. A hit brings back the
// content flags and page number along with the realisations.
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
  // The destructor still reads the context's driver data, so the cache goes before its pointer is
  // cleared. Clearing it lets CacheOf make a new cache later.
  delete static_cast<GOCACHE*>(context->driverData->objectCache);
  context->driverData->objectCache = nullptr;
}

std::int32_t HCreatePen(GOPPEN* pen, const tagLOGPEN* logical, DeviceContext* context) {
  pen->pageNumber = CurrentPageNumber(context);
  pen->logical = *logical;
  // An inside-frame pen of width 1 or less becomes style 0. A negative width passes here too, but
  // the next test turns it into a null pen of width 0.
  if (pen->logical.lopnStyle == kPenStyleInsideFrame && pen->logical.lopnWidthX <= 1) pen->logical.lopnStyle = 0;
  if (pen->logical.lopnWidthX < 0) {
    pen->logical.lopnStyle = kPenStyleNull;
    pen->logical.lopnWidthX = 0;
  }
  // Slots are overwritten, not released, so the record must not own realisations when it comes in.
  for (RBPHYSPEN*& slot : pen->realisations) slot = nullptr;
  return 0;
}

const QXBITMAP* GetLogBrushBitmap(const RBLOGBRUSH* logical) {
  // The caller carries the bitmap; nothing is guessed from the colour field.
  const QXBITMAP* b = logical != nullptr ? logical->pattern : nullptr;
  if (b == nullptr || b->bmBits == nullptr || b->bmWidth == 0 || b->bmHeight == 0) return nullptr;
  const bool planes = b->bmPlanes == 1 || b->bmPlanes == 3;
  if (!planes || (b->bmBitsPixel != 1 && b->bmBitsPixel != 8)) return nullptr;
  // A row must hold all its pixels, since later readers rely on the width: 10 pixels of 1 bit need
  // (10 + 7) / 8 = 2 bytes.
  if (b->bmWidthBytes < (static_cast<std::uint32_t>(b->bmWidth) * b->bmBitsPixel + 7) / 8) return nullptr;
  return b;
}

std::int32_t HCopyABrush(const RBLOGBRUSH* logical, GOPBRUSH* brush, DeviceContext*) {
  brush->logical = logical->logical;
  // Set before any return, so a failed copy leaves no pattern for HDeleteBrushBitmap to free.
  brush->pattern = nullptr;
  if (logical->logical.lbStyle != kBrushStylePattern) return 0;
  const QXBITMAP* bitmap = GetLogBrushBitmap(logical);
  // Stricter than GetLogBrushBitmap, which also lets through one 8-bit plane and three 1-bit
  // planes; TakePattern has converted those before a brush made by RealizeObject gets here.
  if (bitmap == nullptr || !(IsOneBitOnePlane(*bitmap) || IsThreeBytePlanes(*bitmap))) return kBadPattern;
  std::unique_ptr<PatternBitmap> copy = CopyPattern(*bitmap);
  if (!copy) return kNoMemory;
  // The brush now owns the copy through a raw pointer; HDeleteBrushBitmap is what frees it.
  brush->pattern = copy.release();
  return 0;
}

std::int32_t HCreateBrush(GOPBRUSH* brush, const RBLOGBRUSH* logical, DeviceContext* context) {
  const std::int32_t result = HCopyABrush(logical, brush, context);
  if (result < 0) return result;
  brush->pageNumber = CurrentPageNumber(context);
  for (RBPHYSBRUSH*& slot : brush->realisations) slot = nullptr;
  return 0;
}

void HDeleteBrushBitmap(GOPBRUSH* brush) {
  delete brush->pattern;
  brush->pattern = nullptr;
}

std::int32_t HDeletePen(GOPPEN* pen, RBPAGEHANDLE* page, DeviceContext* context) {
  ReleaseRealisations(pen->realisations, page, context, kObjDeletePen);
  return 0;
}

// With keepBitmap set only the realisations go, and the brush keeps its pattern.
std::int32_t HDeleteRBBrushes(GOPBRUSH* brush, RBPAGEHANDLE* page, DeviceContext* context, int keepBitmap) {
  ReleaseRealisations(brush->realisations, page, context, kObjDeleteBrush);
  if (!keepBitmap) HDeleteBrushBitmap(brush);
  return 0;
}

std::int32_t RealizeObject(DeviceContext* context, std::int16_t type, const void* in, void* out, const void*) {
  BrmForceLoad();
  // Without an out object this is just a size query, answered before the cache is made or touched.
  if (out == nullptr) return type == kObjPen || type == kObjBrush ? kPhysicalObjectSize : 0;
  FlushDibCache(context);
  GOCACHE* cache = CacheOf(context, true);
  switch (type) {
    case kObjDeletePen: {
      auto* pen = static_cast<GOPPEN*>(out);
      // If the cache takes the pen, its realisations live on there for a later pen with the same
      // logical data.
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
      // Classify only adds flags, and the out record may hold old values. HCreatePen leaves the
      // flags alone, so they can be set before it runs.
      pen->blackWhite = pen->grey = pen->colour = 0;
      TrackColour(context, logical->lopnColor);
      Classify(pen, logical->lopnColor);
      HCreatePen(pen, logical, context);
      return kPhysicalObjectSize;
    }
    case kObjBrush: {
      if (in == nullptr) return 0;
      auto* brush = static_cast<GOPBRUSH*>(out);
      // Works on a copy, because the steps below rewrite style, hatch, background and pattern
      // pointer; the caller's logical brush stays as it was.
      RBLOGBRUSH logical = *static_cast<const RBLOGBRUSH*>(in);
      LOGBRUSH16& l = logical.logical;
      if (l.lbStyle != kBrushStylePattern) logical.pattern = nullptr;
      // The cache compares raw bytes, so fields without meaning for a style are levelled before
      // the lookup: solid brushes that differ only in hatch then match.
      if (l.lbStyle == kBrushStyleSolid || l.lbStyle == kBrushStyleHollow) l.lbHatch = 0;
      // Hatch 7, for example, becomes a solid brush with hatch 0 and background 0, and is looked
      // up and stored in that form.
      if (l.lbStyle == kBrushStyleHatched && l.lbHatch >= kFirstPatternHatch) {
        l.lbStyle = kBrushStyleSolid;
        l.lbHatch = 0;
        SetBrushBackground(&l, 0);
      }
      if (cache != nullptr && cache->UnCacheBrush(brush, l)) return kBrushRealised;
      brush->blackWhite = brush->grey = brush->colour = 0;
      // A hollow brush gets no colour content; a hatched one counts both its line colour and its
      // background.
      if (l.lbStyle == kBrushStyleSolid || l.lbStyle == kBrushStyleHatched) {
        TrackColour(context, l.lbColor);
        Classify(brush, l.lbColor);
        if (l.lbStyle == kBrushStyleHatched) {
          TrackColour(context, BrushBackground(l));
          Classify(brush, BrushBackground(l));
        }
      }
      std::unique_ptr<PatternBitmap> converted;  // freed once the brush has its copy
      if (l.lbStyle == kBrushStylePattern && !TakePattern(context, brush, &logical, &converted)) return 0;
      // The negative error codes of HCreateBrush become the plain 0 that callers of RealizeObject
      // see as failure.
      return HCreateBrush(brush, &logical, context) < 0 ? 0 : kBrushRealised;
    }
    default:
      return 0;
  }
}

}  // namespace gdibridge
