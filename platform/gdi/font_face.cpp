#include "platform/gdi/font_face.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <deque>
#include <map>
#include <tuple>

namespace lumaro::gdi {

namespace {

// FreeType's library object is not thread-safe; every call goes under this.
std::mutex& FreeTypeMutex() {
  static std::mutex m;
  return m;
}

FT_Library Library() {
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    FT_Init_FreeType(&l);
    return l;
  }();
  return lib;
}

std::u16string Lower(std::u16string s) {
  for (auto& c : s)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  return s;
}

// Looks a family up with fontconfig: the file and face index, or empty when
// the family is not installed under that name.
// fontconfig's configuration, loaded once and released at exit (so that
// leak checkers see nothing left behind).
class FontConfig {
 public:
  FontConfig() : config_(FcInitLoadConfigAndFonts()) {}
  ~FontConfig() {
    if (config_) FcConfigDestroy(config_);
    FcFini();
  }
  FcConfig* get() const { return config_; }

 private:
  FcConfig* config_;
};

std::pair<std::string, int> FindFontFile(const char* family, bool bold, bool italic) {
  static std::mutex m;
  static FontConfig config;
  static std::map<std::tuple<std::string, bool, bool>, std::pair<std::string, int>> found;
  std::lock_guard lock(m);
  auto key = std::make_tuple(std::string(family), bold, italic);
  if (auto it = found.find(key); it != found.end()) return it->second;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(config.get(), pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* match = FcFontMatch(config.get(), pattern, &result);
  std::pair<std::string, int> out;
  if (match) {
    FcChar8* file = nullptr;
    FcChar8* matched_family = nullptr;
    int index = 0;
    if (FcPatternGetString(match, FC_FAMILY, 0, &matched_family) == FcResultMatch &&
        std::string(reinterpret_cast<char*>(matched_family)) == family &&
        FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
      FcPatternGetInteger(match, FC_INDEX, 0, &index);
      out = {reinterpret_cast<char*>(file), index};
    }
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  found[key] = out;
  return out;
}

// The average character width of the original OS/2 table definition: the
// lowercase letters and the blank weighted by their frequency in English
// text. Faces that are metric-compatible with the Windows ones then give
// the same average width (newer tables average all glyphs instead).
long WeightedAverageWidth(FT_Face face) {
  static const int kWeights[27] = {64, 14, 27, 35, 100, 20, 14, 42, 63, 3, 6, 35, 20, 56,
                                   56, 17, 4,  49, 56,  71, 31, 10, 18, 3,  18, 2, 166};
  long total = 0;
  for (int i = 0; i < 27; ++i) {
    FT_ULong c = i < 26 ? static_cast<FT_ULong>('a' + i) : ' ';
    if (FT_Get_Char_Index(face, c) == 0 || FT_Load_Char(face, c, FT_LOAD_NO_SCALE) != 0) return 0;
    total += face->glyph->advance.x * kWeights[i];
  }
  return (total + 500) / 1000;
}

// Loads a glyph's hinted outline into the face's slot (the hinting the
// whole glyphs get); false when the face has no such glyph outline.
constexpr FT_Int32 kHinting = FT_LOAD_FORCE_AUTOHINT | FT_LOAD_TARGET_MONO;

bool LoadOutline(FT_Face face, char32_t c) {
  return FT_Load_Char(face, c, kHinting | FT_LOAD_NO_BITMAP) == 0 && face->glyph->format == FT_GLYPH_FORMAT_OUTLINE;
}

// FreeType scales a face to at most 65535 pixels an em. A larger em is
// loaded at that size and its outline scaled up the rest of the way, so that
// glyphs keep the size their advances and metrics have.
constexpr int kLargestScaledEm = 0xFFFF;

void SetPixelSize(FT_Face face, int x_ppem, int ppem) {
  FT_Set_Pixel_Sizes(face, static_cast<FT_UInt>(std::min(x_ppem, kLargestScaledEm)),
                     static_cast<FT_UInt>(std::min(ppem, kLargestScaledEm)));
}

void ScaleBeyondLargest(FT_Face face, int x_ppem, int ppem) {
  if (x_ppem <= kLargestScaledEm && ppem <= kLargestScaledEm) return;
  auto factor = [](int em) {
    return em <= kLargestScaledEm ? FT_Fixed{0x10000} : static_cast<FT_Fixed>(std::llround(65536.0 * em / kLargestScaledEm));
  };
  FT_Matrix m{factor(x_ppem), 0, 0, factor(ppem)};
  FT_Outline_Transform(&face->glyph->outline, &m);
}

RECT Cut(const RECT& a, const RECT& b) {
  return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

LONG RoundScale(long value, int ppem, int upem) {
  return static_cast<LONG>(std::lround(static_cast<double>(value) * ppem / upem));
}

}  // namespace

FaceSubstitute SubstituteFor(const std::u16string& face, BYTE pitch_and_family) {
  static const std::map<std::u16string, FaceSubstitute> table = {
      {u"arial", {"Liberation Sans", false, -12}},
      {u"helvetica", {"Liberation Sans", false, -12}},
      {u"times new roman", {"Liberation Serif", false, -12}},
      {u"times", {"Liberation Serif", false, -12}},
      {u"courier new", {"Liberation Mono", false, -13}},
      {u"courier", {"Liberation Mono", false, -13}},
      {u"ms sans serif", {"Liberation Sans", false, -11, true}},
      {u"ms shell dlg", {"Liberation Sans", false, -11, true}},
      {u"helv", {"Liberation Sans", false, -11, true}},
      {u"ms serif", {"Liberation Serif", false, -11}},
      {u"tms rmn", {"Liberation Serif", false, -11}},
      {u"system", {"Liberation Sans", true, 16}},
  };
  const std::u16string lower = Lower(face);
  auto it = table.find(lower);
  if (it != table.end()) return it->second;
  // A face named with its style after the family ("Arial Bold Italic") is
  // that family's bold or italic face.
  static const struct {
    std::u16string suffix;
    bool bold, italic;
  } styles[] = {{u" bold italic", true, true}, {u" bold", true, false}, {u" italic", false, true}};
  for (const auto& style : styles) {
    if (lower.size() <= style.suffix.size() || !lower.ends_with(style.suffix)) continue;
    it = table.find(lower.substr(0, lower.size() - style.suffix.size()));
    if (it == table.end()) continue;
    FaceSubstitute styled = it->second;
    styled.force_bold = styled.force_bold || style.bold;
    styled.force_italic = style.italic;
    return styled;
  }
  BYTE family = pitch_and_family & 0xF0;
  if (family == FF_ROMAN) return {"Liberation Serif", false, -12};
  if (family == FF_MODERN || (pitch_and_family & 0x03) == FIXED_PITCH) return {"Liberation Mono", false, -13};
  return {"Liberation Sans", false, -12};
}

std::shared_ptr<const FontFace> FontFace::Realize(const LOGFONTW& logfont) {
  // Realised faces are shared by every font object of the same description.
  // The last few stay realised after their fonts are deleted: programs that
  // make a font for every call (a printer's text runs) would otherwise load
  // the face file and render its glyphs again each time.
  constexpr size_t kKeptFaces = 16;
  static std::mutex cache_mutex;
  using Key = std::array<uint8_t, sizeof(LOGFONTW)>;
  static std::map<Key, std::weak_ptr<const FontFace>> cache;
  // Made after FreeType's mutex, so released before it at exit.
  static std::deque<std::shared_ptr<const FontFace>> recent = [] {
    FreeTypeMutex();
    return std::deque<std::shared_ptr<const FontFace>>();
  }();
  Key key;
  std::memcpy(key.data(), &logfont, sizeof logfont);
  std::lock_guard lock(cache_mutex);
  auto keep = [&](const std::shared_ptr<const FontFace>& face) {
    auto it = std::find(recent.begin(), recent.end(), face);
    if (it != recent.end()) recent.erase(it);
    recent.push_front(face);
    if (recent.size() > kKeptFaces) recent.pop_back();
  };
  if (auto it = cache.find(key); it != cache.end()) {
    if (auto face = it->second.lock()) {
      keep(face);
      return face;
    }
  }
  std::shared_ptr<FontFace> face(new FontFace);
  if (!face->Load(logfont)) return nullptr;
  cache[key] = face;
  keep(face);
  return face;
}

FontFace::~FontFace() {
  std::lock_guard lock(FreeTypeMutex());
  if (face_) FT_Done_Face(static_cast<FT_Face>(face_));
}

bool FontFace::Load(const LOGFONTW& lf) {
  std::u16string requested(lf.lfFaceName, std::find(lf.lfFaceName, lf.lfFaceName + LF_FACESIZE, u'\0'));
  FaceSubstitute sub = SubstituteFor(requested, lf.lfPitchAndFamily);
  bool bold = sub.force_bold || lf.lfWeight >= 600;
  bool italic = sub.force_italic || lf.lfItalic != 0;
  auto [file, index] = FindFontFile(sub.family, bold, italic);
  if (file.empty()) std::tie(file, index) = FindFontFile("DejaVu Sans", bold, italic);
  if (file.empty()) return false;
  path_ = file;
  face_name_ = requested.empty() ? std::u16string(u"Arial") : requested;

  std::lock_guard lock(FreeTypeMutex());
  FT_Face face = nullptr;
  if (FT_New_Face(Library(), file.c_str(), index, &face) != 0) return false;
  face_ = face;
  units_per_em_ = face->units_per_EM ? face->units_per_EM : 2048;
  auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  auto* hhea = static_cast<TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
  long win_ascent = os2 ? os2->usWinAscent : face->ascender;
  long win_descent = os2 ? os2->usWinDescent : -face->descender;
  if (win_ascent + win_descent <= 0) win_ascent = units_per_em_, win_descent = 0;

  LONG height = lf.lfHeight != 0 ? lf.lfHeight : sub.default_height;
  // The bitmap dialog face had cells taller than its em: 8 points (an em of
  // 11 pixels) is a 13-pixel cell. Its stand-in keeps the cell height.
  if (sub.em_to_cell && height < 0) height = (-height * 13 + 5) / 11;
  TEXTMETRICW& tm = metrics_;
  if (height < 0) {
    // A negative height is the em size in pixels.
    ppem_ = std::max(1, static_cast<int>(-height));
    tm.tmAscent = RoundScale(win_ascent, ppem_, units_per_em_);
    tm.tmDescent = RoundScale(win_descent, ppem_, units_per_em_);
  } else {
    // A positive height is the cell height: ascent plus descent.
    ppem_ = std::max(1, static_cast<int>(std::lround(static_cast<double>(height) * units_per_em_ /
                                                     (win_ascent + win_descent))));
    tm.tmAscent = static_cast<LONG>(std::lround(static_cast<double>(height) * win_ascent / (win_ascent + win_descent)));
    tm.tmDescent = height - tm.tmAscent;
  }
  tm.tmHeight = tm.tmAscent + tm.tmDescent;
  tm.tmInternalLeading = std::max<LONG>(0, tm.tmHeight - ppem_);
  long line_gap = hhea ? hhea->Line_Gap : 0;
  long hhea_span = hhea ? hhea->Ascender - hhea->Descender : win_ascent + win_descent;
  tm.tmExternalLeading = std::max<LONG>(0, RoundScale(line_gap - ((win_ascent + win_descent) - hhea_span), ppem_, units_per_em_));
  long avg = WeightedAverageWidth(face);
  if (avg <= 0) avg = os2 ? os2->xAvgCharWidth : units_per_em_ / 2;
  LONG nominal_avg = std::max<LONG>(1, RoundScale(avg, ppem_, units_per_em_));
  x_ppem_ = ppem_;
  if (lf.lfWidth > 0) x_ppem_ = std::max(1, static_cast<int>(std::lround(static_cast<double>(ppem_) * lf.lfWidth / nominal_avg)));
  tm.tmAveCharWidth = RoundScale(avg, x_ppem_, units_per_em_);
  tm.tmMaxCharWidth = RoundScale(hhea ? hhea->advance_Width_Max : units_per_em_, x_ppem_, units_per_em_);
  tm.tmWeight = bold ? FW_BOLD : FW_NORMAL;
  tm.tmOverhang = 0;
  tm.tmDigitizedAspectX = 96;
  tm.tmDigitizedAspectY = 96;
  tm.tmFirstChar = 0x1E;
  tm.tmLastChar = 0xFFFC;
  tm.tmDefaultChar = 0x1F;
  tm.tmBreakChar = 0x20;
  tm.tmItalic = italic ? 1 : 0;
  tm.tmUnderlined = lf.lfUnderline ? 1 : 0;
  tm.tmStruckOut = lf.lfStrikeOut ? 1 : 0;
  bool fixed = FT_IS_FIXED_WIDTH(face);
  std::string family = sub.family;
  BYTE ff = family.find("Serif") != std::string::npos ? FF_ROMAN : fixed ? FF_MODERN : FF_SWISS;
  // TMPF_FIXED_PITCH set means variable pitch, as Windows has it.
  tm.tmPitchAndFamily = static_cast<BYTE>(ff | TMPF_TRUETYPE | TMPF_VECTOR | (fixed ? 0 : TMPF_FIXED_PITCH));
  tm.tmCharSet = ANSI_CHARSET;

  underline_position_ = std::max(1, static_cast<int>(RoundScale(-face->underline_position, ppem_, units_per_em_)));
  underline_thickness_ = std::max(1, static_cast<int>(RoundScale(face->underline_thickness, ppem_, units_per_em_)));
  strikeout_position_ = os2 ? static_cast<int>(RoundScale(os2->yStrikeoutPosition, ppem_, units_per_em_)) : tm.tmAscent / 3;
  strikeout_thickness_ = os2 && os2->yStrikeoutSize > 0
                             ? std::max(1, static_cast<int>(RoundScale(os2->yStrikeoutSize, ppem_, units_per_em_)))
                             : underline_thickness_;
  SetPixelSize(face, x_ppem_, ppem_);
  return true;
}

int FontFace::DesignAdvance(char32_t c) const {
  std::lock_guard lock(FreeTypeMutex());
  FT_Face face = static_cast<FT_Face>(face_);
  if (FT_Load_Char(face, c, FT_LOAD_NO_SCALE) != 0) return 0;
  return static_cast<int>(face->glyph->advance.x);
}

int FontFace::Advance(char32_t c) const {
  if (c < latin_advances_.size()) {
    if (int known = latin_advances_[c].load(std::memory_order_relaxed)) return known - 1;
  }
  {
    std::lock_guard lock(mutex_);
    if (auto it = advances_.find(c); it != advances_.end()) return it->second;
  }
  // Unhinted advances scaled and rounded per glyph: the same on every run and
  // proportional to the face's design widths.
  int width = static_cast<int>(RoundScale(DesignAdvance(c), x_ppem_, units_per_em_));
  if (c < latin_advances_.size()) {
    latin_advances_[c].store(width + 1, std::memory_order_relaxed);
    return width;
  }
  std::lock_guard lock(mutex_);
  advances_.emplace(c, width);
  return width;
}

GlyphImage FontFace::GlyphBox(char32_t c) const {
  if (RendersWhole()) {
    const GlyphImage& whole = Glyph(c);
    GlyphImage box;
    box.left = whole.left, box.top = whole.top, box.width = whole.width, box.rows = whole.rows;
    return box;
  }
  {
    std::lock_guard lock(mutex_);
    if (auto it = boxes_.find(c); it != boxes_.end()) return it->second;
  }
  GlyphImage box;
  {
    std::lock_guard lock(FreeTypeMutex());
    FT_Face face = static_cast<FT_Face>(face_);
    SetPixelSize(face, x_ppem_, ppem_);
    if (LoadOutline(face, c) && face->glyph->outline.n_points > 0) {
      ScaleBeyondLargest(face, x_ppem_, ppem_);
      FT_BBox cbox;
      FT_Outline_Get_CBox(&face->glyph->outline, &cbox);
      // Every pixel the outline reaches into.
      const long left = cbox.xMin >> 6, right = (cbox.xMax + 63) >> 6, bottom = cbox.yMin >> 6, top = (cbox.yMax + 63) >> 6;
      box.left = static_cast<int>(left);
      box.top = static_cast<int>(top);
      box.width = static_cast<int>(right - left);
      box.rows = static_cast<int>(top - bottom);
    }
  }
  std::lock_guard lock(mutex_);
  return boxes_.emplace(c, box).first->second;
}

GlyphImage FontFace::GlyphPart(char32_t c, const RECT& window) const {
  GlyphImage part;
  const GlyphImage box = GlyphBox(c);
  const RECT cut = Cut(window, RECT{box.left, -box.top, box.left + box.width, -box.top + box.rows});
  if (cut.right <= cut.left || cut.bottom <= cut.top) return part;
  part.left = cut.left;
  part.top = -cut.top;
  part.width = cut.right - cut.left;
  part.rows = cut.bottom - cut.top;
  part.bits.resize(static_cast<size_t>(part.width) * part.rows);
  if (RendersWhole()) {
    const GlyphImage& whole = Glyph(c);
    for (int y = 0; y < part.rows; ++y)
      std::memcpy(part.bits.data() + static_cast<size_t>(y) * part.width,
                  whole.bits.data() + static_cast<size_t>(cut.top + whole.top + y) * whole.width + (cut.left - whole.left),
                  static_cast<size_t>(part.width));
    return part;
  }
  const int pitch = (part.width + 7) / 8;
  std::vector<uint8_t> packed(static_cast<size_t>(pitch) * part.rows);
  RenderGlyphBits(c, cut, packed.data(), pitch);
  for (int y = 0; y < part.rows; ++y)
    for (int x = 0; x < part.width; ++x)
      part.bits[static_cast<size_t>(y) * part.width + x] = (packed[static_cast<size_t>(y) * pitch + (x >> 3)] >> (7 - (x & 7))) & 1;
  return part;
}

void FontFace::RenderGlyphBits(char32_t c, const RECT& window, uint8_t* out, int pitch) const {
  const int width = window.right - window.left, rows = window.bottom - window.top;
  if (width <= 0 || rows <= 0) return;
  std::memset(out, 0, static_cast<size_t>(pitch) * rows);
  // The rasteriser's drop-out control treats thin strokes near the target's
  // edges differently: render a margin of 16 pixels all round, so that the
  // window's pixels are those of the whole glyph.
  constexpr int kSide = 16, kRows = 16;
  const int inner_bytes = (width + 7) / 8;
  const int wide_pitch = inner_bytes + 2 * kSide / 8;
  const int wide_rows = rows + 2 * kRows;
  std::vector<uint8_t> wide(static_cast<size_t>(wide_pitch) * wide_rows, 0);
  {
    std::lock_guard lock(FreeTypeMutex());
    FT_Face face = static_cast<FT_Face>(face_);
    SetPixelSize(face, x_ppem_, ppem_);
    if (!LoadOutline(face, c)) return;
    ScaleBeyondLargest(face, x_ppem_, ppem_);
    FT_Bitmap target{};
    target.rows = static_cast<unsigned>(wide_rows);
    target.width = static_cast<unsigned>(wide_pitch * 8);
    target.pitch = wide_pitch;
    target.buffer = wide.data();
    target.num_grays = 2;
    target.pixel_mode = FT_PIXEL_MODE_MONO;
    // The rendered area's lower left corner to the origin: the rasteriser
    // fills only the target's own pixels, however far the outline reaches.
    FT_Outline_Translate(&face->glyph->outline, -static_cast<FT_Pos>(window.left - kSide) * 64,
                         static_cast<FT_Pos>(window.bottom + kRows) * 64);
    FT_Outline_Get_Bitmap(Library(), &face->glyph->outline, &target);
  }
  const uint8_t last = static_cast<uint8_t>(0xFF << ((8 - width % 8) % 8));
  for (int y = 0; y < rows; ++y) {
    uint8_t* row = out + static_cast<size_t>(y) * pitch;
    std::memcpy(row, wide.data() + static_cast<size_t>(y + kRows) * wide_pitch + kSide / 8, static_cast<size_t>(inner_bytes));
    row[inner_bytes - 1] &= last;
  }
}

const GlyphImage& FontFace::Glyph(char32_t c) const {
  {
    std::lock_guard lock(mutex_);
    if (auto it = glyphs_.find(c); it != glyphs_.end()) return it->second;
  }
  GlyphImage image;
  {
    std::lock_guard lock(FreeTypeMutex());
    FT_Face face = static_cast<FT_Face>(face_);
    SetPixelSize(face, x_ppem_, ppem_);
    // The auto-hinter, not the faces' own instructions: at 10 to 13 pixels
    // those bend the sides of round glyphs out of line (a "0" like "{}").
    if (FT_Load_Char(face, c, FT_LOAD_RENDER | kHinting | FT_LOAD_MONOCHROME) == 0) {
      const FT_Bitmap& bm = face->glyph->bitmap;
      image.left = face->glyph->bitmap_left;
      image.top = face->glyph->bitmap_top;
      image.width = static_cast<int>(bm.width);
      image.rows = static_cast<int>(bm.rows);
      image.bits.resize(static_cast<size_t>(image.width) * image.rows);
      for (int y = 0; y < image.rows; ++y) {
        const unsigned char* row = bm.buffer + y * bm.pitch;
        for (int x = 0; x < image.width; ++x) {
          bool on = bm.pixel_mode == FT_PIXEL_MODE_MONO ? (row[x >> 3] >> (7 - (x & 7))) & 1 : row[x] >= 128;
          image.bits[static_cast<size_t>(y) * image.width + x] = on ? 1 : 0;
        }
      }
    }
  }
  std::lock_guard lock(mutex_);
  return glyphs_.emplace(c, std::move(image)).first->second;
}

}  // namespace lumaro::gdi
