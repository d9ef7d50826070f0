// A realised font: the logical font's face name mapped through a fixed
// substitution table onto an installed free face (found with fontconfig),
// scaled with FreeType, with Windows' text metrics computed from the face's
// own tables and glyphs rendered one bit per pixel, hinted by FreeType's
// auto-hinter (so text pixels are the same on every run).
#pragma once

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gdi/gdi_types.h"

namespace lumaro::gdi {

struct GlyphImage {
  int left = 0;   // from the pen position
  int top = 0;    // rows above the baseline
  int width = 0;
  int rows = 0;
  std::vector<uint8_t> bits;  // width x rows, one byte a pixel (0 or 1)
};

// How a Windows face name is drawn here.
struct FaceSubstitute {
  const char* family;    // the fontconfig family
  bool force_bold;
  LONG default_height;   // used when the logical height is 0
  bool em_to_cell = false;  // a negative (em) height is taken as the cell of a bitmap face
  bool force_italic = false;
};
FaceSubstitute SubstituteFor(const std::u16string& face, BYTE pitch_and_family);

class FontFace {
 public:
  static std::shared_ptr<const FontFace> Realize(const LOGFONTW& logfont);
  ~FontFace();

  const TEXTMETRICW& Metrics() const { return metrics_; }
  const std::u16string& FaceName() const { return face_name_; }
  const std::string& FilePath() const { return path_; }
  int Advance(char32_t c) const;
  // Advance in the face's design units (before scaling).
  int DesignAdvance(char32_t c) const;
  int UnitsPerEm() const { return units_per_em_; }
  int PixelsPerEm() const { return ppem_; }
  // The whole glyph, rendered once and kept: for faces that render whole.
  const GlyphImage& Glyph(char32_t c) const;
  // Faces up to this size keep their glyphs rendered whole; a glyph of a
  // larger face is rendered only as far as a drawing can show it, so that a
  // font of thousands of pixels costs what its visible part costs.
  static constexpr int kWholeGlyphPixels = 256;
  bool RendersWhole() const { return ppem_ <= kWholeGlyphPixels && x_ppem_ <= kWholeGlyphPixels; }
  // The glyph's ink box (left, top, width, rows; no bits), without its pixels.
  GlyphImage GlyphBox(char32_t c) const;
  // The glyph's pixels inside `window`, whose columns count from the pen
  // position and rows downwards from the baseline (the top row of the ink
  // is -top): the ink box cut to the window, with its bits.
  GlyphImage GlyphPart(char32_t c, const RECT& window) const;
  // The same pixels one bit a pixel, high bit leftmost, into rows of `pitch`
  // bytes at `out` (cleared first) for the whole of `window`.
  void RenderGlyphBits(char32_t c, const RECT& window, uint8_t* out, int pitch) const;
  int UnderlinePosition() const { return underline_position_; }  // rows below the baseline
  int UnderlineThickness() const { return underline_thickness_; }
  int StrikeoutPosition() const { return strikeout_position_; }  // rows above the baseline
  int StrikeoutThickness() const { return strikeout_thickness_; }

 private:
  FontFace() = default;
  bool Load(const LOGFONTW& logfont);

  void* face_ = nullptr;  // FT_Face
  std::string path_;
  std::u16string face_name_;
  TEXTMETRICW metrics_{};
  int units_per_em_ = 2048;
  int ppem_ = 12;
  int x_ppem_ = 12;
  int underline_position_ = 1;
  int underline_thickness_ = 1;
  int strikeout_position_ = 3;
  int strikeout_thickness_ = 1;
  mutable std::mutex mutex_;
  mutable std::unordered_map<char32_t, int> advances_;
  // Advances of U+0000 to U+00FF plus one (0: not yet known), read without
  // the mutex: text measures them for every character it draws.
  mutable std::array<std::atomic<int>, 256> latin_advances_{};
  mutable std::unordered_map<char32_t, GlyphImage> glyphs_;
  mutable std::unordered_map<char32_t, GlyphImage> boxes_;  // of faces that do not render whole
};

}  // namespace lumaro::gdi
