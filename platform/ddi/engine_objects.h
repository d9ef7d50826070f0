// The engine objects handed to drivers (internal to platform). Each public
// record is a member of the engine's own object, whose record address is
// entered in a table of live objects while it exists, so a service handed a
// record finds the engine's object, or knows the record is one a driver made
// itself. None of them is copied or moved: drivers hold their addresses.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ddi/engine_palette.h"
#include "platform/ddi/page_ops.h"
#include "platform/ddi/winddi.h"
#include "platform/gdi/region.h"

namespace lumaro::gdi {
class FontFace;
class Surface;
}  // namespace lumaro::gdi

namespace lumaro::ddi {

class EngineDevice;

enum class ObjectKind { Clip, Xlate, Brush, Path, Text, Font, Xform };
void EnterObject(const void* record, void* owner, ObjectKind kind);
void LeaveObject(const void* record);
// The engine object whose record this is, or null.
void* OwnerOf(const void* record, ObjectKind kind);

template <class T, ObjectKind K>
class LiveObject {
 protected:
  LiveObject() = default;
  void Enter(const void* record) { EnterObject(record, static_cast<T*>(this), K); }
  void Leave(const void* record) { LeaveObject(record); }

 public:
  LiveObject(const LiveObject&) = delete;
  LiveObject& operator=(const LiveObject&) = delete;
  static T* Of(const void* record) { return record ? static_cast<T*>(OwnerOf(record, K)) : nullptr; }
};

// ---- CLIPOBJ ----
// `visible` is what the call may draw (surface coordinates); `unclipped` the
// call's whole extent before any clipping (for DrvPaint the area itself).
// DC_TRIVIAL only when the extent is a rectangle nothing clips; then the
// region enumerated is that rectangle.
class EngineClip : public LiveObject<EngineClip, ObjectKind::Clip> {
 public:
  EngineClip(gdi::Region visible, const gdi::Region& unclipped);
  ~EngineClip() { Leave(&co); }
  CLIPOBJ* Object() { return &co; }

  CLIPOBJ co{};
  gdi::Region region;
  std::vector<RECTL> rects;  // the enumeration under way
  size_t next = 0;
};

// The region an Eng* service may draw in for a clip object: the engine's own
// region, the bounds of a driver's rectangle clip, nothing for no clip.
std::optional<gdi::Region> DrawableRegion(CLIPOBJ* clip);

// ---- XLATEOBJ ----
class EngineXlate : public LiveObject<EngineXlate, ObjectKind::Xlate> {
 public:
  // For pixels of `source` (an indexed one draws in `colors`).
  EngineXlate(const gdi::Surface& source, const std::vector<COLORREF>& colors, const ColorFormat& destination);
  // A two-entry table that is not an indexed palette: a hatch's background
  // (entry 0) and hatch colour (entry 1).
  EngineXlate(COLORREF entry0, COLORREF entry1, const ColorFormat& destination);
  ~EngineXlate() { Leave(&xo); }
  XLATEOBJ* Object() { return &xo; }
  // A source pixel value as the device colour it becomes.
  ULONG Translate(ULONG raw) const;

  XLATEOBJ xo{};
  std::vector<ULONG> table;
  std::vector<COLORREF> source_colors;  // indexed sources: what cGetPalette gives
  int source_bits = 0;
  ULONG masks[3] = {0, 0, 0};
  ColorFormat destination;
};

// ---- BRUSHOBJ ----
class EngineBrush : public LiveObject<EngineBrush, ObjectKind::Brush> {
 public:
  EngineBrush(const BrushSpec& wanted, EngineDevice* device);
  ~EngineBrush() { Leave(&bo); }
  BRUSHOBJ* Object() { return &bo; }
  // What identifies the brush's look for the document's realisations.
  std::vector<uint64_t> Key() const;

  BRUSHOBJ bo{};
  BrushSpec wanted;
  EngineDevice* device;
  std::vector<uint8_t>* allocation = nullptr;  // asked for inside DrvRealizeBrush
  std::vector<uint8_t> pending;
  bool realizing = false;
};

// ---- LINEATTRS ----
struct EngineLine {
  explicit EngineLine(const LineStyle& style);
  EngineLine(const EngineLine&) = delete;
  EngineLine& operator=(const EngineLine&) = delete;
  LINEATTRS la{};
  std::vector<FLOAT_LONG> style;
};

// ---- PATHOBJ ----
class EnginePath : public LiveObject<EnginePath, ObjectKind::Path> {
 public:
  explicit EnginePath(PathShape shape);
  ~EnginePath() { Leave(&po); }
  PATHOBJ* Object() { return &po; }

  struct ClipLine {
    POINT a;
    POINT b;
    LONG style_state;
    std::vector<RUN> runs;
  };

  PATHOBJ po{};
  PathShape shape;
  size_t next_figure = 0;
  std::vector<ClipLine> clip_lines;  // the enumeration under way
  size_t next_line = 0;
  size_t next_run = 0;
};

// The figures of a path as lines between whole pixels: curves flattened,
// 28.4 points rounded to the nearest pixel; closed figures end where they
// began.
std::vector<std::vector<POINT>> FlattenPath(const PathShape& path);

// Style of a cosmetic line by pixel: the style state advances by the
// device's style steps, one style unit being denStyleStep of them.
class LineStyler {
 public:
  LineStyler(const LINEATTRS* line, const GDIINFO* info);
  // The state at the next pixel, packed as lStyleState.
  LONG Packed() const;
  // Starts a line from a to b (its direction picks the step).
  void BeginLine(POINT a, POINT b);
  // Whether the next pixel is drawn; moves on by one pixel.
  bool Next();

 private:
  std::vector<LONG> style_;
  LONG period_ = 0;  // whole units of one cycle of the style array
  bool start_gap_ = false;
  bool alternate_ = false;
  LONG x_step_ = 1;
  LONG y_step_ = 1;
  LONG den_ = 1;
  LONG step_ = 1;
  long long state_ = 0;  // 1/den units from the style's start
};

// ---- XFORMOBJ, FONTOBJ, STROBJ ----
class EngineXform : public LiveObject<EngineXform, ObjectKind::Xform> {
 public:
  explicit EngineXform(const XFORML& m);
  ~EngineXform() { Leave(&xo); }
  XFORMOBJ xo{};
  XFORML m{};
};

class EngineFont : public LiveObject<EngineFont, ObjectKind::Font> {
 public:
  explicit EngineFont(std::shared_ptr<const gdi::FontFace> face);
  ~EngineFont() { Leave(&fo); }
  FONTOBJ* Object() { return &fo; }
  // The glyph of a character as GLYPHBITS, kept for the font's life: for a
  // face that renders whole (gdi::FontFace::RendersWhole).
  GLYPHBITS* Glyph(char16_t c);
  // The glyph's ink box from its origin (x right, y down), without its bits.
  RECT InkBox(char16_t c);
  IFIMETRICS* Metrics() { return reinterpret_cast<IFIMETRICS*>(ifi.data()); }

  FONTOBJ fo{};
  std::shared_ptr<const gdi::FontFace> face;
  std::vector<uint64_t> ifi;  // the IFIMETRICS and its names, 8-byte aligned storage
  EngineXform xform;
  std::map<char16_t, std::vector<uint64_t>> glyphs;
  std::array<GLYPHBITS*, 256> latin_glyphs{};  // those of glyphs below U+0100, found without a search
  // The face file's bytes, shared by the engine fonts of every device that
  // use that file; found when a driver first asks.
  std::shared_ptr<const std::vector<uint8_t>> file;
  bool file_read = false;
};

class EngineText : public LiveObject<EngineText, ObjectKind::Text> {
 public:
  // `shown` bounds what the drawing can show: the glyphs of a face that does
  // not render whole are cut to it, so that a huge font rasterises no more.
  // `text` is the caller's and outlives the object.
  EngineText(EngineFont& font, std::u16string_view text, const std::vector<POINT>& origins, RECTL background,
             const RECT& shown);
  ~EngineText() { Leave(&so); }
  STROBJ* Object() { return &so; }

  STROBJ so{};
  std::u16string_view text;
  std::vector<GLYPHPOS> glyphs;
  std::vector<GLYPHDEF> defs;
  std::vector<std::vector<uint64_t>> parts;  // the cut glyphs of this text
  bool enumerated = false;
};

}  // namespace lumaro::ddi
