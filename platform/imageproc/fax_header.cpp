// X_HEADER: draws a fax page's header line over the top rows of the page,
// from the record the step points at (fax_header_record.h). Text is drawn
// with FreeType in the family fontconfig finds for the record's font
// ("Arial" asks for Liberation Sans, its metric twin), with square pixels at
// the page's horizontal resolution, and thresholded at half coverage so that bi-level pages take
// it cleanly. Without a record, or without a font, the page passes
// unchanged: a missing header is no reason to lose the page.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include "platform/imageproc/fax_header_record.h"
#include "platform/imageproc/pixel_stages.h"

namespace imageproc {
namespace {

// The band is this many times the text size high.
constexpr double kBandPerSize = 1.5;
constexpr LONG kMaxBandRows = 400;

// The font file of a family, looked up with a configuration of our own that
// goes with the lookup, so that nothing of fontconfig outlives it.
std::string FindFontFile(const std::string& family) {
  std::string file;
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return file;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
  if (pattern) {
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    FcChar8* path = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
      file = reinterpret_cast<const char*>(path);
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
  }
  FcConfigDestroy(config);
  return file;
}

// Each family is looked up once while the module is loaded.
std::string FontFile(const char* family) {
  std::string name = family && *family ? family : "Liberation Sans";
  if (name == "Arial" || name == "arial") name = "Liberation Sans";
  static std::mutex lock;
  static std::map<std::string, std::string> files;  // goes with the module
  std::lock_guard<std::mutex> hold(lock);
  auto it = files.find(name);
  if (it == files.end()) it = files.emplace(name, FindFontFile(name)).first;
  return it->second;
}

// A FreeType face that goes with its library.
class Face {
 public:
  Face(const std::string& file, double points, LONG x_dpi, LONG y_dpi) {
    if (FT_Init_FreeType(&library_) != 0) return;
    if (file.empty() || FT_New_Face(library_, file.c_str(), 0, &face_) != 0) return;
    if (FT_Set_Char_Size(face_, 0, static_cast<FT_F26Dot6>(points * 64), static_cast<FT_UInt>(x_dpi),
                         static_cast<FT_UInt>(y_dpi)) != 0) {
      FT_Done_Face(face_);
      face_ = nullptr;
    }
  }
  ~Face() {
    if (face_) FT_Done_Face(face_);
    if (library_) FT_Done_FreeType(library_);
  }
  Face(const Face&) = delete;
  Face& operator=(const Face&) = delete;
  FT_Face get() const { return face_; }

 private:
  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
};

// The advance of a text in pixels.
LONG TextWidth(FT_Face face, const char* text) {
  LONG width = 0;
  for (const char* c = text; c && *c; ++c)
    if (FT_Load_Char(face, static_cast<unsigned char>(*c), FT_LOAD_DEFAULT) == 0) width += face->glyph->advance.x >> 6;
  return width;
}

class FaxHeader : public RowStage {
 public:
  explicit FaxHeader(const IpFaxHeaderRecord* record) : record_(record) {}

 protected:
  bool Configure(const IpTraits& in, IpTraits*) override { return in.bits == 1 || in.bits == 8 || in.bits == 24; }

  void Row(const std::uint8_t* row) override {
    if (row_ == 0) DrawBand();
    if (row_ < band_rows_) {
      std::vector<std::uint8_t> out(in_row_bytes_);
      for (LONG x = 0; x < in_.pixels; ++x)
        SetPixel(out.data(), x, ink_[static_cast<std::size_t>(row_) * static_cast<std::size_t>(in_.pixels) + x]);
      Emit(out.data(), out.size());
    } else {
      Emit(row, in_row_bytes_);
    }
    ++row_;
  }

 private:
  static LONG Dpi(LONG fixed) { return fixed > 0 ? std::max<LONG>(fixed >> 16, 1) : 200; }

  // A bi-level page holds only black and white: its text is black on a
  // white band whatever the record's values, which are samples of a grey or
  // colour page (a bi-level page sent as a colour fax gets a colour page's
  // values and had a solid black band).
  void SetPixel(std::uint8_t* row, LONG x, bool ink) {
    LONG colour = ink ? record_->text : record_->background;
    if (in_.bits == 1) {
      std::uint8_t bit = static_cast<std::uint8_t>(0x80 >> (x & 7));
      if (ink) row[x >> 3] |= bit;
      else row[x >> 3] &= static_cast<std::uint8_t>(~bit);
    } else if (in_.bits == 8) {
      row[x] = static_cast<std::uint8_t>(colour);
    } else {
      for (int c = 0; c < 3; ++c) row[3 * x + c] = static_cast<std::uint8_t>(colour >> (8 * c));
    }
  }

  // The band's ink, one flag a pixel; no band without a record.
  void DrawBand() {
    if (!record_ || !(record_->size > 0) || record_->size > 72) return;
    // Square pixels at the page's horizontal resolution: the page is scaled
    // to the device's vertical resolution after this step.
    LONG x_dpi = Dpi(in_.x_resolution), y_dpi = x_dpi;
    band_rows_ = std::min<LONG>(static_cast<LONG>(std::ceil(record_->size * kBandPerSize * y_dpi / 72.0)), kMaxBandRows);
    ink_.assign(static_cast<std::size_t>(band_rows_) * static_cast<std::size_t>(in_.pixels), 0);
    Face face(FontFile(record_->font), record_->size, x_dpi, y_dpi);
    if (!face.get()) return;
    LONG margin = static_cast<LONG>(std::max(0.0f, record_->margin) * x_dpi / 72.0f);
    LONG baseline = (band_rows_ + static_cast<LONG>(face.get()->size->metrics.ascender >> 6) -
                     static_cast<LONG>(std::labs(face.get()->size->metrics.descender >> 6))) / 2;
    const char* texts[3] = {record_->text1, record_->text2, record_->text3};
    for (int i = 0; i < 3; ++i) {
      if (!texts[i] || !*texts[i]) continue;
      LONG width = TextWidth(face.get(), texts[i]);
      LONG x = i == 0 ? margin : i == 1 ? (in_.pixels - width) / 2 : in_.pixels - margin - width;
      DrawText(face.get(), texts[i], x, baseline);
    }
  }

  void DrawText(FT_Face face, const char* text, LONG pen, LONG baseline) {
    for (const char* c = text; *c; ++c) {
      if (FT_Load_Char(face, static_cast<unsigned char>(*c), FT_LOAD_RENDER) != 0) continue;
      const FT_GlyphSlot g = face->glyph;
      for (unsigned y = 0; y < g->bitmap.rows; ++y) {
        LONG row = baseline - g->bitmap_top + static_cast<LONG>(y);
        if (row < 0 || row >= band_rows_) continue;
        for (unsigned x = 0; x < g->bitmap.width; ++x) {
          LONG col = pen + g->bitmap_left + static_cast<LONG>(x);
          if (col < 0 || col >= in_.pixels) continue;
          if (g->bitmap.buffer[y * static_cast<unsigned>(g->bitmap.pitch) + x] >= 128)
            ink_[static_cast<std::size_t>(row) * static_cast<std::size_t>(in_.pixels) + col] = 1;
        }
      }
      pen += g->advance.x >> 6;
    }
  }

  const IpFaxHeaderRecord* record_;
  LONG row_ = 0;
  LONG band_rows_ = 0;
  std::vector<std::uint8_t> ink_;
};

}  // namespace

std::unique_ptr<Stage> MakeFaxHeader(const IpStep& step) {
  return std::make_unique<FaxHeader>(static_cast<const IpFaxHeaderRecord*>(step.record));
}

}  // namespace imageproc
