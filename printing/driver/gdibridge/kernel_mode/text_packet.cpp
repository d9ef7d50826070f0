// User-mode text: the text packet with the string, its glyph origins, and
// the font's family, metrics and transform, then its clip rectangle.
#include <cstring>

#include "platform/kernel/error.h"
#include "printing/driver/gdibridge/kernel_mode/text.h"
#include "printing/driver/gdibridge/packets/packet_layout.h"
#include "printing/driver/gdibridge/packets/sub_blocks.h"
#include "printing/driver/gdibridge/packets/transport.h"

namespace gdibridge {
namespace {

using namespace textout_packet;

// Builds a text packet in one buffer and sends it. The name's byte count and the glyph count fix
// the buffer's size and the offsets of the three parts behind the fixed fields: name, string and
// origins. FamilyBytes counts the name's terminating zero, so a five-letter name takes 12 bytes.
// The fill helpers write straight into the buffer at those offsets, and a clip rectangle, if there
// is one, follows as a block of its own.
std::size_t FamilyBytes(const IFIMETRICS& metrics, const char16_t** family) {
  *family = reinterpret_cast<const char16_t*>(reinterpret_cast<const BYTE*>(&metrics) + metrics.dpwszFamilyName);
  std::size_t units = 0;
  while ((*family)[units] != 0) ++units;
  return 2 * (units + 1);
}

void StorePoint(std::uint8_t* at, const POINTL& p) {
  lumaro::StoreLE32(at, static_cast<std::uint32_t>(p.x));
  lumaro::StoreLE32(at + 4, static_cast<std::uint32_t>(p.y));
}

}  // namespace

// The caller provides 2g + 2 bytes; the terminating zero is the part of the memset that the loop
// leaves alone.
void FillOriginalString(STROBJ* text, std::uint8_t* at) {
  const ULONG g = text->cGlyphs;
  std::memset(at, 0, 2 * static_cast<std::size_t>(g) + 2);
  if (g == 0 || text->pwszOrg == nullptr) return;
  for (ULONG i = 0; i < g; ++i) lumaro::StoreLE16(at + 2 * i, text->pwszOrg[i]);
}

// The caller provides 8g bytes. Origins that the enumeration does not deliver stay (0, 0).
void FillGlyphPositions(STROBJ* text, std::uint8_t* at) {
  const ULONG g = text->cGlyphs;
  std::memset(at, 0, 8 * static_cast<std::size_t>(g));
  if (text->pgp != nullptr) {
    for (ULONG i = 0; i < g; ++i) StorePoint(at + 8 * i, text->pgp[i].ptl);
    return;
  }
  // Without pgp the glyphs come in batches; the restart makes the first batch begin at the first
  // glyph.
  STROBJ_vEnumStart(text);
  ULONG filled = 0;
  for (bool more = true; more && filled < g;) {
    ULONG count = 0;
    GLYPHPOS* batch = nullptr;
    more = STROBJ_bEnum(text, &count, &batch) != FALSE;
    for (ULONG i = 0; batch != nullptr && i < count && filled < g; ++i) StorePoint(at + 8 * filled++, batch[i].ptl);
  }
}

BOOL UMDrvTextOut(SURFOBJ* surface, STROBJ* text, FONTOBJ* font, CLIPOBJ* clip, RECTL*, RECTL* opaque,
                  BRUSHOBJ* foreground, BRUSHOBJ* opaqueBrush, POINTL*, MIX mix) {
  DEVDATA* pdev = DeviceOf(surface);
  if (!ValidPDEV(pdev)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (text == nullptr || font == nullptr || text->cGlyphs == 0) return FALSE;
  IFIMETRICS* metrics = FONTOBJ_pifi(font);
  XFORMOBJ* xform = FONTOBJ_pxoGetXform(font);
  if (metrics == nullptr || xform == nullptr) return FALSE;

  const char16_t* family = nullptr;
  const std::size_t n = FamilyBytes(*metrics, &family);
  const std::size_t g = text->cGlyphs;
  // With n 12 and g 3 the string starts at 148, the origins at 148 + 8 = 156, and they end at 180,
  // which is the buffer's size of 138 + 12 + 30.
  const std::size_t string_at = kName + n, positions_at = string_at + 2 * g + 2;
  PacketBuffer p(kFixedSize + n + 10 * g);
  // The fixed part alone is larger than PacketBuffer's inline storage, so this packet is always
  // allocated and the allocation can fail.
  if (!p.ok()) return FALSE;
  p.U32(0, BLOCK_TEXTOUT);
  p.U32(kTotalSize, static_cast<std::uint32_t>(p.size()));
  const bool clipped = clip != nullptr && clip->iDComplexity == DC_RECT;
  p.Flag(kClipPresent, clipped);
  p.Rect(kBackground, text->rclBkGround);
  if (opaque != nullptr) {
    p.Rect(kOpaque, *opaque);
    // Only a rectangle with all four sides 0 counts as absent; an empty one such as (5, 5, 5, 5)
    // is still flagged.
    p.Flag(kOpaquePresent, (opaque->left | opaque->top | opaque->right | opaque->bottom) != 0);
  }
  p.I32(kUnitsPerEm, metrics->fwdUnitsPerEm);
  p.U32(kCharSet, metrics->jWinCharSet);
  p.U32(kPitchAndFamily, metrics->jWinPitchAndFamily);
  p.U32(kSelection, metrics->fsSelection);
  XFORML m{};
  XFORMOBJ_iGetXform(xform, &m);
  const float elements[6] = {m.eM11, m.eM12, m.eM21, m.eM22, m.eDx, m.eDy};
  for (int i = 0; i < 6; ++i) p.Float(kTransform + 4 * i, elements[i]);
  p.U32(kGlyphCount, text->cGlyphs);
  p.U32(kAccel, text->flAccel);
  p.U32(kForeColor, foreground ? foreground->iSolidColor : 0);
  p.U32(kOpaqueColor, opaqueBrush ? opaqueBrush->iSolidColor : 0);
  p.U32(kMix, mix);
  // This field and the next carry the masked flag bit itself, so set means non-zero, not 1.
  p.U32(kSimItalic, font->flFontType & FO_SIM_ITALIC);
  p.U32(kSimBold, font->flFontType & FO_SIM_BOLD);
  p.U32(kCallNumber, pdev->textInfo.textOutCount);
  p.U32(kReserved, pdev->textInfo.reserved);
  p.U32(kNameOffset, kName);
  p.U32(kStringOffset, static_cast<std::uint32_t>(string_at));
  p.U32(kPositionsOffset, static_cast<std::uint32_t>(positions_at));
  for (std::size_t i = 0; i * 2 < n; ++i) p.U16(kName + 2 * i, family[i]);
  FillOriginalString(text, p.data() + string_at);
  FillGlyphPositions(text, p.data() + positions_at);

  // The fourth argument is the number of blocks still to come: 1 when the clip follows, then 0 for
  // the clip itself. It must agree with kClipPresent. After a failed packet no clip is sent.
  int status = SendPacketToUserMode(pdev, p.data(), static_cast<DWORD>(p.size()), clipped ? 1 : 0, TRUE);
  if (status == kStatusOk && clipped) status = SendClipObj(pdev, clip, 0);
  return status == kStatusOk ? TRUE : FALSE;
}

}  // namespace gdibridge
