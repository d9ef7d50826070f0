// The imaging kit: bitmap records held as DIB sections, files in the formats
// the suite reads and writes, colour changes, resizing and painting into any
// DC. C functions; each returns 1 (kKitSuccess) or one of the negative codes
// below, and no exception leaves the kit.
//
// Records never leave a process: native members, each record starting with
// its size, which the initialisers fill and every call checks as a version
// tag (a record whose size is wrong is a bad argument).
#pragma once

#include <cstdint>

#include "platform/base/export.h"
#include "platform/gdi/gdi_types.h"

#ifdef IMAGEKIT_EXPORTS
#define IMAGEKIT_API LUMARO_EXPORT
#else
#define IMAGEKIT_API
#endif

// ---- Result codes (their magnitudes fall in the viewer's message classes) ----
inline constexpr int kKitSuccess = 1;
inline constexpr int kKitNoMemory = -1;          // also pixels past the drawing layer's limit
inline constexpr int kKitBadArgument = -2;
inline constexpr int kKitFileShort = -4;         // a file shorter than its data
inline constexpr int kKitWriteFailed = -5;
inline constexpr int kKitNoPixels = -7;          // a 0 x 0 record
inline constexpr int kKitBadFileName = -8;
inline constexpr int kKitDamagedFile = -9;
inline constexpr int kKitFileNotFound = -10;
inline constexpr int kKitFormatNotRead = -11;
inline constexpr int kKitCannotCreate = -14;     // cannot open for writing
inline constexpr int kKitFormatUnknown = -16;    // kit format number unknown
inline constexpr int kKitStopped = -29;          // the status callback answered stop
inline constexpr int kKitCannotOpen = -103;      // cannot open for reading (sharing, access)
inline constexpr int kKitNotForFormat = -130;

// ---- Format numbers ----
inline constexpr int kKitFormatPcx = 1;     // PCX, or DCX for several pages
inline constexpr int kKitFormatGif = 2;
inline constexpr int kKitFormatTiff = 3;
inline constexpr int kKitFormatBmp = 6;
inline constexpr int kKitFormatJpeg = 10;
inline constexpr int kKitFormatTiffG4 = 29;
inline constexpr int kKitFormatPhotoCd = 57;
inline constexpr int kKitFormatFlashPixFirst = 80;
inline constexpr int kKitFormatFlashPixLast = 83;

inline constexpr int kKitTopDown = 0;   // view perspective: first row in memory is the top
inline constexpr int kKitBottomUp = 2;  // first row in memory is the bottom
inline constexpr int kKitOrderBgr = 1;  // colour order
inline constexpr int kKitNotLoaded = 31416;  // width and depth of a record a caller marks "not loaded"

struct KitBitmap {
  std::uint32_t size;       // sizeof(KitBitmap), set by KitInitBitmap
  int width;
  int height;               // rows in use; may be fewer than rows_allocated
  int bits_per_pixel;       // 1, 4, 8, 16 (5-5-5), 24, 32
  int bytes_per_line;       // four-byte aligned DIB rows
  int allocated;            // 1 while the record holds pixels
  int view_perspective;     // kKitTopDown or kKitBottomUp: memory order only
  int color_order;          // kKitOrderBgr
  int colors;               // palette entries in use (8 bits or fewer)
  RGBQUAD palette[256];     // blue-green-red
  int x_resolution;         // dpi, 0 for none
  int y_resolution;
  HBITMAP dib;              // the DIB section holding the pixels
  std::uint8_t* bits;       // its first row in memory
  int rows_allocated;       // rows of the DIB section
  void* region;             // opaque, for the editing operations
};

struct KitFileInfo {
  std::uint32_t size;       // sizeof(KitFileInfo)
  int format;               // kit format number (TIFF is 3 whatever its coding)
  int width;
  int height;
  int bits_per_pixel;       // as stored (2 for a two-bit file)
  int x_resolution;
  int y_resolution;
  int compression;          // 0 none, 1 run lengths (PCX, BMP RLE), else the file's own number
  int page_total;           // pages of the file (at most 32767)
  int resolutions;          // resolutions held (1; more only for pyramid formats)
  long file_size;
};

struct KitLoadOptions {
  std::uint32_t size;
  int page;                 // 1-based page a load reads
};

struct KitSaveOptions {
  std::uint32_t size;
  int page;                 // 1 creates the file; n > 1 adds page n to it
};

// percent 0..100; an answer other than 1 stops the operation with that code
// (kKitStopped when the answer is not negative).
using KitStatusCallback = int (*)(int percent, void* user_data);

extern "C" {

// ---- Records ----
IMAGEKIT_API int KitInitBitmap(KitBitmap* bitmap);
IMAGEKIT_API int KitInitFileInfo(KitFileInfo* info);
// palette: `colors` entries for 8 bits or fewer (null: black-and-white, the
// 16 VGA colours or a grey ramp of 256). Pixels start at 0.
IMAGEKIT_API int KitCreateBitmap(KitBitmap* bitmap, int width, int height, int bits_per_pixel,
                                 int view_perspective, const RGBQUAD* palette, int colors);
IMAGEKIT_API int KitFreeBitmap(KitBitmap* bitmap);
IMAGEKIT_API int KitCopyBitmap(KitBitmap* dest, const KitBitmap* src);
IMAGEKIT_API int KitCopyRect(KitBitmap* dest, const KitBitmap* src, int left, int top, int width, int height);
// Sets every pixel to `value`: a palette index for 8 bits or fewer, else a COLORREF.
IMAGEKIT_API int KitFillBitmap(KitBitmap* bitmap, std::uint32_t value);
// Row y from the top as displayed; bytes in the record's own format.
IMAGEKIT_API int KitGetRow(const KitBitmap* bitmap, std::uint8_t* buffer, int y, int bytes);
IMAGEKIT_API int KitPutRow(KitBitmap* bitmap, const std::uint8_t* buffer, int y, int bytes);
IMAGEKIT_API int KitLockBitmap(KitBitmap* bitmap);
IMAGEKIT_API int KitUnlockBitmap(KitBitmap* bitmap);
IMAGEKIT_API int KitSetHeight(KitBitmap* bitmap, int height);   // fewer rows, no reallocation
IMAGEKIT_API int KitGrowRows(KitBitmap* bitmap, int height);    // more rows, the others kept
IMAGEKIT_API int KitTakeOver(KitBitmap* dest, KitBitmap* src);  // moves the pixels, src left empty
IMAGEKIT_API int KitFromDDB(KitBitmap* bitmap, HDC dc, HBITMAP ddb, HPALETTE palette);
IMAGEKIT_API int KitToDDB(const KitBitmap* bitmap, HDC dc, HBITMAP* ddb);
// A movable global block: 40-byte header, palette, bottom-up rows.
IMAGEKIT_API int KitFromPackedDib(KitBitmap* bitmap, HGLOBAL dib);
IMAGEKIT_API int KitToPackedDib(const KitBitmap* bitmap, HGLOBAL* dib);
// A memory DC with the record's DIB section selected: drawing changes the record.
IMAGEKIT_API int KitCreateDC(const KitBitmap* bitmap, HDC* dc);
IMAGEKIT_API int KitDeleteDC(HDC dc);

// ---- Files ----
IMAGEKIT_API int KitGetFileInfo(const char* name, KitFileInfo* info);
IMAGEKIT_API int KitLoadFile(const char* name, KitBitmap* bitmap, int bits_per_pixel);
IMAGEKIT_API int KitSaveFile(const char* name, const KitBitmap* bitmap, int format, int bits_per_pixel,
                             int quality_factor);
IMAGEKIT_API int KitGetLoadOptions(KitLoadOptions* options);
IMAGEKIT_API int KitSetLoadOptions(const KitLoadOptions* options);
IMAGEKIT_API int KitGetSaveOptions(KitSaveOptions* options);
IMAGEKIT_API int KitSetSaveOptions(const KitSaveOptions* options);
IMAGEKIT_API int KitSetStatusCallback(KitStatusCallback callback, void* user_data);
IMAGEKIT_API int KitGetStatusCallback(KitStatusCallback* callback, void** user_data);

// ---- Colour ----
// flags bits 0-2: palette (0 fixed, 1 optimised, 2 the given one, 4 none);
// bits 16-18: dithering (0 nearest colour, 1 error diffusion, 7 ordered).
inline constexpr std::uint32_t kKitPaletteFixed = 0;
inline constexpr std::uint32_t kKitPaletteOptimised = 1;
inline constexpr std::uint32_t kKitPaletteGiven = 2;
inline constexpr std::uint32_t kKitPaletteNone = 4;
inline constexpr std::uint32_t kKitDitherNearest = 0x00000;
inline constexpr std::uint32_t kKitDitherDiffusion = 0x10000;
inline constexpr std::uint32_t kKitDitherOrdered = 0x70000;
IMAGEKIT_API int KitColorRes(KitBitmap* bitmap, int bits_per_pixel, std::uint32_t flags, const RGBQUAD* palette,
                             int colors);
IMAGEKIT_API int KitIsGrey(const KitBitmap* bitmap);  // 1 grey, 0 not, or a negative code
IMAGEKIT_API int KitToGrey(KitBitmap* bitmap);        // 8-bit grey

// ---- Resizing ----
inline constexpr int kKitSizeNearest = 1;
inline constexpr int kKitSizeSmooth = 3;
// dest null: in place.
IMAGEKIT_API int KitSize(KitBitmap* bitmap, int width, int height, int option, KitBitmap* dest);
IMAGEKIT_API int KitResample(KitBitmap* bitmap, int width, int height, KitBitmap* dest);

// ---- Display ----
inline constexpr std::uint32_t kKitDisplayOrderedDither = 1;
inline constexpr std::uint32_t kKitDisplaySmooth = 4;
inline constexpr std::uint32_t kKitDisplayScaleToGrey = 16;
inline constexpr std::uint32_t kKitDisplayPrinting = 32;
inline constexpr std::uint32_t kKitDisplayFavourBlack = 64;
inline constexpr std::uint32_t kKitDisplayFixedPalette = 128;
IMAGEKIT_API std::uint32_t KitGetDisplayMode();
IMAGEKIT_API std::uint32_t KitSetDisplayMode(std::uint32_t mode);  // answers the mode before
// src, src_clip, dest_clip may be null (whole image, no limit). src_clip is in
// image coordinates and limits the rows painted.
IMAGEKIT_API int KitPaint(HDC dc, const KitBitmap* bitmap, const RECT* src, const RECT* src_clip, const RECT* dest,
                          const RECT* dest_clip, DWORD rop);
// rows: `row_count` rows from image row `first_row`, in the record's format,
// top row first, painted where they fall in `dest` (the whole image's place).
IMAGEKIT_API int KitPaintRows(HDC dc, const KitBitmap* bitmap, const std::uint8_t* rows, int first_row,
                              int row_count, const RECT* dest, DWORD rop);
IMAGEKIT_API int KitCreatePaintPalette(HDC dc, const KitBitmap* bitmap, HPALETTE* palette);

}  // extern "C"
