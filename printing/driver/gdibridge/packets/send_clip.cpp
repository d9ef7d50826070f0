// Clip regions as sub-blocks: a rectangle as its bounds, a complex region in
// batches of at most 20 rectangles, a trivial clip as nothing.
#include "printing/driver/gdibridge/packets/packet_layout.h"
#include "printing/driver/gdibridge/packets/sub_blocks.h"
#include "printing/driver/gdibridge/packets/transport.h"

namespace gdibridge {
namespace {

using namespace clip_packet;

constexpr ULONG kEnumLimit = 0x0FFFFFFF;

int SendBatch(DEVDATA* pdev, const CLIPOBJ& clip, const RECTL* rects, ULONG count, std::uint16_t remaining) {
  PacketBuffer packet(kHeaderSize + 16 * static_cast<std::size_t>(count));
  packet.U32(0, BLOCK_CLIP);
  packet.U32(kUniq, clip.iUniq);
  packet.U8(kOptions, clip.fjOptions);
  packet.U32(kSize, static_cast<std::uint32_t>(packet.size()));
  packet.U32(kCount, count);
  for (ULONG i = 0; i < count; ++i) packet.Rect(kRects + 16 * i, rects[i]);
  return SendPacketToUserMode(pdev, packet.data(), static_cast<DWORD>(packet.size()), remaining, TRUE);
}

}  // namespace

int SendClipObj(DEVDATA* pdev, CLIPOBJ* clip, std::uint16_t remaining) {
  if (clip == nullptr) {
    SendKernelError(pdev, kStatusMissingObject);
    return kStatusMissingObject;
  }
  if (clip->iDComplexity == DC_RECT) return SendBatch(pdev, *clip, &clip->rclBounds, 1, remaining);
  if (clip->iDComplexity != DC_COMPLEX) return kStatusOk;
  CLIPOBJ_cEnumStart(clip, FALSE, CT_RECTANGLES, CD_ANY, kEnumLimit);
  // ENUMRECTS: a count and up to 20 rectangles, 324 bytes.
  struct {
    ULONG c;
    RECTL arcl[kBatch];
  } batch;
  static_assert(sizeof batch == 4 + 16 * kBatch);
  for (bool more = true; more;) {
    batch.c = 0;
    more = CLIPOBJ_bEnum(clip, sizeof batch, reinterpret_cast<ULONG*>(&batch)) != FALSE;
    ULONG count = batch.c < kBatch ? batch.c : kBatch;
    if (more && count == 0) {  // an enumeration that never ends
      SendKernelError(pdev, kStatusMissingObject);
      return kStatusMissingObject;
    }
    int status = SendBatch(pdev, *clip, batch.arcl, count, more ? 1 : remaining);
    if (status != kStatusOk) return status;
  }
  return kStatusOk;
}

}  // namespace gdibridge
