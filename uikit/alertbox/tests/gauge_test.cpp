// The percentage gauge: its text, the bar's pixels for the position and
// range, its messages and its focus rectangle.
#include "uikit/alertbox/gauge_geometry.h"
#include "uikit/alertbox/tests/fixture.h"

namespace alertbox::test {
namespace {

constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// Gives each test a fresh popup window as host, in which gauges are created as children at (10,
// 10).
class GaugeTest : public AlertboxTest {
 protected:
  void SetUp() override {
    host_ = CreateWindowEx(0, "Static", "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, HWND(), HMENU(), HINSTANCE(),
                           nullptr);
    ASSERT_TRUE(host_);
  }
  void TearDown() override {
    // Destroying the host takes its child windows with it, so a test may leave its gauge open.
    DestroyWindow(host_);
    AlertboxTest::TearDown();
  }
  // The width and height include the frame of one pixel on each side: 102 x 22 leaves 100 x 20
  // inside.
  HWND Gauge(DWORD style, int width, int height) {
    return CreateWindowEx(0, kGaugeClass, "", WS_CHILD | WS_VISIBLE | style, 10, 10, width, height, host_,
                          HMENU::FromValue(1515), HINSTANCE(), nullptr);
  }
  static COLORREF Pixel(HWND gauge, int x, int y) {
    // Carries out any pending paint first; otherwise the pixel could still show the state before
    // the last message.
    UpdateWindow(gauge);
    HDC dc = GetDC(gauge);
    COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(gauge, dc);
    return c;
  }
  // The first pixel along a row (or up a column) that is no longer blue.
  static int FilledRun(HWND gauge, bool vertical, int at, int from, int to) {
    int step = from <= to ? 1 : -1;
    int n = 0;
    // Both ends are included, so the loop stops one step past `to`: from 100 down to 1 it ends at
    // 0. A run that is blue throughout returns its full length.
    for (int i = from; i != to + step; i += step, ++n) {
      COLORREF c = vertical ? Pixel(gauge, at, i) : Pixel(gauge, i, at);
      if (c != kBlue) return n;
    }
    return n;
  }
  HWND host_;
};

TEST(GaugeGeometry, TextIsAThreeCharacterPercentage) {
  // The range becomes 1 and the position is cut from 5 to 1, hence 1 * 100 / 1.
  EXPECT_EQ(GaugeText(5, 0), "100%");
  EXPECT_EQ(GaugeText(50, 200), " 25%");
  EXPECT_EQ(GaugeText(105, 100), "100%");
  EXPECT_EQ(GaugeText(0, 100), "  0%");
  // The largest WORD values: 65535 * 100 is 6553500, which fits in 32 bits.
  EXPECT_EQ(GaugeText(65535, 65535), "100%");
}

TEST_F(GaugeTest, TheBarFillsThePositionsShare) {
  // 102 x 22: the inner rectangle is columns 1 to 100, rows 1 to 20; row 2
  // holds no text.
  struct Case {
    const char* what;
    WORD range, position, step;
    int filled;  // blue pixels along row 2 from the inner left
  } cases[] = {
      {"range 0 counts as 1", 0, 5, 0, 100},
      {"a quarter", 200, 50, 0, 25},
      {"stepped past the range", 100, 95, 10, 100},
      {"empty", 100, 0, 0, 0},
      {"half", 100, 50, 0, 50},
  };
  for (const auto& c : cases) {
    HWND gauge = Gauge(0, 102, 22);
    ASSERT_TRUE(gauge);
    SendMessage(gauge, kGaugeSetRange, c.range, 0);
    SendMessage(gauge, kGaugeSetPosition, c.position, 0);
    if (c.step) SendMessage(gauge, kGaugeStep, c.step, 0);
    // The gauge keeps the position as sent, not cut to the range: 95 stepped by 10 reads back as
    // 105 while the bar shows 100 of 100.
    EXPECT_EQ(SendMessage(gauge, kGaugeGetPosition, 0, 0), c.position + c.step) << c.what;
    EXPECT_EQ(FilledRun(gauge, false, 2, 1, 100), c.filled) << c.what;
    // A full bar has no white pixel after it; the next column is the frame.
    if (c.filled < 100) {
      EXPECT_EQ(Pixel(gauge, 1 + c.filled, 2), kWhite) << c.what;
    }
    // Opposite corners stay black, so the bar has not painted over the frame.
    EXPECT_EQ(Pixel(gauge, 0, 0), kBlack) << c.what;
    EXPECT_EQ(Pixel(gauge, 101, 21), kBlack) << c.what;
    if (std::string(c.what) == "a quarter") Picture(host_, "gauge_quarter");
    DestroyWindow(gauge);
  }
}

TEST_F(GaugeTest, AVerticalGaugeFillsFromTheBottom) {
  // 60 x 102: rows 1 to 100 inside; column 3 holds no text.
  HWND gauge = Gauge(kGaugeVertical, 60, 102);
  ASSERT_TRUE(gauge);
  // No range is sent, so the initial 100 applies. The length is 50 * 101 / 100 + 1 = 51 and the
  // filled part starts at row 101 - (51 - 1) = 51, which leaves rows 51 to 100 blue and row 50
  // white.
  SendMessage(gauge, kGaugeSetPosition, 50, 0);
  EXPECT_EQ(FilledRun(gauge, true, 3, 100, 1), 50);
  EXPECT_EQ(Pixel(gauge, 3, 50), kWhite);
  EXPECT_EQ(Pixel(gauge, 3, 1), kWhite);
  Picture(host_, "gauge_vertical");
}

TEST_F(GaugeTest, MessagesStateAndFocus) {
  HWND gauge = Gauge(0, 102, 22);
  ASSERT_TRUE(gauge);
  EXPECT_EQ(SendMessage(gauge, kGaugeGetRange, 0, 0), 100);
  EXPECT_EQ(SendMessage(gauge, kGaugeGetPosition, 0, 0), 0);
  SendMessage(gauge, kGaugeSetRange, 300, 0);
  EXPECT_EQ(SendMessage(gauge, kGaugeGetRange, 0, 0), 300);
  EXPECT_EQ(SendMessage(gauge, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
  HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  SendMessage(gauge, WM_SETFONT, font.Value(), 0);
  EXPECT_EQ(SendMessage(gauge, WM_GETFONT, 0, 0), static_cast<LRESULT>(font.Value()));
  // The window's extra bytes are read directly: the font is a long at offset 2, after the state
  // word at offset 0, where bit 1 is focus and bit 2 disabled.
  EXPECT_EQ(GetWindowLong(gauge, 2), static_cast<LONG>(font.Value()));
  EnableWindow(gauge, FALSE);
  EXPECT_EQ(GetWindowWord(gauge, 0) & 2, 2);
  EnableWindow(gauge, TRUE);
  EXPECT_EQ(GetWindowWord(gauge, 0) & 2, 0);

  // The focus rectangle is drawn in XOR: taking the focus away restores the pixels.
  SetWindowText(gauge, "Busy");
  // Takes a snapshot of all 2000 inner pixels, leaving out the frame.
  auto row = [&] {
    std::vector<COLORREF> pixels;
    for (int y = 1; y <= 20; ++y)
      for (int x = 1; x <= 100; ++x) pixels.push_back(Pixel(gauge, x, y));
    return pixels;
  };
  // Taken after the text is set, so the focus is all that differs between the snapshots.
  std::vector<COLORREF> before = row();
  SetFocus(gauge);
  EXPECT_EQ(GetWindowWord(gauge, 0) & 1, 1);
  EXPECT_NE(row(), before);
  // Moving the focus to the host makes the gauge draw the same rectangle again, and a second XOR
  // cancels the first.
  SetFocus(host_);
  EXPECT_EQ(GetWindowWord(gauge, 0) & 1, 0);
  EXPECT_EQ(row(), before);
}

}  // namespace
}  // namespace alertbox::test
