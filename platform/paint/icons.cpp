/*
 * Keeps icons and cursors as records of a colour bitmap and a mask in one locked, process-wide
 * table, and hands out the table keys as handles. Images come from icon or cursor file bytes, from
 * caller bitmaps or from shapes drawn here, and AddIcon enters each of them in the table. Lookups
 * copy the record out, so drawing and scaling run without the table lock. The table owns the
 * bitmaps until DestroyIcon; functions that give bitmaps out give copies.
 */
#include "platform/paint/icons.h"

#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/base/byte_order.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/packed_dib.h"
#include "platform/gdi/window_dc.h"

namespace {

// The record holds handles, so copying it does not copy the bitmaps. A null colour bitmap means
// the icon has a mask only.
struct IconRecord {
  HBITMAP color;
  HBITMAP mask;
  BOOL is_icon = TRUE;
  DWORD hot_x = 0, hot_y = 0;
  int width = 0, height = 0;
};

// The mutex guards both the counter and the map. Numbering starts at 1, which leaves 0 for the
// null handle.
struct IconTable {
  std::mutex mutex;
  uint32_t next = 1;
  std::unordered_map<uint32_t, IconRecord> icons;
};

// Allocated once and never deleted, so the table can still be used while static objects are being
// destroyed at exit.
IconTable& Table() {
  static IconTable* t = new IconTable;
  return *t;
}

// Answers 0 x 0 for a null handle or one GetObject does not know, which CreateIconIndirect takes
// as a refusal.
SIZE SizeOf(HBITMAP bitmap) {
  BITMAP bm{};
  if (!bitmap || !GetObject(bitmap, sizeof(bm), &bm)) return SIZE{0, 0};
  return SIZE{bm.bmWidth, bm.bmHeight};
}

// A copy of `from` scaled to w x h, in the format of `like` (monochrome or the screen's).
HBITMAP CopyScaled(HBITMAP from, int w, int h, bool mono) {
  SIZE s = SizeOf(from);
  HDC screen = lumaro::gdi::GetScreenDC();
  HBITMAP to = mono ? CreateBitmap(w, h, 1, 1, nullptr) : CreateCompatibleBitmap(screen, w, h);
  HDC a = CreateCompatibleDC(screen), b = CreateCompatibleDC(screen);
  HGDIOBJ oa = SelectObject(a, from), ob = SelectObject(b, to);
  // COLORONCOLOR drops surplus rows and columns when shrinking. The default mode would combine
  // them with AND and darken the image.
  SetStretchBltMode(b, COLORONCOLOR);
  StretchBlt(b, 0, 0, w, h, a, 0, 0, s.cx, s.cy, SRCCOPY);
  // Both bitmaps must leave their DCs before these are deleted, since a bitmap can be selected
  // into only one DC at a time and the caller will select the copy again.
  SelectObject(a, oa);
  SelectObject(b, ob);
  DeleteDC(a);
  DeleteDC(b);
  DeleteDC(screen);
  return to;
}

HICON AddIcon(IconRecord record) {
  IconTable& t = Table();
  std::lock_guard lock(t.mutex);
  uint32_t value = t.next++;
  t.icons.emplace(value, record);
  return HICON::FromValue(value);
}

// Copies the record out under the lock. The bitmaps in it still belong to the table, so a caller
// must not delete them.
bool FindIcon(HICON icon, IconRecord* out) {
  IconTable& t = Table();
  std::lock_guard lock(t.mutex);
  auto it = t.icons.find(icon.Value());
  if (it == t.icons.end()) return false;
  *out = it->second;
  return true;
}

// Does nothing when the icon has been destroyed meanwhile. The old record's bitmaps are not
// deleted, so the new record has to carry them on.
void ReplaceIcon(HICON icon, const IconRecord& record) {
  IconTable& t = Table();
  std::lock_guard lock(t.mutex);
  if (auto it = t.icons.find(icon.Value()); it != t.icons.end()) it->second = record;
}

// The icon of an icon file's image: a DIB of twice the height, the colour
// rows and then a 1-bit AND mask. Every size is checked against the data.
HICON IconFromDib(const BYTE* data, size_t size) {
  // The fixed header is 40 bytes, so the reads below stay inside the data.
  if (size < 40) return nullptr;
  lumaro::ByteReader r(std::span<const std::uint8_t>(data, size));
  DWORD header_size = r.LE32();
  LONG width = static_cast<LONG>(r.LE32());
  LONG height2 = static_cast<LONG>(r.LE32());
  r.LE16();
  WORD bpp = r.LE16();
  DWORD compression = r.LE32();
  // The height covers colour rows and mask together, so it must be even and may reach 512 for a
  // 256-row image. These limits also keep the size sums below small.
  if (header_size != 40 || width <= 0 || width > 256 || height2 <= 0 || height2 > 512 || (height2 & 1) ||
      compression != BI_RGB)
    return nullptr;
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) return nullptr;
  LONG height = height2 / 2;
  size_t colors = bpp <= 8 ? (size_t{1} << bpp) : 0;
  // Rows are padded to 32 bits. A 32 x 32 image at 4 bits has 16 palette entries, colour rows of
  // 16 bytes and mask rows of 4, so need is 40 + 64 + 512 + 128 = 744.
  size_t stride = ((static_cast<size_t>(width) * bpp + 31) / 32) * 4;
  size_t mask_stride = ((static_cast<size_t>(width) + 31) / 32) * 4;
  size_t need = 40 + 4 * colors + stride * height + mask_stride * height;
  if (need > size) return nullptr;
  struct {
    BITMAPINFOHEADER h;
    RGBQUAD colors[256];
  } info{};
  info.h.biSize = 40;
  info.h.biWidth = width;
  // The copy of the header gets the single height, so SetDIBits reads the colour rows and stops
  // before the mask.
  info.h.biHeight = height;
  info.h.biPlanes = 1;
  info.h.biBitCount = bpp;
  std::memcpy(info.colors, data + 40, 4 * colors);
  const BYTE* pixels = data + 40 + 4 * colors;
  HDC screen = lumaro::gdi::GetScreenDC();
  IconRecord rec;
  rec.width = width;
  rec.height = height;
  rec.color = CreateCompatibleBitmap(screen, width, height);
  SetDIBits(screen, rec.color, 0, static_cast<UINT>(height), pixels, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);
  struct {
    BITMAPINFOHEADER h;
    RGBQUAD colors[2];
  } mask_info{};
  mask_info.h = info.h;
  mask_info.h.biBitCount = 1;
  // Entry 0 stays black from the zero initialisation. Set mask bits therefore become white, which
  // DrawIconEx leaves transparent.
  mask_info.colors[1] = RGBQUAD{255, 255, 255, 0};
  rec.mask = CreateBitmap(width, height, 1, 1, nullptr);
  SetDIBits(screen, rec.mask, 0, static_cast<UINT>(height), pixels + stride * height,
            reinterpret_cast<BITMAPINFO*>(&mask_info), DIB_RGB_COLORS);
  DeleteDC(screen);
  return AddIcon(rec);
}

// The image of an icon file (type 1) or a cursor file (type 2) nearest to
// cx x cy (exact size first, then the deepest colours), scaled to that size.
// A cursor file's entries hold the hot spot where an icon's hold planes and
// bits per pixel; the cursor keeps it.
HICON IconFromFile(const BYTE* data, size_t size, int cx, int cy) {
  lumaro::ByteReader r(std::span<const std::uint8_t>(data, size));
  WORD reserved = r.LE16(), type = r.LE16(), count = r.LE16();
  if (!r.ok() || reserved != 0 || (type != 1 && type != 2) || count == 0) return nullptr;
  const bool cursor = type == 2;
  int best = -1;
  long best_score = 0;
  DWORD best_offset = 0, best_size = 0;
  POINT hot{0, 0};
  for (int i = 0; i < count; ++i) {
    int w = r.U8(), h = r.U8();
    r.U8();
    r.U8();
    int planes = r.LE16();
    int bits = r.LE16();
    DWORD bytes = r.LE32(), offset = r.LE32();
    if (!r.ok()) return nullptr;
    // The directory stores each side in one byte, so 256 is written as 0.
    if (w == 0) w = 256;
    if (h == 0) h = 256;
    // One pixel of size difference outweighs any usual colour depth. For 32 x 32, a 48 x 48 entry
    // at 32 bits scores -31968 and a 32 x 32 entry at 4 bits scores 4, so the latter wins. On a
    // tie the earlier entry stays.
    long score = -(std::abs(w - cx) + std::abs(h - cy)) * 1000 + (cursor ? 0 : bits);
    if (best < 0 || score > best_score) {
      best = i;
      best_score = score;
      best_offset = offset;
      best_size = bytes;
      hot = POINT{planes, bits};
    }
  }
  // Comparing against the remaining size, after the offset is known to fit, avoids adding two file
  // values that could overflow.
  if (best_offset > size || best_size > size - best_offset) return nullptr;
  HICON icon = IconFromDib(data + best_offset, best_size);
  IconRecord rec;
  if (!icon || !FindIcon(icon, &rec)) return icon;
  if (cursor) {
    rec.is_icon = FALSE;
    // A hot spot beyond the image moves to its last column or row: 40 in a 32-pixel width becomes
    // 31.
    rec.hot_x = static_cast<DWORD>(std::min<LONG>(hot.x, rec.width - 1));
    rec.hot_y = static_cast<DWORD>(std::min<LONG>(hot.y, rec.height - 1));
    ReplaceIcon(icon, rec);
  }
  if (rec.width == cx && rec.height == cy) return icon;
  IconRecord scaled = rec;
  scaled.color = CopyScaled(rec.color, cx, cy, false);
  scaled.mask = CopyScaled(rec.mask, cx, cy, true);
  scaled.width = cx;
  scaled.height = cy;
  // The scaled copies must exist before this call, because it deletes the bitmaps they were made
  // from.
  DestroyIcon(icon);
  return AddIcon(scaled);
}

// The standard icons, drawn once per process: an image and its mask.
HICON StandardIcon(WORD id) {
  static std::mutex m;
  static std::unordered_map<WORD, HICON> made;
  // Held while drawing, so each id is drawn once. AddIcon takes the table lock inside this one;
  // code holding the table lock must not call back here.
  std::lock_guard lock(m);
  if (auto it = made.find(id); it != made.end()) return it->second;
  const int n = GetSystemMetrics(SM_CXICON);
  HDC screen = lumaro::gdi::GetScreenDC();
  IconRecord rec;
  rec.width = rec.height = n;
  rec.color = CreateCompatibleBitmap(screen, n, n);
  rec.mask = CreateBitmap(n, n, 1, 1, nullptr);
  HDC image = CreateCompatibleDC(screen), mask = CreateCompatibleDC(screen);
  SelectObject(image, rec.color);
  SelectObject(mask, rec.mask);
  RECT all{0, 0, n, n};
  // Outside the shape the image is black and the mask white. DrawIconEx ANDs the mask and XORs the
  // image, so the destination shows through there.
  FillRect(image, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  FillRect(mask, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  COLORREF fill = RGB(255, 255, 255), ink = RGB(0, 0, 0);
  const char* mark = "";
  // Brush and pen are both black, so the shape's outline becomes opaque along with its inside.
  SelectObject(mask, GetStockObject(BLACK_BRUSH));
  SelectObject(mask, GetStockObject(BLACK_PEN));
  HBRUSH brush;
  switch (id) {
    case 32513: fill = RGB(255, 0, 0), ink = RGB(255, 255, 255), mark = "X"; break;
    case 32514: mark = "?", ink = RGB(0, 0, 255); break;
    case 32515: fill = RGB(255, 255, 0), mark = "!"; break;
    case 32516: mark = "i", ink = RGB(0, 0, 255); break;
    default: break;
  }
  brush = CreateSolidBrush(fill);
  SelectObject(image, brush);
  if (id == 32515) {
    // With n = 32 the corners are (16, 1), (31, 30) and (1, 30).
    POINT triangle[] = {{n / 2, 1}, {n - 1, n - 2}, {1, n - 2}};
    Polygon(image, triangle, 3);
    Polygon(mask, triangle, 3);
  } else if (id == 32512) {
    Rectangle(image, 2, 4, n - 2, n - 4);
    Rectangle(mask, 2, 4, n - 2, n - 4);
  } else {
    Ellipse(image, 1, 1, n - 1, n - 1);
    Ellipse(mask, 1, 1, n - 1, n - 1);
  }
  // The mark is drawn into the image alone, since the shape under it is already opaque in the
  // mask.
  if (*mark) {
    HFONT font = CreateFont(-n / 2, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    HGDIOBJ old = SelectObject(image, font);
    SetBkMode(image, TRANSPARENT);
    SetTextColor(image, ink);
    // The triangle is wider towards its base, so its mark is centred lower: for n = 32 the box
    // starts at 5 instead of 0.
    RECT r{0, id == 32515 ? n / 6 : 0, n, n};
    DrawText(image, mark, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(image, old);
    DeleteObject(font);
  }
  // The DCs go first, because the brush must not be deleted while selected and the icon's bitmaps
  // have to be free for later drawing.
  DeleteDC(image);
  DeleteDC(mask);
  DeleteObject(brush);
  DeleteDC(screen);
  HICON icon = AddIcon(rec);
  made[id] = icon;
  return icon;
}

}  // namespace

namespace lumaro::paint {
// Gives the cursor code access to the file reader, which is local to this file.
HICON ImageFromIconFile(const BYTE* data, size_t size, int cx, int cy) { return IconFromFile(data, size, cx, cy); }
}  // namespace lumaro::paint

// Copies both bitmaps, so the caller keeps its own and may delete them at once. The size comes
// from the colour bitmap when there is one, and the mask is scaled to match.
HICON CreateIconIndirect(const ICONINFO* info) {
  if (!info || !info->hbmMask) return nullptr;
  SIZE s = SizeOf(info->hbmColor ? info->hbmColor : info->hbmMask);
  if (s.cx <= 0 || s.cy <= 0) return nullptr;
  IconRecord rec;
  rec.is_icon = info->fIcon;
  rec.hot_x = info->xHotspot;
  rec.hot_y = info->yHotspot;
  rec.width = s.cx;
  rec.height = s.cy;
  rec.mask = CopyScaled(info->hbmMask, s.cx, s.cy, true);
  if (info->hbmColor) rec.color = CopyScaled(info->hbmColor, s.cx, s.cy, false);
  return AddIcon(rec);
}

// The record leaves the table under the lock and its bitmaps are deleted afterwards. A second call
// with the same handle finds nothing and answers FALSE.
BOOL DestroyIcon(HICON icon) {
  IconTable& t = Table();
  IconRecord rec;
  {
    std::lock_guard lock(t.mutex);
    auto it = t.icons.find(icon.Value());
    if (it == t.icons.end()) return FALSE;
    rec = it->second;
    t.icons.erase(it);
  }
  if (rec.color) DeleteObject(rec.color);
  if (rec.mask) DeleteObject(rec.mask);
  return TRUE;
}

BOOL GetIconInfo(HICON icon, PICONINFO info) {
  IconRecord rec;
  if (!info || !FindIcon(icon, &rec)) return FALSE;
  info->fIcon = rec.is_icon;
  info->xHotspot = rec.hot_x ? rec.hot_x : static_cast<DWORD>(rec.width / 2);
  info->yHotspot = rec.hot_y ? rec.hot_y : static_cast<DWORD>(rec.height / 2);
  // The caller receives fresh copies and has to delete them; the icon's own bitmaps stay in the
  // table.
  info->hbmMask = CopyScaled(rec.mask, rec.width, rec.height, true);
  info->hbmColor = rec.color ? CopyScaled(rec.color, rec.width, rec.height, false) : HBITMAP{};
  return TRUE;
}

BOOL DrawIconEx(HDC hdc, int x, int y, HICON icon, int cx, int cy, UINT, HBRUSH background, UINT flags) {
  IconRecord rec;
  if (!FindIcon(icon, &rec)) return FALSE;
  if (cx <= 0) cx = rec.width;
  if (cy <= 0) cy = rec.height;
  if (!flags) flags = DI_NORMAL;
  if (background) {
    RECT r{x, y, x + cx, y + cy};
    FillRect(hdc, &r, background);
  }
  HDC mem = CreateCompatibleDC(hdc);
  // Monochrome sources draw their 0 bits in the text colour: keep them black and white.
  COLORREF text = SetTextColor(hdc, RGB(0, 0, 0));
  COLORREF bk = SetBkColor(hdc, RGB(255, 255, 255));
  HGDIOBJ old = SelectObject(mem, rec.mask);
  // With both flags, the mask is ANDed first to clear the shape to black and the image is then
  // XORed in, so the order matters. With one flag alone, that bitmap is copied as it is.
  DWORD mask_rop = (flags & DI_IMAGE) ? SRCAND : SRCCOPY;
  if (flags & DI_MASK) StretchBlt(hdc, x, y, cx, cy, mem, 0, 0, rec.width, rec.height, mask_rop);
  if ((flags & DI_IMAGE) && rec.color) {
    SelectObject(mem, rec.color);
    StretchBlt(hdc, x, y, cx, cy, mem, 0, 0, rec.width, rec.height, (flags & DI_MASK) ? SRCINVERT : SRCCOPY);
  }
  // The DC's former bitmap goes back in, so the icon's bitmap is free for the next draw.
  SelectObject(mem, old);
  SetTextColor(hdc, text);
  SetBkColor(hdc, bk);
  DeleteDC(mem);
  return TRUE;
}

BOOL DrawIcon(HDC hdc, int x, int y, HICON icon) { return DrawIconEx(hdc, x, y, icon, 0, 0, 0, HBRUSH{}, DI_NORMAL); }

HANDLE LoadImage(HINSTANCE module, LPCSTR name, UINT type, int cx, int cy, UINT) {
  if (type == IMAGE_BITMAP) return HandleCast<HANDLE>(LoadBitmap(module, name));
  if (type != IMAGE_ICON) return nullptr;
  // A size of zero or less means the system icon size, which is how LoadIcon asks for it.
  if (cx <= 0) cx = GetSystemMetrics(SM_CXICON);
  if (cy <= 0) cy = GetSystemMetrics(SM_CYICON);
  if (!module && IS_INTRESOURCE(name)) {
    return HandleCast<HANDLE>(StandardIcon(static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name))));
  }
  HRSRC res = FindResource(module, name, RT_GROUP_ICON);
  if (!res) return nullptr;
  HGLOBAL data = LoadResource(module, res);
  const BYTE* bytes = static_cast<const BYTE*>(LockResource(data));
  if (!bytes) return nullptr;
  return HandleCast<HANDLE>(IconFromFile(bytes, SizeofResource(module, res), cx, cy));
}

HICON LoadIcon(HINSTANCE module, LPCSTR name) {
  return HandleCast<HICON>(LoadImage(module, name, IMAGE_ICON, 0, 0, LR_DEFAULTSIZE));
}

// The resource is parsed and checked before a bitmap is made, and bad data gives null. The result
// is in the screen's format and belongs to the caller.
HBITMAP LoadBitmap(HINSTANCE module, LPCSTR name) {
  HRSRC res = FindResource(module, name, RT_BITMAP);
  if (!res) return nullptr;
  const BYTE* dib = static_cast<const BYTE*>(LockResource(LoadResource(module, res)));
  lumaro::gdi::PackedDib parsed;
  if (!lumaro::gdi::ReadPackedDib(dib, SizeofResource(module, res), &parsed)) return nullptr;
  HDC screen = lumaro::gdi::GetScreenDC();
  HBITMAP bitmap = CreateDIBitmap(screen, &parsed.header, CBM_INIT, parsed.pixels,
                                  reinterpret_cast<BITMAPINFO*>(&parsed.header), DIB_RGB_COLORS);
  DeleteDC(screen);
  return bitmap;
}
