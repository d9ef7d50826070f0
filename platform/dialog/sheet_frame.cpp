/*
 * Measures the pages, then lays out a dialog template in dialog units that has room for the
 * largest. The pages are only read for size and font; the result holds the tab control and the
 * buttons, not the pages.
 */
#include "platform/dialog/sheet_frame.h"

#include <algorithm>

#include "platform/dialog/dialog.h"

namespace lumaro::dialog {
namespace {

constexpr int kMargin = 7;
// What the tab control adds around the pages, in dialog units: its edges
// and padding at the sides, and the row of tabs above as well at the top.
constexpr int kTabFrameX = 8;
constexpr int kTabFrameY = 20;
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 14;
constexpr int kButtonGap = 6;

}  // namespace

DialogTemplate SheetFrameTemplate(const std::string& caption, const std::vector<const DialogTemplate*>& pages,
                                  std::span<const SheetButton> buttons, int tab_id) {
  DialogTemplate sheet;
  sheet.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  sheet.caption = caption;
  int width = 0, height = 0;
  for (const DialogTemplate* t : pages) {
    // A width of 0 marks that no page has been measured yet. With no pages the template keeps its
    // own font defaults.
    if (width == 0) {
      sheet.face = t->face;
      sheet.point_size = t->point_size;
      sheet.weight = t->weight;
    }
    width = std::max<int>(width, t->cx);
    height = std::max<int>(height, t->cy);
  }
  const int count = static_cast<int>(buttons.size());
  const int tab_cx = width + kTabFrameX, tab_cy = height + kTabFrameY;
  const int buttons_y = kMargin + tab_cy + kMargin;
  // The wider of the tab control and the button row decides. A page 100 wide needs 122, but three
  // buttons need 175, so the sheet is 175 wide.
  sheet.cx = static_cast<std::int16_t>(std::max(tab_cx + 2 * kMargin, count * (kButtonWidth + kButtonGap) + kMargin));
  sheet.cy = static_cast<std::int16_t>(buttons_y + kButtonHeight + kMargin);
  DialogItemTemplate tab;
  tab.class_name = WC_TABCONTROL;
  tab.id = static_cast<std::uint16_t>(tab_id);
  tab.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
  tab.x = kMargin;
  tab.y = kMargin;
  tab.cx = static_cast<std::int16_t>(tab_cx);
  tab.cy = static_cast<std::int16_t>(tab_cy);
  // Items are tabbed through in template order: first the tabs, then the buttons as given.
  sheet.items.push_back(tab);
  // Counts back from the right margin: in a sheet 222 wide, three buttons start at 53, 109 and
  // 165, and the last ends at 215.
  int x = sheet.cx - kMargin - count * kButtonWidth - (count - 1) * kButtonGap;
  for (const SheetButton& b : buttons) {
    DialogItemTemplate item;
    item.class_name = "Button";
    item.text = b.text;
    item.id = static_cast<std::uint16_t>(b.id);
    item.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | b.style;
    item.x = static_cast<std::int16_t>(x);
    item.y = static_cast<std::int16_t>(buttons_y);
    item.cx = kButtonWidth;
    item.cy = kButtonHeight;
    sheet.items.push_back(item);
    x += kButtonWidth + kButtonGap;
  }
  return sheet;
}

}  // namespace lumaro::dialog
