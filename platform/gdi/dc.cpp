// Device contexts: creation, object selection and the drawing attributes.
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>

#include "platform/gdi/gdi.h"
#include "platform/gdi/metafile_recorder.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/printer_dc.h"
#include "platform/gdi/printing.h"
#include "platform/gdi/window_dc.h"
#include "platform/gdi/window_dc_region.h"

using namespace lumaro::gdi;

namespace {

// The stock objects a new DC starts with, looked up once: stock objects are
// never deleted, and a window painted a row at a time makes a DC a row.
struct Defaults {
  // Each handle sits beside the object it names. The handle is what SelectObject and
  // GetCurrentObject hand back and the pointer is what the DC holds, so selecting a default needs
  // no lookup.
  HGDIOBJ pen_handle, brush_handle, font_handle, palette_handle;
  std::shared_ptr<PenObject> pen;
  std::shared_ptr<BrushObject> brush;
  std::shared_ptr<FontObject> font;
  std::shared_ptr<PaletteObject> palette;
};

// Kept for the life of the process (never destroyed at exit, as the stock
// objects themselves are not).
const Defaults& StockDefaults() {
  // A function-local static is set up on first use, once even when several threads ask together.
  // Later calls cost no handle lookups.
  static const Defaults* defaults = [] {
    auto* d = new Defaults;
    d->pen_handle = GetStockObject(BLACK_PEN);
    d->pen = FindAs<PenObject>(d->pen_handle, ObjectKind::Pen);
    d->brush_handle = GetStockObject(WHITE_BRUSH);
    d->brush = FindAs<BrushObject>(d->brush_handle, ObjectKind::Brush);
    d->font_handle = GetStockObject(SYSTEM_FONT);
    d->font = FindAs<FontObject>(d->font_handle, ObjectKind::Font);
    d->palette_handle = GetStockObject(DEFAULT_PALETTE);
    d->palette = FindAs<PaletteObject>(d->palette_handle, ObjectKind::Palette);
    return d;
  }();
  return *defaults;
}

// Writes each handle together with its object, since the two must name the same thing. The bitmap
// is left alone, so a caller has to supply it.
void SelectDefaults(DcAttributes& dc) {
  const Defaults& d = StockDefaults();
  dc.pen_handle = d.pen_handle;
  dc.pen = d.pen;
  dc.brush_handle = d.brush_handle;
  dc.brush = d.brush;
  dc.font_handle = d.font_handle;
  dc.font = d.font;
  dc.palette_handle = d.palette_handle;
  dc.palette = d.palette;
}

// Looks the DC up and runs `fn` on it, or returns `fail` when the handle finds no DC. T is deduced
// from `fail` alone, so whatever the lambda returns is converted to that type.
template <class T, class F>
T WithDc(HDC hdc, T fail, F&& fn) {
  auto dc = FindDc(hdc);
  if (!dc) return fail;
  return fn(*dc);
}

}  // namespace

namespace lumaro::gdi {

namespace {

// Builds the DC for both CreateDCOnBitmap overloads. The bitmap is checked before anything is
// made, so a handle that is not a bitmap gives null and registers no DC. With `memory` false,
// SelectObject refuses to swap the bitmap later.
HDC WindowDC(HBITMAP bitmap, POINT origin, std::optional<Region> visible, HWND window) {
  auto object = FindAs<BitmapObject>(bitmap, ObjectKind::Bitmap);
  if (!object) return nullptr;
  auto dc = std::make_shared<DcState>();
  SelectDefaults(*dc);
  dc->memory = false;
  dc->window = window;
  dc->bitmap = std::move(object);
  dc->bitmap_handle = bitmap;
  dc->surface_origin = origin;
  dc->visible = std::move(visible);
  return AddDc(std::move(dc));
}

}  // namespace

HDC CreateDCOnBitmap(HBITMAP bitmap, POINT origin, const RECT* visible, HWND window) {
  // Stays unset when `visible` is null. That differs from an empty Region: unset means the DC has
  // no visible region at all, empty means one with nothing in it.
  std::optional<Region> region;
  if (visible) region = Region::FromRect(visible->left, visible->top, visible->right, visible->bottom);
  return WindowDC(bitmap, origin, std::move(region), window);
}

HDC CreateDCOnBitmap(HBITMAP bitmap, POINT origin, Region visible, HWND window) {
  return WindowDC(bitmap, origin, std::move(visible), window);
}

// Turns an existing window DC back into a fresh one instead of making another. It works only for
// the same bitmap at the same origin. On false nothing has been changed, and the caller has to
// create a DC.
bool ResetWindowDC(HDC hdc, HBITMAP bitmap, POINT origin, const Region& visible) {
  auto dc = FindDc(hdc);
  if (!dc || dc->memory || dc->printer || dc->recorder || !dc->bitmap || dc->bitmap_handle != bitmap ||
      dc->surface_origin.x != origin.x || dc->surface_origin.y != origin.y)
    return false;
  // A new DC's attributes, the stock objects selected; the bitmap is the DC's.
  static const DcAttributes* fresh = [] {
    auto* a = new DcAttributes;  // lives as long as the process, as the stock objects
    SelectDefaults(*a);
    return a;
  }();
  // Taken out before the attribute copy and put back after it, because the template never had a
  // bitmap selected and must not pass that on.
  std::shared_ptr<BitmapObject> own = std::move(dc->bitmap);
  // Assigns only the DcAttributes part of the DC; state that DcState adds, such as the save stack
  // and the visible region, is reset separately below.
  static_cast<DcAttributes&>(*dc) = *fresh;
  dc->bitmap = std::move(own);
  dc->bitmap_handle = bitmap;
  dc->logical_pixels = POINT{0, 0};
  // Levels saved during the previous use go too, so a later RestoreDC cannot bring its attributes
  // back.
  dc->saved.clear();
  // Comparing first spares a Region copy when the visible region is the same as last time.
  if (!dc->visible || !(*dc->visible == visible)) dc->visible = visible;
  return true;
}

// A null region removes the limit, while a handle that is not a region fails and leaves the
// present limit in place.
BOOL SetDCVisibleRegion(HDC hdc, HRGN rgn) {
  auto dc = FindDc(hdc);
  if (!dc) return FALSE;
  if (!rgn) {
    dc->visible.reset();
    return TRUE;
  }
  auto region = FindAs<RegionObject>(rgn, ObjectKind::Region);
  if (!region) return FALSE;
  dc->visible = region->region;
  return TRUE;
}

HWND WindowFromDC(HDC hdc) {
  auto dc = FindDc(hdc);
  return dc ? dc->window : HWND{};
}

HDC GetScreenDC() {
  auto dc = std::make_shared<DcState>();
  SelectDefaults(*dc);
  // Makes GetObjectType answer OBJ_DC and keeps SelectObject from replacing the screen's bitmap.
  dc->memory = false;
  dc->bitmap = ScreenBitmap(&dc->bitmap_handle);
  return AddDc(dc);
}

}  // namespace lumaro::gdi

HDC CreateCompatibleDC(HDC hdc) {
  // Null is a valid argument meaning no source DC, but a non-null handle that finds no DC is an
  // error. `source` is null in both cases, so `hdc` has to be tested as well.
  auto source = hdc ? FindDc(hdc) : nullptr;
  if (hdc && !source) return nullptr;
  auto dc = std::make_shared<DcState>();
  SelectDefaults(*dc);
  // The DC starts on a default bitmap until the caller selects one. The call also fills in
  // bitmap_handle, which the first SelectObject of a bitmap then returns as the previous one.
  dc->bitmap = DefaultMonoBitmap(&dc->bitmap_handle);
  // A memory DC made for a printer reports the printer's resolution.
  if (source && source->printer)
    dc->logical_pixels = POINT{PrinterDeviceCaps(*source, LOGPIXELSX), PrinterDeviceCaps(*source, LOGPIXELSY)};
  else if (source)
    dc->logical_pixels = source->logical_pixels;
  return AddDc(dc);
}

BOOL DeleteDC(HDC hdc) {
  // The printer side is closed first, while the handle still leads to the DC.
  if (auto dc = FindDc(hdc); dc && dc->printer) ClosePrinterDc(*dc);
  return RemoveDc(hdc) ? TRUE : FALSE;
}

DWORD GetObjectType(HDC hdc) {
  auto dc = FindDc(hdc);
  if (!dc) return 0;
  return dc->memory ? OBJ_MEMDC : OBJ_DC;
}

// Puts an object into the DC and returns the handle it replaces, so the caller can select that
// back. The DC keeps a shared_ptr beside the handle, so a selected object stays alive even after
// DeleteObject on its handle.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ handle) {
  auto dc = FindDc(hdc);
  auto object = FindObject(handle);
  if (!dc || !object) return nullptr;
  // Recording comes before any change: if RecordSelect refuses, the DC still holds what it had.
  if (dc->recorder && !RecordSelect(*dc, handle, *object)) return nullptr;
  HGDIOBJ previous;
  switch (object->kind) {
    case ObjectKind::Bitmap:
      if (!dc->memory) return nullptr;  // only a memory DC takes a bitmap
      previous = dc->bitmap_handle;
      dc->bitmap = std::static_pointer_cast<BitmapObject>(object);
      dc->bitmap_handle = handle;
      // The clip was set for the bitmap just replaced, so it does not carry over to the new one.
      dc->clip.reset();
      return previous;
    case ObjectKind::Pen:
      previous = dc->pen_handle;
      dc->pen = std::static_pointer_cast<PenObject>(object);
      dc->pen_handle = handle;
      return previous;
    case ObjectKind::Brush:
      previous = dc->brush_handle;
      dc->brush = std::static_pointer_cast<BrushObject>(object);
      dc->brush_handle = handle;
      return previous;
    case ObjectKind::Font:
      previous = dc->font_handle;
      dc->font = std::static_pointer_cast<FontObject>(object);
      dc->font_handle = handle;
      return previous;
    // Unlike the other kinds, the result here is a number carried in a handle type, not a previous
    // object, so it must not be selected back or deleted.
    case ObjectKind::Region:
      // Selecting a region sets the clip region and answers its complexity.
      return HGDIOBJ::FromValue(static_cast<uint32_t>(SelectClipRgn(hdc, HandleCast<HRGN>(handle))));
    case ObjectKind::Palette: return nullptr;  // palettes go through SelectPalette
  }
  return nullptr;
}

HGDIOBJ GetCurrentObject(HDC hdc, UINT type) {
  return WithDc(hdc, HGDIOBJ{}, [&](DcState& dc) -> HGDIOBJ {
    switch (type) {
      case OBJ_PEN: return dc.pen_handle;
      case OBJ_BRUSH: return dc.brush_handle;
      case OBJ_FONT: return dc.font_handle;
      case OBJ_PAL: return dc.palette_handle;
      case OBJ_BITMAP: return dc.bitmap_handle;
      default: return HGDIOBJ{};
    }
  });
}

BOOL DeleteObject(HGDIOBJ handle) {
  // A deleted palette gives back the system-palette entries it held.
  if (GetObjectType(handle) == OBJ_PAL) UnrealizeObject(handle);
  // The recordings are told by address, so this has to happen while the object still exists; later
  // a new object could take the same address. Stock objects are skipped because they are never
  // deleted.
  if (auto object = FindObject(handle); object && !object->stock) ForgetInRecordings(object.get());
  return RemoveObject(handle) ? TRUE : FALSE;
}

DWORD GetObjectType(HGDIOBJ handle) {
  auto object = FindObject(handle);
  if (!object) return 0;
  switch (object->kind) {
    case ObjectKind::Bitmap: return OBJ_BITMAP;
    case ObjectKind::Brush: return OBJ_BRUSH;
    case ObjectKind::Pen: return OBJ_PEN;
    case ObjectKind::Font: return OBJ_FONT;
    case ObjectKind::Palette: return OBJ_PAL;
    case ObjectKind::Region: return OBJ_REGION;
  }
  return 0;
}

// Pushes a copy of the attribute part and returns the new depth, which is also the 1-based level
// RestoreDC takes: the first save returns 1 and sits at saved[0].
int SaveDC(HDC hdc) {
  return WithDc(hdc, 0, [](DcState& dc) {
    if (dc.recorder) RecordBare(dc, emf::kSaveDc);
    dc.saved.push_back(static_cast<const DcAttributes&>(dc));
    return static_cast<int>(dc.saved.size());
  });
}

BOOL RestoreDC(HDC hdc, int saved) {
  return WithDc(hdc, FALSE, [&](DcState& dc) -> BOOL {
    int depth = static_cast<int>(dc.saved.size());
    // Negative values count back from the top: at depth 3, -1 becomes 3 + 1 - 1 = 3, the latest
    // save, and -3 becomes 1. A result outside 1..depth fails with nothing recorded or changed.
    if (saved < 0) saved = depth + 1 + saved;
    if (saved < 1 || saved > depth) return FALSE;
    // At depth 3, level 2 is written as 2 - 3 - 1 = -2 and the latest level as -1. This must be
    // worked out before the stack shrinks.
    if (dc.recorder) RecordValue(dc, emf::kRestoreDc, static_cast<uint32_t>(saved - depth - 1));  // relative
    static_cast<DcAttributes&>(dc) = dc.saved[saved - 1];
    // Restoring a level uses it up along with those saved after it: restoring level 2 of 3 leaves
    // one.
    dc.saved.resize(saved - 1);
    return TRUE;
  });
}

int GetDeviceCaps(HDC hdc, int index) {
  // The order decides who answers: a printer DC, then a recording, then a resolution taken over
  // from a printer by CreateCompatibleDC, and last the screen. The screen's values are also the
  // answer when no DC is found.
  auto dc = FindDc(hdc);
  if (dc && dc->printer) return PrinterDeviceCaps(*dc, index);
  if (dc && dc->recorder) return dc->recorder->Caps(index);
  if (dc && dc->logical_pixels.x > 0 && index == LOGPIXELSX) return dc->logical_pixels.x;
  if (dc && dc->logical_pixels.y > 0 && index == LOGPIXELSY) return dc->logical_pixels.y;
  switch (index) {
    case TECHNOLOGY: return DT_RASDISPLAY;
    case HORZRES: return GetSystemMetrics(SM_CXSCREEN);
    case VERTRES: return GetSystemMetrics(SM_CYSCREEN);
    // Millimetres at 96 pixels an inch: 25.4 / 96 equals 254 / 960, so 1920 pixels give 508. The
    // multiplication has to come first, as 254 / 960 alone is 0 in integers.
    case HORZSIZE: return GetSystemMetrics(SM_CXSCREEN) * 254 / 960;
    case VERTSIZE: return GetSystemMetrics(SM_CYSCREEN) * 254 / 960;
    case BITSPIXEL: return kScreenBitsPerPixel;
    case PLANES: return 1;
    // GDI's answer for devices deeper than 8 bits a pixel.
    case NUMCOLORS: return -1;
    case RASTERCAPS: return RC_BITBLT | RC_DIBTODEV | RC_STRETCHBLT | RC_STRETCHDIB;
    case LOGPIXELSX:
    case LOGPIXELSY: return 96;
    case SIZEPALETTE: return 256;
    case NUMRESERVED: return 20;
    case COLORRES: return 24;
    default: return 0;
  }
}

// Generates the setter and getter of one attribute. The setter records the new value if the DC is
// recording, stores it and returns the old one. Both return `fail` when no DC is found, for
// example CLR_INVALID for the colours. `fail` is cast to Type because WithDc takes its return type
// from it.
#define DC_ATTRIBUTE(SetName, GetName, Type, field, fail, record)                 \
  Type SetName(HDC hdc, Type value) {                                              \
    return WithDc(hdc, static_cast<Type>(fail), [&](DcState& dc) {                 \
      if (dc.recorder) RecordValue(dc, record, static_cast<uint32_t>(value));      \
      Type old = dc.field;                                                         \
      dc.field = value;                                                            \
      return old;                                                                  \
    });                                                                            \
  }                                                                                \
  Type GetName(HDC hdc) {                                                          \
    return WithDc(hdc, static_cast<Type>(fail), [](DcState& dc) { return dc.field; }); \
  }

DC_ATTRIBUTE(SetTextColor, GetTextColor, COLORREF, text_color, CLR_INVALID, emf::kSetTextColor)
DC_ATTRIBUTE(SetBkColor, GetBkColor, COLORREF, bk_color, CLR_INVALID, emf::kSetBkColor)
DC_ATTRIBUTE(SetBkMode, GetBkMode, int, bk_mode, 0, emf::kSetBkMode)
DC_ATTRIBUTE(SetROP2, GetROP2, int, rop2, 0, emf::kSetRop2)
DC_ATTRIBUTE(SetStretchBltMode, GetStretchBltMode, int, stretch_mode, 0, emf::kSetStretchBltMode)
DC_ATTRIBUTE(SetTextAlign, GetTextAlign, UINT, text_align, GDI_ERROR, emf::kSetTextAlign)
#undef DC_ATTRIBUTE

BOOL SetTextJustification(HDC hdc, int extra, int count) {
  return WithDc(hdc, FALSE, [&](DcState& dc) {
    // A count of 0 or less clears both fields, so no extra space is left behind without break
    // characters to take it.
    dc.break_extra = count > 0 ? extra : 0;
    dc.break_count = count > 0 ? count : 0;
    return TRUE;
  });
}

int SetPolyFillMode(HDC hdc, int mode) {
  return WithDc(hdc, 0, [&](DcState& dc) {
    if (dc.recorder) RecordValue(dc, emf::kSetPolyFillMode, static_cast<uint32_t>(mode));
    int old = dc.poly_fill_mode;
    dc.poly_fill_mode = mode;
    return old;
  });
}

// Only the text mapping mode exists: one logical unit is one pixel.
int SetMapMode(HDC hdc, int mode) {
  // MM_ANISOTROPIC is accepted besides MM_TEXT, except while recording. Other modes return 0 and
  // leave the DC as it was.
  return WithDc(hdc, 0, [&](DcState& dc) {
    // A recording holds MM_TEXT only.
    if (mode != MM_TEXT && (mode != MM_ANISOTROPIC || dc.recorder)) return 0;
    // While recording, only MM_TEXT gets past the test above, so the constant equals `mode`.
    if (dc.recorder) RecordValue(dc, emf::kSetMapMode, MM_TEXT);
    const int old = dc.map_mode;
    dc.map_mode = mode;
    // Extents set under MM_ANISOTROPIC are dropped on the way back to MM_TEXT. Switching to
    // MM_ANISOTROPIC keeps the present ones until SetExtent changes them.
    if (mode == MM_TEXT) dc.window_ext = dc.viewport_ext = SIZE{1, 1};
    return old;
  });
}
int GetMapMode(HDC hdc) { return WithDc(hdc, 0, [](DcState& dc) { return dc.map_mode; }); }

namespace {

// Extents change only under MM_ANISOTROPIC (elsewhere the call is taken and
// ignored, as on Windows); neither may be 0.
BOOL SetExtent(HDC hdc, SIZE DcAttributes::*field, int x, int y, LPSIZE old) {
  return WithDc(hdc, FALSE, [&](DcState& dc) -> BOOL {
    if (x == 0 || y == 0) return FALSE;
    // Filled in even when the mapping mode makes the call ignore the new extent, but not when a
    // zero makes it fail.
    if (old) *old = dc.*field;
    if (dc.map_mode == MM_ANISOTROPIC) dc.*field = SIZE{x, y};
    return TRUE;
  });
}

BOOL GetExtent(HDC hdc, SIZE DcAttributes::*field, LPSIZE out) {
  return WithDc(hdc, FALSE, [&](DcState& dc) -> BOOL {
    // A null `out` is a failure here, whereas GetPoint accepts it and still returns TRUE.
    if (!out) return FALSE;
    *out = dc.*field;
    return TRUE;
  });
}

}  // namespace

BOOL SetWindowExtEx(HDC hdc, int x, int y, LPSIZE old) { return SetExtent(hdc, &DcAttributes::window_ext, x, y, old); }
BOOL GetWindowExtEx(HDC hdc, LPSIZE out) { return GetExtent(hdc, &DcAttributes::window_ext, out); }
BOOL SetViewportExtEx(HDC hdc, int x, int y, LPSIZE old) {
  return SetExtent(hdc, &DcAttributes::viewport_ext, x, y, old);
}
BOOL GetViewportExtEx(HDC hdc, LPSIZE out) { return GetExtent(hdc, &DcAttributes::viewport_ext, out); }

namespace {

// Serves the Set and the Offset calls; `field` picks the origin and `offset` chooses adding over
// replacing. With the origin at (10, 20), offsetting by (5, -5) gives (15, 15) and puts (10, 20)
// in `old`.
BOOL SetPoint(HDC hdc, POINT DcAttributes::*field, int x, int y, LPPOINT old, bool offset) {
  return WithDc(hdc, FALSE, [&](DcState& dc) {
    POINT& p = dc.*field;
    // `p` refers to the DC's own field, so the old value has to be copied out before the change.
    if (old) *old = p;
    if (offset) {
      p.x += x;
      p.y += y;
    } else {
      p = POINT{x, y};
    }
    return TRUE;
  });
}

BOOL GetPoint(HDC hdc, POINT DcAttributes::*field, LPPOINT out) {
  return WithDc(hdc, FALSE, [&](DcState& dc) {
    if (out) *out = dc.*field;
    return TRUE;
  });
}

}  // namespace

BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT old) {
  return SetPoint(hdc, &DcAttributes::viewport_org, x, y, old, false);
}
BOOL OffsetViewportOrgEx(HDC hdc, int dx, int dy, LPPOINT old) {
  return SetPoint(hdc, &DcAttributes::viewport_org, dx, dy, old, true);
}
BOOL GetViewportOrgEx(HDC hdc, LPPOINT out) { return GetPoint(hdc, &DcAttributes::viewport_org, out); }
BOOL SetWindowOrgEx(HDC hdc, int x, int y, LPPOINT old) {
  return SetPoint(hdc, &DcAttributes::window_org, x, y, old, false);
}
BOOL GetWindowOrgEx(HDC hdc, LPPOINT out) { return GetPoint(hdc, &DcAttributes::window_org, out); }
BOOL SetBrushOrgEx(HDC hdc, int x, int y, LPPOINT old) {
  return SetPoint(hdc, &DcAttributes::brush_org, x, y, old, false);
}

// Applies the world transform first and then shifts by viewport_org - window_org. DPtoLP undoes
// the same steps in reverse, so the two must change together. With the identity transform,
// window_org (100, 0) and viewport_org (10, 10), the point (105, 5) becomes (15, 15).
BOOL LPtoDP(HDC hdc, LPPOINT points, int count) {
  return WithDc(hdc, FALSE, [&](DcState& dc) {
    for (int i = 0; i < count; ++i) {
      points[i] = dc.ApplyWorld(points[i].x, points[i].y);
      points[i].x += dc.viewport_org.x - dc.window_org.x;
      points[i].y += dc.viewport_org.y - dc.window_org.y;
    }
    return TRUE;
  });
}

BOOL DPtoLP(HDC hdc, LPPOINT points, int count) {
  return WithDc(hdc, FALSE, [&](DcState& dc) {
    const XFORM& m = dc.xform;
    double det = static_cast<double>(m.eM11) * m.eM22 - static_cast<double>(m.eM12) * m.eM21;
    // A transform that flattens the plane has no inverse. Returning before the loop leaves the
    // caller's points untouched.
    if (det == 0) return FALSE;
    for (int i = 0; i < count; ++i) {
      // Takes off the origin shift and the translation, leaving the 2x2 part to invert. For a
      // scale of 2 with eDx 10 and zero origins, (30, 8) gives px 20 and py 8; det is 4, so the
      // logical point is (10, 4).
      double px = points[i].x - (dc.viewport_org.x - dc.window_org.x) - static_cast<double>(m.eDx);
      double py = points[i].y - (dc.viewport_org.y - dc.window_org.y) - static_cast<double>(m.eDy);
      // The inverse of the world transform.
      points[i].x = static_cast<LONG>(std::lround((px * m.eM22 - py * m.eM21) / det));
      // Uses px and py, not points[i].x, which was overwritten just above. lround picks the
      // nearest unit, where a cast alone would cut towards zero.
      points[i].y = static_cast<LONG>(std::lround((py * m.eM11 - px * m.eM12) / det));
    }
    return TRUE;
  });
}

// Works with SetWorldTransform and ModifyWorldTransform, which refuse to act outside GM_ADVANCED:
// a transform has to be set back to the identity before the DC may leave that mode. A return of 0
// means the mode was not changed.
int SetGraphicsMode(HDC hdc, int mode) {
  if (mode != GM_COMPATIBLE && mode != GM_ADVANCED) return 0;
  return WithDc(hdc, 0, [&](DcState& dc) {
    int old = dc.graphics_mode;
    // Back in the compatible mode only with the identity transform.
    if (mode == GM_COMPATIBLE && dc.Transformed()) return 0;
    dc.graphics_mode = mode;
    return old;
  });
}

int GetGraphicsMode(HDC hdc) { return WithDc(hdc, 0, [](DcState& dc) { return dc.graphics_mode; }); }

BOOL SetWorldTransform(HDC hdc, const XFORM* xform) {
  if (!xform) return FALSE;
  return WithDc(hdc, FALSE, [&](DcState& dc) -> BOOL {
    if (dc.graphics_mode != GM_ADVANCED) return FALSE;
    dc.xform = *xform;
    return TRUE;
  });
}

// The result applies `a` first and then `b`. If `a` scales by 2 and `b` moves by 10, x = 3 goes to
// 16; with the two swapped, eDx becomes 10 * 2 = 20 and x = 3 goes to 26.
BOOL CombineTransform(XFORM* out, const XFORM* a, const XFORM* b) {
  if (!out || !a || !b) return FALSE;
  // Built in a local because `out` may be the same matrix as `a` or `b`, as it is in
  // ModifyWorldTransform; writing in place would spoil elements still to be read.
  XFORM r;
  r.eM11 = a->eM11 * b->eM11 + a->eM12 * b->eM21;
  r.eM12 = a->eM11 * b->eM12 + a->eM12 * b->eM22;
  r.eM21 = a->eM21 * b->eM11 + a->eM22 * b->eM21;
  r.eM22 = a->eM21 * b->eM12 + a->eM22 * b->eM22;
  r.eDx = a->eDx * b->eM11 + a->eDy * b->eM21 + b->eDx;
  r.eDy = a->eDx * b->eM12 + a->eDy * b->eM22 + b->eDy;
  *out = r;
  return TRUE;
}

BOOL ModifyWorldTransform(HDC hdc, const XFORM* xform, DWORD mode) {
  return WithDc(hdc, FALSE, [&](DcState& dc) -> BOOL {
    if (dc.graphics_mode != GM_ADVANCED) return FALSE;
    switch (mode) {
      // `xform` is not read in this mode and may be null. The two multiplying modes return FALSE
      // for null.
      case MWT_IDENTITY: dc.xform = XFORM{1, 0, 0, 1, 0, 0}; return TRUE;
      // Multiplying on the left makes the new transform act on points before the present one; on
      // the right it acts after.
      case MWT_LEFTMULTIPLY: return xform && CombineTransform(&dc.xform, xform, &dc.xform);
      case MWT_RIGHTMULTIPLY: return xform && CombineTransform(&dc.xform, &dc.xform, xform);
      default: return FALSE;
    }
  });
}

BOOL GetWorldTransform(HDC hdc, XFORM* xform) {
  if (!xform) return FALSE;
  return WithDc(hdc, FALSE, [&](DcState& dc) {
    *xform = dc.xform;
    return TRUE;
  });
}

DWORD SetMapperFlags(HDC hdc, DWORD flags) {
  return WithDc(hdc, GDI_ERROR, [&](DcState& dc) {
    DWORD old = dc.mapper_flags;
    dc.mapper_flags = flags;
    return old;
  });
}

BOOL GdiFlush() { return TRUE; }
