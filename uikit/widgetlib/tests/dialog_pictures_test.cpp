// Pictures of the library's dialogs at their real sizes, from templates in the
// suite's dialog font ("MS Sans Serif" 8), written as PNG files to the test
// temp folder for a person to look at: a property sheet whose pages hold
// radio buttons, a check box, a scrolled edit, a disabled count with its
// arrows, bitmap buttons and a record list with more records than it shows.
// Each picture also checks the pixels that once showed a fault.
#include <string>

#include "uikit/widgetlib/better_list_ctrl.h"
#include "uikit/widgetlib/bitmap_palette_button.h"
#include "uikit/widgetlib/tests/link_service_fixture.h"

namespace {

constexpr DWORD kDevice = 3;
constexpr UINT kSheetCaption = 500;
constexpr UINT kScanPage = 800, kLogPage = 810, kDevicePage = 820;
enum : int { k100Dpi = 801, k200Dpi = 802, k300Dpi = 803, kCrop = 804, kFileName = 805, kCopies = 806,
             kCopiesSpin = 807, kCopyButton = 808, kScanButton = 809, kLogList = 811 };
// Bitmaps of the fixture module: a page picture, its mask and its greyed form.
constexpr UINT kCopy = 105, kCopyMask = 106, kCopyGrey = 107;

class CScanPage : public CVornePropertyPage {
 public:
  explicit CScanPage(HMODULE bitmaps)
      : CVornePropertyPage(kScanPage, kDevice, 0, nullptr, nullptr, TRUE),
        copy_(bitmaps, kCopy, kCopyMask, 0, 0, kCopyGrey, 0),
        scan_(bitmaps, kCopy, kCopyMask) {}
  BOOL OnInitDialog() override {
    CVornePropertyPage::OnInitDialog();
    copy_.SubclassDlgItem(kCopyButton, this);
    scan_.SubclassDlgItem(kScanButton, this);
    ::CheckRadioButton(m_hWnd, k100Dpi, k300Dpi, k200Dpi);
    ::CheckDlgButton(m_hWnd, kCrop, BST_CHECKED);
    ::SendDlgItemMessage(m_hWnd, kCopiesSpin, UDM_SETBUDDY, ::GetDlgItem(m_hWnd, kCopies).Value(), 0);
    return TRUE;
  }
  CBitmapPaletteButton copy_, scan_;
};

class CLogList : public CBetterListCtrl {
 public:
  void GetDisplayString(DWORD data, int column, CString& text) override {
    if (column == 0) text.Format("Recipient %u", data);
    if (column == 1) text.Format("12/%02u/1999", data);
    if (column == 2) text.Format("%u", data % 4 + 1);
  }
};

constexpr int kRecords = 14;

class CLogPage : public CVornePropertyPage {
 public:
  CLogPage() : CVornePropertyPage(kLogPage, kDevice, 0, nullptr, nullptr, TRUE) {}
  BOOL OnInitDialog() override {
    CVornePropertyPage::OnInitDialog();
    list_.SubclassDlgItem(kLogList, this);
    // The last column is narrower than its title.
    static const tagCOLUMN_INFO columns[] = {
        {830, 2, 55, LVCFMT_LEFT, 0}, {831, 2, 30, LVCFMT_LEFT, 1}, {832, 1, 40, LVCFMT_RIGHT, 2}};
    list_.InitializeColumns(3, columns);
    for (DWORD i = 1; i <= kRecords; ++i) list_.AddEntry(i, 0);
    return TRUE;
  }
  CLogList list_;
};

class DialogPictures : public widgetlib::test::LinkServiceTest {
 protected:
  void SetUp() override {
    LinkServiceTest::SetUp();
    bitmaps_ = LoadLibrary("wlfixtures.dll");
    ASSERT_TRUE(bitmaps_);
  }
  void TearDown() override {
    if (bitmaps_) FreeLibrary(bitmaps_);
    LinkServiceTest::TearDown();
  }
  static std::string PicturePath(const char* name) { return std::string(::testing::TempDir()) + "/" + name; }
  // Pixels of a colour inside a control's two-pixel border.
  static int CountInside(HWND control, COLORREF colour) {
    RECT r{};
    ::GetClientRect(control, &r);
    HDC dc = ::GetDC(control);
    int n = 0;
    for (int y = 2; y < r.bottom - 2; ++y)
      for (int x = 2; x < r.right - 2; ++x) n += GetPixel(dc, x, y) == colour;
    ::ReleaseDC(control, dc);
    return n;
  }
  HMODULE bitmaps_;
};

TEST_F(DialogPictures, PropertySheetPages) {
  CScanPage scan(bitmaps_);
  CLogPage log;
  CVornePropertyPage device(kDevicePage, kDevice, 0, nullptr, nullptr, TRUE);
  CVornePropertySheet sheet(kSheetCaption, kDevice, 0, 0, nullptr, nullptr, FALSE);
  sheet.AddPage(&scan);
  sheet.AddPage(&log);
  sheet.AddPage(&device);
  ASSERT_TRUE(sheet.Create());
  lumaro::dialog::Click(::GetDlgItem(scan.m_hWnd, kFileName));
  lumaro::dialog::TypeText("C:\\Scans\\A long file name for the scanned page.tif");
  EXPECT_TRUE(lumaro::dialog::WriteWindowImage(sheet.m_hWnd, PicturePath("sheet_scan.png")));
  EXPECT_EQ(::SendMessage(sheet.GetTabControlWindow(), TCM_GETITEMCOUNT, 0, 0), 3);
  // The disabled Copy button shows its greyed page masked, no black square.
  EXPECT_EQ(CountInside(scan.copy_.m_hWnd, RGB(0, 0, 0)), 0);
  ASSERT_TRUE(sheet.SetActivePage(1));
  EXPECT_TRUE(lumaro::dialog::WriteWindowImage(sheet.m_hWnd, PicturePath("sheet_fax_log.png")));
  ASSERT_TRUE(sheet.SetActivePage(2));
  EXPECT_TRUE(lumaro::dialog::WriteWindowImage(sheet.m_hWnd, PicturePath("sheet_device.png")));
  // The hidden record list does not paint over the page shown.
  RECT list{};
  ::GetWindowRect(log.list_.m_hWnd, &list);
  POINT middle{(list.left + list.right) / 2, (list.top + list.bottom) / 2};
  ::ScreenToClient(device.m_hWnd, &middle);
  HDC dc = ::GetDC(device.m_hWnd);
  EXPECT_EQ(GetPixel(dc, middle.x, middle.y), GetSysColor(COLOR_BTNFACE));
  ::ReleaseDC(device.m_hWnd, dc);
  sheet.DestroyWindow();
}

}  // namespace
