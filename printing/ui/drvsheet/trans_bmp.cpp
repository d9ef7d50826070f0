// Transparent drawing: XOR the bitmap, AND the mask, XOR the bitmap again,
// in a copy of the destination area, so the masked pixels come out as the
// destination was.
#include "printing/ui/drvsheet/trans_bmp.h"

#include "platform/gdi/gdi.h"

CTransBmp::~CTransBmp() {
  if (mask_) ::DeleteObject(mask_);
}

void CTransBmp::Adopt(HBITMAP bitmap) {
  if (mask_) ::DeleteObject(mask_);
  mask_ = HBITMAP{};
  DeleteObject();
  width_ = height_ = 0;
  if (bitmap) Attach(bitmap);
}

void CTransBmp::GetMetrics() {
  BITMAP info{};
  if (!GetSafeHandle() || !GetObject(GetSafeHandle(), sizeof info, &info)) return;
  width_ = info.bmWidth;
  height_ = info.bmHeight;
}

int CTransBmp::GetWidth() {
  if (width_ == 0 || height_ == 0) GetMetrics();
  return width_;
}

int CTransBmp::GetHeight() {
  if (width_ == 0 || height_ == 0) GetMetrics();
  return height_;
}

void CTransBmp::CreateMask() {
  if (mask_) ::DeleteObject(mask_);
  const int w = GetWidth(), h = GetHeight();
  mask_ = CreateBitmap(w, h, 1, 1, nullptr);
  HDC source = CreateCompatibleDC(HDC{}), target = CreateCompatibleDC(HDC{});
  HGDIOBJ oldSource = SelectObject(source, GetSafeHandle());
  HGDIOBJ oldTarget = SelectObject(target, mask_);
  SetBkColor(source, GetPixel(source, 0, 0));
  BitBlt(target, 0, 0, w, h, source, 0, 0, SRCCOPY);
  SelectObject(source, oldSource);
  SelectObject(target, oldTarget);
  DeleteDC(source);
  DeleteDC(target);
}

void CTransBmp::DrawTrans(HDC dc, int x, int y) {
  if (!GetSafeHandle()) return;
  if (!mask_) CreateMask();
  const int w = GetWidth(), h = GetHeight();
  HDC work = CreateCompatibleDC(dc), picture = CreateCompatibleDC(dc), mask = CreateCompatibleDC(dc);
  HBITMAP area = CreateBitmap(w, h, static_cast<UINT>(GetDeviceCaps(dc, PLANES)),
                              static_cast<UINT>(GetDeviceCaps(dc, BITSPIXEL)), nullptr);
  HGDIOBJ oldWork = SelectObject(work, area);
  HGDIOBJ oldPicture = SelectObject(picture, GetSafeHandle());
  HGDIOBJ oldMask = SelectObject(mask, mask_);
  BitBlt(work, 0, 0, w, h, dc, x, y, SRCCOPY);
  SetBkColor(work, RGB(255, 255, 255));
  BitBlt(work, 0, 0, w, h, picture, 0, 0, SRCINVERT);
  BitBlt(work, 0, 0, w, h, mask, 0, 0, SRCAND);
  BitBlt(work, 0, 0, w, h, picture, 0, 0, SRCINVERT);
  BitBlt(dc, x, y, w, h, work, 0, 0, SRCCOPY);
  SelectObject(work, oldWork);
  SelectObject(picture, oldPicture);
  SelectObject(mask, oldMask);
  ::DeleteObject(area);
  DeleteDC(work);
  DeleteDC(picture);
  DeleteDC(mask);
}

void CTransBmp::DrawTrans(HDC dc, const RECT& rect) {
  int x = ((rect.right - rect.left) - GetWidth()) / 2;
  int y = ((rect.bottom - rect.top) - GetHeight()) / 2;
  if (x < 0) x = 0;
  if (y < 0) y = 0;
  DrawTrans(dc, rect.left + x, rect.top + y);
}
