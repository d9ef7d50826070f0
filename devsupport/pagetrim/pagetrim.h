// pagetrim: finds the paper on a scanned page while its rows stream in, then
// straightens and trims the page in place. The device interface library loads
// it by file name and reaches it through the table icdGetFuncPtrs fills.
#pragma once

#include "platform/base/export.h"
#include "platform/base/handles.h"
#include "platform/base/wintypes.h"

#ifdef PAGETRIM_EXPORTS
#define PAGETRIM_API LUMARO_EXPORT
#else
#define PAGETRIM_API
#endif

extern "C" {

// Size a caller writes into ICDFUNCPTRS::size. The record itself holds native
// pointers; the number stays what callers have always passed, as a version tag.
inline constexpr WORD kIcdFuncPtrsSize = 22;
inline constexpr WORD kIcdParamsSize = 22;

// Crop options of ICDPARAMS::cropOption.
inline constexpr DWORD kIcdCropNone = 0;
inline constexpr DWORD kIcdCropMixed = 1;
inline constexpr DWORD kIcdCropPhoto = 2;
// ICDPARAMS::dirtOption value that repairs dirt streaks (24-bit pages).
inline constexpr DWORD kIcdRepairDirt = 2;

// Results of icdPostProcess.
inline constexpr LONG kIcdPageUnchanged = 1;
inline constexpr LONG kIcdPageTrimmed = 0;
inline constexpr LONG kIcdNoContext = -11;
inline constexpr LONG kIcdCropNotEnabled = -12;
inline constexpr LONG kIcdRotationFailed = -13;

#pragma pack(push, 1)
// Parameters of icdInit; holds no pointers, so it keeps its 22-byte layout.
struct ICDPARAMS {
  WORD size;          // 22
  WORD resolution;    // dots per inch
  WORD quality;       // not read
  WORD level;         // scan setting whose middle value is 50
  WORD bitsPerPixel;  // 1, 4, 8 or 24
  DWORD scanFlag;     // not read
  DWORD cropOption;   // kIcdCropNone, kIcdCropMixed, kIcdCropPhoto
  DWORD dirtOption;   // kIcdRepairDirt repairs streaks on 24-bit pages
};
#pragma pack(pop)
static_assert(sizeof(ICDPARAMS) == kIcdParamsSize);

// One scanned row for icdSendYRow. Rows of 24 bits per pixel are read through
// the first byte of each 3-byte pixel, other rows one byte per pixel.
struct ICDYROW {
  const BYTE* row;
  DWORD bytes;   // bytes the row holds
  DWORD pixels;  // must equal the page's row pixels
};

// Progress of the rotation: (rows in all, rows done, caller's value).
typedef void (*ICDPROGRESSPROC)(LONG rowsInAll, LONG rowsDone, LONG_PTR value);

typedef HGLOBAL (*ICDINITPROC)(const ICDPARAMS* params);
typedef LONG (*ICDCLEANUPPROC)(HGLOBAL context);
typedef LONG (*ICDSENDYROWPROC)(HGLOBAL context, const ICDYROW* row);
typedef LONG (*ICDPOSTPROCESSPROC)(HGLOBAL context, BYTE* bits, BYTE* headers,
                                   ICDPROGRESSPROC progress, LONG_PTR value);
typedef LONG (*ICDSTARTNEXTPAGEPROC)(HGLOBAL context);

struct ICDFUNCPTRS {
  WORD size;  // kIcdFuncPtrsSize
  ICDINITPROC icdInit;
  ICDCLEANUPPROC icdCleanUp;
  ICDSENDYROWPROC icdSendYRow;
  ICDPOSTPROCESSPROC icdPostProcess;
  ICDSTARTNEXTPAGEPROC icdStartNextPage;
};

// With no table: returns 22. A table whose size is not 22: -1, table untouched.
// Otherwise fills the five entry points and returns 0.
PAGETRIM_API LONG icdGetFuncPtrs(ICDFUNCPTRS* table);

// Opens the context of one page; no handle when neither cropping nor dirt
// repair is asked for, or when the context cannot be had.
PAGETRIM_API HGLOBAL icdInit(const ICDPARAMS* params);

// Frees the context and whatever analysis it still holds. Returns 0.
PAGETRIM_API LONG icdCleanUp(HGLOBAL context);

// Takes the next row of the page, top first. 0 accepted (also with no
// context); -1 for a row of the wrong width, a missing row, or a context that
// cannot be used.
PAGETRIM_API LONG icdSendYRow(HGLOBAL context, const ICDYROW* row);

// Ends the page: repairs dirt streaks, writes the bitmap headers (14-byte file
// header, 40-byte information header, colour table) into `headers`, and, where
// the page holds a smaller content box, straightens and crops `bits` in place.
// 1 unchanged, 0 rotated and/or cropped, -11 no context or bits, -12 a crop was
// found but cropping is off, -13 the rotation failed (the page is untouched).
PAGETRIM_API LONG icdPostProcess(HGLOBAL context, BYTE* bits, BYTE* headers,
                                 ICDPROGRESSPROC progress, LONG_PTR value);

// Does nothing; returns 0.
PAGETRIM_API LONG icdStartNextPage(HGLOBAL context);

}  // extern "C"
