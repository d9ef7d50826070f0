// What the library knows of the crop-and-deskew module it loads by the
// product's "AutoCrop" key: its table of entry points and the records it
// takes. The module is loaded by file name, never linked.
#pragma once

#include "platform/windows.h"

namespace devgate {

// The size written into the table, a version tag (the record itself holds
// native pointers).
inline constexpr WORD kCropFuncsSize = 22;
inline constexpr WORD kCropParamsSize = 22;
inline constexpr DWORD kCropRepairDirt = 2;

#pragma pack(push, 1)
struct CropParams {
  WORD size;
  WORD resolution;
  WORD quality;
  WORD level;
  WORD bitsPerPixel;
  DWORD scanFlag;
  DWORD cropOption;
  DWORD dirtOption;
};
#pragma pack(pop)
static_assert(sizeof(CropParams) == kCropParamsSize);

// One row as the converter delivers it.
struct CropRow {
  const BYTE* row;
  DWORD bytes;
  DWORD pixels;
};

using CropProgressProc = void (*)(LONG rows, LONG done, LONG_PTR value);
struct CropFuncs {
  WORD size;
  HGLOBAL (*icdInit)(const CropParams* params);
  LONG (*icdCleanUp)(HGLOBAL context);
  LONG (*icdSendYRow)(HGLOBAL context, const CropRow* row);
  LONG (*icdPostProcess)(HGLOBAL context, BYTE* bits, BYTE* headers, CropProgressProc progress, LONG_PTR value);
  LONG (*icdStartNextPage)(HGLOBAL context);
};

}  // namespace devgate
