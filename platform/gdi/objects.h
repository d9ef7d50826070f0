// The drawing objects behind GDI handles and the per-process tables that map
// handles to them. Objects are shared_ptr-owned: a DC keeps what it has
// selected alive, so deleting a selected object's handle never leaves the DC
// pointing at freed memory.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/gdi/gdi_types.h"
#include "platform/gdi/region.h"
#include "platform/gdi/surface.h"

namespace lumaro::gdi {

class FontFace;
class MetafileRecorder;
struct PrinterDc;

enum class ObjectKind { Bitmap, Brush, Pen, Font, Palette, Region };

struct GdiObject {
  explicit GdiObject(ObjectKind k) : kind(k) {}
  virtual ~GdiObject() = default;
  ObjectKind kind;
  bool stock = false;
};

struct BitmapObject : GdiObject {
  explicit BitmapObject(std::shared_ptr<Surface> s) : GdiObject(ObjectKind::Bitmap), surface(std::move(s)) {}
  std::shared_ptr<Surface> surface;
  bool dib_section = false;
  DWORD compression = BI_RGB;
};

struct BrushObject : GdiObject {
  BrushObject() : GdiObject(ObjectKind::Brush) {}
  UINT style = BS_SOLID;
  COLORREF color = 0;
  int hatch = 0;
  std::shared_ptr<Surface> pattern;  // BS_PATTERN: a copy of the bitmap
  int system_color = -1;             // brushes of GetSysColorBrush follow SetSysColors
};

struct PenObject : GdiObject {
  PenObject() : GdiObject(ObjectKind::Pen) {}
  int style = PS_SOLID;
  int width = 1;
  COLORREF color = 0;
};

struct FontObject : GdiObject {
  FontObject() : GdiObject(ObjectKind::Font) {}
  LOGFONTW logfont{};
  std::shared_ptr<const FontFace> face;  // realised on first use
  // The face last drawn under a world transform, and the scaled logical font
  // it was made for: text drawn a character at a time keeps one face.
  std::shared_ptr<const FontFace> scaled_face;
  LOGFONTW scaled_logfont{};
};

struct PaletteObject : GdiObject {
  PaletteObject() : GdiObject(ObjectKind::Palette) {}
  std::vector<PALETTEENTRY> entries;
};

struct RegionObject : GdiObject {
  RegionObject() : GdiObject(ObjectKind::Region) {}
  Region region;
};

// What SaveDC keeps and RestoreDC puts back.
struct DcAttributes {
  std::shared_ptr<BitmapObject> bitmap;
  std::shared_ptr<PenObject> pen;
  std::shared_ptr<BrushObject> brush;
  std::shared_ptr<FontObject> font;
  std::shared_ptr<PaletteObject> palette;
  HGDIOBJ bitmap_handle, pen_handle, brush_handle, font_handle, palette_handle;
  bool palette_background = false;
  COLORREF text_color = RGB(0, 0, 0);
  COLORREF bk_color = RGB(255, 255, 255);
  int bk_mode = OPAQUE;
  int rop2 = R2_COPYPEN;
  int stretch_mode = BLACKONWHITE;
  int poly_fill_mode = ALTERNATE;
  UINT text_align = TA_LEFT | TA_TOP;
  POINT current{0, 0};
  POINT viewport_org{0, 0};
  POINT window_org{0, 0};
  // MM_ANISOTROPIC's extents, kept for the clip box and the callers that
  // read them; (1, 1) under MM_TEXT.
  int map_mode = MM_TEXT;
  SIZE window_ext{1, 1};
  SIZE viewport_ext{1, 1};
  POINT brush_org{0, 0};
  std::optional<Region> clip;  // device coordinates
  int graphics_mode = GM_COMPATIBLE;
  XFORM xform{1, 0, 0, 1, 0, 0};
  DWORD mapper_flags = 0;
  // SetTextJustification: extra pixels spread over the next run's first
  // `break_count` break characters (spaces), the remainder to the first ones.
  int break_extra = 0;
  int break_count = 0;

  bool Transformed() const {
    return xform.eM11 != 1 || xform.eM12 != 0 || xform.eM21 != 0 || xform.eM22 != 1 || xform.eDx != 0 ||
           xform.eDy != 0;
  }
  // World (logical) to page coordinates.
  POINT ApplyWorld(int x, int y) const;
};

struct DcState : DcAttributes {
  bool memory = true;
  HWND window;
  // A printer DC: no bitmap; what it is given goes to the printer's driver.
  std::shared_ptr<PrinterDc> printer;
  // A metafile's recording DC: no bitmap; its calls are recorded.
  std::shared_ptr<MetafileRecorder> recorder;
  // The resolution a memory DC made from a printer DC reports (0: the screen's).
  POINT logical_pixels{0, 0};
  POINT surface_origin{0, 0};      // where device (0, 0) lies in the bitmap
  std::optional<Region> visible;   // device coordinates; set by the window layer
  std::vector<DcAttributes> saved;
};

// Handle tables of this process.
HGDIOBJ AddObject(std::shared_ptr<GdiObject> object);
std::shared_ptr<GdiObject> FindObject(HGDIOBJ handle);
bool RemoveObject(HGDIOBJ handle);
HDC AddDc(std::shared_ptr<DcState> dc);
std::shared_ptr<DcState> FindDc(HDC dc);
bool RemoveDc(HDC dc);

template <class T>
std::shared_ptr<T> FindAs(HGDIOBJ handle, ObjectKind kind) {
  auto object = FindObject(handle);
  if (!object || object->kind != kind) return nullptr;
  return std::static_pointer_cast<T>(object);
}

// The bitmap a new memory DC starts with: 1x1, one bit per pixel.
std::shared_ptr<BitmapObject> DefaultMonoBitmap(HGDIOBJ* handle);
// The bitmap standing in for the screen.
std::shared_ptr<BitmapObject> ScreenBitmap(HGDIOBJ* handle);
inline constexpr int kScreenBitsPerPixel = 32;

// A colour as drawn through this DC: palette indexes and palette-relative
// colours resolved.
COLORREF ResolveColor(const DcState& dc, COLORREF color);

}  // namespace lumaro::gdi
