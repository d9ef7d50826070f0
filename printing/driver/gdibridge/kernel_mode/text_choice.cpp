// Whether a string can go as user-mode text, and the installed-font query
// that decides it for fonts that allow embedding.
#include <algorithm>
#include <cstdlib>

#include "printing/driver/gdibridge/kernel_mode/text.h"
#include "printing/driver/gdibridge/packets/packet_layout.h"
#include "printing/driver/gdibridge/packets/transport.h"

namespace gdibridge {
namespace {

// Runs a string and its font through a chain of tests, where one failure sends the string to the
// engine-rendered path. Flags, string and font type are tested before the installed-font query,
// which costs a write to the user-mode side; its answer is kept in the font object so that later
// strings in that font skip it. The transform and the clip come last.
constexpr FLONG kRefusedAccel = SO_GLYPHINDEX_TEXTOUT | SO_ESC_NOT_ORIENT | SO_REVERSED;
constexpr USHORT kEmbeddable = 0x4 | 0x8;  // fsType: read-only or editable embedding allowed
constexpr LONG kProbe = 10000;

// A zero inside the string could not be told from the terminator that FillOriginalString adds.
bool StringReadable(const STROBJ& text) {
  if (text.cGlyphs == 0 || text.pwszOrg == nullptr) return false;
  return std::find(text.pwszOrg, text.pwszOrg + text.cGlyphs, u'\0') == text.pwszOrg + text.cGlyphs;
}

bool TrueType(FONTOBJ* font, IFIMETRICS* metrics) {
  return (font->flFontType & TRUETYPE_FONTTYPE) && !(font->flFontType & DEVICE_FONTTYPE) && metrics != nullptr &&
         (metrics->flInfo & FM_INFO_TECH_TRUETYPE);
}

// pvConsumer holds one of two marker values here, not a pointer; anything else means not asked yet
// and is overwritten. A negative answer is cached too.
bool Installed(DEVDATA* pdev, FONTOBJ* font, IFIMETRICS* metrics) {
  auto cached = reinterpret_cast<ULONG_PTR>(font->pvConsumer);
  if (cached == kFontNotInstalled) return false;
  if (cached == kFontInstalled) return true;
  bool installed = IsInstalledFont(pdev, metrics) != FALSE;
  font->pvConsumer = reinterpret_cast<PVOID>(installed ? kFontInstalled : kFontNotInstalled);
  return installed;
}

bool UprightTransform(FONTOBJ* font) {
  XFORMOBJ* xform = FONTOBJ_pxoGetXform(font);
  XFORML m{};
  if (xform == nullptr || XFORMOBJ_iGetXform(xform, &m) == DDI_ERROR) return false;
  POINTL in[2] = {{0, kProbe}, {kProbe, 0}}, out[2] = {};
  if (!XFORMOBJ_bApplyXform(xform, XF_LTOL, 2, in, out)) return false;
  return TransformKeepsTextUpright(m, out[0].y, out[1].x);
}

}  // namespace

bool TransformKeepsTextUpright(const XFORML& m, LONG v, LONG h) {
  if (m.eM12 != 0 || m.eM21 != 0) return false;
  if (v <= 0 || h <= 0) return false;
  // With v 10000 and h 9600 the gap of 400 is within 10000 / 20 = 500; h 9400 is refused. Below 20
  // the limit is 0, so the two must be equal.
  return std::labs(static_cast<long>(v) - h) <= std::max(v, h) / 20;
}

BOOL IsInstalledFont(DEVDATA* pdev, IFIMETRICS* metrics) {
  using namespace fontquery_packet;
  if (metrics == nullptr) return FALSE;
  const auto* family =
      reinterpret_cast<const char16_t*>(reinterpret_cast<const BYTE*>(metrics) + metrics->dpwszFamilyName);
  // Counting stops at 32, enough to see that a name is too long. A name of 31 fills bytes 4 to 65
  // and leaves the last two as its zero.
  std::size_t length = 0;
  while (family[length] != 0 && length <= kFamilyChars) ++length;
  if (length > kFamilyChars) return FALSE;
  PacketBuffer query(kSize);
  query.U32(0, BLOCK_FONTQUERY | BLOCK_LAST);
  for (std::size_t i = 0; i < length; ++i) query.U16(kFamily + 2 * i, family[i]);
  // Straight to the user-mode side: the buffer is empty between calls. It
  // takes the whole query only when a font of the family is installed.
  DWORD written = 0;
  QXEngWritePrinter(pdev->jobContext, query.data(), kSize, &written);
  return written == kSize ? TRUE : FALSE;
}

BOOL WillUserModeTextSucceed(SURFOBJ* surface, STROBJ* text, FONTOBJ* font, CLIPOBJ* clip, RECTL*, RECTL*, BRUSHOBJ*,
                             BRUSHOBJ*, POINTL*, MIX) {
  DEVDATA* pdev = DeviceOf(surface);
  if (pdev == nullptr || text == nullptr || font == nullptr) return FALSE;
  if (text->flAccel & kRefusedAccel) return FALSE;
  if (!StringReadable(*text)) return FALSE;
  IFIMETRICS* metrics = FONTOBJ_pifi(font);
  if (!TrueType(font, metrics)) return FALSE;
  // TrueType has already ruled out null metrics. A font with neither bit set goes on without a
  // query.
  if ((metrics->fsType & kEmbeddable) && !Installed(pdev, font, metrics)) return FALSE;
  if (!UprightTransform(font)) return FALSE;
  // The text packet can announce a single clip rectangle, nothing more complex.
  if (clip != nullptr && clip->iDComplexity != DC_TRIVIAL && clip->iDComplexity != DC_RECT) return FALSE;
  return TRUE;
}

}  // namespace gdibridge
