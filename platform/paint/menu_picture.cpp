// The menu picture of menu_picture.h: sized from the texts in the menu
// font, each pop-up on its own panel, drawn into one bitmap.
#include "platform/paint/menu_picture.h"

#include <algorithm>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/window_dc.h"

namespace lumaro::user {
namespace {

// Turns a menu into a PNG in two passes that share the same row heights. A Panel is measured for
// the menu and, if asked for, one for its opened submenu; then a bitmap just large enough for both
// is made and the panels are drawn into it in order. Measuring needs the menu font already
// selected in the DC, and drawing relies on that same font and on a transparent background mode.
// The drawing helpers leave the DC's pen and brush selected as they found them.
constexpr int kItemHeight = 18, kSeparatorHeight = 8, kBorder = 3, kTextLeft = 18, kTextRight = 22;
constexpr COLORREF kFace = RGB(192, 192, 192), kShadow = RGB(128, 128, 128), kLight = RGB(255, 255, 255),
                   kDark = RGB(0, 0, 0), kHighlight = RGB(0, 0, 128);

// Holds a pointer to the items, not a copy, so the menu must outlive the panel. x and y are bitmap
// coordinates.
struct Panel {
  const std::vector<ShownMenuItem>* items;
  int x, y, width, height;
  int open;  // the highlighted item, -1 none
};

int ItemHeight(const ShownMenuItem& item) { return item.separator ? kSeparatorHeight : kItemHeight; }

Panel Measure(HDC dc, const std::vector<ShownMenuItem>& items, int x, int y, int open) {
  // 60 is the least width, which an empty menu gets too. A 50 pixel text gives 50 + 18 + 22 + 6 =
  // 96; three items and a separator give a height of 6 + 54 + 8 = 68.
  int width = 60, height = 2 * kBorder;
  for (const ShownMenuItem& item : items) {
    height += ItemHeight(item);
    if (item.separator) continue;
    SIZE size{};
    GetTextExtentPoint32(dc, item.text.c_str(), static_cast<int>(item.text.size()), &size);
    width = std::max(width, static_cast<int>(size.cx) + kTextLeft + kTextRight + 2 * kBorder);
  }
  return {&items, x, y, width, height, open};
}

// The end point itself is not drawn, as LineTo stops one pixel short of it; callers add 1 where
// the last pixel counts.
void Line(HDC dc, COLORREF color, int x1, int y1, int x2, int y2) {
  HPEN pen = CreatePen(PS_SOLID, 1, color);
  HGDIOBJ old = SelectObject(dc, pen);
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
  // The pen must be out of the DC before it is deleted.
  SelectObject(dc, old);
  DeleteObject(pen);
}

void Fill(HDC dc, const RECT& r, COLORREF color) {
  HBRUSH brush = CreateSolidBrush(color);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

void Text(HDC dc, const std::string& text, RECT r, COLORREF color) {
  SetTextColor(dc, color);
  DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
}

void Arrow(HDC dc, int right, int middle, COLORREF color) {
  HBRUSH brush = CreateSolidBrush(color);
  HPEN pen = CreatePen(PS_SOLID, 1, color);
  HGDIOBJ old_brush = SelectObject(dc, brush), old_pen = SelectObject(dc, pen);
  POINT points[] = {{right - 4, middle - 4}, {right, middle}, {right - 4, middle + 4}};
  Polygon(dc, points, 3);
  SelectObject(dc, old_brush);
  SelectObject(dc, old_pen);
  DeleteObject(brush);
  DeleteObject(pen);
}

void Draw(HDC dc, const Panel& p) {
  int right = p.x + p.width - 1, bottom = p.y + p.height - 1;
  Fill(dc, RECT{p.x, p.y, p.x + p.width, p.y + p.height}, kFace);
  // The raised border: light above and left, shadow below and right.
  Line(dc, kFace, p.x, p.y, right, p.y);
  Line(dc, kFace, p.x, p.y, p.x, bottom);
  Line(dc, kLight, p.x + 1, p.y + 1, right - 1, p.y + 1);
  Line(dc, kLight, p.x + 1, p.y + 1, p.x + 1, bottom - 1);
  Line(dc, kShadow, p.x + 1, bottom - 1, right, bottom - 1);
  Line(dc, kShadow, right - 1, p.y + 1, right - 1, bottom);
  // Drawn last and one pixel further, so that the dark edges own the bottom right corner.
  Line(dc, kDark, p.x, bottom, right + 1, bottom);
  Line(dc, kDark, right, p.y, right, bottom + 1);
  int y = p.y + kBorder;
  for (int i = 0; i < static_cast<int>(p.items->size()); ++i) {
    const ShownMenuItem& item = (*p.items)[static_cast<std::size_t>(i)];
    int h = ItemHeight(item);
    if (item.separator) {
      Line(dc, kShadow, p.x + kBorder, y + 3, right - kBorder, y + 3);
      Line(dc, kLight, p.x + kBorder, y + 4, right - kBorder, y + 4);
    } else {
      bool lit = i == p.open;
      RECT row{p.x + kBorder, y, right - kBorder + 1, y + h};
      if (lit) Fill(dc, row, kHighlight);
      // The text starts at p.x + 18 and ends at p.x + width - 25, which leaves it width - 43
      // pixels: 3 more than the widest text needs.
      RECT text{row.left + kTextLeft - kBorder, y, row.right - kTextRight, y + h};
      // The light copy goes down first, one pixel right and below, and the shadow copy over it. A
      // highlighted grey item skips this and is drawn in plain white.
      if (item.grayed && !lit) {
        RECT etched = text;
        OffsetRect(&etched, 1, 1);
        Text(dc, item.text, etched, kLight);
        Text(dc, item.text, text, kShadow);
      } else {
        Text(dc, item.text, text, lit ? kLight : item.grayed ? kShadow : kDark);
      }
      if (item.popup) Arrow(dc, row.right - 6, y + h / 2, lit ? kLight : kDark);
    }
    y += h;
  }
}

int ItemTop(const Panel& p, int index) {
  int y = p.y + kBorder;
  for (int i = 0; i < index; ++i) y += ItemHeight((*p.items)[static_cast<std::size_t>(i)]);
  return y;
}

}  // namespace

bool WriteMenuPng(const ShownMenu& menu, const std::string& path, int open_item) {
  HDC dc = CreateCompatibleDC(HDC{});
  if (!dc) return false;
  HGDIOBJ old_font = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  // An index out of range or an item without a submenu counts as none open, so nothing is
  // highlighted either.
  bool opens = open_item >= 0 && open_item < static_cast<int>(menu.items.size()) &&
               menu.items[static_cast<std::size_t>(open_item)].popup;
  std::vector<Panel> panels{Measure(dc, menu.items, 0, 0, opens ? open_item : -1)};
  if (opens) {
    const Panel& top = panels[0];
    // The submenu overlaps the right border, and its first row lines up with the opened item: for
    // item 1 below a plain item, ItemTop is 21, the panel starts at 18 and its first row at 21.
    // `top` must not be used after this call, since push_back may move the panels.
    panels.push_back(Measure(dc, menu.items[static_cast<std::size_t>(open_item)].items, top.width - kBorder,
                             ItemTop(top, open_item) - kBorder, -1));
  }
  int width = 0, height = 0;
  for (const Panel& p : panels) {
    width = std::max(width, p.x + p.width);
    height = std::max(height, p.y + p.height);
  }
  HDC screen = lumaro::gdi::GetScreenDC();
  // Made from the screen DC, because a new memory DC holds a monochrome bitmap and would give
  // another one.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  bool written = false;
  if (bitmap) {
    HGDIOBJ old_bitmap = SelectObject(dc, bitmap);
    // The ground around the panels: a desktop teal, as behind a menu.
    Fill(dc, RECT{0, 0, width, height}, RGB(0, 128, 128));
    SetBkMode(dc, TRANSPARENT);
    // In this order the submenu covers the menu's edge.
    for (const Panel& p : panels) Draw(dc, p);
    SelectObject(dc, old_bitmap);
    written = lumaro::gdi::WriteBitmapPng(bitmap, path);
    DeleteObject(bitmap);
  }
  SelectObject(dc, old_font);
  DeleteDC(dc);
  return written;
}

}  // namespace lumaro::user
