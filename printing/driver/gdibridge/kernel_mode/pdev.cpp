// The device record: made for every printer device context the engine
// enables, with its devmode, palette and transport buffer; handed over at a
// reset in the middle of a document; freed with the device.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "platform/kernel/error.h"
#include "platform/print/winspool.h"
#include "printing/driver/devmode/devmode.h"
#include "printing/driver/gdibridge/kernel_mode/device_info.h"
#include "printing/driver/gdibridge/kernel_mode/driver_entries.h"
#include "printing/driver/gdibridge/kernel_mode/entry_guard.h"
#include "printing/driver/gdibridge/kernel_mode/fault_seam.h"
#include "printing/driver/gdibridge/packets/transport.h"

namespace gdibridge {
namespace {

constexpr DWORD kFaxModeBytes = 33;

void FreePDEVMemory(DEVDATA* pdev) {
  if (pdev == nullptr) return;
  if (pdev->palette) EngDeletePalette(pdev->palette);
  if (pdev->hsurf) EngDeleteSurface(pdev->hsurf);
  // The bits go with the surface; a device disabled without its surface
  // being disabled first must not keep them.
  delete[] pdev->textInfo.pBits;
  DestructTransportData(&pdev->transport);
  pdev->signature = pdev->endSignature = 0;
  delete pdev;
}

struct PdevDeleter {
  void operator()(DEVDATA* pdev) const { FreePDEVMemory(pdev); }
};

BOOL IsMetricSystem(HANDLE printer) {
  DWORD value = 0, type = 0, needed = 0;
  if (GetPrinterDataW(printer, u"MetricSystem", &type, reinterpret_cast<LPBYTE>(&value), sizeof value, &needed) !=
      ERROR_SUCCESS)
    return FALSE;
  return value != 0 ? TRUE : FALSE;
}

// A fax printer, by its "FaxMode" printer data: any value but "None" (an
// absent or unreadable value counts as empty, and so as no fax).
bool FaxModeSet(HANDLE printer) {
  char value[kFaxModeBytes + 1] = {};
  DWORD type = 0, needed = 0;
  if (GetPrinterDataW(printer, u"FaxMode", &type, reinterpret_cast<LPBYTE>(value), kFaxModeBytes, &needed) !=
      ERROR_SUCCESS)
    return false;
  return value[0] != 0 && std::string(value) != "None";
}

// The public fields of a caller's devmode as a public part of this driver's
// version: an application's own DEVMODE (of another driver, or shorter) is
// read by its DEVMODE fields alone, which mean the same to every driver.
// False when it is too short to name its fields.
bool PublicPartOf(const DEVMODEW* given, NTDEVMODE* part) {
  constexpr std::size_t kThroughFields = offsetof(DEVMODEW, dmFields) + sizeof(DWORD);
  if (given->dmSize < kThroughFields) return false;
  std::memset(part, 0, sizeof *part);
  std::memcpy(&part->dmPublic, given, std::min<std::size_t>(given->dmSize, sizeof part->dmPublic));
  part->dmPublic.dmSize = kPublicSize;
  part->dmPublic.dmDriverVersion = kDriverVersion;
  part->dmPublic.dmDriverExtra = 0;
  return true;
}

// The device's devmode: the engine's, copied within its declared size, when
// it is the driver's with a geometry the device can be built from; else the
// defaults with the caller's public fields merged in (paper, orientation,
// copies, ...). Either way fitted to the printer: a resolution it prints at,
// and the page its paper description gives for the paper and orientation,
// so that the surface and what GetDeviceCaps answers are the page printed.
void TakeDevmode(DEVDATA& pdev, const DEVMODEW* given, const char16_t* printerName) {
  const bool fax = FaxModeSet(pdev.spoolerPrinter);
  NTDEVMODE caller{};
  bool merge = false;
  if (given != nullptr) {
    std::size_t declared = static_cast<std::size_t>(given->dmSize) + given->dmDriverExtra;
    std::memcpy(&caller, given, std::min(declared, sizeof caller));
    if (ValidDevMode(&caller.dmPublic) && ValidPrivateGeometry(&caller)) {
      pdev.devmode = caller;
      FitDevModeToPrinter(&pdev.devmode, pdev.spoolerPrinter, fax ? TRUE : FALSE);
      return;
    }
    merge = ValidPublicDevMode(&caller.dmPublic) || PublicPartOf(given, &caller);
  }
  SetDefaultDevModeH(&pdev.devmode, printerName, IsMetricSystem(pdev.spoolerPrinter), fax ? TRUE : FALSE);
  if (merge) MergeDevMode(&pdev.devmode, &caller.dmPublic, pdev.spoolerPrinter);
  FitDevModeToPrinter(&pdev.devmode, pdev.spoolerPrinter, fax ? TRUE : FALSE);
}

}  // namespace

BOOL ValidPDEV(const DEVDATA* pdev) {
  return pdev != nullptr && pdev->signature == kPdevSignature && pdev->endSignature == kPdevSignature;
}

DHPDEV DrvEnablePDEV(DEVMODEW* devmode, LPWSTR logicalAddress, ULONG patternCount, HSURF* patterns,
                     ULONG gdiInfoSize, ULONG* gdiInfo, ULONG devInfoSize, DEVINFO* devInfo, HDEV hdev,
                     LPWSTR deviceName, HANDLE printer) {
  return Guarded<DHPDEV>(nullptr, ERROR_INVALID_FUNCTION, [&]() -> DHPDEV {
    if (logicalAddress == nullptr || patterns == nullptr || gdiInfo == nullptr || devInfo == nullptr ||
        deviceName == nullptr) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
    }
    std::unique_ptr<DEVDATA, PdevDeleter> pdev(new (std::nothrow) DEVDATA{});
    if (!pdev) {
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return nullptr;
    }
    pdev->signature = pdev->endSignature = kPdevSignature;
    pdev->spoolerPrinter = printer;
    pdev->hdev = hdev;
    pdev->hModule = hInst;
    if (!hInst) return nullptr;
    pdev->palette = EngCreatePalette(PAL_RGB, 0, nullptr, 0, 0, 0);
    if (!pdev->palette) return nullptr;
    FaultPoint("EnablePDEV");
    TakeDevmode(*pdev, devmode, logicalAddress);
    for (ULONG i = 0; i < patternCount; ++i) patterns[i] = HSURF{};  // no standard patterns
    SetDEVINFO(devInfo, devInfoSize, &pdev->devmode, pdev->palette);
    SetGDIINFO(reinterpret_cast<GDIINFO*>(gdiInfo), gdiInfoSize, &pdev->devmode);
    if (!ConstructTransportData(&pdev->transport)) return nullptr;
    return pdev.release();
  });
}

void DrvCompletePDEV(DHPDEV dhpdev, HDEV hdev) {
  auto* pdev = static_cast<DEVDATA*>(dhpdev);
  if (!ValidPDEV(pdev)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return;
  }
  pdev->hdev = hdev;
}

BOOL DrvResetPDEV(DHPDEV oldPdev, DHPDEV newPdev) {
  auto* from = static_cast<DEVDATA*>(oldPdev);
  auto* to = static_cast<DEVDATA*>(newPdev);
  if (!ValidPDEV(from) || !ValidPDEV(to)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  to->nextBrushId = from->nextBrushId;
  if (from->flags & PDEV_IN_DOC) {
    to->flags |= PDEV_IN_DOC | PDEV_RESET;
    to->jobContext = from->jobContext;
  }
  return TRUE;
}

void DrvDisablePDEV(DHPDEV dhpdev) {
  GuardedVoid(ERROR_INVALID_PARAMETER, [&] {
    auto* pdev = static_cast<DEVDATA*>(dhpdev);
    if (!ValidPDEV(pdev)) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return;
    }
    FreePDEVMemory(pdev);
  });
}

}  // namespace gdibridge
