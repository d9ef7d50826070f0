// The driver's physical pens and brushes: the logical object, its colour
// content, and up to sixteen realisations by the band renderer, one per
// logical page kind (0 black; 1 to 3 colour) and variant (0 to 3), made on
// first use. Deleted objects wait in the page's object cache, realisations
// and all, so that the same pen or brush realised again is reused.
//
// The records never leave the process: native, with native realisation
// pointers; RealizeObject still answers 94, the size of the original record,
// as its size and 0x8003 for a realised brush.
#pragma once

#include <cstdint>
#include <deque>

#include "printing/driver/gdibridge/user_mode/device_context.h"
#include "printing/driver/gdibridge/user_mode/drawing/pattern_bitmaps.h"

namespace gdibridge {

inline constexpr std::int32_t kPhysicalObjectSize = 94;
inline constexpr std::int32_t kBrushRealised = 0x8003;
inline constexpr int kRealisationSlots = 16;

// RealizeObject's types (16-bit values).
inline constexpr std::int16_t kObjPen = 1;
inline constexpr std::int16_t kObjBrush = 2;
inline constexpr std::int16_t kObjDeletePen = -1;
inline constexpr std::int16_t kObjDeleteBrush = -2;

// Brush styles of the 16-bit interface.
inline constexpr std::uint16_t kBrushStyleSolid = 0;
inline constexpr std::uint16_t kBrushStyleHollow = 1;
inline constexpr std::uint16_t kBrushStyleHatched = 2;
inline constexpr std::uint16_t kBrushStylePattern = 3;
inline constexpr std::uint32_t kPenStyleNull = 5;
inline constexpr std::uint32_t kPenStyleInsideFrame = 6;

struct GOPPEN {
  tagLOGPEN logical{};
  std::uint16_t pageNumber = 0;
  std::uint32_t blackWhite = 0;  // a colour is grey 0 or 255
  std::uint32_t grey = 0;        // a colour is another grey
  std::uint32_t colour = 0;      // a colour is not grey
  RBPHYSPEN* realisations[kRealisationSlots] = {};
};

// A pattern brush's logical brush carries its bitmap beside the 16 bytes
// (RBLOGBRUSH::pattern); its lbColor and lbHatch are not read.
struct GOPBRUSH {
  LOGBRUSH16 logical{};  // lbRest[0..3]: the background colour
  PatternBitmap* pattern = nullptr;  // a pattern brush's own copy, freed by HDeleteBrushBitmap
  std::uint16_t pageNumber = 0;
  std::uint32_t blackWhite = 0;
  std::uint32_t grey = 0;
  std::uint32_t colour = 0;
  RBPHYSBRUSH* realisations[kRealisationSlots] = {};
};

std::uint32_t BrushBackground(const LOGBRUSH16& brush);
void SetBrushBackground(LOGBRUSH16* brush, std::uint32_t colour);

// The page's cache of deleted pens and brushes (50 brushes, 10 pens).
class GOCACHE {
 public:
  GOCACHE(DeviceContext* context, std::uint16_t brushCapacity, std::uint16_t penCapacity);
  ~GOCACHE();
  GOCACHE(const GOCACHE&) = delete;
  GOCACHE& operator=(const GOCACHE&) = delete;

  // 1 when kept (pattern brushes are not); the oldest entry makes room.
  int CacheBrush(const GOPBRUSH& brush);
  int CachePen(const GOPPEN& pen);
  // 1 when an entry of the same logical object was moved into `out`.
  int UnCacheBrush(GOPBRUSH* out, const LOGBRUSH16& logical);
  int UnCachePen(GOPPEN* out, const tagLOGPEN& logical);

 private:
  DeviceContext* context_;
  std::deque<GOPBRUSH> brushes_;
  std::uint16_t brushCapacity_;
  std::deque<GOPPEN> pens_;
  std::uint16_t penCapacity_;
};

// Deletes the job's object cache, releasing what it holds.
void DeleteObjectCache(DeviceContext* context);

// type 1 pen (tagLOGPEN in, GOPPEN out), 2 brush (RBLOGBRUSH in: the
// logical brush and a pattern brush's bitmap; GOPBRUSH out), -1 and -2
// delete the out object. Without an out object: 94 for types 1 and 2, else
// 0. A pen answers 94, a brush 0x8003, a deletion 94; 0 on failure (a
// pattern brush without a bitmap of a format it takes).
std::int32_t RealizeObject(DeviceContext* context, std::int16_t type, const void* in, void* out,
                           const void* textTransform);
std::int32_t HCreatePen(GOPPEN* pen, const tagLOGPEN* logical, DeviceContext* context);
std::int32_t HCreateBrush(GOPBRUSH* brush, const RBLOGBRUSH* logical, DeviceContext* context);
// -1601 for a pattern neither one 1-bit plane nor three 8-bit planes.
std::int32_t HCopyABrush(const RBLOGBRUSH* logical, GOPBRUSH* brush, DeviceContext* context);
void HDeleteBrushBitmap(GOPBRUSH* brush);
// The pattern brush's bitmap when it is of a format a brush takes: one or
// three planes of 1 or 8 bits.
const QXBITMAP* GetLogBrushBitmap(const RBLOGBRUSH* logical);
// Release the realisations through the band renderer page `page`.
std::int32_t HDeletePen(GOPPEN* pen, RBPAGEHANDLE* page, DeviceContext* context);
std::int32_t HDeleteRBBrushes(GOPBRUSH* brush, RBPAGEHANDLE* page, DeviceContext* context, int keepBitmap);
// The realisation for page kind k and variant m, made when missing; null
// when it cannot be made (the allocation's error becomes drawError).
RBPHYSPEN* CreateRBPen(RBPAGEHANDLE* page, DeviceContext* context, int kind, int mode, GOPPEN* pen);
RBPHYSBRUSH* CreateRBBrush(RBPAGEHANDLE* page, DeviceContext* context, int kind, int mode, GOPBRUSH* brush);

}  // namespace gdibridge
