// The report-view list: scrolling to every row (scroll bar, keys, wheel,
// LVM_ENSUREVISIBLE) with hits and row rectangles following the top index,
// and header titles that end in "..." when they do not fit.
#include <gtest/gtest.h>

#include <string>

#include "platform/dialog/dialog.h"
#include "platform/dialog/scripted_input.h"
#include "platform/gdi/gdi.h"
#include "platform/paint/paint.h"
#include "platform/testing/test_root.h"

namespace lumaro::dialog::test {
namespace {

constexpr int kRows = 14;
constexpr int kWidth = 200, kHeight = 120;

class ListViewTest : public lumaro::test::RootedTest {
 protected:
  void SetUp() override {
    top_ = CreateWindow("Static", "", WS_POPUP, 0, 0, 240, 160, nullptr, nullptr, nullptr, nullptr);
    list_ = CreateWindow(WC_LISTVIEW, "", WS_CHILD | WS_VISIBLE | LVS_REPORT, 10, 10, kWidth, kHeight, top_, nullptr,
                         nullptr, nullptr);
    ASSERT_TRUE(top_ && list_);
    font_ = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
    SendMessage(list_, WM_SETFONT, font_.Value(), FALSE);
    AddColumn(0, "Name", 120, LVCFMT_LEFT);
    AddColumn(1, "Pages sent", 40, LVCFMT_RIGHT);
    for (int i = 0; i < kRows; ++i) {
      std::string text = "Row " + std::to_string(i);
      LVITEM item{};
      item.mask = LVIF_TEXT | LVIF_PARAM;
      item.iItem = i;
      item.pszText = text.data();
      item.lParam = i;
      SendMessage(list_, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item));
    }
  }
  void TearDown() override {
    DestroyWindow(top_);
    DeleteObject(font_);
  }
  void AddColumn(int index, const char* title, int width, int format) {
    LVCOLUMN c{};
    c.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
    c.fmt = format;
    c.cx = width;
    c.pszText = const_cast<char*>(title);
    SendMessage(list_, LVM_INSERTCOLUMN, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&c));
  }
  int Top() const { return static_cast<int>(SendMessage(list_, LVM_GETTOPINDEX, 0, 0)); }
  int PerPage() const { return static_cast<int>(SendMessage(list_, LVM_GETCOUNTPERPAGE, 0, 0)); }
  RECT Row(int index) const {
    RECT r{};
    SendMessage(list_, LVM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
    return r;
  }
  int Hit(POINT p) const {
    LVHITTESTINFO h{};
    h.pt = p;
    return static_cast<int>(SendMessage(list_, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&h)));
  }
  int Focused() const { return static_cast<int>(SendMessage(list_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED)); }

  HWND top_, list_;
  HFONT font_;
};

TEST_F(ListViewTest, EveryRowCanBeScrolledIntoView) {
  const int page = PerPage();
  ASSERT_GT(page, 2);
  ASSERT_LT(page, kRows);
  const int last_top = kRows - page;
  const int bar = GetSystemMetrics(SM_CXVSCROLL);
  EXPECT_EQ(Top(), 0);
  // The scroll bar: the lower arrow a row down, the track below the thumb a
  // page on (no further than the last page), the upper arrow a row back.
  Click(list_, POINT{kWidth - bar / 2, kHeight - 2});
  EXPECT_EQ(Top(), 1);
  Click(list_, POINT{kWidth - bar / 2, kHeight - bar - 2});
  EXPECT_EQ(Top(), std::min(1 + page, last_top));
  Click(list_, POINT{kWidth - bar / 2, 2});
  EXPECT_EQ(Top(), std::min(1 + page, last_top) - 1);
  // Rows, hits and clicks follow the top index.
  RECT first = Row(Top());
  EXPECT_EQ(Row(0).top, first.top - Top() * (first.bottom - first.top));
  EXPECT_EQ(Hit(POINT{5, first.top + 1}), Top());
  EXPECT_EQ(Hit(POINT{kWidth - bar / 2, first.top + 1}), -1);  // on the scroll bar
  // The wheel, three rows a notch.
  SendMessage(list_, LVM_ENSUREVISIBLE, 0, FALSE);
  EXPECT_EQ(Top(), 0);
  SendMessage(list_, WM_MOUSEWHEEL, MAKELONG(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
  EXPECT_EQ(Top(), 3);
  // The keys move the focus and bring it into view: End shows the last row,
  // Home the first; Page Down goes to the last row in view, then a page on.
  Click(list_, POINT{5, Row(Top()).top + 1});
  PressKey(VK_END);
  EXPECT_EQ(Focused(), kRows - 1);
  EXPECT_EQ(Top(), last_top);
  RECT last = Row(kRows - 1);
  EXPECT_LE(last.bottom, kHeight);
  PressKey(VK_HOME);
  EXPECT_EQ(Top(), 0);
  PressKey(VK_NEXT);
  EXPECT_EQ(Focused(), page - 1);
  EXPECT_EQ(Top(), 0);
  PressKey(VK_NEXT);
  EXPECT_EQ(Focused(), 2 * page - 2);
  EXPECT_EQ(Top(), page - 1);
  // Fewer rows than the view holds: back at the top, no scroll bar.
  for (int i = kRows - 1; i >= 2; --i) SendMessage(list_, LVM_DELETEITEM, static_cast<WPARAM>(i), 0);
  EXPECT_EQ(Top(), 0);
  RenderWindow(top_);
  HDC dc = GetDC(list_);
  EXPECT_EQ(GetPixel(dc, kWidth - bar / 2, kHeight - 4), GetSysColor(COLOR_WINDOW));
  ReleaseDC(list_, dc);
}

TEST_F(ListViewTest, AHeaderTitleThatDoesNotFitEndsInAnEllipsis) {
  RenderWindow(top_);
  // The second column's cell: from 120 to 160, text 4 pixels inside.
  RECT row0 = Row(0);
  RECT text{124, 0, 156, row0.top};
  HDC dc = GetDC(list_);
  HDC mem = CreateCompatibleDC(dc);
  HBITMAP expected = CreateCompatibleBitmap(dc, text.right - text.left, text.bottom);
  SelectObject(mem, expected);
  RECT all{0, 0, text.right - text.left, text.bottom};
  FillRect(mem, &all, GetSysColorBrush(COLOR_BTNFACE));
  SelectObject(mem, font_);
  SetBkMode(mem, TRANSPARENT);
  SetTextColor(mem, GetSysColor(COLOR_BTNTEXT));
  // "Pages sent" is 49 pixels wide in this font: it ends as "Pag...", at the right.
  DrawText(mem, "Pag...", -1, &all, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
  // Inside the cell's raised edge (two pixels at top and bottom).
  for (int y = 2; y < text.bottom - 2; ++y)
    for (int x = text.left; x < text.right; ++x)
      ASSERT_EQ(GetPixel(dc, x, y), GetPixel(mem, x - text.left, y)) << x << "," << y;
  DeleteDC(mem);
  DeleteObject(expected);
  ReleaseDC(list_, dc);
}

}  // namespace
}  // namespace lumaro::dialog::test
