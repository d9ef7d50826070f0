// Text objects: FONTOBJ with its IFIMETRICS (read from the face's own tables)
// and notional-to-device transform, STROBJ with its glyph positions and
// one-bit glyph images, XFORMOBJ, and their services.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <compare>
#include <cstring>
#include <deque>
#include <fstream>
#include <map>
#include <mutex>

#include "platform/ddi/engine_objects.h"
#include "platform/gdi/font_face.h"
#include "platform/gdi/printing.h"

namespace lumaro::ddi {
namespace {

std::atomic<ULONG> g_next_font{1};

// The face tables IFIMETRICS takes from the font file.
struct FaceTables {
  std::u16string family;
  std::u16string style;
  int units_per_em = 2048;
  bool sfnt = false;
  TT_OS2 os2{};
  bool has_os2 = false;
  TT_Postscript post{};
  bool has_post = false;
  FT_BBox box{};
};

// Each byte becomes one code unit, and null gives an empty string. The step through unsigned char
// matters for bytes above 0x7F: 0xE9 becomes U+00E9, where a signed char would be extended to
// U+FFE9.
std::u16string Widen(const char* text) {
  std::u16string out;
  for (; text && *text; ++text) out += static_cast<char16_t>(static_cast<unsigned char>(*text));
  return out;
}

// A face file as it is now on disk: its path, size and time of change.
struct FileVersion {
  std::string path;
  off_t size = 0;
  int64_t changed = 0;
  auto operator<=>(const FileVersion&) const = default;
};

FileVersion VersionOf(const std::string& path) {
  struct stat st {};
  // A size of -1 marks a file that cannot be examined. ReadFaceTables then does not remember its
  // result, so the file is tried again at the next call, and FaceFileBytes gives null.
  if (path.empty() || ::stat(path.c_str(), &st) != 0) return FileVersion{path, -1, 0};
  return FileVersion{path, st.st_size, static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

FaceTables ReadFaceTablesOf(const std::string& path);

// What the engine reads of a face file, kept for the process by the file's
// version: every printer DC makes its engine fonts again, and reading each
// face's tables and bytes for it cost more than a page of text.
FaceTables ReadFaceTables(const std::string& path) {
  static std::mutex mutex;
  static auto* known = new std::map<FileVersion, FaceTables>;  // as long as the process
  FileVersion version = VersionOf(path);
  {
    std::lock_guard lock(mutex);
    if (auto it = known->find(version); it != known->end()) return it->second;
  }
  // The lock is let go during the read, so two threads may both read one new file; the later one
  // stores its own result over the first.
  FaceTables t = ReadFaceTablesOf(path);
  std::lock_guard lock(mutex);
  if (version.size >= 0) (*known)[version] = t;
  return t;
}

std::shared_ptr<const std::vector<uint8_t>> FaceFileBytes(const std::string& path) {
  static std::mutex mutex;
  // Weak references let a file's bytes go once no font and no place in `recent` holds them, while
  // fonts of the same file share one buffer for as long as it is held.
  static auto* known = new std::map<FileVersion, std::weak_ptr<const std::vector<uint8_t>>>;  // as long as the process
  // The last few stay read while no font holds them, as a device's fonts
  // go with their device.
  constexpr size_t kKeptFiles = 8;
  static auto* recent = new std::deque<std::shared_ptr<const std::vector<uint8_t>>>;
  FileVersion version = VersionOf(path);
  // Missing and empty files end here, as do those of 0x7FFFFFFF bytes or more, so
  // FONTOBJ_pvTrueTypeFontFile can give the length as a ULONG without loss.
  if (version.size <= 0 || version.size >= 0x7FFFFFFF) return nullptr;
  // Unlike in ReadFaceTables, the lock stays held through the read, so threads asking for one file
  // wait and then share a single copy.
  std::lock_guard lock(mutex);
  std::shared_ptr<const std::vector<uint8_t>> bytes;
  if (auto it = known->find(version); it != known->end()) bytes = it->second.lock();
  if (!bytes) {
    std::ifstream in(path, std::ios::binary);
    auto read = std::make_shared<std::vector<uint8_t>>(static_cast<size_t>(version.size));
    if (!in.read(reinterpret_cast<char*>(read->data()), version.size)) return nullptr;
    bytes = read;
    (*known)[version] = bytes;
  }
  // Taking the entry out before putting it in front keeps the list free of duplicates and in order
  // of last use. With eight files held, a ninth pushes out the one unused longest, whose bytes are
  // freed if no font holds them.
  if (auto it = std::find(recent->begin(), recent->end(), bytes); it != recent->end()) recent->erase(it);
  recent->push_front(bytes);
  if (recent->size() > kKeptFiles) recent->pop_back();
  return bytes;
}

FaceTables ReadFaceTablesOf(const std::string& path) {
  // A library of the engine's own: FreeType objects are not shared between threads.
  static std::mutex mutex;
  static FT_Library library = [] {
    FT_Library l = nullptr;
    FT_Init_FreeType(&l);
    return l;
  }();
  FaceTables t;
  std::lock_guard lock(mutex);
  FT_Face face = nullptr;
  if (!library || path.empty() || FT_New_Face(library, path.c_str(), 0, &face) != 0) return t;
  t.family = Widen(face->family_name);
  t.style = Widen(face->style_name);
  t.units_per_em = face->units_per_EM ? face->units_per_EM : 2048;
  t.sfnt = FT_IS_SFNT(face);
  t.box = face->bbox;
  if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2))) {
    // FreeType's table belongs to the face and goes with FT_Done_Face, so the whole structure is
    // copied, as `post` is below.
    t.os2 = *os2;
    t.has_os2 = true;
  }
  if (auto* post = static_cast<TT_Postscript*>(FT_Get_Sfnt_Table(face, FT_SFNT_POST))) {
    t.post = *post;
    t.has_post = true;
  }
  FT_Done_Face(face);
  return t;
}

// Design values out of range stop at the ends of a signed 16-bit number. An unsigned usWinAscent
// of 40000 becomes 32767; a bare cast would make it -25536.
FWORD Fword(long v) { return static_cast<FWORD>(std::clamp<long>(v, -32768, 32767)); }

// The IFIMETRICS record with the family, style, face and unique names after it.
std::vector<uint64_t> BuildMetrics(const gdi::FontFace& face) {
  FaceTables t = ReadFaceTables(face.FilePath());
  if (t.family.empty()) t.family = face.FaceName();
  std::u16string full = t.family + (t.style.empty() ? u"" : u" " + t.style);
  std::u16string names[4] = {t.family, t.style, full, full};
  size_t bytes = sizeof(IFIMETRICS);
  PTRDIFF offsets[4];
  for (int i = 0; i < 4; ++i) {
    // Offsets count bytes from the record's start, the first being sizeof(IFIMETRICS). A
    // six-letter family name takes (6 + 1) * 2 = 14 bytes, so the style name starts 14 bytes after
    // it.
    offsets[i] = static_cast<PTRDIFF>(bytes);
    bytes += (names[i].size() + 1) * sizeof(char16_t);
  }
  std::vector<uint64_t> storage((bytes + 7) / 8, 0);
  auto* base = reinterpret_cast<uint8_t*>(storage.data());
  for (int i = 0; i < 4; ++i) std::memcpy(base + offsets[i], names[i].c_str(), (names[i].size() + 1) * 2);
  IFIMETRICS ifi{};
  const TEXTMETRICW& tm = face.Metrics();
  ifi.cjThis = static_cast<ULONG>(bytes);
  ifi.dpwszFamilyName = offsets[0];
  ifi.dpwszStyleName = offsets[1];
  ifi.dpwszFaceName = offsets[2];
  ifi.dpwszUniqueName = offsets[3];
  ifi.jWinCharSet = tm.tmCharSet;
  // TMPF_FIXED_PITCH set means variable pitch; LOGFONT's pitch bits say it plainly.
  BYTE pitch = (tm.tmPitchAndFamily & TMPF_FIXED_PITCH) ? VARIABLE_PITCH : FIXED_PITCH;
  ifi.jWinPitchAndFamily = static_cast<BYTE>((tm.tmPitchAndFamily & 0xF0) | pitch);
  ifi.usWinWeight = t.has_os2 ? t.os2.usWeightClass : static_cast<USHORT>(tm.tmWeight);
  ifi.flInfo = t.sfnt ? FM_INFO_TECH_TRUETYPE : 0;
  ifi.fsSelection = t.has_os2 ? static_cast<USHORT>(t.os2.fsSelection) : FM_SEL_REGULAR;
  ifi.fsType = t.has_os2 ? static_cast<USHORT>(t.os2.fsType) : 0;
  ifi.fwdUnitsPerEm = Fword(t.units_per_em);
  if (t.has_os2) {
    ifi.fwdWinAscender = Fword(t.os2.usWinAscent);
    ifi.fwdWinDescender = Fword(t.os2.usWinDescent);
    ifi.fwdTypoAscender = Fword(t.os2.sTypoAscender);
    ifi.fwdTypoDescender = Fword(t.os2.sTypoDescender);
    ifi.fwdTypoLineGap = Fword(t.os2.sTypoLineGap);
    ifi.fwdAveCharWidth = Fword(t.os2.xAvgCharWidth);
    ifi.fwdCapHeight = Fword(t.os2.sCapHeight);
    ifi.fwdXHeight = Fword(t.os2.sxHeight);
    ifi.fwdSubscriptXSize = Fword(t.os2.ySubscriptXSize);
    ifi.fwdSubscriptYSize = Fword(t.os2.ySubscriptYSize);
    ifi.fwdSubscriptXOffset = Fword(t.os2.ySubscriptXOffset);
    ifi.fwdSubscriptYOffset = Fword(t.os2.ySubscriptYOffset);
    ifi.fwdSuperscriptXSize = Fword(t.os2.ySuperscriptXSize);
    ifi.fwdSuperscriptYSize = Fword(t.os2.ySuperscriptYSize);
    ifi.fwdSuperscriptXOffset = Fword(t.os2.ySuperscriptXOffset);
    ifi.fwdSuperscriptYOffset = Fword(t.os2.ySuperscriptYOffset);
    ifi.fwdStrikeoutSize = Fword(t.os2.yStrikeoutSize);
    ifi.fwdStrikeoutPosition = Fword(t.os2.yStrikeoutPosition);
    std::memcpy(ifi.achVendId, t.os2.achVendID, 4);
    std::memcpy(&ifi.panose, t.os2.panose, sizeof ifi.panose);
  }
  if (t.has_post) {
    ifi.fwdUnderscoreSize = Fword(t.post.underlineThickness);
    ifi.fwdUnderscorePosition = Fword(t.post.underlinePosition);
  }
  ifi.chFirstChar = 0x20;
  ifi.chLastChar = 0xFF;
  ifi.chDefaultChar = 0x1F;
  ifi.chBreakChar = 0x20;
  ifi.wcFirstChar = tm.tmFirstChar;
  ifi.wcLastChar = tm.tmLastChar;
  ifi.wcDefaultChar = tm.tmDefaultChar;
  ifi.wcBreakChar = tm.tmBreakChar;
  ifi.ptlBaseline = POINTL{1, 0};
  ifi.ptlAspect = POINTL{1, 1};
  ifi.ptlCaret = POINTL{0, 1};
  // Design space has y running up, so the box's top is yMax, the larger number.
  ifi.rclFontBox = RECTL{static_cast<LONG>(t.box.xMin), static_cast<LONG>(t.box.yMax),
                         static_cast<LONG>(t.box.xMax), static_cast<LONG>(t.box.yMin)};
  std::memcpy(base, &ifi, sizeof ifi);
  return storage;
}

// Design units to device pixels: the face's vertical scale, and the
// horizontal one its advances were scaled by (the same unless the logical
// font asked for another width).
XFORML NotionalToDevice(const gdi::FontFace& face) {
  float sy = static_cast<float>(face.PixelsPerEm()) / static_cast<float>(face.UnitsPerEm());
  float sx = sy;
  int design = face.DesignAdvance(u'W');
  if (design > 0) {
    float measured = static_cast<float>(face.Advance(u'W')) / static_cast<float>(design);
    // A difference of up to 2% is ignored, so a rounded advance does not pass for another width.
    // With sy at 0.0488 and a design width of 1933 units, an advance of 94 measures 0.0486 and
    // keeps sy; one of 80 measures 0.0414 and becomes the horizontal scale.
    if (std::fabs(measured - sy) > 0.02f * sy) sx = measured;
  }
  return XFORML{sx, 0, 0, sy, 0, 0};
}

}  // namespace

EngineXform::EngineXform(const XFORML& matrix) : m(matrix) { Enter(&xo); }

// `f` is empty once moved into `face`, so the later initialisers read `face`; it must stay
// declared before `ifi` and `xform`, since members are set up in declaration order.
EngineFont::EngineFont(std::shared_ptr<const gdi::FontFace> f)
    : face(std::move(f)), ifi(BuildMetrics(*face)), xform(NotionalToDevice(*face)) {
  Enter(&fo);
  const TEXTMETRICW& tm = face->Metrics();
  fo.iUniq = g_next_font.fetch_add(1);
  fo.iFace = 0;
  fo.cxMax = static_cast<ULONG>(tm.tmMaxCharWidth);
  fo.flFontType = FO_TYPE_TRUETYPE;
  fo.ulStyleSize = static_cast<ULONG>(face->PixelsPerEm());
  fo.pvConsumer = nullptr;
  fo.pvProducer = nullptr;
}

namespace {

// GLYPHBITS storage for a glyph of `width` x `rows` at `origin`, its rows of
// whole bytes cleared; 8-byte aligned.
std::vector<uint64_t> GlyphStorage(POINTL origin, LONG width, LONG rows) {
  size_t row = static_cast<size_t>((width + 7) / 8);
  // At least one byte of image is kept, so a blank glyph such as a space still has an `aj` to
  // point at.
  size_t bytes = offsetof(GLYPHBITS, aj) + std::max<size_t>(1, row * static_cast<size_t>(rows));
  std::vector<uint64_t> storage((bytes + 7) / 8, 0);
  auto* gb = reinterpret_cast<GLYPHBITS*>(storage.data());
  gb->ptlOrigin = origin;
  gb->sizlBitmap = SIZEL{width, rows};
  return storage;
}

}  // namespace

// Looks in the small direct table first, then in `glyphs`, and renders only on a miss in both. The
// pointers handed out reach into the vectors' buffers, so an entry's vector must not be resized or
// dropped while the font is in use.
GLYPHBITS* EngineFont::Glyph(char16_t c) {
  if (c < latin_glyphs.size() && latin_glyphs[c]) return latin_glyphs[c];
  auto it = glyphs.find(c);
  if (it == glyphs.end()) {
    const gdi::GlyphImage& g = face->Glyph(c);
    // The image's top counts up from the baseline and device y runs down, hence the sign: a top of
    // 12 puts the bitmap at y = -12.
    std::vector<uint64_t> storage = GlyphStorage(POINTL{g.left, -g.top}, g.width, g.rows);
    auto* gb = reinterpret_cast<GLYPHBITS*>(storage.data());
    size_t row = static_cast<size_t>((g.width + 7) / 8);
    // One array element per pixel becomes one bit, the leftmost in the top bit: x = 10 sets 0x20
    // in the row's second byte.
    for (int y = 0; y < g.rows; ++y)
      for (int x = 0; x < g.width; ++x)
        if (g.bits[static_cast<size_t>(y) * g.width + x]) gb->aj[y * row + x / 8] |= static_cast<BYTE>(0x80 >> (x % 8));
    it = glyphs.emplace(c, std::move(storage)).first;
  }
  auto* bits = reinterpret_cast<GLYPHBITS*>(it->second.data());
  if (c < latin_glyphs.size()) latin_glyphs[c] = bits;
  return bits;
}

RECT EngineFont::InkBox(char16_t c) {
  if (face->RendersWhole()) {
    const GLYPHBITS* g = Glyph(c);
    return RECT{g->ptlOrigin.x, g->ptlOrigin.y, g->ptlOrigin.x + g->sizlBitmap.cx, g->ptlOrigin.y + g->sizlBitmap.cy};
  }
  const gdi::GlyphImage box = face->GlyphBox(c);
  return RECT{box.left, -box.top, box.left + box.width, -box.top + box.rows};
}

EngineText::EngineText(EngineFont& font, std::u16string_view t, const std::vector<POINT>& origins,
                       RECTL background, const RECT& shown)
    : text(t) {
  Enter(&so);
  size_t n = std::min(text.size(), origins.size());
  // Sized once, before the loop, as glyphs[i].pgdf keeps the address of defs[i]; growing `defs`
  // later would leave those pointers dangling.
  defs.resize(n);
  glyphs.resize(n);
  const bool whole = font.face->RendersWhole();
  if (!whole) parts.resize(n);
  for (size_t i = 0; i < n; ++i) {
    if (whole) {
      defs[i].pgb = font.Glyph(text[i]);
    } else {
      // The ink box cut to what is shown, in the glyph's own coordinates.
      const RECT ink = font.InkBox(text[i]);
      // Subtracting the origin brings `shown` into the glyph's coordinates. For ink from -2 to 30
      // at origin 100, shown from 110 to 200, the cut runs from max(-2, 10) = 10 to min(30, 100) =
      // 30.
      RECT cut{std::max(ink.left, shown.left - origins[i].x), std::max(ink.top, shown.top - origins[i].y),
               std::min(ink.right, shown.right - origins[i].x), std::min(ink.bottom, shown.bottom - origins[i].y)};
      // A glyph wholly out of view keeps its place in the list with a bitmap of no size, so
      // indices still match the text.
      if (cut.right <= cut.left || cut.bottom <= cut.top) cut = RECT{ink.left, ink.top, ink.left, ink.top};
      parts[i] = GlyphStorage(POINTL{cut.left, cut.top}, cut.right - cut.left, cut.bottom - cut.top);
      auto* gb = reinterpret_cast<GLYPHBITS*>(parts[i].data());
      font.face->RenderGlyphBits(text[i], cut, gb->aj, (cut.right - cut.left + 7) / 8);
      defs[i].pgb = gb;
    }
    glyphs[i].hg = text[i];
    glyphs[i].pgdf = &defs[i];
    glyphs[i].ptl = POINTL{origins[i].x, origins[i].y};
  }
  so.cGlyphs = static_cast<ULONG>(n);
  so.flAccel = SO_HORIZONTAL;
  so.ulCharInc = 0;
  so.rclBkGround = background;
  so.pgp = glyphs.empty() ? nullptr : glyphs.data();
  so.pwszOrg = const_cast<char16_t*>(text.data());  // drivers read it
}

}  // namespace lumaro::ddi

using namespace lumaro::ddi;

void STROBJ_vEnumStart(STROBJ* text) {
  if (EngineText* t = EngineText::Of(text)) t->enumerated = false;
}

// The answer tells whether more glyphs follow, so it is FALSE even when the batch is given; the
// count tells the two apart. A second call without STROBJ_vEnumStart gets FALSE with 0 and null.
BOOL STROBJ_bEnum(STROBJ* text, ULONG* count, GLYPHPOS** glyphs) {
  EngineText* t = EngineText::Of(text);
  if (count) *count = 0;
  if (glyphs) *glyphs = nullptr;
  if (t == nullptr || count == nullptr || glyphs == nullptr || t->enumerated) return FALSE;
  // One batch holds every glyph: none is left for a further call.
  t->enumerated = true;
  *count = static_cast<ULONG>(t->glyphs.size());
  *glyphs = t->glyphs.empty() ? nullptr : t->glyphs.data();
  return FALSE;
}

IFIMETRICS* FONTOBJ_pifi(FONTOBJ* font) {
  EngineFont* f = EngineFont::Of(font);
  return f ? f->Metrics() : nullptr;
}

PVOID FONTOBJ_pvTrueTypeFontFile(FONTOBJ* font, ULONG* size) {
  if (size) *size = 0;
  EngineFont* f = EngineFont::Of(font);
  if (!f) return nullptr;
  if (!f->file_read) {
    // Set before the read, so a file that fails is not tried again for this font.
    f->file_read = true;
    // `file` keeps the bytes alive, so the pointer handed to the driver stays good after `recent`
    // drops them.
    f->file = FaceFileBytes(f->face->FilePath());
  }
  if (!f->file || f->file->empty()) return nullptr;
  if (size) *size = static_cast<ULONG>(f->file->size());
  // The driver reads the bytes and never writes them.
  return const_cast<uint8_t*>(f->file->data());
}

XFORMOBJ* FONTOBJ_pxoGetXform(FONTOBJ* font) {
  EngineFont* f = EngineFont::Of(font);
  return f ? &f->xform.xo : nullptr;
}

ULONG XFORMOBJ_iGetXform(XFORMOBJ* xform, XFORML* out) {
  EngineXform* x = EngineXform::Of(xform);
  if (x == nullptr) return DDI_ERROR;
  if (out) *out = x->m;
  const XFORML& m = x->m;
  // The most general answer wins: rotation or shear hides scale, and scale hides an offset. A
  // matrix of 0.05, 0, 0, 0.05 gives GX_SCALE whatever eDx and eDy hold.
  if (m.eM12 != 0 || m.eM21 != 0) return GX_GENERAL;
  if (m.eM11 != 1 || m.eM22 != 1) return GX_SCALE;
  return m.eDx != 0 || m.eDy != 0 ? GX_OFFSET : GX_IDENTITY;
}

BOOL XFORMOBJ_bApplyXform(XFORMOBJ* xform, ULONG mode, ULONG count, PVOID in, PVOID out) {
  EngineXform* x = EngineXform::Of(xform);
  if (x == nullptr || in == nullptr || out == nullptr || (mode != XF_LTOL && mode != XF_INV_LTOL)) return FALSE;
  const XFORML& m = x->m;
  double a = m.eM11, b = m.eM12, c = m.eM21, d = m.eM22, dx = m.eDx, dy = m.eDy;
  // The inverse is worked out in temporaries because each term uses the original values. With
  // scale 2 and offset 10 it is 0.5 and -5, so 30 goes back to 10.
  if (mode == XF_INV_LTOL) {
    double det = a * d - b * c;
    if (det == 0) return FALSE;
    double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    double idx = -(dx * ia + dy * ic), idy = -(dx * ib + dy * id);
    a = ia, b = ib, c = ic, d = id, dx = idx, dy = idy;
  }
  const auto* from = static_cast<const POINTL*>(in);
  auto* to = static_cast<POINTL*>(out);
  for (ULONG i = 0; i < count; ++i) {
    // Both coordinates are read before the write, so `in` and `out` may be the same array. Halves
    // round away from zero: 2.5 becomes 3 and -2.5 becomes -3.
    double px = from[i].x, py = from[i].y;
    to[i] = POINTL{static_cast<LONG>(std::lround(px * a + py * c + dx)), static_cast<LONG>(std::lround(px * b + py * d + dy))};
  }
  return TRUE;
}
