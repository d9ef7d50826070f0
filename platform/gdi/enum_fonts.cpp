// EnumFontsW: the faces the text layer draws with on any DC — the free
// families it finds installed, and the Windows faces it maps onto them.
#include <cstring>

#include "platform/gdi/font_face.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/printing.h"

namespace {

// Asked for by name, each realises on an installed face (see SubstituteFor).
constexpr const char16_t* kFaces[] = {u"Arial",           u"Courier New",      u"Times New Roman",
                                      u"MS Sans Serif",   u"MS Serif",         u"System",
                                      u"Liberation Sans", u"Liberation Serif", u"Liberation Mono"};

bool SameName(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char16_t x = a[i] >= u'A' && a[i] <= u'Z' ? static_cast<char16_t>(a[i] + 32) : a[i];
    char16_t y = b[i] >= u'A' && b[i] <= u'Z' ? static_cast<char16_t>(b[i] + 32) : b[i];
    if (x != y) return false;
  }
  return true;
}

}  // namespace

int EnumFontsW(HDC, LPCWSTR face, FONTENUMPROCW callback, LPARAM data) {
  if (callback == nullptr) return 0;
  int result = 1;
  for (const char16_t* name : kFaces) {
    if (face && !SameName(face, name)) continue;
    LOGFONTW lf{};
    std::char_traits<char16_t>::copy(lf.lfFaceName, name, std::char_traits<char16_t>::length(name));
    auto realised = lumaro::gdi::FontFace::Realize(lf);
    if (!realised || realised->FilePath().empty()) continue;
    const TEXTMETRICW& tm = realised->Metrics();
    lf.lfHeight = tm.tmHeight;
    lf.lfWeight = tm.tmWeight;
    lf.lfItalic = tm.tmItalic;
    lf.lfCharSet = tm.tmCharSet;
    lf.lfOutPrecision = 3;  // OUT_STROKE_PRECIS, a scalable face
    lf.lfClipPrecision = 2;
    lf.lfQuality = 1;
    // TMPF_FIXED_PITCH set means variable pitch; LOGFONT says it plainly.
    lf.lfPitchAndFamily = static_cast<BYTE>((tm.tmPitchAndFamily & 0xF0) |
                                            ((tm.tmPitchAndFamily & TMPF_FIXED_PITCH) ? VARIABLE_PITCH : FIXED_PITCH));
    result = callback(&lf, &tm, TRUETYPE_FONTTYPE, data);
    if (result == 0) break;
  }
  return result;
}
