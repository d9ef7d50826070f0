/* tonemill: the halftoning library. The printer object library loads it by
 * file name ("tonemill.dll") and finds these functions by name; it is never
 * linked. This is the least halftoner, an ordered dither, behind a small C
 * interface that a better halftoner can keep (README.md). */
#pragma once

#include <stdint.h>

#include "platform/base/export.h"

#ifdef TONEMILL_EXPORTS
#define TONEMILL_API LUMARO_EXPORT
#else
#define TONEMILL_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Results. */
#define HT_OK 0
#define HT_BAD_ARGUMENT (-1)
#define HT_NO_MEMORY (-3)

/* Planes a dither is opened for. */
#define HT_PLANE_BLACK 0
#define HT_PLANE_CYAN 1
#define HT_PLANE_MAGENTA 2
#define HT_PLANE_YELLOW 3

typedef struct HTDither HTDither; /* one plane's halftoning state */

typedef struct HTDitherSetup {
  uint32_t size;          /* sizeof(HTDitherSetup): the version of the record */
  uint16_t plane;         /* HT_PLANE_* */
  uint16_t xResolution;   /* dots per inch of the plane */
  uint16_t yResolution;
} HTDitherSetup;

/* Opens a dither for one plane of a page. HT_OK and the dither in *dither,
 * else an HT_* error and null. */
TONEMILL_API int32_t HTOpenDither(const HTDitherSetup* setup, HTDither** dither);

/* Halftones `count` samples of page row `y` that start at page column `x`
 * (which may be negative). A sample is the band's 8-bit value, 255 for no
 * ink on this plane (white grey, or full red on the cyan plane). `dots` is
 * the plane's row of `dotBytes` bytes, one bit a dot column, the first column
 * in the high bit, 1 for white: the bit of each sample that prints is
 * cleared, the others are left as they were, and samples outside the row are
 * skipped. Rows may come in any order. HT_OK or HT_BAD_ARGUMENT. */
TONEMILL_API int32_t HTDitherRow(HTDither* dither, const uint8_t* samples, uint32_t count, int32_t x, uint32_t y,
                                 uint8_t* dots, uint32_t dotBytes);

/* Frees a dither; null is ignored. */
TONEMILL_API void HTCloseDither(HTDither* dither);

typedef int32_t (*HTOpenDitherProc)(const HTDitherSetup*, HTDither**);
typedef int32_t (*HTDitherRowProc)(HTDither*, const uint8_t*, uint32_t, int32_t, uint32_t, uint8_t*, uint32_t);
typedef void (*HTCloseDitherProc)(HTDither*);

#ifdef __cplusplus
}
#endif
