// Surfaces as sub-blocks: the header, then the bits.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "printing/driver/gdibridge/packets/packet_layout.h"
#include "printing/driver/gdibridge/packets/sub_blocks.h"
#include "printing/driver/gdibridge/packets/transport.h"

namespace gdibridge {
namespace {

using namespace surface_packet;

// The palette count is a 16-bit field.
constexpr ULONG kMaxPaletteEntries = 0xFFFF;

std::uint16_t LayoutOf16BitSource(XLATEOBJ* xlate) {
  if (xlate == nullptr) return 1;
  ULONG blue = XLATEOBJ_iXlate(xlate, 0x1F);
  if (blue != 0xFF && blue != 0xFF0000) return 4;
  if (XLATEOBJ_iXlate(xlate, 0x3E0) != 0xFF00) return 3;
  ULONG red = XLATEOBJ_iXlate(xlate, 0x7C00);
  if (red != 0xFF && red != 0xFF0000) return 2;
  return 1;
}

// 1 when the first entry whose red and blue bytes differ translates to
// itself (the palette is in the device's colour order), else 0.
std::uint32_t ColorOrderOf(XLATEOBJ* xlate, const std::vector<ULONG>& entries) {
  for (std::size_t i = 0; i < entries.size(); ++i) {
    ULONG e = entries[i];
    if ((e & 0xFF) != ((e >> 16) & 0xFF))
      return XLATEOBJ_iXlate(xlate, static_cast<ULONG>(i)) == e ? 1 : 0;
  }
  return 0;
}

int SendBits(DEVDATA* pdev, SURFOBJ* surface) {
  const ULONG total = surface->cjBits;
  auto* bits = static_cast<std::uint8_t*>(surface->pvBits);
  if (pdev->textBitmapMode == 1)  // one chunk of any size, from the driver's own cut-out
    return total == 0 ? kStatusOk : SendPacketToUserMode(pdev, bits, total, 1, FALSE);
  if (total == 0) return kStatusOk;
  // Chunks go through a copy of at most one chunk, so the surface's own
  // memory is never handed over and the extra memory stays bounded.
  PacketBuffer chunk(std::min<ULONG>(total, kChunkBytes));
  if (!chunk.ok()) {
    SendKernelError(pdev, kStatusNoMemory);
    return kStatusNoMemory;
  }
  for (ULONG at = 0; at < total; at += kChunkBytes) {
    ULONG n = std::min<ULONG>(kChunkBytes, total - at);
    std::memcpy(chunk.data(), bits + at, n);
    int status = SendPacketToUserMode(pdev, chunk.data(), n, 1, FALSE);
    if (status != kStatusOk) return status;
  }
  return kStatusOk;
}

}  // namespace

int SendSurfObj(DEVDATA* pdev, SURFOBJ* surface, XLATEOBJ* xlate, std::uint16_t remaining) {
  if (surface == nullptr || (surface->cjBits != 0 && surface->pvBits == nullptr)) {
    SendKernelError(pdev, kStatusMissingObject);
    return kStatusMissingObject;
  }
  const bool text_bitmap = pdev->textBitmapMode == 1;
  const bool indexed = xlate != nullptr && xlate->iSrcType == PAL_INDEXED;
  ULONG n = 0;
  if (xlate != nullptr) n = indexed ? XLATEOBJ_cGetPalette(xlate, XO_SRCPALETTE, 0, nullptr) : xlate->cEntries;
  if (text_bitmap) n = 2;
  if (n > kMaxPaletteEntries) {
    SendKernelError(pdev, kStatusMissingObject);
    return kStatusMissingObject;
  }
  PacketBuffer header(n <= 2 ? kMinSize : kPalette + 4 * static_cast<std::size_t>(n));
  if (!header.ok()) {
    SendKernelError(pdev, kStatusNoMemory);
    return kStatusNoMemory;
  }
  header.U32(0, BLOCK_SURFACE);
  header.I32(kWidth, surface->sizlBitmap.cx);
  header.I32(kHeight, surface->sizlBitmap.cy);
  header.U32(kBitsSize, surface->cjBits);
  header.U32(kStride, static_cast<std::uint32_t>(std::labs(surface->lDelta)));
  header.U32(kUniq, surface->iUniq);
  header.U32(kFormat, surface->iBitmapFormat);
  header.U16(kBitmapFlags, surface->fjBitmap);
  header.U32(kChunkCount, text_bitmap ? 1 : (surface->cjBits + kChunkBytes - 1) / kChunkBytes);

  std::vector<ULONG> entries;
  std::uint32_t color_order = 0;
  if (text_bitmap) {
    entries = {pdev->textForeColor, pdev->textBackColor};
    color_order = 1;
  } else if (n > 0) {
    entries.assign(n, 0);
    ULONG got = 0;
    if (indexed) {
      got = XLATEOBJ_cGetPalette(xlate, XO_SRCPALETTE, n, entries.data());
    } else if (xlate->pulXlate != nullptr) {
      std::copy(xlate->pulXlate, xlate->pulXlate + n, entries.begin());
      got = n;
    }
    if (got < n) {
      SendKernelError(pdev, kStatusMissingObject);
      return kStatusMissingObject;
    }
    color_order = ColorOrderOf(xlate, entries);
  } else if (surface->iBitmapFormat == BMF_16BPP) {
    header.U16(kLayout, LayoutOf16BitSource(xlate));
  } else {
    color_order = xlate != nullptr && XLATEOBJ_iXlate(xlate, 0xFF) == 0xFF ? 1 : 0;
  }
  header.U32(kColorOrder, color_order);
  header.U16(kPaletteCount, static_cast<std::uint16_t>(entries.size()));
  for (std::size_t i = 0; i < entries.size(); ++i) header.U32(kPalette + 4 * i, entries[i]);

  int status = SendPacketToUserMode(pdev, header.data(), static_cast<DWORD>(header.size()), remaining, FALSE);
  return status != kStatusOk ? status : SendBits(pdev, surface);
}

}  // namespace gdibridge
