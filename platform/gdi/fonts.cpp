// Font objects and text metrics.
#include <algorithm>
#include <cstring>
#include <mutex>

#include "platform/gdi/code_page.h"
#include "platform/gdi/font_face.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/text_layout.h"

using namespace lumaro::gdi;

namespace lumaro::gdi {

// Realises the face on first use and keeps it on the font object, so later calls return the stored
// pointer. One lock covers all DCs because the font object, not the DC, holds the result. A failed
// Realize stores null, so the next call tries again; callers must handle null, which a DC without
// a font also gives.
std::shared_ptr<const FontFace> FaceOf(DcState& dc) {
  static std::mutex m;
  std::lock_guard lock(m);
  if (!dc.font) return nullptr;
  if (!dc.font->face) dc.font->face = FontFace::Realize(dc.font->logfont);
  return dc.font->face;
}

}  // namespace lumaro::gdi

// Only records the description. No font file is looked up here, so a face that can't be realised
// shows up later, as a null from FaceOf.
HFONT CreateFontIndirectW(const LOGFONTW* lf) {
  if (!lf) return nullptr;
  auto font = std::make_shared<FontObject>();
  font->logfont = *lf;
  // A caller's name may fill the whole array; this guarantees a terminator.
  font->logfont.lfFaceName[LF_FACESIZE - 1] = 0;
  return HandleCast<HFONT>(AddObject(font));
}

HFONT CreateFontIndirectA(const LOGFONTA* lf) {
  if (!lf) return nullptr;
  // Zeroed so that the units after the name are equal for equal names: Realize keys its cache on
  // all the bytes of the structure.
  LOGFONTW w{};
  // Relies on both structures having the same layout up to the name, the first member whose
  // character size differs.
  std::memcpy(&w, lf, offsetof(LOGFONTA, lfFaceName));
  size_t n = strnlen(lf->lfFaceName, LF_FACESIZE - 1);
  std::u16string face = AnsiToUtf16(std::string_view(lf->lfFaceName, n));
  std::copy(face.begin(), face.end(), w.lfFaceName);
  return CreateFontIndirectW(&w);
}

// Flag and enum arguments keep only their low byte. A null face leaves the name empty, and
// SubstituteFor then chooses by pitch and family: FF_ROMAN gives Liberation Serif.
HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                  DWORD strike_out, DWORD charset, DWORD out_precision, DWORD clip_precision, DWORD quality,
                  DWORD pitch_and_family, LPCSTR face) {
  LOGFONTA lf{};
  lf.lfHeight = height;
  lf.lfWidth = width;
  lf.lfEscapement = escapement;
  lf.lfOrientation = orientation;
  lf.lfWeight = weight;
  lf.lfItalic = static_cast<BYTE>(italic);
  lf.lfUnderline = static_cast<BYTE>(underline);
  lf.lfStrikeOut = static_cast<BYTE>(strike_out);
  lf.lfCharSet = static_cast<BYTE>(charset);
  lf.lfOutPrecision = static_cast<BYTE>(out_precision);
  lf.lfClipPrecision = static_cast<BYTE>(clip_precision);
  lf.lfQuality = static_cast<BYTE>(quality);
  lf.lfPitchAndFamily = static_cast<BYTE>(pitch_and_family);
  if (face) std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return CreateFontIndirectA(&lf);
}

BOOL GetTextMetricsW(HDC hdc, TEXTMETRICW* out) {
  auto dc = FindDc(hdc);
  if (!dc || !out) return FALSE;
  auto face = FaceOf(*dc);
  if (!face) return FALSE;
  *out = face->Metrics();
  return TRUE;
}

UINT GetOutlineTextMetricsW(HDC hdc, UINT size, OUTLINETEXTMETRICW* out) {
  auto dc = FindDc(hdc);
  if (!dc) return 0;
  auto face = FaceOf(*dc);
  if (!face) return 0;
  constexpr UINT kSize = sizeof(OUTLINETEXTMETRICW);
  // A size query: the caller learns how many bytes to provide. A buffer that is too small gets 0
  // and is left untouched.
  if (out == nullptr || size == 0) return kSize;
  if (size < kSize) return 0;
  *out = OUTLINETEXTMETRICW{};
  out->otmSize = kSize;
  const TEXTMETRICW& tm = face->Metrics();
  out->otmTextMetrics = tm;
  out->otmEMSquare = static_cast<UINT>(face->UnitsPerEm());
  out->otmAscent = tm.tmAscent;
  // Descent is measured upwards from the baseline here, so a tmDescent of 3 becomes -3.
  out->otmDescent = -tm.tmDescent;
  out->otmLineGap = static_cast<UINT>(tm.tmExternalLeading);
  out->otmMacAscent = tm.tmAscent;
  out->otmMacDescent = -tm.tmDescent;
  out->otmusMinimumPPEM = 1;
  // A bold italic face without bars gives 0x20 | 0x01 = 0x21.
  out->otmfsSelection = (tm.tmItalic ? 0x01u : 0) | (tm.tmUnderlined ? 0x02u : 0) | (tm.tmStruckOut ? 0x10u : 0) |
                        (tm.tmWeight >= FW_BOLD ? 0x20u : 0);
  // The bars from the face's own tables, scaled: each bar's top row above the
  // baseline, and its rows downwards from there.
  out->otmsUnderscorePosition = -face->UnderlinePosition();
  out->otmsUnderscoreSize = face->UnderlineThickness();
  out->otmsStrikeoutPosition = face->StrikeoutPosition();
  out->otmsStrikeoutSize = static_cast<UINT>(face->StrikeoutThickness());
  return kSize;
}

BOOL GetTextMetricsA(HDC hdc, TEXTMETRICA* out) {
  TEXTMETRICW w;
  if (!out || !GetTextMetricsW(hdc, &w)) return FALSE;
  // The members before tmFirstChar match in both structures. From there the wide one holds 16-bit
  // characters and the offsets part, so the rest is copied by name.
  std::memcpy(out, &w, offsetof(TEXTMETRICW, tmFirstChar));
  out->tmFirstChar = 0x1E;
  // The wide metrics' last character, 0xFFFC, does not fit a byte.
  out->tmLastChar = 0xFF;
  out->tmDefaultChar = 0x1F;
  out->tmBreakChar = 0x20;
  out->tmItalic = w.tmItalic;
  out->tmUnderlined = w.tmUnderlined;
  out->tmStruckOut = w.tmStruckOut;
  out->tmPitchAndFamily = w.tmPitchAndFamily;
  out->tmCharSet = w.tmCharSet;
  return TRUE;
}

BOOL GetTextExtentPoint32W(HDC hdc, LPCWSTR text, int count, LPSIZE size) {
  auto dc = FindDc(hdc);
  if (!dc || !size || count < 0 || (count > 0 && !text)) return FALSE;
  auto face = FaceOf(*dc);
  if (!face) return FALSE;
  const std::u16string_view run(text, static_cast<size_t>(count));
  size->cx = TextWidth(*face, run) + JustificationExtra(*dc, run);
  // The cell height, whatever the text, so an empty run still has a height.
  size->cy = face->Metrics().tmHeight;
  return TRUE;
}

BOOL GetTextExtentPoint32A(HDC hdc, LPCSTR text, int count, LPSIZE size) {
  if (count < 0 || (count > 0 && !text)) return FALSE;
  // Text can be null only when count is 0, and the empty literal then stands in for it.
  const WideText w(std::string_view(text ? text : "", static_cast<size_t>(count)));
  return GetTextExtentPoint32W(hdc, w.view().data(), count, size);
}

BOOL GetCharWidth32A(HDC hdc, UINT first, UINT last, LPINT widths) {
  auto dc = FindDc(hdc);
  if (!dc || !widths || last < first) return FALSE;
  auto face = FaceOf(*dc);
  if (!face) return FALSE;
  for (UINT c = first; c <= last; ++c) {
    char ch = static_cast<char>(c);
    // Results are indexed from `first`: 65 to 67 fills widths[0] to widths[2]. Each code is cut to
    // a byte and converted before it is measured.
    widths[c - first] = face->Advance(AnsiToUtf16(std::string_view(&ch, 1))[0]);
  }
  return TRUE;
}

int GetTextFaceA(HDC hdc, int count, LPSTR out) {
  auto dc = FindDc(hdc);
  if (!dc) return 0;
  auto face = FaceOf(*dc);
  if (!face) return 0;
  // The name the font was asked for, not its substitute: "Courier New" is reported even though
  // Liberation Mono draws it.
  std::string name = Utf16ToAnsi(face->FaceName());
  if (!out) return static_cast<int>(name.size() + 1);
  if (count <= 0) return 0;
  // Leaves room for the terminator: "Arial" with a count of 5 gives "Aria" and returns 4. The
  // returned length excludes the terminator, while the null-buffer query above includes it.
  size_t n = std::min(name.size(), static_cast<size_t>(count - 1));
  std::memcpy(out, name.data(), n);
  out[n] = 0;
  return static_cast<int>(n);
}
