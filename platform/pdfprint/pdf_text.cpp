// Text of the PDF printer: each glyph of a STROBJ at the origin the engine
// gave, in the face file the drawing layer chose for the font (read through
// FONTOBJ_pvTrueTypeFontFile), sized by the font's notional-to-device
// transform, shown with cairo_show_text_glyphs so that the characters can be
// read back from the file; placed by the face's advances where the engine's
// origins are those advances rounded (glyph_runs.h). The opaque rectangle and the extra rectangles
// (underlines, strike-outs) are filled first and last; a white opaque
// rectangle on paper nothing was drawn on is left out.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <cairo-ft.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/utf8.h"
#include "platform/pdfprint/glyph_runs.h"
#include "platform/pdfprint/pdf_device.h"

namespace pdfprint {

// A face file loaded once per device: its bytes (FreeType reads them in
// place), the FreeType face and cairo's face over it.
struct CachedFace {
  std::vector<uint8_t> bytes;
  FT_Face face = nullptr;
  cairo_font_face_t* cairo_face = nullptr;
  std::array<FT_UInt, 256> latin{};  // the glyphs of U+0000 to U+00FF, looked up once
  FT_UInt GlyphOf(char32_t c) const { return c < latin.size() ? latin[c] : FT_Get_Char_Index(face, c); }
  ~CachedFace() {
    if (cairo_face) cairo_font_face_destroy(cairo_face);
  }
};

namespace {

constexpr int kCopyPen = 13;  // R2_COPYPEN

FT_Library Library() {
  // One library for the module, as long as the process.
  static FT_Library library = [] {
    FT_Library l = nullptr;
    return FT_Init_FreeType(&l) == 0 ? l : nullptr;
  }();
  return library;
}

std::mutex& LibraryMutex() {
  static auto* mutex = new std::mutex;
  return *mutex;
}

// A face file by its size and the start of its bytes (its table directory
// with the tables' checksums lies there).
uint64_t FileKey(const uint8_t* bytes, ULONG size) {
  uint64_t h = 1469598103934665603ull;
  for (ULONG i = 0; i < size && i < 16384; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
  return h ^ (uint64_t{size} << 40);
}

// The faces of every device of the process, by file: cairo keeps its own
// caches of the fonts it embeds, so a face is made once and kept as long as
// the process.
std::map<uint64_t, std::shared_ptr<CachedFace>>& Faces() {
  static auto* faces = new std::map<uint64_t, std::shared_ptr<CachedFace>>;
  return *faces;
}

std::shared_ptr<CachedFace> FaceFor(Device& d, FONTOBJ* font) {
  if (auto it = d.fonts.find(font->iUniq); it != d.fonts.end()) return it->second;
  ULONG size = 0;
  auto* file = static_cast<const uint8_t*>(FONTOBJ_pvTrueTypeFontFile(font, &size));
  if (!file || size == 0) return nullptr;
  uint64_t key = FileKey(file, size);
  std::lock_guard lock(LibraryMutex());
  std::shared_ptr<CachedFace>& cached = Faces()[key];
  if (!cached) {
    auto made = std::make_shared<CachedFace>();
    made->bytes.assign(file, file + size);
    if (!Library() || FT_New_Memory_Face(Library(), made->bytes.data(), static_cast<FT_Long>(size), 0, &made->face) != 0)
      return nullptr;
    made->cairo_face = cairo_ft_font_face_create_for_ft_face(made->face, 0);
    for (char32_t c = 0; c < made->latin.size(); ++c) made->latin[c] = FT_Get_Char_Index(made->face, c);
    cached = made;
  }
  d.fonts[font->iUniq] = cached;
  return cached;
}

void FillRects(Device& d, const RECTL* rects, ULONG color, bool zero_terminated) {
  SetColor(d, color);
  for (const RECTL* r = rects; r; ++r) {
    if (zero_terminated && (r->left | r->top | r->right | r->bottom) == 0) break;
    if (r->right > r->left && r->bottom > r->top) cairo_rectangle(d.cr, r->left, r->top, r->right - r->left, r->bottom - r->top);
    if (!zero_terminated) break;
  }
  cairo_fill(d.cr);
}

// Half a device pixel, the engine's origins being the face's places rounded
// to whole pixels, and never more than a quarter point. A glyph moved
// further (a pixel) put the whole drift of a run into the gap at its break,
// which a reader of the text takes for a word space ("Phone Bo ok" in a bold
// title).
double PlaceTolerance(const Device& d) { return std::min(0.5, 0.25 * d.page.dpi / 72.0); }

// Each glyph's distance from the first by the advances cairo itself gives
// them at the context's font and size (those the PDF viewer advances by),
// into `along`; false (and `along` empty) when cairo cannot say.
bool AdvancesOf(Device& d, const std::vector<cairo_glyph_t>& glyphs, FT_Long glyph_count, std::vector<double>& along) {
  along.clear();
  cairo_scaled_font_t* font = cairo_get_scaled_font(d.cr);
  if (cairo_scaled_font_status(font) != CAIRO_STATUS_SUCCESS || glyph_count <= 0) return false;
  auto known = std::find_if(d.advances.begin(), d.advances.end(), [&](const ScaledAdvances& a) { return a.font == font; });
  if (known == d.advances.end()) {
    d.advances.push_back(ScaledAdvances{cairo_scaled_font_reference(font),
                                        std::vector<double>(static_cast<size_t>(glyph_count), NAN)});
    known = d.advances.end() - 1;
  }
  double x = 0;
  for (const cairo_glyph_t& g : glyphs) {
    if (g.index >= known->advance.size()) return along.clear(), false;
    along.push_back(x);
    double& advance = known->advance[g.index];
    if (std::isnan(advance)) {
      cairo_glyph_t one{g.index, 0, 0};
      cairo_text_extents_t extents;
      cairo_scaled_font_glyph_extents(font, &one, 1, &extents);
      if (cairo_scaled_font_status(font) != CAIRO_STATUS_SUCCESS) return along.clear(), false;
      advance = extents.x_advance;
    }
    x += advance;
  }
  return true;
}

// The glyphs of a STROBJ: its own array when it has one, else enumerated
// into `out`.
std::pair<const GLYPHPOS*, size_t> GlyphsOf(STROBJ* text, std::vector<GLYPHPOS>& out) {
  if (text->pgp) return {text->pgp, text->cGlyphs};
  out.clear();
  STROBJ_vEnumStart(text);
  for (bool more = true; more;) {
    ULONG count = 0;
    GLYPHPOS* glyphs = nullptr;
    more = STROBJ_bEnum(text, &count, &glyphs) != FALSE;
    if (glyphs) out.insert(out.end(), glyphs, glyphs + count);
  }
  return {out.data(), out.size()};
}

}  // namespace

BOOL TextOut(SURFOBJ* surface, STROBJ* text, FONTOBJ* font, CLIPOBJ* clip, RECTL* extra, RECTL* opaque,
             BRUSHOBJ* foreground, BRUSHOBJ* opaque_brush, POINTL* origin, MIX mix) {
  Device* d = DeviceOf(surface);
  if (!d || !d->cr || !text || !font) return FALSE;
  ULONG ink = 0, paper = 0;
  std::shared_ptr<CachedFace> face = FaceFor(*d, font);
  XFORML m{};
  bool solid = SolidColor(foreground, &ink) && (opaque == nullptr || SolidColor(opaque_brush, &paper)) &&
               (mix & 0xFF) == kCopyPen;
  if (!face || !solid || XFORMOBJ_iGetXform(FONTOBJ_pxoGetXform(font), &m) == DDI_ERROR) {
    EngineDraws(*d);
    return EngTextOut(surface, text, font, clip, extra, opaque, foreground, opaque_brush, origin, mix);
  }
  // A white background on paper nothing was drawn on changes nothing, and
  // would break the page's text into a fill and a text object for every
  // call (an opaque background is a DC's default).
  constexpr ULONG kWhite = 0x00FFFFFF;
  // A clip that cuts nothing is not saved and restored around each call:
  // the state a call changes (its colour) every call sets again.
  bool shows = false;
  if (opaque && !(paper == kWhite && BlankPaper(*d, *opaque))) {
    const bool saved = BeginClippedIfCut(*d, clip, &shows);
    if (shows) FillRects(*d, opaque, paper, false);
    if (saved) EndClipped(*d);
  }
  // The font goes on the context before the call's clip is saved, so that
  // the restore at the call's end keeps it for the next text in that font.
  const double units_per_em = face->face->units_per_EM ? face->face->units_per_EM : 2048;
  const double em_x = m.eM11 * units_per_em, em_y = m.eM22 * units_per_em;
  if (d->font_face != face->cairo_face || d->font_em_x != em_x || d->font_em_y != em_y) {
    cairo_matrix_t size;
    cairo_matrix_init_scale(&size, em_x, em_y);
    cairo_set_font_face(d->cr, face->cairo_face);
    cairo_set_font_matrix(d->cr, &size);
    static cairo_font_options_t* const options = [] {  // as long as the process
      cairo_font_options_t* o = cairo_font_options_create();
      cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
      cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
      return o;
    }();
    cairo_set_font_options(d->cr, options);
    d->font_face = face->cairo_face;
    d->font_em_x = em_x;
    d->font_em_y = em_y;
    // The scaled font made once, here: each call's saved state starts from a
    // copy of this one, and would otherwise make it again twice per call.
    cairo_get_scaled_font(d->cr);
  }
  const bool saved = BeginClippedIfCut(*d, clip, &shows);
  if (!shows) return TRUE;
  TextScratch& t = d->text;
  const auto [glyphs, count] = GlyphsOf(text, t.enumerated);
  t.shown.clear(), t.clusters.clear(), t.x.clear(), t.y.clear(), t.utf8.clear();
  std::string& utf8 = t.utf8;
  for (size_t i = 0; i < count; ++i) {
    char32_t c = glyphs[i].hg;
    size_t units = 1;
    // A surrogate pair is one character, drawn at its first unit's origin.
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < count && glyphs[i + 1].hg >= 0xDC00 && glyphs[i + 1].hg < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (glyphs[i + 1].hg - 0xDC00);
      units = 2;
    }
    size_t before = utf8.size();
    lumaro::AppendUtf8(utf8, c);
    t.shown.push_back(cairo_glyph_t{face->GlyphOf(c), 0, static_cast<double>(glyphs[i].ptl.y)});
    t.x.push_back(glyphs[i].ptl.x);
    t.y.push_back(glyphs[i].ptl.y);
    t.clusters.push_back(cairo_text_cluster_t{static_cast<int>(utf8.size() - before), 1});
    i += units - 1;
  }
  if (!t.shown.empty()) {
    AdvancesOf(*d, t.shown, face->face->num_glyphs, t.along);
    FollowAdvances(t.x, t.y, t.along, PlaceTolerance(*d), t.placed);
    for (size_t i = 0; i < t.shown.size(); ++i) t.shown[i].x = t.placed[i];
    SetColor(*d, ink);
    cairo_show_text_glyphs(d->cr, utf8.data(), static_cast<int>(utf8.size()), t.shown.data(),
                           static_cast<int>(t.shown.size()), t.clusters.data(), static_cast<int>(t.clusters.size()),
                           static_cast<cairo_text_cluster_flags_t>(0));
  }
  if (extra) FillRects(*d, extra, ink, true);
  if (saved) EndClipped(*d);
  return TRUE;
}

void ReleaseFaces(Device& d) {
  for (ScaledAdvances& a : d.advances) cairo_scaled_font_destroy(a.font);
  d.advances.clear();
  d.fonts.clear();
}

}  // namespace pdfprint
