// The band renderer: records a page as a display list in the host's spool file
// (RB entries) and replays it band by band into band bitmaps (RL entries).
// Every byte of display-list memory, every spool write and every library load
// goes through the host's callback table.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/base/export.h"

#ifdef BANDMILL_EXPORTS
#define BANDMILL_API LUMARO_EXPORT
#else
#define BANDMILL_API
#endif

struct QXBITMAP;
namespace bandmill {
class RBPage;
struct RenderContext;
}  // namespace bandmill

// Host callback table, ten entries in slot order. Unless noted the first
// argument is the host context handed to RBOpenPage or RLOpenPage.
using RBPAGlobalAllocProc = std::uint32_t (*)(void* host, void* owner, std::uint16_t flags, std::uint32_t size);
using RBPAGlobalLockProc = void* (*)(void* host, std::uint32_t handle);
using RBPAGlobalFreeProc = void (*)(void* host, std::uint32_t handle, void* owner);
using RBPAGlobalReAllocProc = std::uint32_t (*)(void* host, std::uint32_t zero, std::uint32_t handle,
                                                std::uint32_t size, std::uint32_t flags);
using RBPAGlobalUnLockProc = void (*)(void* host, std::uint32_t handle);
// The list selector comes first, the host context second.
using RBPAWriteSpoolProc = std::uint16_t (*)(std::uint32_t listSelector, void* host, const void* data,
                                             std::uint16_t length, std::uint32_t* position);
using RBPAYieldCallbackProc = void (*)(void* host);
// Takes no host context: the argument is the renderer id that names the library,
// a token the host resolves to a file name.
using RBPALoadLibraryProc = std::uint32_t (*)(std::uint32_t libraryName);
using RBPAFreeLibraryProc = void (*)(std::uint32_t library);
using RBPAISSGetProxySizeProc = std::uint16_t (*)(void* host, const std::uint8_t* proxy);

struct RBPACALLBACKS {
  RBPAGlobalAllocProc RBPAGlobalAlloc;
  RBPAGlobalLockProc RBPAGlobalLock;
  RBPAGlobalFreeProc RBPAGlobalFree;
  RBPAGlobalReAllocProc RBPAGlobalReAlloc;
  RBPAGlobalUnLockProc RBPAGlobalUnLock;
  RBPAWriteSpoolProc RBPAWriteSpool;
  RBPAYieldCallbackProc RBPAYieldCallback;
  RBPALoadLibraryProc RBPALoadLibrary;
  RBPAFreeLibraryProc RBPAFreeLibrary;
  RBPAISSGetProxySizeProc RBPAISSGetProxySize;
};

// Page descriptor. Its stored form is 50 packed bytes (PageStuffToBytes); in
// memory the three matrix fields are native pointers.
struct PAGESTUFFtag {
  std::uint16_t resolutionX;
  std::uint16_t resolutionY;
  std::uint16_t printableWidth;
  std::uint16_t printableHeight;
  std::uint16_t ditherOriginX;
  std::uint16_t ditherOriginY;
  std::uint8_t patternScaleX;
  std::uint8_t patternScaleY;
  std::uint8_t dashScaleX;
  std::uint8_t dashScaleY;
  std::uint16_t matrixWidth;
  std::uint16_t matrixHeight;
  const std::uint8_t* thresholdMatrix[3];
  std::int16_t pageExtentX;
  std::uint16_t pageExtentY;
  std::uint16_t bandCount;
  std::uint16_t bandHeight;
  std::uint16_t lastBandHeight;
  std::uint16_t fixed100;
  std::uint8_t landscape;
  std::uint8_t nearestColour;
  std::uint32_t listKind;
};
inline constexpr std::size_t kPageStuffBytes = 50;

// The 50-byte stored form; the matrix pointers are written as zero and read
// back as null.
BANDMILL_API void PageStuffToBytes(const PAGESTUFFtag& page, std::uint8_t out[kPageStuffBytes]);
BANDMILL_API PAGESTUFFtag PageStuffFromBytes(const std::uint8_t in[kPageStuffBytes]);

// Page handle. RBOpenPage's size query answers 54, the size of the original
// packed record; hosts allocate this native type.
struct RBPAGEHANDLE {
  bandmill::RBPage* page;
  bandmill::RBPage* directPage;
  std::uint32_t hostFlags;
  std::int16_t result;
  RBPACALLBACKS callbacks;
};

// Replay page. RLOpenPage's size query answers 398; hosts allocate this type.
struct ReplayCacheSlot {
  std::uint32_t id;
  std::uint32_t inUse;
  std::uint32_t handle;
  std::uint8_t* object;
};
inline constexpr int kReplayCacheSlots = 20;

struct ReplayPage {
  void* hostContext;
  RBPACALLBACKS callbacks;
  bandmill::RenderContext* renderContext;
  std::uint32_t spoolFile;
  std::uint32_t firstIndexOffset;
  std::uint32_t indexBufferHandle;
  std::uint8_t* indexBuffer;
  std::uint32_t indexBufferOffset;
  ReplayCacheSlot cacheSlot[kReplayCacheSlots];
  std::uint16_t lastSlot;
  std::uint16_t bandCount;
  std::uint16_t pageWidth;
  std::uint16_t bandHeight;
  std::uint16_t lastBandHeight;
};

extern "C" {

BANDMILL_API std::int16_t RBOpenPage(RBPAGEHANDLE* handle, const PAGESTUFFtag* page, std::uint32_t rendererId,
                                     std::uint32_t hostFlags, const RBPACALLBACKS* callbacks, void* hostContext,
                                     std::uint32_t memoryBudget);
BANDMILL_API std::int16_t RBClosePage(RBPAGEHANDLE* handle, void* hostContext);

// rendererParameter: the palette (256 entries of blue, green, red, reserved) for
// renderer 10, else unused. spoolFile: the host's nonzero file handle.
BANDMILL_API std::int16_t RLOpenPage(ReplayPage* page, const PAGESTUFFtag* description, std::uint32_t rendererId,
                                     const void* rendererParameter, const RBPACALLBACKS* callbacks,
                                     void* hostContext, std::uint32_t spoolFile, std::uint32_t firstIndexOffset);
BANDMILL_API std::int16_t RLRenderRPL(ReplayPage* page, std::uint16_t band, QXBITMAP* bandBitmap,
                                      std::uint16_t firstRow, std::uint16_t lastRow);
BANDMILL_API std::int16_t RLClosePage(ReplayPage* page);
BANDMILL_API std::uint32_t RLCompact(ReplayPage* page, std::uint32_t bytesWanted);

// Marker export; does nothing.
BANDMILL_API void MODULE();

}  // extern "C"
