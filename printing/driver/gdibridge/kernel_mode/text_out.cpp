// DrvTextOut, and engine-rendered text: the engine draws the string onto the
// 1-bit device surface (glyphs 0 on white), the driver sends the string's
// area as a two-colour bitmap through its own DrvBitBlt, and wipes it.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/kernel/error.h"
#include "printing/driver/gdibridge/kernel_mode/driver_entries.h"
#include "printing/driver/gdibridge/kernel_mode/entry_guard.h"
#include "printing/driver/gdibridge/kernel_mode/fault_seam.h"
#include "printing/driver/gdibridge/kernel_mode/text.h"

namespace gdibridge {
namespace {

constexpr ROP4 kSourceCopy = 0xCCCC;
constexpr ROP4 kBrushWhereSourceIsZero = 0xB8B8;  // else the destination
constexpr ULONG kBlack = 0x000000, kWhite = 0xFFFFFF;

// Text-bitmap mode lasts for the blit alone, however it ends.
class TextBitmapMode {
 public:
  explicit TextBitmapMode(DEVDATA* pdev) : pdev_(pdev) { pdev_->textBitmapMode = 1; }
  ~TextBitmapMode() { pdev_->textBitmapMode = 0; }
  TextBitmapMode(const TextBitmapMode&) = delete;
  TextBitmapMode& operator=(const TextBitmapMode&) = delete;

 private:
  DEVDATA* pdev_;
};

// The background rectangle limited to the surface; the right and bottom
// sides stop one short of the surface's edge.
void LimitToSurface(RECTL& r, const TEXTINFO& t) {
  const LONG width = static_cast<LONG>(t.width), height = static_cast<LONG>(t.height);
  r.left = std::max<LONG>(r.left, 0);
  r.top = std::max<LONG>(r.top, 0);
  if (r.right >= width) r.right = width - 1;
  if (r.bottom >= height) r.bottom = height - 1;
}

}  // namespace

BOOL ClearTextoutRegion(SURFOBJ* surface, STROBJ* text) {
  DEVDATA* pdev = DeviceOf(surface);
  if (!ValidPDEV(pdev) || text == nullptr || surface->iType != STYPE_BITMAP || surface->iBitmapFormat != BMF_1BPP) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const RECTL& r = text->rclBkGround;
  if (r.bottom < r.top || surface->pvBits == nullptr) return FALSE;
  const long long stride = std::labs(surface->lDelta);
  const long long first = (surface->fjBitmap & BMF_TOPDOWN) ? r.top : surface->sizlBitmap.cy - r.bottom;
  long long start = std::max(0LL, first) * stride;
  if (start >= static_cast<long long>(surface->cjBits)) return FALSE;
  long long count = std::min(static_cast<long long>(r.bottom - r.top) * stride,
                             static_cast<long long>(surface->cjBits) - start);
  std::memset(static_cast<BYTE*>(surface->pvBits) + start, 0xFF, static_cast<std::size_t>(count));
  return TRUE;
}

BOOL KMDrvTextOut(SURFOBJ* surface, STROBJ* text, FONTOBJ* font, CLIPOBJ* clip, RECTL* extra, RECTL* opaque,
                  BRUSHOBJ* foreground, BRUSHOBJ* opaqueBrush, POINTL* origin, MIX mix) {
  DEVDATA* pdev = DeviceOf(surface);
  if (!ValidPDEV(pdev)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  BRUSHOBJ ink{kBlack, nullptr, 0}, paper{kWhite, nullptr, 0};
  FaultPoint("EngTextOut");
  if (!EngTextOut(surface, text, font, clip, extra, opaque, &ink, &paper, origin, mix)) return FALSE;
  BOOL blitted;
  {
    TextBitmapMode mode(pdev);
    ROP4 rop;
    BRUSHOBJ* brush;
    if (opaque != nullptr) {
      rop = kSourceCopy;
      pdev->textForeColor = foreground->iSolidColor;
      pdev->textBackColor = opaqueBrush ? opaqueBrush->iSolidColor : kWhite;
      brush = nullptr;
    } else {
      rop = kBrushWhereSourceIsZero;
      pdev->textForeColor = kBlack;
      pdev->textBackColor = kWhite;
      brush = foreground;
    }
    RECTL& area = text->rclBkGround;
    LimitToSurface(area, pdev->textInfo);
    // A string wholly outside the surface leaves nothing to send.
    if (area.right <= area.left || area.bottom <= area.top) {
      blitted = TRUE;
    } else {
      POINTL corner{area.left, area.top};
      blitted = DrvBitBlt(surface, surface, nullptr, clip, nullptr, &area, &corner, nullptr, brush, nullptr, rop);
    }
  }
  if (!blitted) return FALSE;
  try {
    ClearTextoutRegion(surface, text);
  } catch (...) {
  }
  return TRUE;
}

BOOL DrvTextOut(SURFOBJ* surface, STROBJ* text, FONTOBJ* font, CLIPOBJ* clip, RECTL* extra, RECTL* opaque,
                BRUSHOBJ* foreground, BRUSHOBJ* opaqueBrush, POINTL* origin, MIX mix) {
  return Guarded(FALSE, ERROR_INVALID_FUNCTION, [&]() -> BOOL {
    DEVDATA* pdev = DeviceOf(surface);
    if (surface == nullptr || text == nullptr || font == nullptr || foreground == nullptr || !ValidPDEV(pdev)) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
    if (pdev->flags & PDEV_FAILED) return FALSE;
    ++pdev->textInfo.textOutCount;
    // A failure of the chosen path is not retried on the other.
    if (pdev->devmode.dmPrivate.userModeText != 0 &&
        WillUserModeTextSucceed(surface, text, font, clip, extra, opaque, foreground, opaqueBrush, origin, mix))
      return UMDrvTextOut(surface, text, font, clip, extra, opaque, foreground, opaqueBrush, origin, mix);
    return KMDrvTextOut(surface, text, font, clip, extra, opaque, foreground, opaqueBrush, origin, mix);
  });
}

}  // namespace gdibridge
