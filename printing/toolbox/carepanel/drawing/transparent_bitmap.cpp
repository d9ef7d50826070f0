// Transparent drawing by mask: XOR the bitmap into a copy of the target, AND
// the mask (white where the key colour was), XOR the bitmap again, so white
// mask pixels keep the target and black ones take the bitmap.
#include "printing/toolbox/carepanel/drawing/transparent_bitmap.h"

#include "platform/windows.h"

namespace carepanel {

// Holds one bitmap resource and draws it plainly or with its key colour left out, and also draws
// the dialogs' lines and centres their windows. The size and the mask are made on first need and
// kept until Release, which drops them with the bitmap so that neither can describe an earlier
// one. LoadBitmap always releases first, and drawing without a bitmap does nothing.
CTransparentBitmap::~CTransparentBitmap() { Release(); }

bool CTransparentBitmap::LoadBitmap(HINSTANCE module, std::uint32_t id) {
  Release();
  if (module == nullptr || id == 0) return false;
  bitmap_ = ::LoadBitmap(module, MAKEINTRESOURCE(id));
  return bitmap_ != nullptr;
}

void CTransparentBitmap::Release() {
  if (mask_ != nullptr) DeleteObject(mask_);
  if (bitmap_ != nullptr) DeleteObject(bitmap_);
  mask_ = HBITMAP();
  bitmap_ = HBITMAP();
  width_ = height_ = 0;
}

void CTransparentBitmap::Measure() {
  // A size already known is reused; a failed GetObject leaves it at 0 and the next call tries
  // again.
  if ((width_ != 0 && height_ != 0) || bitmap_ == nullptr) return;
  BITMAP info{};
  if (GetObject(bitmap_, sizeof info, &info) == 0) return;
  width_ = info.bmWidth;
  height_ = info.bmHeight;
}

int CTransparentBitmap::Width() {
  Measure();
  return width_;
}

int CTransparentBitmap::Height() {
  Measure();
  return height_;
}

void CTransparentBitmap::Draw(HDC dc, int x, int y) {
  if (dc == nullptr || bitmap_ == nullptr) return;
  HDC source = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(source, bitmap_);
  BitBlt(dc, x, y, Width(), Height(), source, 0, 0, SRCCOPY);
  SelectObject(source, old);
  DeleteDC(source);
}

void CTransparentBitmap::BuildMask() {
  if (mask_ != nullptr || bitmap_ == nullptr) return;
  mask_ = CreateBitmap(Width(), Height(), 1, 1, nullptr);
  HDC source = CreateCompatibleDC(HDC());
  HDC mask = CreateCompatibleDC(HDC());
  HGDIOBJ oldSource = SelectObject(source, bitmap_);
  HGDIOBJ oldMask = SelectObject(mask, mask_);
  // When GDI copies colour to monochrome, pixels equal to the source's background colour turn
  // white. The top left pixel therefore chooses the key colour for the whole bitmap.
  SetBkColor(source, GetPixel(source, 0, 0));
  BitBlt(mask, 0, 0, Width(), Height(), source, 0, 0, SRCCOPY);  // the key colour white, the rest black
  // A bitmap can be selected into one device context at a time, so both are let go here before
  // DrawTransparent selects them into its own.
  SelectObject(mask, oldMask);
  SelectObject(source, oldSource);
  DeleteDC(mask);
  DeleteDC(source);
  ++masksBuilt_;
}

void CTransparentBitmap::DrawTransparent(HDC dc, int x, int y) {
  if (dc == nullptr || bitmap_ == nullptr) return;
  BuildMask();
  const int w = Width(), h = Height();
  HDC work = CreateCompatibleDC(dc);
  HBITMAP workBitmap = CreateCompatibleBitmap(dc, w, h);
  HGDIOBJ oldWork = SelectObject(work, workBitmap);
  HDC source = CreateCompatibleDC(dc);
  HGDIOBJ oldSource = SelectObject(source, bitmap_);
  HDC mask = CreateCompatibleDC(dc);
  HGDIOBJ oldMask = SelectObject(mask, mask_);
  // The steps run on an off-screen copy, so the half-finished XOR results never show on the
  // target.
  BitBlt(work, 0, 0, w, h, dc, x, y, SRCCOPY);
  // In a copy from monochrome to colour, white bits take the background colour and black bits the
  // text colour. Pure white and black make the AND keep or clear all bits.
  SetBkColor(work, RGB(255, 255, 255));
  SetTextColor(work, RGB(0, 0, 0));
  BitBlt(work, 0, 0, w, h, source, 0, 0, SRCINVERT);
  // With target 0x0F and bitmap 0x3C the first XOR gives 0x33. White mask: 0x33 stays and the last
  // XOR returns 0x0F. Black mask: it becomes 0 and the last XOR gives 0x3C.
  BitBlt(work, 0, 0, w, h, mask, 0, 0, SRCAND);
  BitBlt(work, 0, 0, w, h, source, 0, 0, SRCINVERT);
  BitBlt(dc, x, y, w, h, work, 0, 0, SRCCOPY);
  SelectObject(mask, oldMask);
  SelectObject(source, oldSource);
  SelectObject(work, oldWork);
  DeleteDC(mask);
  DeleteDC(source);
  DeleteDC(work);
  DeleteObject(workBitmap);
}

void CTransparentBitmap::DrawTransparentCentred(HDC dc, const RECT& r) {
  int x = (r.right - r.left - Width()) / 2;
  int y = (r.bottom - r.top - Height()) / 2;
  // A bitmap larger than the rectangle starts at 0 instead of a negative position: 60 high in a
  // height of 50 gives -5, drawn at 0.
  DrawTransparent(dc, x < 0 ? 0 : x, y < 0 ? 0 : y);
}

namespace {

void Polyline(HDC dc, COLORREF colour, std::initializer_list<POINT> points) {
  HPEN pen = CreatePen(PS_SOLID, 1, colour);
  HGDIOBJ old = SelectObject(dc, pen);
  auto p = points.begin();
  MoveToEx(dc, p->x, p->y, nullptr);
  // LineTo leaves out its end point, so the last point of the list is not painted by its own
  // segment.
  for (++p; p != points.end(); ++p) LineTo(dc, p->x, p->y);
  SelectObject(dc, old);
  DeleteObject(pen);
}

}  // namespace

void DrawSeparatorLine(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  const int w = client.right, h = client.bottom;
  // The line sits 15 percent above the bottom: a height of 200 gives grey at 169 and white at 170.
  const int y = h - h * 15 / 100 - 1;
  HDC dc = GetDC(window);
  Polyline(dc, RGB(128, 128, 128), {{5, y}, {w - 5, y}});
  Polyline(dc, RGB(255, 255, 255), {{5, y + 1}, {w - 5, y + 1}});
  ReleaseDC(window, dc);
}

// The right and bottom edges are exclusive. For 0, 0, 10, 10 the grey outline uses rows and
// columns 0 and 8, the white one 1 and 9; that shift of one pixel makes the etched look.
void DrawEtchedFrame(HDC dc, int x, int y, int r, int b) {
  Polyline(dc, RGB(128, 128, 128), {{x, b - 1}, {x, y}, {r - 2, y}, {r - 2, b - 2}, {x + 2, b - 2}});
  Polyline(dc, RGB(255, 255, 255), {{r - 1, y}, {r - 1, b - 1}, {x + 1, b - 1}, {x + 1, y + 1}, {r - 3, y + 1}});
}

void CentreOnDesktop(HWND window) {
  RECT own{};
  GetWindowRect(window, &own);
  int x = (GetSystemMetrics(SM_CXSCREEN) - (own.right - own.left)) / 2;
  int y = (GetSystemMetrics(SM_CYSCREEN) - (own.bottom - own.top)) / 2;
  // If either position is negative both become 0, so a window too wide for the screen also moves
  // to the top.
  if (x < 0 || y < 0) x = y = 0;
  SetWindowPos(window, HWND(), x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace carepanel
