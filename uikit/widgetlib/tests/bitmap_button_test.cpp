// A bitmap button drawn into its parent's bitmap, checked pixel by pixel.
#include <gtest/gtest.h>

#include <vector>

#include "uikit/widgetlib/bitmap_palette_button.h"
#include "uikit/widgetlib/tests/fixture.h"

using namespace widgetlib_test;

namespace {

constexpr COLORREF kFace = RGB(192, 192, 192);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr int kX = 10, kY = 10, kW = 60, kH = 20;  // the button in the parent

LRESULT CALLBACK ButtonProc(HWND hwnd, UINT msg, WPARAM w, LPARAM l) { return DefWindowProc(hwnd, msg, w, l); }

class BitmapButtonTest : public FixtureTest {
 protected:
  void SetUp() override {
    FixtureTest::SetUp();
    WNDCLASS wc{};
    wc.lpfnWndProc = ButtonProc;
    wc.lpszClassName = "TestButton";
    RegisterClass(&wc);
    ASSERT_TRUE(parent_.Create(nullptr, "dialog", WS_POPUP, CRect(0, 0, 100, 60), nullptr, 0));
    font_ = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
  }
  void TearDown() override {
    DeleteObject(font_);
    FixtureTest::TearDown();
  }

  HWND MakeButton(LPCSTR caption, int id = 1001, int height = kH) {
    return CreateWindow("TestButton", caption, WS_CHILD | WS_VISIBLE, kX, kY, kW, height, parent_.m_hWnd,
                        HMENU::FromValue(static_cast<uint32_t>(id)), nullptr, nullptr);
  }

  void Draw(CBitmapPaletteButton& button, UINT state) {
    DRAWITEMSTRUCT d{};
    d.CtlType = ODT_BUTTON;
    d.CtlID = static_cast<UINT>(button.GetDlgCtrlID());
    d.itemAction = ODA_DRAWENTIRE;
    d.itemState = state;
    d.hwndItem = button.m_hWnd;
    d.hDC = GetDC(button.m_hWnd);
    SelectObject(d.hDC, font_);
    button.GetClientRect(&d.rcItem);
    parent_.SendMessage(WM_DRAWITEM, d.CtlID, reinterpret_cast<LPARAM>(&d));
    ReleaseDC(button.m_hWnd, d.hDC);
  }

  // A pixel of the button, in its own coordinates.
  COLORREF At(int x, int y) {
    HDC mem = CreateCompatibleDC(nullptr);
    SelectObject(mem, lumaro::paint::BackingBitmap(parent_.m_hWnd));
    COLORREF c = GetPixel(mem, kX + x, kY + y);
    DeleteDC(mem);
    return c;
  }
  // Bounding box of pixels of a colour inside a rectangle of the button.
  CRect BoxOf(COLORREF c, RECT within) {
    CRect box(within.right, within.bottom, within.left, within.top);
    for (int y = within.top; y < within.bottom; ++y)
      for (int x = within.left; x < within.right; ++x)
        if (At(x, y) == c) {
          box.left = std::min<LONG>(box.left, x);
          box.top = std::min<LONG>(box.top, y);
          box.right = std::max<LONG>(box.right, x + 1);
          box.bottom = std::max<LONG>(box.bottom, y + 1);
        }
    return box;
  }

  CWnd parent_;
  HFONT font_;
};

}  // namespace

TEST_F(BitmapButtonTest, WithoutACaptionTheBitmapIsCentredInsideA3DBorder) {
  MakeButton("");
  CBitmapPaletteButton button(module_, kImage, kMask);
  ASSERT_TRUE(button.SubclassDlgItem(1001, &parent_));
  EXPECT_EQ(button.BitmapSize().cx, 8);
  Draw(button, 0);
  // Bitmap 8x6 at ((60-8)/2, (20-6)/2) = (26, 7); its blue square at +(2,1).
  EXPECT_EQ(BoxOf(kBlue, RECT{0, 0, kW, kH}), CRect(28, 8, 32, 12));
  EXPECT_EQ(At(26, 7), kFace);  // transparent by the mask
  // Released border: white top and left, dark shadow then shadow bottom and right.
  EXPECT_EQ(At(0, 0), RGB(255, 255, 255));
  EXPECT_EQ(At(1, 5), RGB(255, 255, 255));
  EXPECT_EQ(At(kW - 1, 5), kBlack);
  EXPECT_EQ(At(kW - 2, 5), RGB(128, 128, 128));
  EXPECT_EQ(At(5, kH - 1), kBlack);
  EXPECT_EQ(At(2, 2), kFace);
}

TEST_F(BitmapButtonTest, WithACaptionTheBitmapIsAtTheLeftAndTheTextToItsRight) {
  MakeButton("Go");
  CBitmapPaletteButton button(module_, kImage, kMask);
  ASSERT_TRUE(button.SubclassDlgItem(1001, &parent_));
  Draw(button, 0);
  // Left margin equals the vertical margin, 7.
  EXPECT_EQ(BoxOf(kBlue, RECT{0, 0, kW, kH}), CRect(9, 8, 13, 12));
  // The text rectangle starts after bitmap and margin (15) and ends 4 before the right edge.
  CRect ink = BoxOf(kBlack, RECT{2, 2, kW - 2, kH - 2});
  ASSERT_LT(ink.left, ink.right);
  EXPECT_GE(ink.left, 15);
  EXPECT_LE(ink.right, kW - 4);
  EXPECT_NEAR((ink.left + ink.right) / 2.0, (15 + kW - 4) / 2.0, 1.5);
  EXPECT_NEAR((ink.top + ink.bottom) / 2.0, kH / 2.0, 3);
}

TEST_F(BitmapButtonTest, DisabledWithoutADisabledBitmapDrawsTheNormalOneAndGreyText) {
  MakeButton("Go");
  CBitmapPaletteButton button(module_, kImage, kMask);
  ASSERT_TRUE(button.SubclassDlgItem(1001, &parent_));
  Draw(button, ODS_DISABLED);
  EXPECT_EQ(BoxOf(kBlue, RECT{0, 0, kW, kH}), CRect(9, 8, 13, 12));
  RECT text{15, 2, kW - 2, kH - 2};
  CRect grey = BoxOf(RGB(128, 128, 128), text);
  EXPECT_LT(grey.left, grey.right);
  CRect black = BoxOf(kBlack, text);
  EXPECT_GE(black.left, black.right);  // no black text
}

TEST_F(BitmapButtonTest, PressedUsesThePressedBitmapShiftedAndASunkenBorder) {
  MakeButton("");
  CBitmapPaletteButton button(module_, kImage, kMask, kGreen, 0);
  ASSERT_TRUE(button.SubclassDlgItem(1001, &parent_));
  Draw(button, ODS_SELECTED);
  // Shifted one pixel right and down; without a pressed mask the normal one
  // shows the green bitmap through its square.
  EXPECT_EQ(BoxOf(RGB(0, 128, 0), RECT{0, 0, kW, kH}), CRect(29, 9, 33, 13));
  EXPECT_EQ(At(27, 8), kFace);
  EXPECT_EQ(At(0, 0), kBlack);
  EXPECT_EQ(At(1, 1), RGB(128, 128, 128));
  EXPECT_EQ(At(kW - 1, kH - 1), RGB(255, 255, 255));
}

TEST_F(BitmapButtonTest, AStateBitmapWithoutAMaskOfItsOwnTakesTheNormalMask) {
  // The disabled "Copy" button: a greyed page with mask 0 was drawn unmasked,
  // a black square.
  MakeButton("");
  CBitmapPaletteButton button(module_, kCopy, kCopyMask, 0, 0, kCopyGrey, 0);
  ASSERT_TRUE(button.SubclassDlgItem(1001, &parent_));
  Draw(button, ODS_DISABLED);
  // The 16x16 bitmap at ((60-16)/2, (20-16)/2) = (22, 2); its page at +(3,1).
  EXPECT_EQ(BoxOf(RGB(128, 128, 128), RECT{2, 2, kW - 2, kH - 2}), CRect(25, 3, 35, 17));
  EXPECT_EQ(At(22, 2), kFace);
  EXPECT_EQ(At(37, 17), kFace);
  CRect black = BoxOf(kBlack, RECT{2, 2, kW - 2, kH - 2});
  EXPECT_GE(black.left, black.right);  // no black at all
}

TEST_F(BitmapButtonTest, TheMaskKeepsWhatWasUnderTheButton) {
  MakeButton("");
  // No background fill: what is there stays where the mask is white.
  CBitmapPaletteButton button(module_, kImage, kMask, 0, 0, 0, 0, BPB_NOFILLBKGND | BPB_NO3DBORDER | BPB_NOFOCUSRECT);
  ASSERT_TRUE(button.SubclassDlgItem(1001, &parent_));
  HDC dc = GetDC(button.m_hWnd);
  RECT all{0, 0, kW, kH};
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  FillRect(dc, &all, red);
  DeleteObject(red);
  ReleaseDC(button.m_hWnd, dc);
  Draw(button, ODS_FOCUS);
  EXPECT_EQ(BoxOf(kBlue, all), CRect(28, 8, 32, 12));
  EXPECT_EQ(At(26, 7), RGB(255, 0, 0));
  EXPECT_EQ(At(33, 12), RGB(255, 0, 0));
  EXPECT_EQ(At(4, 4), RGB(255, 0, 0));  // no focus rectangle with flag 0x01
}

TEST_F(BitmapButtonTest, FocusRectangleFourPixelsInside) {
  MakeButton("");
  CBitmapPaletteButton button(module_, kImage, kMask);
  ASSERT_TRUE(button.SubclassDlgItem(1001, &parent_));
  Draw(button, ODS_FOCUS);
  EXPECT_EQ(At(4, 4), RGB(63, 63, 63));  // the face colour inverted
  EXPECT_EQ(At(3, 3), kFace);
}

TEST_F(BitmapButtonTest, CaptionIsMultilineWithALineFeedOrWhenTooWide) {
  MakeButton("Short");
  CBitmapPaletteButton button(module_, kImage, kMask);
  ASSERT_TRUE(button.SubclassDlgItem(1001, &parent_));
  EXPECT_FALSE(button.IsMultiline());
  button.SetWindowText("Two\nlines");
  EXPECT_TRUE(button.IsMultiline());
  button.SetWindowText("A caption far too wide for sixty pixels");
  EXPECT_TRUE(button.IsMultiline());
  button.SetWindowText("Ok");
  EXPECT_FALSE(button.IsMultiline());
  CString text;
  button.GetWindowText(text);
  EXPECT_EQ(text, "Ok");  // the default processing still sets the text
}

TEST_F(BitmapButtonTest, ExplicitBitmapIsDrawnForEveryState) {
  MakeButton("");
  CBitmapPaletteButton button;
  ASSERT_TRUE(button.SubclassDlgItem(1001, &parent_));
  HDC screen = GetDC(HWND{});
  HBITMAP green = CreateCompatibleBitmap(screen, 4, 2);
  HDC mem = CreateCompatibleDC(screen);
  SelectObject(mem, green);
  RECT r{0, 0, 4, 2};
  HBRUSH brush = CreateSolidBrush(RGB(0, 128, 0));
  FillRect(mem, &r, brush);
  DeleteObject(brush);
  DeleteDC(mem);
  ReleaseDC(HWND{}, screen);
  button.SetUpBitmapButton(green, nullptr);
  EXPECT_EQ(button.BitmapSize().cx, 4);
  Draw(button, ODS_DISABLED);
  EXPECT_EQ(BoxOf(RGB(0, 128, 0), RECT{0, 0, kW, kH}), CRect(28, 9, 32, 11));
  DeleteObject(green);
}

TEST_F(BitmapButtonTest, EraseBackgroundPaintsTheFaceUnlessAsked) {
  MakeButton("");
  CBitmapPaletteButton plain(module_, kImage, kMask);
  ASSERT_TRUE(plain.SubclassDlgItem(1001, &parent_));
  HDC dc = GetDC(plain.m_hWnd);
  EXPECT_EQ(plain.SendMessage(WM_ERASEBKGND, dc.Value()), TRUE);
  ReleaseDC(plain.m_hWnd, dc);
  EXPECT_EQ(At(0, 0), kFace);
}

TEST_F(BitmapButtonTest, PaletteMessagesRealiseTheBitmapsPalette) {
  MakeButton("", 1001);
  MakeButton("", 1002);
  CBitmapPaletteButton button(module_, kPalette4);
  CBitmapPaletteButton plain(module_, kPalette4, 0, 0, 0, 0, 0, BPB_NOPALETTE);
  ASSERT_TRUE(button.SubclassDlgItem(1001, &parent_));
  ASSERT_TRUE(plain.SubclassDlgItem(1002, &parent_));
  EXPECT_EQ(plain.SendMessage(WM_QUERYNEWPALETTE), FALSE);  // default processing
  // Another program's palette takes the whole system palette in the foreground, then goes.
  std::vector<BYTE> storage(sizeof(LOGPALETTE) + 236 * sizeof(PALETTEENTRY));
  auto* log = reinterpret_cast<LOGPALETTE*>(storage.data());
  log->palVersion = 0x300;
  log->palNumEntries = 236;
  for (int i = 0; i < 236; ++i) log->palPalEntry[i] = PALETTEENTRY{static_cast<BYTE>(i), 1, 2, 0};
  HPALETTE other = CreatePalette(log);
  HDC screen = GetDC(HWND{});
  SelectPalette(screen, other, FALSE);
  EXPECT_EQ(RealizePalette(screen), 236u);
  ReleaseDC(HWND{}, screen);
  DeleteObject(other);
  // (10,20,30) is no longer there: realising the button's palette changes an entry.
  EXPECT_EQ(button.SendMessage(WM_QUERYNEWPALETTE), TRUE);
  EXPECT_EQ(button.SendMessage(WM_QUERYNEWPALETTE), FALSE);
  EXPECT_EQ(button.SendMessage(WM_PALETTECHANGED, button.m_hWnd.Value()), 0);
  // A system colour change rebuilds the own palette from the bitmap.
  button.SendMessage(WM_SYSCOLORCHANGE);
  EXPECT_EQ(button.SendMessage(WM_QUERYNEWPALETTE), FALSE);
}

TEST_F(BitmapButtonTest, AMultilineCaptionIsDrawnOnSeveralLines) {
  MakeButton("", 1001, 40);
  CBitmapPaletteButton button;
  ASSERT_TRUE(button.SubclassDlgItem(1001, &parent_));
  button.SetWindowText("Tw\nTw");
  ASSERT_TRUE(button.IsMultiline());
  Draw(button, 0);
  CRect ink = BoxOf(kBlack, RECT{2, 2, kW - 2, 40 - 2});
  TEXTMETRIC tm;
  HDC dc = GetDC(button.m_hWnd);
  SelectObject(dc, font_);
  GetTextMetrics(dc, &tm);
  ReleaseDC(button.m_hWnd, dc);
  // Two lines of "Tw" from the top of the text rectangle (4 pixels in).
  EXPECT_GE(ink.top, 4);
  EXPECT_GT(ink.Height(), tm.tmHeight);
  EXPECT_LT(ink.Width(), 20);
}
