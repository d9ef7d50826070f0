// The device surface: a white 1-bit engine bitmap as large as the printable
// page, marked as a banding surface, on which only engine-rendered text lands
// (every other drawing call is hooked and sent as packets).
#include <cstring>
#include <memory>
#include <new>

#include "platform/kernel/error.h"
#include "printing/driver/gdibridge/kernel_mode/driver_entries.h"
#include "printing/driver/gdibridge/kernel_mode/entry_guard.h"
#include "printing/driver/gdibridge/kernel_mode/surface.h"

namespace gdibridge {
namespace {

// Works out the page bitmap's geometry from the devmode, allocates its bits, wraps them in an
// engine bitmap, keeps both in the DEVDATA and later tears them down. The driver owns the bits and
// the engine only draws on them, so they are freed after the surface that uses them. pBits and
// hsurf are stored only once every step has succeeded.
constexpr FLONG kSurfaceHooks = HOOK_BITBLT | HOOK_STRETCHBLT | HOOK_TEXTOUT | HOOK_PAINT | HOOK_STROKEPATH |
                                HOOK_FILLPATH | HOOK_STROKEANDFILLPATH | HOOK_LINETO | HOOK_COPYBITS;
static_assert(kSurfaceHooks == 0x5FB);

}  // namespace

// Needs a step above 0; a value of 0 stays 0.
ULONG round_off(ULONG value, ULONG step) { return value % step == 0 ? value : (value / step + 1) * step; }

// Resets the whole structure first, pBits included, so it must run only while no bits are held.
BOOL init_textinfo(TEXTINFO* info, HANDLE, ULONG width, ULONG height, ULONG xRes, ULONG yRes) {
  *info = TEXTINFO{};
  info->width = width;
  info->height = height;
  info->xRes = xRes;
  info->yRes = yRes;
  info->bitsPerPixel = 1;
  // Bits to whole bytes, then bytes to whole 32-bit words: a width of 4961 becomes 4968 bits, 621
  // bytes and a stride of 624.
  info->cbStride = round_off(round_off(width, 8) / 8, 4);
  info->cbTotal = height * info->cbStride;
  return TRUE;
}

void ClearOurTextSurface(DEVDATA* pdev) {
  if (pdev->textInfo.pBits) std::memset(pdev->textInfo.pBits, 0xFF, pdev->textInfo.cbTotal);
}

HSURF DrvEnableSurface(DHPDEV dhpdev) {
  return Guarded<HSURF>(HSURF{}, ERROR_INVALID_FUNCTION, [&]() -> HSURF {
    auto* pdev = static_cast<DEVDATA*>(dhpdev);
    if (!ValidPDEV(pdev)) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return HSURF{};
    }
    const BRENMARDEVMODE& p = pdev->devmode.dmPrivate;
    TEXTINFO& t = pdev->textInfo;
    init_textinfo(&t, pdev->spoolerPrinter, p.printableWidth, p.printableLength,
                  static_cast<ULONG>(static_cast<LONG>(pdev->devmode.dmPublic.dmPrintQuality)),
                  static_cast<ULONG>(static_cast<LONG>(pdev->devmode.dmPublic.dmYResolution)));
    std::unique_ptr<BYTE[]> bits(new (std::nothrow) BYTE[t.cbTotal]);
    if (!bits) {
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return HSURF{};
    }
    std::memset(bits.get(), 0xFF, t.cbTotal);
    SIZEL size{static_cast<LONG>(t.width), static_cast<LONG>(t.height)};
    // Without BMF_TOPDOWN the bitmap is bottom-up, the row order ModifySurfObj counts on when it
    // cuts text out.
    HSURF surface = HandleCast<HSURF>(EngCreateBitmap(size, static_cast<LONG>(t.cbStride), BMF_1BPP, 0, bits.get()));
    if (!surface || !EngAssociateSurface(surface, pdev->hdev, kSurfaceHooks) || !EngMarkBandingSurface(surface)) {
      // Nothing made here outlives the failure.
      if (surface) EngDeleteSurface(surface);
      SetLastError(ERROR_INVALID_FUNCTION);
      return HSURF{};
    }
    // From here on DrvDisableSurface frees the bits; before this the unique_ptr does so on every
    // early return.
    t.pBits = bits.release();
    pdev->hsurf = surface;
    return surface;
  });
}

void DrvDisableSurface(DHPDEV dhpdev) {
  auto* pdev = static_cast<DEVDATA*>(dhpdev);
  if (!ValidPDEV(pdev)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return;
  }
  // The surface goes before the bits it draws on. Clearing both fields lets a second call find
  // nothing to delete.
  if (pdev->hsurf) EngDeleteSurface(pdev->hsurf);
  pdev->hsurf = HSURF{};
  delete[] pdev->textInfo.pBits;
  pdev->textInfo.pBits = nullptr;
}

}  // namespace gdibridge
