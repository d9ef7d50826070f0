// The prompt's pictures and painting: the state's background (docked, its
// last column and row stretched over the rest of the bar), then the
// highlighted hot spot's picture, with the skin's palette realised. Picture
// files go through the routine set's checked loader.
#include <string>

#include "apps/homebase/autoprompt/prompt_window.h"
#include "props/routineset/routineset.h"

namespace homebase::autoprompt {
namespace {

// A bare file name is one of the program directory.
std::string PictureFilePath(const std::string& name, HINSTANCE instance) {
  // A name with a backslash or a colon already carries a path and is used unchanged.
  if (name.find('\\') != std::string::npos || name.find(':') != std::string::npos) return name;
  char program[MAX_PATH] = "";
  GetModuleFileName(instance, program, sizeof program);
  std::string dir = program;
  std::size_t slash = dir.rfind('\\');
  // The backslash stays in the prefix: C:\Prog\app.exe and back.bmp give C:\Prog\back.bmp.
  return (slash == std::string::npos ? std::string() : dir.substr(0, slash + 1)) + name;
}

void Blit(HDC dc, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh) {
  // Empty strips end here, so Paint can pass the differences of bar and picture sizes without
  // testing them.
  if (w <= 0 || h <= 0 || sw <= 0 || sh <= 0) return;
  if (w == sw && h == sh) BitBlt(dc, x, y, w, h, src, sx, sy, SRCCOPY);
  else StretchBlt(dc, x, y, w, h, src, sx, sy, sw, sh, SRCCOPY);
}

}  // namespace

// The caller owns the returned bitmap and must delete it. with_palette matters only for picture
// files: a resource picture leaves palette_ as it was.
PromptWindow::Picture PromptWindow::LoadPicture(const SkinValue& item, bool with_palette) {
  Picture p;
  if (item.FromResource()) {
    p.bitmap = LoadBitmap(resources_, MAKEINTRESOURCE(item.ResourceId()));
  } else {
    HPALETTE palette{};
    std::string path = PictureFilePath(item.value, instance_);
    p.bitmap = LoadBitmapFileForScreen(path.c_str(), with_palette ? &palette : nullptr, with_palette);
    if (with_palette && palette) {
      // palette_ has one owner and one value, so the former palette is deleted before the new one
      // takes its place.
      if (palette_) DeleteObject(palette_);
      palette_ = palette;
    }
  }
  BITMAP info{};
  if (p.bitmap && GetObject(p.bitmap, sizeof info, &info)) p.size = SIZE{info.bmWidth, info.bmHeight};
  if (!p.bitmap) OutputDebugString(("homebase: skin picture \"" + item.value + "\" not loaded\n").c_str());
  return p;
}

void PromptWindow::LoadStatePictures() {
  const StateSkin& state = skin_.State(state_);
  // Only the background brings a palette; the highlights are drawn with the same one. Callers run
  // FreeStatePictures first, since clearing spots_ does not delete the bitmaps and regions in it.
  background_ = LoadPicture(state.background, true);
  spots_.clear();
  for (const HotSpot& spot : state.hot_spots) {
    SpotRuntime run;
    run.highlight = LoadPicture(spot.highlight, false);
    // This box, of the picture's size, is what gets repainted and drawn. Mouse hits use the
    // polygon below, which may cover a different area.
    run.rect = RECT{spot.draw_loc.x, spot.draw_loc.y, spot.draw_loc.x + run.highlight.size.cx,
                    spot.draw_loc.y + run.highlight.size.cy};
    run.region = CreatePolygonRgn(spot.mouse_region.data(), static_cast<int>(spot.mouse_region.size()), WINDING);
    spots_.push_back(run);
  }
  pictures_loaded_ = true;
}

void PromptWindow::FreeStatePictures() {
  if (background_.bitmap) DeleteObject(background_.bitmap);
  background_ = Picture{};
  // The GDI handles are deleted one by one before the list is emptied, because afterwards nothing
  // would refer to them.
  for (SpotRuntime& run : spots_) {
    if (run.highlight.bitmap) DeleteObject(run.highlight.bitmap);
    if (run.region) DeleteObject(run.region);
  }
  spots_.clear();
  if (palette_) DeleteObject(palette_);
  palette_ = HPALETTE();
  pictures_loaded_ = false;
}

void PromptWindow::RealisePalette(HDC dc) {
  if (!palette_) return;
  // FALSE lets the palette be realised as a foreground one while the window is in front.
  SelectPalette(dc, palette_, FALSE);
  RealizePalette(dc);
}

// A state whose background did not load stays unpainted.
void PromptWindow::Paint(HDC dc) {
  if (!background_.bitmap) return;
  RealisePalette(dc);
  RECT client{};
  GetClientRect(hwnd_, &client);
  HDC memory = CreateCompatibleDC(dc);
  // The former bitmap is kept so that it can be selected back before the DC goes; a bitmap still
  // selected into a DC cannot be deleted.
  HGDIOBJ old = SelectObject(memory, background_.bitmap);
  int bw = background_.size.cx, bh = background_.size.cy;
  int cw = client.right, ch = client.bottom;
  Blit(dc, 0, 0, bw, bh, memory, 0, 0, bw, bh);
  if (IsDocked(edge_)) {
    // With a 100 by 40 background in an 800 by 50 client, column 99 fills x 100 to 799, row 39
    // fills y 40 to 49, and the last pixel fills the corner left between them.
    Blit(dc, bw, 0, cw - bw, bh, memory, bw - 1, 0, 1, bh);
    Blit(dc, 0, bh, bw, ch - bh, memory, 0, bh - 1, bw, 1);
    Blit(dc, bw, bh, cw - bw, ch - bh, memory, bw - 1, bh - 1, 1, 1);
  }
  // highlight_ may be -1 or lie beyond the current state's spots, and its picture may have failed
  // to load; the bare background then stands.
  if (highlight_ >= 0 && highlight_ < static_cast<int>(spots_.size()) && spots_[highlight_].highlight.bitmap) {
    const SpotRuntime& run = spots_[highlight_];
    SelectObject(memory, run.highlight.bitmap);
    Blit(dc, run.rect.left, run.rect.top, run.highlight.size.cx, run.highlight.size.cy, memory, 0, 0,
         run.highlight.size.cx, run.highlight.size.cy);
  }
  SelectObject(memory, old);
  DeleteDC(memory);
}

}  // namespace homebase::autoprompt
