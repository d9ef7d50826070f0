/*
 * Keeps image lists as plain pixel arrays in a process-wide map from handle value to list, so no
 * GDI object outlives the call that made it. Transparency is settled when an image goes in:
 * bitmaps through AddFrom and icons through two drawings both store a marker colour in place of
 * transparent pixels. Drawing then needs just those arrays, the target's background colour and the
 * system highlight. Calls other than creating and destroying look the handle up first and report
 * failure, or a count of 0, when it is unknown.
 */
#include "platform/dialog/image_list.h"

#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/window_dc.h"
#include "platform/paint/icons.h"

namespace {

struct ImageList {
  int cx = 16;
  int cy = 16;
  bool masked = false;
  // Per image, cx x cy pixels; a transparent pixel is kTransparent.
  std::vector<std::vector<COLORREF>> images;
};

// RGB() leaves the top byte zero (white is 0x00FFFFFF), so no real colour can be mistaken for this
// marker.
constexpr COLORREF kTransparent = 0xFF000000u;

// Guards the map and the id counter; a list's images are read and changed outside it.
std::mutex lists_lock;
std::map<std::uint32_t, std::shared_ptr<ImageList>> lists;
std::uint32_t next_list = 1;

// The returned shared_ptr keeps the list alive for the caller even if ImageList_Destroy erases it
// from the map meanwhile.
std::shared_ptr<ImageList> Find(HIMAGELIST h) {
  std::lock_guard<std::mutex> guard(lists_lock);
  auto it = lists.find(h.Value());
  return it == lists.end() ? nullptr : it->second;
}

template <typename IsTransparent>
int AddFrom(HIMAGELIST h, HBITMAP image, IsTransparent transparent) {
  auto list = Find(h);
  if (!list || !image) return -1;
  BITMAP info{};
  if (!GetObjectA(image, sizeof info, &info) || info.bmWidth < list->cx || info.bmHeight < list->cy) return -1;
  HDC dc = CreateCompatibleDC(HDC());
  HGDIOBJ old = SelectObject(dc, image);
  int first = static_cast<int>(list->images.size());
  // Whole images only: a bitmap 50 wide in a list of 16 gives 50 / 16 = 3 images, and the last 2
  // columns are ignored, as are rows below cy. The size check above ensures at least one.
  for (int n = 0; n < info.bmWidth / list->cx; ++n) {
    std::vector<COLORREF> pixels(static_cast<std::size_t>(list->cx * list->cy));
    for (int y = 0; y < list->cy; ++y) {
      for (int x = 0; x < list->cx; ++x) {
        int sx = n * list->cx + x;
        COLORREF c = GetPixel(dc, sx, y);
        // The test gets sx, the column in the whole strip, so that a mask laid out like the bitmap
        // is read at the matching pixel. An unmasked list skips it and stores every pixel as
        // opaque.
        pixels[static_cast<std::size_t>(y * list->cx + x)] = list->masked && transparent(sx, y, c) ? kTransparent : c;
      }
    }
    list->images.push_back(std::move(pixels));
  }
  SelectObject(dc, old);
  DeleteDC(dc);
  return first;
}

}  // namespace

// Each side must be 1 to 256, otherwise a null handle comes back; the initial and grow counts are
// ignored.
HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int, int) {
  if (cx <= 0 || cy <= 0 || cx > 256 || cy > 256) return HIMAGELIST();
  auto list = std::make_shared<ImageList>();
  list->cx = cx;
  list->cy = cy;
  list->masked = flags & ILC_MASK;
  std::lock_guard<std::mutex> guard(lists_lock);
  std::uint32_t id = next_list++;
  lists[id] = list;
  return HIMAGELIST::FromValue(id);
}

BOOL ImageList_Destroy(HIMAGELIST h) {
  std::lock_guard<std::mutex> guard(lists_lock);
  return lists.erase(h.Value()) ? TRUE : FALSE;
}

int ImageList_Add(HIMAGELIST h, HBITMAP image, HBITMAP mask) {
  if (!mask) return AddFrom(h, image, [](int, int, COLORREF) { return false; });
  HDC dc = CreateCompatibleDC(HDC());
  HGDIOBJ old = SelectObject(dc, mask);
  // The lambda reads the mask through dc, so the mask has to stay selected until AddFrom returns.
  int result = AddFrom(h, image, [&](int x, int y, COLORREF) { return GetPixel(dc, x, y) == RGB(255, 255, 255); });
  SelectObject(dc, old);
  DeleteDC(dc);
  return result;
}

int ImageList_AddMasked(HIMAGELIST h, HBITMAP image, COLORREF mask_color) {
  return AddFrom(h, image, [&](int, int, COLORREF c) { return c == mask_color; });
}

int ImageList_ReplaceIcon(HIMAGELIST h, int index, HICON icon) {
  auto list = Find(h);
  if (!list || index < -1 || index >= static_cast<int>(list->images.size())) return -1;
  // The icon drawn at the list's size: its mask (white where transparent), then its image.
  HDC screen = lumaro::gdi::GetScreenDC();
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP canvas = CreateCompatibleBitmap(screen, list->cx, list->cy);
  DeleteDC(screen);
  HGDIOBJ old = SelectObject(dc, canvas);
  std::vector<COLORREF> pixels(static_cast<std::size_t>(list->cx * list->cy));
  bool drawn = DrawIconEx(dc, 0, 0, icon, list->cx, list->cy, 0, HBRUSH(), DI_MASK);
  // Both drawings share one canvas, so the mask is copied out here before the image is drawn over
  // it.
  std::vector<bool> clear(pixels.size());
  for (int y = 0; drawn && y < list->cy; ++y)
    for (int x = 0; x < list->cx; ++x) clear[static_cast<std::size_t>(y * list->cx + x)] = GetPixel(dc, x, y) != 0;
  drawn = drawn && DrawIconEx(dc, 0, 0, icon, list->cx, list->cy, 0, HBRUSH(), DI_IMAGE);
  const COLORREF window = GetSysColor(COLOR_WINDOW);
  for (int y = 0; drawn && y < list->cy; ++y) {
    for (int x = 0; x < list->cx; ++x) {
      const std::size_t at = static_cast<std::size_t>(y * list->cx + x);
      // The window colour is stored as a pixel, so a later change of system colours does not reach
      // images already added.
      pixels[at] = !clear[at] ? GetPixel(dc, x, y) : list->masked ? kTransparent : window;
    }
  }
  SelectObject(dc, old);
  DeleteObject(canvas);
  DeleteDC(dc);
  // Tested only after the GDI objects are released, and before the list is touched, so a failed
  // drawing leaves its images as they were.
  if (!drawn) return -1;
  if (index == -1) {
    list->images.push_back(std::move(pixels));
    return static_cast<int>(list->images.size()) - 1;
  }
  list->images[static_cast<std::size_t>(index)] = std::move(pixels);
  return index;
}

BOOL ImageList_Remove(HIMAGELIST h, int index) {
  auto list = Find(h);
  if (!list || index < -1 || index >= static_cast<int>(list->images.size())) return FALSE;
  if (index == -1) {
    list->images.clear();
  } else {
    list->images.erase(list->images.begin() + index);
  }
  return TRUE;
}

int ImageList_GetImageCount(HIMAGELIST h) {
  auto list = Find(h);
  return list ? static_cast<int>(list->images.size()) : 0;
}

BOOL ImageList_GetIconSize(HIMAGELIST h, int* cx, int* cy) {
  auto list = Find(h);
  if (!list) return FALSE;
  if (cx) *cx = list->cx;
  if (cy) *cy = list->cy;
  return TRUE;
}

BOOL ImageList_Draw(HIMAGELIST h, int index, HDC dc, int x, int y, UINT style) {
  auto list = Find(h);
  if (!list || index < 0 || index >= static_cast<int>(list->images.size())) return FALSE;
  COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
  const auto& pixels = list->images[static_cast<std::size_t>(index)];
  for (int j = 0; j < list->cy; ++j) {
    for (int i = 0; i < list->cx; ++i) {
      COLORREF c = pixels[static_cast<std::size_t>(j * list->cx + i)];
      if (c == kTransparent) {
        if (style & ILD_TRANSPARENT) continue;
        c = GetBkColor(dc);
      }
      if (style & ILD_BLEND50) {
        // Averages each channel, rounding down: 255 with a highlight of 120 gives 375 / 2 = 187.
        // Background filled in for a transparent pixel is blended too, while pixels skipped by
        // ILD_TRANSPARENT are left alone.
        c = RGB((GetRValue(c) + GetRValue(highlight)) / 2, (GetGValue(c) + GetGValue(highlight)) / 2,
                (GetBValue(c) + GetBValue(highlight)) / 2);
      }
      SetPixel(dc, x + i, y + j, c);
    }
  }
  return TRUE;
}
