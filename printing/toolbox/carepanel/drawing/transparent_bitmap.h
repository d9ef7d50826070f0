// A bitmap of the toolbox's resource module drawn opaque, or with the colour
// of its top-left pixel left out (the mask is built once and kept).
#pragma once

#include <cstdint>

#include "platform/base/handles.h"
#include "platform/base/wintypes.h"

namespace carepanel {

class CTransparentBitmap {
 public:
  CTransparentBitmap() = default;
  ~CTransparentBitmap();
  CTransparentBitmap(const CTransparentBitmap&) = delete;
  CTransparentBitmap& operator=(const CTransparentBitmap&) = delete;

  // Loads bitmap `id` of `module` (a loaded bitmap is released first).
  bool LoadBitmap(HINSTANCE module, std::uint32_t id);
  void Release();
  HBITMAP Handle() const { return bitmap_; }
  bool Loaded() const { return bitmap_ != nullptr; }
  int Width();
  int Height();

  void Draw(HDC dc, int x, int y);
  void DrawTransparent(HDC dc, int x, int y);
  // At ((R width - width) / 2, (R height - height) / 2), each clamped to 0,
  // from the context's origin (owner-drawn items start at 0, 0).
  void DrawTransparentCentred(HDC dc, const RECT& r);
  // How many masks were built (a test's count: one per bitmap).
  int MasksBuilt() const { return masksBuilt_; }

 private:
  void BuildMask();
  void Measure();

  HBITMAP bitmap_;
  HBITMAP mask_;
  int width_ = 0, height_ = 0;
  int masksBuilt_ = 0;
};

// The separator line of a dialog: grey, then white below it, at
// y = h - h * 15 / 100 - 1 of the client area, from x 5 to w - 5.
void DrawSeparatorLine(HWND window);
// The etched frame around x, y, r, b (grey, then white inside it).
void DrawEtchedFrame(HDC dc, int x, int y, int r, int b);
// Moves the window to the middle of the desktop (0, 0 when larger).
void CentreOnDesktop(HWND window);

}  // namespace carepanel
