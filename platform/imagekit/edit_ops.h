// The imaging kit's editing operations: a record's region, quarter turns,
// flips, shear, deskew, combine, the clipboard and the processing filters.
// Every operation changes only the pixels inside the record's region when
// it has one, calls the status callback as it goes and stops with -29 when
// that answers stop. Results as in imagekit.h.
#pragma once

#include "platform/imagekit/imagekit.h"

// How region bounds are given back: bounds × scale + offset, in the view
// perspective asked (kKitTopDown: rows as displayed; kKitBottomUp: rows
// counted from the bottom).
struct KitRegionTransform {
  double scale_x = 1.0;
  double scale_y = 1.0;
  int offset_x = 0;
  int offset_y = 0;
  int view_perspective = kKitTopDown;
};

// Combine operations.
inline constexpr int kKitCombineCopy = 288;
inline constexpr int kKitCombineInvertedCopy = 4384;
inline constexpr int kKitCombineAdd = 768;

// Clipboard formats the kit writes and reads.
inline constexpr int kKitClipboardWithBitmap = 11;  // the extended copy's flag: CF_DIB and CF_BITMAP

// Colour spaces of the separation.
inline constexpr int kKitSeparateRgb = 0;
inline constexpr int kKitSeparateCmyk = 1;
inline constexpr int kKitSeparateHsv = 2;
inline constexpr int kKitSeparateHls = 3;
inline constexpr int kKitSeparateCmy = 4;

extern "C" {

// ---- Regions (rectangles; coordinates in the record's own view perspective) ----
// Replaces the record's region by the rectangle (right and bottom outside),
// clipped to the image; an empty rectangle leaves no region (kKitNoPixels).
IMAGEKIT_API int KitSetRectRegion(KitBitmap* bitmap, const RECT* rect);
IMAGEKIT_API int KitHasRegion(const KitBitmap* bitmap);
// The region's bounds through the transform (null: image pixels, displayed rows).
IMAGEKIT_API int KitGetRegionBounds(const KitBitmap* bitmap, const KitRegionTransform* xform, RECT* bounds);
// Draws the region's outline, black and white dashes that move with phase 0..7.
IMAGEKIT_API int KitDrawRegionOutline(HDC dc, const KitBitmap* bitmap, const KitRegionTransform* xform, int phase);
// The region as a window region moved by (dx, dy) (displayed rows); and back.
IMAGEKIT_API int KitRegionToHrgn(const KitBitmap* bitmap, int dx, int dy, HRGN* region);
IMAGEKIT_API int KitRegionFromHrgn(KitBitmap* bitmap, HRGN region);
IMAGEKIT_API int KitFreeRegion(KitBitmap* bitmap);

// ---- Geometry ----
IMAGEKIT_API int KitRotateQuarter(KitBitmap* bitmap, int degrees);  // 90, 180, 270 clockwise, resized
IMAGEKIT_API int KitFlip(KitBitmap* bitmap);      // top to bottom
IMAGEKIT_API int KitReverse(KitBitmap* bitmap);   // right to left
// angle in hundredths of a degree, |angle| < 9000 (refused with -2 past it).
IMAGEKIT_API int KitShear(KitBitmap* bitmap, int angle, int horizontal, COLORREF fill);
IMAGEKIT_API int KitDeskew(KitBitmap* bitmap);     // 1-bit pages
// Turns the record clockwise by `angle` hundredths of a degree (±36000),
// resized to the turned box when `resize`, the uncovered corners `fill`
// (the nearest palette entry for records of 8 bits or fewer).
IMAGEKIT_API int KitRotate(KitBitmap* bitmap, int angle, int resize, COLORREF fill);
// The source over the destination at (x, y), cut to both records.
IMAGEKIT_API int KitCombine(KitBitmap* dest, int x, int y, int width, int height, const KitBitmap* src, int src_x,
                            int src_y, int operation);

// ---- Clipboard ----
IMAGEKIT_API int KitCopyToClipboard(HWND owner, const KitBitmap* bitmap, int flags);
IMAGEKIT_API int KitPasteFromClipboard(KitBitmap* bitmap);
IMAGEKIT_API int KitClipboardHasImage();

// ---- Processing ----
IMAGEKIT_API int KitInvert(KitBitmap* bitmap);
IMAGEKIT_API int KitStretchIntensity(KitBitmap* bitmap);
IMAGEKIT_API int KitPosterize(KitBitmap* bitmap, int levels);          // 2..64
IMAGEKIT_API int KitContrast(KitBitmap* bitmap, int change);           // -1000..1000
IMAGEKIT_API int KitHistoContrast(KitBitmap* bitmap, int change);      // -1000..1000
IMAGEKIT_API int KitHue(KitBitmap* bitmap, int angle);                 // -359..359
IMAGEKIT_API int KitBrightness(KitBitmap* bitmap, int change);         // -1000..1000
IMAGEKIT_API int KitSaturation(KitBitmap* bitmap, int change);         // -1000..1000
IMAGEKIT_API int KitAddNoise(KitBitmap* bitmap, int level, int channel);  // 0..1000, 0 master 1 red 2 green 3 blue
IMAGEKIT_API int KitAverage(KitBitmap* bitmap, int size);              // 3..11
IMAGEKIT_API int KitMedian(KitBitmap* bitmap, int size);               // 3..11
IMAGEKIT_API int KitDespeckle(KitBitmap* bitmap);
IMAGEKIT_API int KitMosaic(KitBitmap* bitmap, int size);               // 2..64
IMAGEKIT_API int KitSharpen(KitBitmap* bitmap, int change);            // -1000..1000
IMAGEKIT_API int KitBitonalFilter(KitBitmap* bitmap, int filter);      // 4 thicker, 0 thinner
IMAGEKIT_API int KitGamma(KitBitmap* bitmap, int gamma);               // 1..499, hundredths
IMAGEKIT_API int KitIntensityDetect(KitBitmap* bitmap, int minimum, int maximum);
IMAGEKIT_API int KitEmboss(KitBitmap* bitmap, int direction, int level);  // 0..7, 0..1000
IMAGEKIT_API int KitHalftone(KitBitmap* bitmap, int type, int angle);  // 0 print, 1 view; hundredths
IMAGEKIT_API int KitEdgeFilter(KitBitmap* bitmap, int filter);         // 16 Laplacian
// planes: 4 records (3 filled for every space but CMYK).
IMAGEKIT_API int KitSeparate(const KitBitmap* bitmap, KitBitmap* planes, int space);
IMAGEKIT_API int KitUnderlay(KitBitmap* bitmap, const KitBitmap* pattern, int stretch);
// A region-confined fill; 8 bits or fewer take an index, others a COLORREF.
IMAGEKIT_API int KitFillRegion(KitBitmap* bitmap, std::uint32_t value);
// A fill with a colour at any depth (the palette's nearest entry at 8 bits
// or fewer), confined to the region when the record has one.
IMAGEKIT_API int KitFillColor(KitBitmap* bitmap, COLORREF color);

// ---- The test hook ----
// Every operation above appends "name p1 p2 ..." to the log while it records.
IMAGEKIT_API void KitRecordCalls(int on);
IMAGEKIT_API int KitCallCount();
IMAGEKIT_API const char* KitCallAt(int index);
// The next call of the named operation answers `code` without running.
IMAGEKIT_API void KitFailNext(const char* operation, int code);

}  // extern "C"
