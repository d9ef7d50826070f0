// The band renderer: records a page as a display list in the host's spool file
// (RB entries) and replays it band by band into band bitmaps (RL entries).
// Every byte of display-list memory, every spool write and every library load
// goes through the host's callback table.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/base/export.h"
#include "platform/gdi/gdi_types.h"

#ifdef BANDMILL_EXPORTS
#define BANDMILL_API LUMARO_EXPORT
#else
#define BANDMILL_API
#endif

struct QXBITMAP;
struct BITMAPINFOHEADER;
struct ResSynState;
namespace bandmill {
class RBPage;
class RBBitmapObject;
struct RenderContext;
class GlyphCodeCache;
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

// Records of the 16-bit drawing interface, in its field layouts: page
// pixels are 16-bit, rectangles left, top, right, bottom with right and
// bottom exclusive, colours 0x00BBGGRR.
struct QXPOINT {
  std::int16_t x;
  std::int16_t y;
};

struct QXRECT {
  std::int16_t left;
  std::int16_t top;
  std::int16_t right;
  std::int16_t bottom;
};

// The drawing mode, 42 bytes packed as the 16-bit interface has it.
#pragma pack(push, 2)
struct DRAWMODE {
  std::int16_t Rop2;    // binary raster operation 1 to 16
  std::int16_t bkMode;  // 1 transparent, 2 opaque
  std::uint32_t bkColor;
  std::uint32_t TextColor;
  std::int16_t TBreakExtra;
  std::int16_t BreakExtra;
  std::int16_t BreakErr;
  std::int16_t BreakRem;
  std::int16_t BreakCount;
  std::int16_t CharExtra;
  std::uint32_t LbkColor;
  std::uint32_t LTextColor;
  std::uint32_t ICMCXform;
  std::int16_t StretchBltMode;
  std::uint32_t eMiterLimit;
};
#pragma pack(pop)
static_assert(sizeof(DRAWMODE) == 42);

// The logical pen: style (0 solid, 1 dash, 2 dot, 3 dash-dot, 4
// dash-dot-dot, 5 null, 6 inside frame), widths and colour, 32 bits each.
struct tagLOGPEN {
  std::uint32_t lopnStyle;
  std::int32_t lopnWidthX;
  std::int32_t lopnWidthY;
  std::uint32_t lopnColor;
};

// The 16-bit logical brush: style (0 solid, 1 empty, 2 hatched, 3 pattern),
// colour, hatch index and 8 further bytes kept as given; 16 bytes packed.
#pragma pack(push, 2)
struct LOGBRUSH16 {
  std::uint16_t lbStyle;
  std::uint32_t lbColor;
  std::uint16_t lbHatch;
  std::uint8_t lbRest[8];
};
#pragma pack(pop)
static_assert(sizeof(LOGBRUSH16) == 16);

// RBRealizeObject's input for a brush. The 16-bit interface carried a
// pattern brush's bitmap descriptor in lbColor; here it travels beside the
// 16 bytes, and lbColor of a pattern brush is not read.
struct RBLOGBRUSH {
  LOGBRUSH16 logical;
  const QXBITMAP* pattern;
};

// A pen style record: a leading value (the host's period) and `count` dash
// lengths, which the record reaches through a native pointer.
struct QXPENSTYLE {
  std::uint16_t lead = 0;
  std::uint16_t count = 0;
  const std::uint32_t* lengths = nullptr;
};

// The band renderer's physical brush. RBRealizeObject answers 40, the size
// of the original record, as its version; hosts allocate this native type.
// image: 12 bytes of object header space (a direct page draws with the brush
// as its own brush object) and the 16-byte logical brush, in their stored
// layout.
inline constexpr std::int16_t kPhysicalBrushSize = 40;
struct RBPHYSBRUSH {
  std::uint8_t image[28] = {};
  std::uint32_t serial = 0;    // page whose id is cached
  std::uint32_t cachedId = 0;  // the brush's object id on that page
  bandmill::RBBitmapObject* pattern = nullptr;  // a pattern brush's 8 x 8 pattern object

  std::uint8_t* logical() { return image + 12; }  // style u16, colour u32, hatch u16, the rest
  const std::uint8_t* logical() const { return image + 12; }
};

// The physical pen: the logical pen and a solid brush of its colour. Size 56
// as RBRealizeObject answers it; hosts allocate this native type.
inline constexpr std::int16_t kPhysicalPenSize = 56;
struct RBPHYSPEN {
  tagLOGPEN logicalPen{};
  RBPHYSBRUSH brush;
};

// The physical font of the 16-bit interface: a copy of the wide logical font
// (height filled in, escapement and orientation cleared), what the system's
// face for it measures, and its device extension. RBRealizeObject answers 128
// as its version; hosts allocate this native type.
inline constexpr std::int16_t kPhysicalFontSize = 128;
inline constexpr std::uint16_t kWideCodeFont = 0x20;  // fontType: the font's codes are 16 bits wide
struct RBPHYSFONT {
  LOGFONTW logical{};
  std::int16_t escapement = 0;   // of the logical font, tenths of a degree counter-clockwise
  std::uint8_t doubleByte = 0;   // 1 for the double-byte character sets 128, 129, 134 and 136
  std::uint8_t underline = 0;
  std::uint8_t strikeOut = 0;
  std::uint16_t fontType = 0;    // kWideCodeFont for a logical font of DEFAULT_CHARSET
  // The codes drawn: single bytes (and lead bytes) of byte and double-byte
  // fonts, 16-bit codes of a wide font.
  std::uint16_t firstChar = 0;
  std::uint16_t lastChar = 0;
  std::uint16_t defaultChar = 0;
  std::uint16_t breakChar = 0;   // takes the drawing mode's break extra
  // The bars at the font's own size: each bar's top row above the baseline
  // (an underline below it is negative) and its rows downwards.
  std::int16_t underlinePosition = 0;
  std::int16_t underlineThickness = 0;
  std::int16_t strikeOutPosition = 0;
  std::int16_t strikeOutThickness = 0;
  bandmill::GlyphCodeCache* cache = nullptr;  // the glyphs the font has drawn
};
static_assert(sizeof(LOGFONTW) == 92);

// The text transform of the 16-bit interface as the device-font text entry
// reads it: its underline and strike-out flags ask for the bars.
struct TEXTXFORM {
  std::int16_t ftHeight;
  std::int16_t ftWidth;
  std::int16_t ftEscapement;
  std::int16_t ftOrientation;
  std::int16_t ftWeight;
  std::int8_t ftItalic;
  std::int8_t ftUnderline;
  std::int8_t ftStrikeOut;
  std::int8_t ftOutPrecision;
  std::int8_t ftClipPrecision;
  std::uint16_t ftAccelerator;
  std::int16_t ftOverhang;
};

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

// Drawing entries. `device` is the drawing target: a record whose first 16
// bits are nonzero is the printer device and the call is recorded; a QXBITMAP
// (type 0) of one 1-bit plane or three 8-bit planes is drawn into at once.

// style: 4 scan lines, 6 rectangle, 18 polyline, 20 and 22 polygon sets in
// winding and alternate fill, 80 and 81 scan group begin and end, 999 a
// polygon set in the pen's colour. polygonCounts: per polygon, 16-bit values
// on old systems, else 32-bit values of which the low 16 bits count; null
// for one polygon of `count` points. deviceContext: asked about a complex
// clip for polygon sets. 1 success, 0 failure, 0xFFFF an unknown style, a
// failed polygon fill or a complex clip.
BANDMILL_API std::int16_t RBOutput(RBPAGEHANDLE* handle, void* device, std::int16_t style, std::int16_t count,
                                   const QXPOINT* points, RBPHYSPEN* pen, RBPHYSBRUSH* brush,
                                   const DRAWMODE* drawMode, const QXRECT* clip, const QXPENSTYLE* penStyle,
                                   const void* polygonCounts, void* deviceContext);
// 1 when drawn or nothing to draw, 0x80000000 on failure.
BANDMILL_API std::uint32_t RBPixel(RBPAGEHANDLE* handle, void* device, std::int16_t x, std::int16_t y,
                                   std::uint32_t colour, const DRAWMODE* drawMode);
// style 1 pen (tagLOGPEN in, RBPHYSPEN out), 2 brush (RBLOGBRUSH in,
// RBPHYSBRUSH out), 3 font (LOGFONTW in, RBPHYSFONT out: measured with the
// system's face for it, else "Courier New", and 0 when neither can be made);
// -1, -2 and -3 delete. The physical object's size (56, 40, 128), or 0.
BANDMILL_API std::int16_t RBRealizeObject(RBPAGEHANDLE* handle, void* device, std::int16_t style, const void* in,
                                          void* out, const void* textTransform);
// The colour itself, also stored through `physical`; 0 for an unsupported
// memory bitmap.
BANDMILL_API std::uint32_t RBColorInfo(RBPAGEHANDLE* handle, void* device, std::uint32_t colour,
                                       std::uint32_t* physical);
// 1 for the printer device or a supported memory bitmap, else 0; the device
// has no fonts of its own, so nothing is enumerated.
BANDMILL_API std::int16_t RBEnumDFonts(RBPAGEHANDLE* handle, void* device, const char* faceName, void* callback,
                                       void* clientData);

// A bit-block transfer from a memory bitmap of one 1-bit plane or three
// 8-bit planes (rows in turn, a row's planes in turn), or, for the raster
// operations 0x00000042, 0x00550009, 0x00FF0062, 0x005A0049 and 0x00F00021,
// a rectangle without a source. 1 when recorded or nothing is visible, 0
// when not supported or failed.
BANDMILL_API std::int16_t RBBitBlt(RBPAGEHANDLE* handle, void* device, std::int16_t x, std::int16_t y,
                                   const QXBITMAP* source, std::int16_t sourceX, std::int16_t sourceY,
                                   std::int16_t width, std::int16_t height, std::uint32_t rop, RBPHYSBRUSH* brush,
                                   const DRAWMODE* drawMode);
// A device-independent bitmap stretched onto the page. `info` is the 40-byte
// header followed by its colour table of 4-byte entries; `bits` the stored
// rows (bottom row first), the run-length data of BI_RLE8 and BI_RLE4 (of
// biSizeImage bytes) or an image-server proxy. Source y counts image rows
// from the top. Neither the header nor the table is changed. The number of
// source rows transferred, 0 when nothing was recorded.
BANDMILL_API std::int16_t RBStretchDIBits(RBPAGEHANDLE* handle, void* device, std::int16_t getFlag, std::int16_t x,
                                          std::int16_t y, std::int16_t width, std::int16_t height,
                                          std::int16_t sourceX, std::int16_t sourceY, std::int16_t sourceWidth,
                                          std::int16_t sourceHeight, const void* bits, const BITMAPINFOHEADER* info,
                                          const void* colourTranslation, std::uint32_t rop, RBPHYSBRUSH* brush,
                                          const DRAWMODE* drawMode, const QXRECT* clip, std::uint32_t largestObject,
                                          std::uint32_t synthesisEnable, ResSynState* synthesisState);

// One text run of the driver's user-mode text: `packet` is the kernel side's
// text packet (its size field bounds every read), drawn with the system's
// fonts through a DC of `printerName` and recorded as an image in the text
// colour. textResolution: horizontal and vertical resolution of the packet's
// coordinates; clip: left, top, right, bottom at that resolution, or null. 1
// when the run was drawn, 0 when the device is not the recording page, the
// packet is malformed or the run could not be drawn (also every later run of
// a page whose set-up failed).
BANDMILL_API std::int32_t RBNTTextOut(RBPAGEHANDLE* handle, void* device, std::uint32_t unused, const void* packet,
                                      const std::uint16_t* textResolution, const char16_t* printerName,
                                      const QXRECT* clip);
// With a nonzero flag, releases the page's text state. Answers 0.
BANDMILL_API std::int32_t RBNTTextClosePage(RBPAGEHANDLE* handle, const void* flag);

// Text of a realised font (RBRealizeObject style 3) recorded as glyphs, at
// (x, y), the top left of the first character's cell, turned by the font's
// escapement. The string holds bytes (lead bytes of the root's code page join
// the next byte) or, for a font of type kWideCodeFont, `count` bytes of
// 16-bit codes. widths: per byte (per code of a wide font) at the text
// resolution, or null for the face's advances with the drawing mode's
// character and break extra, whose running error BreakErr the call carries
// on in the drawing mode. textTransform: a TEXTXFORM, or null for the font's
// own underline and strike-out. options: 2 fills the opaque rectangle, 4 clips
// to it as well when there is a clip rectangle. The text box's height (high
// 16 bits) and width at page resolution, 1 without text, 0x80000000 on
// failure.
BANDMILL_API std::uint32_t RBExtTextOut(RBPAGEHANDLE* handle, void* device, std::int16_t x, std::int16_t y,
                                        const QXRECT* clip, const char* string, std::int16_t count,
                                        RBPHYSFONT* font, DRAWMODE* drawMode, const void* textTransform,
                                        const std::int16_t* widths, const QXRECT* opaque, std::uint16_t options,
                                        std::uint32_t unused, const std::uint16_t* textResolution,
                                        std::uint32_t flag);

// Marker export; does nothing.
BANDMILL_API void MODULE();

}  // extern "C"
