// Documents, pages and bands: the engine's calls become control packets, and
// the user-mode job is opened, marked and closed by direct calls. Each page
// gets two bands at (0, 0), so the engine plays its drawing twice: the
// user-mode side scans the page in the first play and records it in the
// second.
#include <cstring>

#include "platform/base/byte_order.h"
#include "platform/kernel/error.h"
#include "printing/driver/devmode/devmode.h"
#include "printing/driver/gdibridge/kernel_mode/driver_entries.h"
#include "printing/driver/gdibridge/kernel_mode/entry_guard.h"
#include "printing/driver/gdibridge/kernel_mode/surface.h"
#include "printing/driver/gdibridge/packets/packet_layout.h"
#include "printing/driver/gdibridge/packets/transport.h"

namespace gdibridge {
namespace {

constexpr POINTL kNoMoreBands{-1, -1};

bool SendControl(DEVDATA* pdev, std::uint32_t block) {
  std::uint8_t packet[kControlPacketSize];
  lumaro::StoreLE32(packet, block);
  return SendPacketToUserMode(pdev, packet, kControlPacketSize, 0, TRUE) == kStatusOk;
}

void SetJobPageOpen(DEVDATA* pdev, bool flip) {
  if (pdev->jobContext == nullptr || pdev->jobContext->jobData == nullptr) return;
  DWORD& flags = pdev->jobContext->jobData->jobFlags;
  flags = flip ? flags ^ kJobPageOpen : flags | kJobPageOpen;
}

// A valid record, else the last error says why (a banding entry's missing
// point also fails the job).
DEVDATA* DocumentDevice(SURFOBJ* surface) {
  DEVDATA* pdev = DeviceOf(surface);
  if (ValidPDEV(pdev)) return pdev;
  SetLastError(ERROR_INVALID_PARAMETER);
  return nullptr;
}

bool BandPointGiven(DEVDATA* pdev, POINTL* origin) {
  if (origin != nullptr) return true;
  SetLastError(ERROR_INVALID_PARAMETER);
  pdev->flags |= PDEV_FAILED;
  return false;
}

}  // namespace

BOOL DrvStartDoc(SURFOBJ* surface, LPWSTR documentName, DWORD jobId) {
  return Guarded(FALSE, ERROR_INVALID_FUNCTION, [&]() -> BOOL {
    DEVDATA* pdev = DocumentDevice(surface);
    if (pdev == nullptr) return FALSE;
    if (!(pdev->flags & PDEV_RESET)) {
      // A new job starts clean: no failure, no packets of the last one, and
      // brush numbers from 0 as the job's brush list starts empty.
      pdev->flags = PDEV_IN_DOC;
      pdev->transport.cbUsed = 0;
      pdev->transport.pWrite = pdev->transport.pBase;
      pdev->nextBrushId = 0;
      SetDocumentName(&pdev->devmode, documentName);
      pdev->jobContext = gJobEntries.StartDoc(pdev->spoolerPrinter, jobId);
    }
    if (pdev->jobContext == nullptr) return FALSE;
    PacketBuffer packet(startdoc_packet::kSize);
    if (!packet.ok()) {
      pdev->flags |= PDEV_FAILED;
      return FALSE;
    }
    packet.U32(0, BLOCK_STARTDOC);
    // The devmode is a stored record laid out byte for byte (nt_devmode.h).
    std::memcpy(packet.data() + startdoc_packet::kDevmode, &pdev->devmode, sizeof pdev->devmode);
    packet.U32(startdoc_packet::kRestart, pdev->flags & PDEV_RESET);
    return SendPacketToUserMode(pdev, packet.data(), startdoc_packet::kSize, 0, TRUE) == kStatusOk;
  });
}

BOOL DrvEndDoc(SURFOBJ* surface, FLONG) {
  return Guarded(FALSE, ERROR_INVALID_FUNCTION, [&]() -> BOOL {
    DEVDATA* pdev = DocumentDevice(surface);
    if (pdev == nullptr) return FALSE;
    // A cancelled job is found on the user-mode side, by asking the spooler.
    // A job that was cancelled or did not print whole fails here, with the
    // user-mode end's last error, so that the application hears of it.
    pdev->flags &= ~(PDEV_IN_DOC | PDEV_PAGE_OPEN | PDEV_RESET);
    DeviceContext* job = pdev->jobContext;
    pdev->jobContext = nullptr;
    if (job == nullptr) return TRUE;
    const BOOL ended = gJobEntries.EndDoc(job);
    const DWORD error = GetLastError();
    gJobEntries.Close(job);
    if (!ended) SetLastError(error);
    return ended;
  });
}

BOOL DrvStartPage(SURFOBJ* surface) {
  return Guarded(FALSE, ERROR_INVALID_FUNCTION, [&]() -> BOOL {
    DEVDATA* pdev = DocumentDevice(surface);
    if (pdev == nullptr) return FALSE;
    gJobEntries.StartPage(pdev->jobContext);
    if (pdev->flags & PDEV_FAILED) return FALSE;
    if (pdev->flags & PDEV_PAGE_OPEN) return TRUE;
    ClearOurTextSurface(pdev);
    SetJobPageOpen(pdev, false);
    if (!SendControl(pdev, BLOCK_STARTPAGE)) return FALSE;
    pdev->flags |= PDEV_PAGE_OPEN;
    return TRUE;
  });
}

BOOL DrvSendPage(SURFOBJ* surface) {
  return Guarded(FALSE, ERROR_INVALID_FUNCTION, [&]() -> BOOL {
    DEVDATA* pdev = DocumentDevice(surface);
    if (pdev == nullptr) return FALSE;
    if (pdev->flags & PDEV_FAILED) return FALSE;
    if (!(pdev->flags & PDEV_PAGE_OPEN)) return TRUE;
    pdev->flags &= ~PDEV_PAGE_OPEN;
    SetJobPageOpen(pdev, true);
    return TRUE;
  });
}

BOOL DrvStartBanding(SURFOBJ* surface, POINTL* origin) {
  return Guarded(FALSE, ERROR_INVALID_PARAMETER, [&]() -> BOOL {
    DEVDATA* pdev = DocumentDevice(surface);
    if (pdev == nullptr || !BandPointGiven(pdev, origin)) return FALSE;
    *origin = POINTL{0, 0};
    pdev->bandState = kBandFirstPlay;
    return SendControl(pdev, BLOCK_STARTBANDING) ? TRUE : FALSE;
  });
}

BOOL DrvNextBand(SURFOBJ* surface, POINTL* origin) {
  return Guarded(FALSE, ERROR_INVALID_PARAMETER, [&]() -> BOOL {
    DEVDATA* pdev = DocumentDevice(surface);
    if (pdev == nullptr || !BandPointGiven(pdev, origin)) return FALSE;
    if (pdev->flags & PDEV_FAILED) {
      *origin = kNoMoreBands;
      return FALSE;
    }
    switch (pdev->bandState) {
      case kBandFirstPlay:  // the second band lies where the first did
        *origin = POINTL{0, 0};
        pdev->bandState = kBandSecondPlay;
        return SendControl(pdev, BLOCK_NEXTBAND) ? TRUE : FALSE;
      case kBandSecondPlay:
        *origin = kNoMoreBands;
        pdev->bandState = kBandIdle;
        if (!DrvSendPage(surface)) return FALSE;
        return SendControl(pdev, BLOCK_NEXTBAND) ? TRUE : FALSE;
      default: return FALSE;
    }
  });
}

}  // namespace gdibridge
