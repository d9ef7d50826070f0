/*
 * Loads a bitmap and draws it so that one colour lets the background through. The first draw fills
 * in the size and the mask and later draws reuse them, so drawing changes the picture and one
 * picture must not be drawn on two threads at once.
 */
#include "printing/ui/alertmon/error_picture.h"

#include <new>

namespace alertmon {
namespace {

// Made from the picture: white (set) where the picture has its top-left
// pixel's colour, black elsewhere.
HBITMAP MakeMask(const ErrorPicture& picture) {
  HDC colour = CreateCompatibleDC(HDC());
  HDC mono = CreateCompatibleDC(HDC());
  HBITMAP mask = CreateBitmap(picture.width, picture.height, 1, 1, nullptr);
  HGDIOBJ old_colour = SelectObject(colour, picture.bitmap);
  HGDIOBJ old_mono = SelectObject(mono, mask);
  // A blit from colour to monochrome sets the bits whose source pixel equals the source context's
  // background colour.
  SetBkColor(colour, GetPixel(colour, 0, 0));
  BitBlt(mono, 0, 0, picture.width, picture.height, colour, 0, 0, SRCCOPY);
  // Deselected first, because a bitmap can be selected into only one context at a time and the
  // drawing code selects both again.
  SelectObject(mono, old_mono);
  SelectObject(colour, old_colour);
  DeleteDC(mono);
  DeleteDC(colour);
  return mask;
}

}  // namespace

ErrorPicture* CreateErrorPicture(HMODULE module, UINT id) {
  auto* picture = new (std::nothrow) ErrorPicture;
  if (!picture) return nullptr;
  picture->bitmap = LoadBitmap(module, MAKEINTRESOURCE(id));
  picture->loaded = picture->bitmap ? 1 : 0;
  return picture;
}

void DestroyErrorPicture(ErrorPicture* picture) {
  if (!picture) return;
  if (picture->mask) DeleteObject(picture->mask);
  if (picture->bitmap) DeleteObject(picture->bitmap);
  delete picture;
}

void DrawTransparentPicture(HDC dc, ErrorPicture& picture, int width, int height) {
  if (!picture.loaded) return;
  if (picture.width == 0 || picture.height == 0) {
    BITMAP header{};
    GetObject(picture.bitmap, sizeof header, &header);
    picture.width = header.bmWidth;
    picture.height = header.bmHeight;
  }
  if (picture.width <= 0 || picture.height <= 0) return;
  if (!picture.mask) picture.mask = MakeMask(picture);
  // Negative when the picture is larger: 48 in 32 gives -8, an even overhang.
  int x = (width - picture.width) / 2, y = (height - picture.height) / 2;
  int w = picture.width, h = picture.height;
  // The background under the picture, XOR the picture, AND the mask, XOR the
  // picture again: the background stays where the mask is set.
  HDC work = CreateCompatibleDC(dc);
  HBITMAP area = CreateCompatibleBitmap(dc, w, h);
  HGDIOBJ old_work = SelectObject(work, area);
  BitBlt(work, 0, 0, w, h, dc, x, y, SRCCOPY);
  HDC source = CreateCompatibleDC(dc);
  HGDIOBJ old_source = SelectObject(source, picture.bitmap);
  // The mask's set bits become white, which AND keeps, and its clear bits black, which AND clears.
  SetBkColor(work, RGB(255, 255, 255));
  SetTextColor(work, RGB(0, 0, 0));
  // With background 0x0F and picture 0x3C the XOR gives 0x33. Where the mask is set, 0x33 XOR 0x3C
  // restores 0x0F; where it is clear, 0 XOR 0x3C gives the picture.
  BitBlt(work, 0, 0, w, h, source, 0, 0, SRCINVERT);
  SelectObject(source, picture.mask);
  BitBlt(work, 0, 0, w, h, source, 0, 0, SRCAND);
  SelectObject(source, picture.bitmap);
  BitBlt(work, 0, 0, w, h, source, 0, 0, SRCINVERT);
  BitBlt(dc, x, y, w, h, work, 0, 0, SRCCOPY);
  SelectObject(source, old_source);
  DeleteDC(source);
  SelectObject(work, old_work);
  DeleteObject(area);
  DeleteDC(work);
}

}  // namespace alertmon
