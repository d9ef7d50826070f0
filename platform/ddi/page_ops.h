// The page journal's records (internal to platform): each drawing call of an
// application, turned once, when it is made, into the engine-level call it
// becomes, in page coordinates, with copies of whatever the application may
// change afterwards (a blit's source, the clip region). Playing a record for
// a band offsets it by the band's origin, makes fresh engine objects, and
// calls the driver's entry when the surface hooks it, else the engine's own
// Eng* call; a path entry that answers FALSE gets the call broken down once.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ddi/winddi.h"
#include "platform/gdi/region.h"
#include "platform/gdi/surface.h"

namespace lumaro::gdi {
class FontFace;
}

namespace lumaro::ddi {

class EngineDevice;

// A brush as it looks on the page.
struct BrushSpec {
  enum class Kind { None, Solid, Hatch, Pattern };
  Kind kind = Kind::None;
  COLORREF color = 0;       // Solid: the colour; Hatch: the hatch lines'
  COLORREF background = 0;  // Hatch: the gaps'; a one-bit pattern's 1 bits
  COLORREF foreground = 0;  // a one-bit pattern's 0 bits
  int hatch = 0;
  std::shared_ptr<const gdi::Surface> pattern;
};

// A blit's source as it was when the call was made.
struct SourceImage {
  std::shared_ptr<gdi::Surface> pixels;
  // For a source of up to 8 bits: the colour each index draws in (a one-bit
  // source draws in the destination's text and background colours).
  std::vector<COLORREF> colors;
};

// A cosmetic line's style: style units as LINEATTRS carries them.
struct LineStyle {
  FLONG fl = 0;  // LA_STYLED, LA_STARTGAP
  std::vector<LONG> style;
  LONG state = 0;  // at the first pixel, packed as elStyleState
};

// A path in 28.4 page coordinates. A figure is all lines or all Bézier
// curves (its first point, then three points a curve).
struct PathShape {
  struct Figure {
    std::vector<POINTFIX> points;
    bool closed = false;
    bool beziers = false;
  };
  std::vector<Figure> figures;
  FLONG fl = 0;                // PO_BEZIERS, PO_ELLIPSE
  std::optional<RECT> ellipse;  // the ellipse's pixel box, which the engine draws exactly
};

class Player;

class Operation {
 public:
  virtual ~Operation() = default;
  virtual void Play(Player& player) const = 0;
};

struct BlitOperation : Operation {
  enum class Kind { Copy, Stretch, Bit };
  Kind kind = Kind::Bit;
  RECT target{};
  std::shared_ptr<const SourceImage> source;
  POINT source_point{};  // Copy and Bit, in the source image
  RECT source_rect{};    // Stretch, in the source image
  ULONG stretch_mode = 0;
  BrushSpec brush;
  POINT brush_origin{};
  ROP4 rop4 = 0;
  gdi::Region clip;
  void Play(Player& player) const override;
};

struct PaintOperation : Operation {
  gdi::Region area;      // what is painted, the DC's clip already applied
  bool clipped = false;  // the DC's clip cut something off
  BrushSpec brush;
  POINT brush_origin{};
  MIX mix = 0;
  void Play(Player& player) const override;
};

struct LineOperation : Operation {
  POINT a{};
  POINT b{};
  COLORREF color = 0;
  MIX mix = 0;
  gdi::Region clip;
  void Play(Player& player) const override;
};

struct StrokeOperation : Operation {
  PathShape path;
  LineStyle style;
  COLORREF color = 0;
  MIX mix = 0;
  gdi::Region clip;
  void Play(Player& player) const override;
};

struct FillOperation : Operation {
  PathShape path;
  BrushSpec brush;
  POINT brush_origin{};
  MIX mix = 0;
  FLONG options = FP_ALTERNATEMODE;
  gdi::Region clip;
  void Play(Player& player) const override;
};

struct StrokeFillOperation : Operation {
  PathShape path;
  LineStyle style;
  COLORREF stroke = 0;
  BrushSpec fill;
  POINT brush_origin{};
  MIX mix = 0;
  FLONG options = FP_ALTERNATEMODE;
  gdi::Region clip;
  void Play(Player& player) const override;
};

struct TextOperation : Operation {
  std::shared_ptr<const gdi::FontFace> face;
  std::u16string text;
  std::vector<POINT> origins;  // each glyph's origin on the baseline
  RECT background{};
  std::optional<RECT> opaque;
  std::vector<RECT> extras;  // underline and strike-out bars
  COLORREF foreground = 0;
  COLORREF opaque_color = 0;
  MIX mix = 0;
  gdi::Region clip;
  void Play(Player& player) const override;
};

// The style state after a cosmetic line from a to b (`state` before it).
LONG StyleStateAfter(const LineStyle& style, POINT a, POINT b, const GDIINFO& info);

// The region of pixels a path's stroke or fill covers, as the engine draws it.
gdi::Region StrokeRegion(const PathShape& path, const LineStyle& style, const GDIINFO& info);
gdi::Region FillRegion(const PathShape& path, FLONG options);

}  // namespace lumaro::ddi
