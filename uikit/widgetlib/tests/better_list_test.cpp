// The sortable list: column widths from descriptions and the INI file,
// header clicks, anchored Shift-clicks, the parent's notifications, Tab and
// the ellipsis.
#include <algorithm>
#include <cstring>
#include <vector>

#include "uikit/widgetlib/better_list_ctrl.h"
#include "uikit/widgetlib/tests/link_service_fixture.h"

namespace {

constexpr UINT kHost = 650;
constexpr UINT kList = 700;

class CRecordList : public CBetterListCtrl {
 public:
  std::vector<std::pair<int, int>> sorts;
  int SortList(int column, int order) override {
    sorts.emplace_back(column, order);
    return 1;
  }
  void GetDisplayString(DWORD data, int column, CString& text) override {
    text.Format(column == 0 ? "Record number %u with a long name" : "%u", data);
  }
  using CBetterListCtrl::GetCursorIndex;
};

class CHostDialog : public CDialog {
 public:
  std::vector<UINT> codes;
  BOOL OnNotify(WPARAM, LPARAM lparam, LRESULT* result) override {
    codes.push_back(reinterpret_cast<const NMHDR*>(lparam)->code);
    *result = 0;
    return TRUE;
  }
  int Count(UINT code) const { return static_cast<int>(std::count(codes.begin(), codes.end(), code)); }
};

const tagCOLUMN_INFO kColumns[] = {
    {0, 1, 120, LVCFMT_LEFT, 0}, {0, 2, 25, LVCFMT_RIGHT, 1}, {0, 7, 999, LVCFMT_CENTER, 2}};

class BetterListTest : public widgetlib::test::LinkServiceTest {
 protected:
  void Open(CRecordList& list) {
    ASSERT_TRUE(host_.Create(kHost));
    RECT r{5, 5, 305, 205};
    ASSERT_TRUE(list.Create(WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_OWNERDRAWFIXED, r, &host_, kList));
    RECT b{5, 210, 60, 230};
    ASSERT_TRUE(ok_.Create("Button", "OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP, b, &host_, IDOK));
  }
  // A click in a column, on a row.
  static void ClickCell(CRecordList& list, int row, int x, std::initializer_list<int> held = {}) {
    RECT r{};
    list.GetItemRect(row, &r, LVIR_BOUNDS);
    lumaro::dialog::Click(list.m_hWnd, POINT{x, (r.top + r.bottom) / 2}, held);
  }
  CHostDialog host_;
  CWnd ok_;
};

TEST_F(BetterListTest, ColumnWidthsFromDescriptionsAndStoredValues) {
  const char* ini = "C:\\lists.ini";
  WritePrivateProfileString("Log", "Column0Width", "0", ini);
  WritePrivateProfileString("Log", "Column1Width", "33", ini);
  CRecordList stored;
  stored.SetIniInfo(ini, "Log");
  Open(stored);
  EXPECT_EQ(stored.InitializeColumns(3, kColumns), 2);
  RECT client{};
  stored.GetClientRect(&client);
  int usable = client.right - GetSystemMetrics(SM_CXVSCROLL) + 1;
  EXPECT_EQ(stored.GetColumnWidth(0), 120);  // a stored 0 falls back
  EXPECT_EQ(stored.GetColumnWidth(1), 33);
  EXPECT_EQ(stored.GetColumnWidth(2), 50);
  stored.SetColumnWidth(2, 77);
  stored.m_nSortColumn = 1;
  stored.m_nSortOrder = 0;
  stored.SaveDlgSettings();
  EXPECT_EQ(GetPrivateProfileInt("Log", "Column2Width", 0, ini), 77u);
  EXPECT_EQ(static_cast<int>(GetPrivateProfileInt("Log", "SortColumn", 9, ini)), 1);
  EXPECT_EQ(static_cast<int>(GetPrivateProfileInt("Log", "SortOrder", 9, ini)), 0);
  host_.DestroyWindow();

  CRecordList plain;  // no INI file: the stored values are ignored
  Open(plain);
  plain.InitializeColumns(3, kColumns);
  EXPECT_EQ(plain.GetColumnWidth(1), usable * 25 / 100);
  EXPECT_EQ(plain.InitializeColumns(0, kColumns), 0);
}

TEST_F(BetterListTest, HeaderClicksSortAndToggle) {
  CRecordList list;
  Open(list);
  list.InitializeColumns(3, kColumns);
  lumaro::dialog::Click(list.m_hWnd, POINT{130, 3});  // column 1's header
  lumaro::dialog::Click(list.m_hWnd, POINT{130, 3});
  lumaro::dialog::Click(list.m_hWnd, POINT{10, 3});
  const std::vector<std::pair<int, int>> expected = {{1, 1}, {1, 0}, {0, 1}};
  EXPECT_EQ(list.sorts, expected);
  list.SortView(0);
  EXPECT_EQ(list.sorts.back(), std::make_pair(0, 1));
}

TEST_F(BetterListTest, ShiftClickSelectsFromTheAnchor) {
  CRecordList list;
  Open(list);
  list.InitializeColumns(3, kColumns);
  for (DWORD d = 1; d <= 8; ++d) EXPECT_EQ(list.AddEntry(d * 10, 0), static_cast<int>(d - 1));
  EXPECT_EQ(list.FindEntry(50), 4);
  EXPECT_EQ(list.GetEntryData(4), 50u);
  EXPECT_EQ(list.FindEntry(99), -1);
  for (int x : {200, 10}) {  // a later column, where the list finds no item, and the first
    SCOPED_TRACE(x);
    list.SetSel(-1, FALSE);
    list.m_nAnchorIndex = -1;
    ClickCell(list, 1, x);
    ClickCell(list, 4, x, {VK_SHIFT});
    int selected[8];
    int n = list.GetSelItems(8, selected);
    EXPECT_EQ(std::vector<int>(selected, selected + n), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(list.m_nAnchorIndex, 1);
    EXPECT_EQ(list.m_nCursorIndex, 4);
  }
  EXPECT_EQ(host_.Count(kListSelChange), 4);
  // Ctrl toggles one row.
  ClickCell(list, 2, 200, {VK_CONTROL});
  EXPECT_FALSE(list.GetItemState(2, LVIS_SELECTED));
  EXPECT_EQ(list.SetSel(-1, TRUE), 0);
  EXPECT_EQ(list.GetSelItems(3, std::vector<int>(3).data()), 3);
  EXPECT_TRUE(list.DeleteEntry(0));
  EXPECT_EQ(list.GetItemCount(), 7);
  list.DeleteAllItems();
  EXPECT_EQ(list.SetSel(-1, TRUE), 0);
  EXPECT_EQ(list.SetSel(-1, FALSE), -1);
}

TEST_F(BetterListTest, KeysNotifyTheParentAndTabLeaves) {
  CRecordList list;
  Open(list);
  list.InitializeColumns(3, kColumns);
  for (DWORD d = 1; d <= 3; ++d) list.AddEntry(d, 0);
  SetFocus(list.m_hWnd);
  lumaro::dialog::PressKey(VK_DOWN);
  lumaro::dialog::PressKey(VK_DELETE);
  lumaro::dialog::TypeText("a");
  EXPECT_EQ(host_.Count(kListSelChange), 2);
  EXPECT_EQ(host_.Count(kListDeleteKey), 1);
  lumaro::dialog::PressKey(VK_TAB);
  EXPECT_EQ(GetFocus(), ok_.m_hWnd);
}

TEST_F(BetterListTest, EllipsisFitsTheCell) {
  HDC dc = GetDC(HWND());
  HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  auto width = [&](const char* text) {
    SIZE s{};
    GetTextExtentPoint32(dc, text, static_cast<int>(std::strlen(text)), &s);
    return static_cast<int>(s.cx);
  };
  char text[64] = "A text much too long for its cell";
  ASSERT_TRUE(CBetterListCtrl::CalcStringEllipsis(dc, text, sizeof text, 60));
  std::string cut = text;
  EXPECT_EQ(cut.substr(cut.size() - 3), "...");
  EXPECT_LE(width(text), 56);
  char fits[16] = "Hi";
  EXPECT_TRUE(CBetterListCtrl::CalcStringEllipsis(dc, fits, sizeof fits, 60));
  EXPECT_STREQ(fits, "Hi");
  // Narrower than the margin: nothing fits, and the text is left alone.
  char narrow[16] = "Hello";
  EXPECT_FALSE(CBetterListCtrl::CalcStringEllipsis(dc, narrow, sizeof narrow, 3));
  EXPECT_STREQ(narrow, "Hello");
  // Double-byte characters are cut whole.
  ASSERT_TRUE(lumaro::SetRootCodePage(932));
  char wide[64] = "\x82\xa0\x82\xa0\x82\xa0\x82\xa0\x82\xa0\x82\xa0\x82\xa0\x82\xa0\x82\xa0\x82\xa0";
  ASSERT_TRUE(CBetterListCtrl::CalcStringEllipsis(dc, wide, sizeof wide, 40));
  std::string w = wide;
  EXPECT_EQ((w.size() - 3) % 2, 0u) << w.size();
  SelectObject(dc, old);
  ReleaseDC(HWND(), dc);
}

TEST_F(BetterListTest, RowsAreDrawnByTheControl) {
  CRecordList list;
  Open(list);
  list.InitializeColumns(3, kColumns);
  list.AddEntry(7, 0);
  list.AddEntry(8, 0);
  list.SetSel(1, TRUE);
  lumaro::dialog::WriteWindowImage(host_.m_hWnd, std::string(::testing::TempDir()) + "/better_list.png");
  RECT row{};
  list.GetItemRect(1, &row, LVIR_BOUNDS);
  HDC dc = GetDC(list.m_hWnd);
  EXPECT_EQ(GetPixel(dc, row.left + 125, row.top + 1), GetSysColor(COLOR_HIGHLIGHT));
  list.GetItemRect(0, &row, LVIR_BOUNDS);
  EXPECT_EQ(GetPixel(dc, row.left + 125, row.top + 1), GetSysColor(COLOR_WINDOW));
  ReleaseDC(list.m_hWnd, dc);
}

}  // namespace
