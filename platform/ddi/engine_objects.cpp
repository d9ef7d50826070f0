// The table of live engine objects, and the clip, translation and brush
// objects with their services (CLIPOBJ_*, XLATEOBJ_*).
#include "platform/ddi/engine_objects.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "platform/ddi/engine_device.h"
#include "platform/ddi/engine_palette.h"
#include "platform/gdi/surface.h"

namespace lumaro::ddi {
namespace {

struct LiveEntry {
  void* owner;
  ObjectKind kind;
};

// Maps the address of a record handed to drivers to the engine object around it. The mutex guards
// the map, not the objects.
struct LiveTable {
  std::mutex mutex;
  std::unordered_map<const void*, LiveEntry> objects;
};

LiveTable& Live() {
  static auto* table = new LiveTable;  // lives until exit, as the objects a driver may hold
  return *table;
}

RECTL ToRectl(const RECT& r) { return RECTL{r.left, r.top, r.right, r.bottom}; }

}  // namespace

// Entering an address again replaces its entry, so reused memory takes the new owner and kind.
void EnterObject(const void* record, void* owner, ObjectKind kind) {
  LiveTable& t = Live();
  std::lock_guard lock(t.mutex);
  t.objects[record] = LiveEntry{owner, kind};
}

// Has to happen before the record's memory goes away, or a later object at that address could be
// taken for the old one. Erasing an unknown address does nothing.
void LeaveObject(const void* record) {
  LiveTable& t = Live();
  std::lock_guard lock(t.mutex);
  t.objects.erase(record);
}

// The pointer is only a lookup key and is not dereferenced, so a record made by a driver, a null
// or one of another kind simply gives null. Services use this to tell engine objects from foreign
// ones.
void* OwnerOf(const void* record, ObjectKind kind) {
  LiveTable& t = Live();
  std::lock_guard lock(t.mutex);
  auto it = t.objects.find(record);
  return it != t.objects.end() && it->second.kind == kind ? it->second.owner : nullptr;
}

// ---- CLIPOBJ ----

EngineClip::EngineClip(gdi::Region visible, const gdi::Region& unclipped) {
  Enter(&co);
  // Trivial needs both that the unclipped area is one rectangle and that nothing is cut from it.
  // With an unclipped area of 100 by 100, the same visible area is DC_TRIVIAL, a single 40 by 40
  // rectangle in it is DC_RECT, and two separate rectangles are DC_COMPLEX.
  bool rectangle = unclipped.Complexity() == SIMPLEREGION;
  if (rectangle && visible == unclipped) {
    co.iDComplexity = DC_TRIVIAL;
    co.iFComplexity = FC_RECT;
  } else {
    bool one = visible.Complexity() == SIMPLEREGION;
    co.iDComplexity = one ? DC_RECT : DC_COMPLEX;
    co.iFComplexity = one ? FC_RECT : FC_COMPLEX;
  }
  co.iUniq = 0;
  co.iMode = TC_RECTANGLES;
  co.fjOptions = 0;
  co.rclBounds = ToRectl(visible.Box());
  // Moved last, since the complexity and the bounds above are read from `visible`.
  region = std::move(visible);
}

std::optional<gdi::Region> DrawableRegion(CLIPOBJ* clip) {
  if (clip == nullptr) return std::nullopt;
  // For the engine's own clip the stored region counts, whatever complexity the record now shows.
  // A foreign clip offers only its bounds, and a trivial one means no clipping.
  if (EngineClip* own = EngineClip::Of(clip)) return own->region;
  if (clip->iDComplexity == DC_TRIVIAL) return std::nullopt;
  const RECTL& b = clip->rclBounds;
  return gdi::Region::FromRect(b.left, b.top, b.right, b.bottom);
}

// ---- XLATEOBJ ----

EngineXlate::EngineXlate(const gdi::Surface& source, const std::vector<COLORREF>& colors,
                         const ColorFormat& dest)
    : source_bits(source.BitsPerPixel()), destination(dest) {
  Enter(&xo);
  xo.iUniq = 0;
  xo.iDstType = static_cast<USHORT>(dest.Mode());
  // Sources of up to 8 bits translate through a table with one destination value per source
  // colour. Colours passed by the caller take precedence over the surface's own colour table.
  if (source_bits <= 8) {
    source_colors = colors;
    if (source_colors.empty())
      for (const RGBQUAD& q : source.Colors()) source_colors.push_back(RGB(q.rgbRed, q.rgbGreen, q.rgbBlue));
    for (COLORREF c : source_colors) table.push_back(dest.FromColor(c));
    xo.iSrcType = static_cast<USHORT>(PAL_INDEXED);
    xo.flXlate = XO_TABLE;
    xo.cEntries = static_cast<ULONG>(table.size());
    // Points into the vector's storage, so the table must not grow after this.
    xo.pulXlate = table.data();
    return;
  }
  if (source_bits == 24) {
    xo.iSrcType = static_cast<USHORT>(PAL_BGR);
    masks[0] = 0xFF0000;
    masks[1] = 0x00FF00;
    masks[2] = 0x0000FF;
  } else {
    xo.iSrcType = static_cast<USHORT>(PAL_BITFIELDS);
    for (int i = 0; i < 3; ++i) masks[i] = source.Mask(i);
  }
  const EnginePalette* d = dest.Palette();
  // Trivial means pixel values carry over unchanged: 24-bit BGR to BGR, or the same three channel
  // masks on both sides.
  bool same = (dest.Mode() == PAL_BGR && source_bits == 24) ||
              (d && dest.Mode() == PAL_BITFIELDS && std::equal(masks, masks + 3, d->masks));
  xo.flXlate = same ? XO_TRIVIAL : 0;
}

EngineXlate::EngineXlate(COLORREF entry0, COLORREF entry1, const ColorFormat& dest) : destination(dest) {
  Enter(&xo);
  // For one-bit sources: bit 0 becomes the first colour and bit 1 the second, both already in the
  // destination's form.
  table = {dest.FromColor(entry0), dest.FromColor(entry1)};
  xo.iSrcType = static_cast<USHORT>(PAL_RGB);
  xo.iDstType = static_cast<USHORT>(dest.Mode());
  xo.flXlate = XO_TABLE;
  xo.cEntries = 2;
  xo.pulXlate = table.data();
}

ULONG EngineXlate::Translate(ULONG raw) const {
  // An index past the table gives 0 instead of reading beyond it; with two entries, a raw value of
  // 5 gives 0. Without a table, the channels are taken out by mask and converted through a
  // COLORREF.
  if (!table.empty()) return raw < table.size() ? table[raw] : 0;
  COLORREF c = RGB(WidenFromMask(raw, masks[0]), WidenFromMask(raw, masks[1]), WidenFromMask(raw, masks[2]));
  return destination.FromColor(c);
}

// ---- BRUSHOBJ ----

EngineBrush::EngineBrush(const BrushSpec& s, EngineDevice* d) : wanted(s), device(d) {
  Enter(&bo);
  ColorFormat colors = device ? device->Colors() : ColorFormat();
  // Only a solid brush gets a device colour. The marker on the others sends DrawingBrush and
  // SolidColor to the `wanted` description. Without a device, a default colour format does the
  // conversion.
  bo.iSolidColor = wanted.kind == BrushSpec::Kind::Solid ? colors.FromColor(wanted.color) : kNotSolidColor;
  bo.pvRbrush = nullptr;
  bo.flColorType = 0;
}

// Equal keys mean the same look. A pattern counts by the address of its surface, so two surfaces
// with identical pixels give different keys.
std::vector<uint64_t> EngineBrush::Key() const {
  return {static_cast<uint64_t>(wanted.kind),
          wanted.color,
          wanted.background,
          wanted.foreground,
          static_cast<uint64_t>(wanted.hatch),
          reinterpret_cast<uintptr_t>(wanted.pattern.get())};
}

// ---- LINEATTRS ----

EngineLine::EngineLine(const LineStyle& s) {
  // Lengths go into the integer member of the union, as cosmetic styles use it. The vector is
  // completed before its data pointer is taken below, since growing could move it.
  for (LONG v : s.style) {
    FLOAT_LONG f;
    f.l = v;
    style.push_back(f);
  }
  la.fl = s.fl;
  la.iJoin = JOIN_ROUND;
  la.iEndCap = ENDCAP_ROUND;
  la.elWidth.l = 1;
  la.eMiterLimit = 10.0f;
  la.cstyle = static_cast<ULONG>(style.size());
  la.pstyle = style.empty() ? nullptr : style.data();
  la.elStyleState.l = s.state;
}

}  // namespace lumaro::ddi

using namespace lumaro::ddi;

// Collects the rectangles at once and rewinds the enumeration, so CLIPOBJ_bEnum has nothing to
// deliver until this has run.
ULONG CLIPOBJ_cEnumStart(CLIPOBJ* clip, BOOL, ULONG type, ULONG direction, ULONG limit) {
  EngineClip* c = EngineClip::Of(clip);
  if (c == nullptr || type != CT_RECTANGLES) return 0;
  c->rects.clear();
  c->next = 0;
  if (clip->iDComplexity == DC_TRIVIAL || clip->iDComplexity == DC_RECT) {
    // A rectangle clip stands for its bounds, even when a driver changed its
    // complexity for the call.
    c->rects.push_back(clip->rclBounds);
  } else {
    const auto& bands = c->region.Bands();
    bool up = direction == CD_RIGHTUP || direction == CD_LEFTUP;
    bool left = direction == CD_LEFTDOWN || direction == CD_LEFTUP;
    // The direction reverses bands and spans separately. For an upper band A and a lower band B
    // with two spans each, CD_LEFTUP gives B2, B1, A2, A1 and CD_RIGHTUP gives B1, B2, A1, A2.
    for (size_t i = 0; i < bands.size(); ++i) {
      const auto& band = bands[up ? bands.size() - 1 - i : i];
      for (size_t j = 0; j < band.spans.size(); ++j) {
        const auto& span = band.spans[left ? band.spans.size() - 1 - j : j];
        c->rects.push_back(RECTL{span.first, band.top, span.second, band.bottom});
      }
    }
  }
  ULONG count = static_cast<ULONG>(c->rects.size());
  // Passing the limit changes only the returned count; the full list is still enumerated.
  return count > limit ? 0xFFFFFFFF : count;
}

BOOL CLIPOBJ_bEnum(CLIPOBJ* clip, ULONG size, ULONG* out) {
  EngineClip* c = EngineClip::Of(clip);
  if (c == nullptr || out == nullptr || size < sizeof(ULONG)) return FALSE;
  auto* enumerated = reinterpret_cast<ENUMRECTS*>(out);
  // With a 4-byte count ahead of 16-byte rectangles, a 36-byte buffer has room for 2. Five
  // rectangles then come as 2, 2 and 1, answering TRUE, TRUE, FALSE, so the caller must use the
  // batch that comes with FALSE.
  size_t room = (size - offsetof(ENUMRECTS, arcl)) / sizeof(RECTL);
  size_t n = std::min(room, c->rects.size() - c->next);
  for (size_t i = 0; i < n; ++i) std::memcpy(&enumerated->arcl[i], &c->rects[c->next + i], sizeof(RECTL));
  enumerated->c = static_cast<ULONG>(n);
  c->next += n;
  return c->next < c->rects.size() ? TRUE : FALSE;
}

// Answers 0 when the requested form does not fit the source or destination, such as masks of an
// indexed one.
ULONG XLATEOBJ_cGetPalette(XLATEOBJ* xlate, ULONG which, ULONG count, ULONG* out) {
  EngineXlate* x = EngineXlate::Of(xlate);
  if (x == nullptr) return 0;
  std::vector<ULONG> answer;
  switch (which) {
    case XO_SRCPALETTE:
      if (xlate->iSrcType != PAL_INDEXED) return 0;
      answer.assign(x->source_colors.begin(), x->source_colors.end());
      break;
    case XO_SRCBITFIELDS:
      if (xlate->iSrcType == PAL_INDEXED) return 0;
      answer.assign(x->masks, x->masks + 3);
      break;
    case XO_DESTPALETTE:
      if (!x->destination.Palette() || x->destination.Mode() != PAL_INDEXED) return 0;
      answer = x->destination.Palette()->colors;
      break;
    case XO_DESTBITFIELDS: {
      const EnginePalette* p = x->destination.Palette();
      ULONG mode = x->destination.Mode();
      if (mode == PAL_INDEXED) return 0;
      if (mode == PAL_BITFIELDS && p) answer.assign(p->masks, p->masks + 3);
      else if (mode == PAL_BGR) answer = {0xFF0000, 0x00FF00, 0x0000FF};
      else answer = {0x0000FF, 0x00FF00, 0xFF0000};
      break;
    }
    default: return 0;
  }
  // A null buffer asks for the number of entries; otherwise at most `count` are copied and that
  // number is returned.
  if (out == nullptr) return static_cast<ULONG>(answer.size());
  size_t n = std::min<size_t>(count, answer.size());
  std::copy(answer.begin(), answer.begin() + static_cast<ptrdiff_t>(n), out);
  return static_cast<ULONG>(n);
}

ULONG XLATEOBJ_iXlate(XLATEOBJ* xlate, ULONG color) {
  // A null object stands for no translation, so the colour passes through unchanged.
  if (xlate == nullptr) return color;
  if (EngineXlate* x = EngineXlate::Of(xlate)) return x->Translate(color);
  // A driver's own object: its table when it has one.
  if (xlate->pulXlate != nullptr && color < xlate->cEntries) return xlate->pulXlate[color];
  return color;
}
