// The PDF printer's device record (internal to pdfprint.dll): the page
// geometry the devmode and the printer data give, the engine bitmap of the
// page that the engine's own services draw on, and the cairo PDF document of
// the job in progress.
#pragma once

#include <cairo.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ddi/winddi.h"

namespace pdfprint {

// The page as the devmode and the printer data ask for it, held to sane
// values: letter at 300 dpi with a 1/4 inch border unless told otherwise.
struct PageSetup {
  int dpi = 300;
  // The paper in device pixels, and the unprintable border on every side.
  int paper_width = 2550;
  int paper_height = 3300;
  int border = 75;
  // The paper in PDF points.
  double width_points = 612;
  double height_points = 792;
};

// DEVMODEW fields and the printer data value "Border" (thousandths of an
// inch): what a PDF page of this printer is.
PageSetup ReadPageSetup(const DEVMODEW* devmode, HANDLE printer);

struct CachedFace;

// What a text call builds, kept by the device so that its memory serves the
// next call.
struct TextScratch {
  std::vector<GLYPHPOS> enumerated;
  std::vector<cairo_glyph_t> shown;
  std::vector<cairo_text_cluster_t> clusters;
  std::vector<double> x, y, along, placed;
  std::string utf8;
};

// The advances cairo gives the glyphs of one of its fonts at one size (device
// pixels; NaN where not yet asked), which the PDF viewer advances by. The
// font is referenced, so its address names it while the entry lives.
struct ScaledAdvances {
  cairo_scaled_font_t* font = nullptr;
  std::vector<double> advance;
};

struct Device {
  HANDLE printer;  // the spooler handle the engine opened for the DC
  HDEV hdev;
  PageSetup page;
  HPALETTE palette;
  HSURF surface;
  // The printable area, 24 bits a pixel (R, G, B), rows of `stride`. Only
  // the engine's services draw there, so it is made white when they first
  // draw on a page, and its memory is not touched on a page they leave alone.
  std::unique_ptr<uint8_t[]> bits;
  size_t bits_size = 0;
  LONG stride = 0;
  bool bits_white = false;
  bool engine_drew = false;  // the engine's services drew on the bitmap this page
  // The bounds of each call the driver drew on this page (its clip's), so
  // that white on paper nothing touched yet can be left out.
  std::vector<RECTL> marked;

  // The job in progress.
  bool in_job = false;
  bool writing = true;  // false once the job is aborted: nothing more goes to the spooler
  bool write_failed = false;
  std::vector<uint8_t> pending;  // bytes cairo wrote that are not yet with the spooler
  cairo_surface_t* pdf = nullptr;
  cairo_t* cr = nullptr;
  std::map<ULONG, std::shared_ptr<CachedFace>> fonts;  // the faces of this device's FONTOBJs, by iUniq
  std::vector<ScaledAdvances> advances;                // of the cairo fonts this device's text used
  TextScratch text;
  // The font last set on `cr` outside any call's saved state (its face and
  // em in device pixels), so that a text in the same font sets nothing.
  cairo_font_face_t* font_face = nullptr;
  double font_em_x = 0, font_em_y = 0;

  int Width() const { return page.paper_width - 2 * page.border; }
  int Height() const { return page.paper_height - 2 * page.border; }
};

Device* DeviceOf(SURFOBJ* surface);

// ---- The hooks (one file each concern) ----
BOOL StartDoc(SURFOBJ* surface, LPWSTR document, DWORD job);
BOOL EndDoc(SURFOBJ* surface, FLONG flags);
BOOL StartPage(SURFOBJ* surface);
BOOL SendPage(SURFOBJ* surface);
void CloseDocument(Device& d);

BOOL TextOut(SURFOBJ* surface, STROBJ* text, FONTOBJ* font, CLIPOBJ* clip, RECTL* extra, RECTL* opaque,
             BRUSHOBJ* foreground, BRUSHOBJ* opaque_brush, POINTL* origin, MIX mix);
void ReleaseFaces(Device& d);

BOOL StrokePath(SURFOBJ* surface, PATHOBJ* path, CLIPOBJ* clip, XFORMOBJ* xform, BRUSHOBJ* brush,
                POINTL* brush_origin, LINEATTRS* line, MIX mix);
BOOL FillPath(SURFOBJ* surface, PATHOBJ* path, CLIPOBJ* clip, BRUSHOBJ* brush, POINTL* brush_origin, MIX mix,
              FLONG options);
BOOL LineTo(SURFOBJ* surface, CLIPOBJ* clip, BRUSHOBJ* brush, LONG x1, LONG y1, LONG x2, LONG y2, RECTL* bounds,
            MIX mix);
BOOL Paint(SURFOBJ* surface, CLIPOBJ* clip, BRUSHOBJ* brush, POINTL* brush_origin, MIX mix);

BOOL BitBlt(SURFOBJ* target, SURFOBJ* source, SURFOBJ* mask, CLIPOBJ* clip, XLATEOBJ* xlate, RECTL* target_rect,
            POINTL* source_point, POINTL* mask_point, BRUSHOBJ* brush, POINTL* brush_origin, ROP4 rop4);
BOOL CopyBits(SURFOBJ* target, SURFOBJ* source, CLIPOBJ* clip, XLATEOBJ* xlate, RECTL* target_rect,
              POINTL* source_point);
BOOL StretchBlt(SURFOBJ* target, SURFOBJ* source, SURFOBJ* mask, CLIPOBJ* clip, XLATEOBJ* xlate,
                COLORADJUSTMENT* adjustment, POINTL* halftone_origin, RECTL* target_rect, RECTL* source_rect,
                POINTL* mask_point, ULONG mode);

// ---- Drawing helpers shared by the hooks (pdf_canvas.cpp) ----
// Saves the context and sets the clip of a call; false when nothing of it
// shows. What it lets through is marked as drawn on.
bool BeginClipped(Device& d, CLIPOBJ* clip);
// BeginClipped for a call that changes nothing of the context but its source
// colour (text): a clip that cuts nothing is only marked, not saved. True
// when it saved; EndClipped then follows.
bool BeginClippedIfCut(Device& d, CLIPOBJ* clip, bool* shows);
// True when nothing was drawn on this page inside `rect` yet: the paper
// there is still white.
bool BlankPaper(const Device& d, const RECTL& rect);
void EndClipped(Device& d);
// A device colour (PAL_RGB, 0x00BBGGRR) as the source colour.
void SetColor(Device& d, ULONG color);
// A solid colour's value, or false for a hatch or pattern.
bool SolidColor(BRUSHOBJ* brush, ULONG* color);
// Before a call goes to the engine's services: the bitmap is made white
// (when it is not) and the page marked as drawn there.
void EngineDraws(Device& d);
// The page bitmap under the vector page, its white left out.
void PaintEngineBitmap(Device& d);

}  // namespace pdfprint
