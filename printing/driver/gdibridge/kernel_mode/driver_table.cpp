// Registration with the engine: the function table, the driver's version
// and its answer that it runs in user mode.
#include <cstring>

#include "platform/kernel/error.h"
#include "printing/driver/gdibridge/kernel_mode/driver_entries.h"

namespace gdibridge {
namespace {

constexpr ULONG kEnableDataMinimum = 12;  // the record's size as the 32-bit engine hands it

template <class F>
PFN Entry(F f) {
  return reinterpret_cast<PFN>(f);
}

}  // namespace

DRVFN gadrvfn[kDriverTableSize] = {
    {INDEX_DrvEnablePDEV, Entry(&DrvEnablePDEV)},
    {INDEX_DrvCompletePDEV, Entry(&DrvCompletePDEV)},
    {INDEX_DrvResetPDEV, Entry(&DrvResetPDEV)},
    {INDEX_DrvDisablePDEV, Entry(&DrvDisablePDEV)},
    {INDEX_DrvEnableSurface, Entry(&DrvEnableSurface)},
    {INDEX_DrvDisableSurface, Entry(&DrvDisableSurface)},
    {INDEX_DrvStartBanding, Entry(&DrvStartBanding)},
    {INDEX_DrvNextBand, Entry(&DrvNextBand)},
    {INDEX_DrvStartDoc, Entry(&DrvStartDoc)},
    {INDEX_DrvEndDoc, Entry(&DrvEndDoc)},
    {INDEX_DrvStartPage, Entry(&DrvStartPage)},
    {INDEX_DrvSendPage, Entry(&DrvSendPage)},
    {INDEX_DrvBitBlt, Entry(&DrvBitBlt)},
    {INDEX_DrvStretchBlt, Entry(&DrvStretchBlt)},
    {INDEX_DrvCopyBits, Entry(&DrvCopyBits)},
    {INDEX_DrvLineTo, Entry(&DrvLineTo)},
    {INDEX_DrvPaint, Entry(&DrvPaint)},
    {INDEX_DrvStrokePath, Entry(&DrvStrokePath)},
    {INDEX_DrvFillPath, Entry(&DrvFillPath)},
    {INDEX_DrvStrokeAndFillPath, Entry(&DrvStrokeAndFillPath)},
    {INDEX_DrvRealizeBrush, Entry(&DrvRealizeBrush)},
    {INDEX_DrvTextOut, Entry(&DrvTextOut)},
    {INDEX_DrvEscape, Entry(&DrvEscape)},
};

BOOL DrvEnableDriver(ULONG engineVersion, ULONG size, DRVENABLEDATA* data) {
  if (data == nullptr || size < kEnableDataMinimum) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (engineVersion < DDI_DRIVER_VERSION_NT5) {
    SetLastError(ERROR_BAD_DRIVER_LEVEL);
    return FALSE;
  }
  data->iDriverVersion = DDI_DRIVER_VERSION_NT5;
  data->c = kDriverTableSize;
  data->pdrvfn = gadrvfn;
  return TRUE;
}

BOOL DrvQueryDriverInfo(DWORD mode, PVOID buffer, DWORD size, PDWORD needed) {
  if (mode != DRVQUERY_USERMODE) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (needed != nullptr) *needed = sizeof(DWORD);
  if (buffer == nullptr || size < sizeof(DWORD)) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  const DWORD user_mode = 1;  // the driver runs in user mode
  std::memcpy(buffer, &user_mode, sizeof user_mode);
  return TRUE;
}

void DrvDisableDriver() {}

}  // namespace gdibridge
