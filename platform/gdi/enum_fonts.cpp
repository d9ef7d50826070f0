// EnumFontsW and EnumFontFamilies: the faces the text layer draws with on
// any DC — the free families it finds installed, and the Windows faces it
// maps onto them.
#include <cstddef>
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

namespace {

// Raster faces of the system the suite was written for; the rest are
// TrueType. They draw on installed outline faces all the same.
bool IsRasterFace(std::u16string_view name) {
  return SameName(name, u"System") || SameName(name, u"MS Sans Serif") || SameName(name, u"MS Serif");
}

// Calls `each` with the logical font and metrics of every listed face that
// realises on an installed file (of the name `face`, when given); stops at
// its zero answer, which it returns, else the last one (1 when none).
template <typename Each>
int ForEachFace(LPCWSTR face, Each each) {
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
    result = each(lf, tm, name);
    if (result == 0) break;
  }
  return result;
}

BYTE NarrowChar(WCHAR c) { return static_cast<BYTE>(c > 0xFF ? '?' : c); }

}  // namespace

int EnumFontsW(HDC, LPCWSTR face, FONTENUMPROCW callback, LPARAM data) {
  if (callback == nullptr) return 0;
  return ForEachFace(face, [&](const LOGFONTW& lf, const TEXTMETRICW& tm, const char16_t*) {
    return callback(&lf, &tm, TRUETYPE_FONTTYPE, data);
  });
}

int EnumFontFamilies(HDC, LPCSTR family, FONTENUMPROC callback, LPARAM data) {
  if (callback == nullptr) return 0;
  std::u16string wide_family;
  if (family) {
    for (const char* c = family; *c; ++c) wide_family.push_back(static_cast<unsigned char>(*c));
  }
  return ForEachFace(family ? wide_family.c_str() : nullptr,
                     [&](const LOGFONTW& lf, const TEXTMETRICW& tm, const char16_t* name) {
    ENUMLOGFONT elf{};
    std::memcpy(&elf.elfLogFont, &lf, offsetof(LOGFONTW, lfFaceName));
    for (int i = 0; i < LF_FACESIZE - 1 && lf.lfFaceName[i]; ++i) {
      elf.elfLogFont.lfFaceName[i] = static_cast<CHAR>(NarrowChar(lf.lfFaceName[i]));
      elf.elfFullName[i] = NarrowChar(lf.lfFaceName[i]);
    }
    std::memcpy(elf.elfStyle, "Regular", 8);
    NEWTEXTMETRIC ntm{};
    std::memcpy(&ntm, &tm, offsetof(TEXTMETRICW, tmFirstChar));
    ntm.tmFirstChar = NarrowChar(tm.tmFirstChar);
    ntm.tmLastChar = NarrowChar(tm.tmLastChar);
    ntm.tmDefaultChar = NarrowChar(tm.tmDefaultChar);
    ntm.tmBreakChar = NarrowChar(tm.tmBreakChar);
    ntm.tmItalic = tm.tmItalic;
    ntm.tmUnderlined = tm.tmUnderlined;
    ntm.tmStruckOut = tm.tmStruckOut;
    ntm.tmPitchAndFamily = tm.tmPitchAndFamily;
    ntm.tmCharSet = tm.tmCharSet;
    ntm.ntmFlags = 0x40;  // NTM_REGULAR
    ntm.ntmSizeEM = 2048;
    ntm.ntmCellHeight = static_cast<UINT>(tm.tmHeight);
    ntm.ntmAvgWidth = static_cast<UINT>(tm.tmAveCharWidth);
    return callback(&elf, &ntm, static_cast<int>(IsRasterFace(name) ? RASTER_FONTTYPE : TRUETYPE_FONTTYPE), data);
  });
}
