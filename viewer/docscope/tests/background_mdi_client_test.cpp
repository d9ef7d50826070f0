// The MDI client's background: a 64 x 64 picture with one marker pixel,
// tiled, centred and stretched over the client, the bitmap prepared once
// per size, a plain fill without a picture, and the palette message.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/dialog/scripted_input.h"
#include "platform/framework/afxwin.h"
#include "platform/testing/test_root.h"
#include "platform/user/mdi.h"
#include "viewer/docscope/background_mdi_client.h"

namespace {

constexpr COLORREF kGrey = RGB(0x80, 0x80, 0x80);
constexpr COLORREF kMarker = RGB(0xFF, 0x00, 0x00);
constexpr COLORREF kBackground = RGB(0xC0, 0xC0, 0xC0);
constexpr int kMarkerX = 5, kMarkerY = 7;

void Put16(std::vector<BYTE>& b, std::size_t at, unsigned v) {
  b[at] = static_cast<BYTE>(v);
  b[at + 1] = static_cast<BYTE>(v >> 8);
}
void Put32(std::vector<BYTE>& b, std::size_t at, unsigned v) {
  Put16(b, at, v & 0xFFFF);
  Put16(b, at + 2, v >> 16);
}

// An 8-bit packed DIB, 64 x 64, grey (index 0) with the marker (index 1) at (5, 7) from the top.
std::vector<BYTE> MarkedPicture() {
  constexpr int kSide = 64;
  std::vector<BYTE> dib(40 + 256 * 4 + kSide * kSide, 0);
  Put32(dib, 0, 40);
  Put32(dib, 4, kSide);
  Put32(dib, 8, kSide);  // bottom-up rows
  Put16(dib, 12, 1);
  Put16(dib, 14, 8);
  BYTE* table = dib.data() + 40;
  table[0] = table[1] = table[2] = 0x80;  // blue, green, red
  table[4 + 2] = 0xFF;
  for (int i = 2; i < 256; ++i) table[i * 4] = table[i * 4 + 1] = table[i * 4 + 2] = static_cast<BYTE>(i);
  BYTE* pixels = table + 256 * 4;
  pixels[(kSide - 1 - kMarkerY) * kSide + kMarkerX] = 1;
  return dib;
}

LRESULT CALLBACK PlainFrameProc(HWND hwnd, UINT msg, WPARAM w, LPARAM l) { return DefWindowProc(hwnd, msg, w, l); }

class BackgroundClientTest : public lumaro::test::RootedTest {
 protected:
  void SetUp() override {
    WNDCLASS wc{};
    wc.lpfnWndProc = PlainFrameProc;
    wc.lpszClassName = "BackgroundTestFrame";
    RegisterClass(&wc);
    frame_ = CreateWindowEx(0, "BackgroundTestFrame", "Frame", WS_POPUP | WS_VISIBLE, 0, 0, 700, 400, HWND(), HMENU(),
                            HINSTANCE(), nullptr);
    CLIENTCREATESTRUCT ccs{HMENU(), 0xFF00};
    HWND client = CreateWindowEx(0, kMdiClientClass, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, frame_,
                                 HMENU::FromValue(0xE900), HINSTANCE(), &ccs);
    ASSERT_TRUE(client);
    ASSERT_TRUE(background_.SubclassWindow(client));
    std::vector<BYTE> bytes = MarkedPicture();
    ASSERT_TRUE(picture_.SetPackedDib(bytes.data(), bytes.size()));
  }
  void TearDown() override {
    background_.DestroyWindow();
    DestroyWindow(frame_);
  }
  void Size(int w, int h) { MoveWindow(background_.m_hWnd, 0, 0, w, h, TRUE); }
  void Repaint() {
    InvalidateRect(background_.m_hWnd, nullptr, TRUE);
    UpdateWindow(background_.m_hWnd);
  }
  // The client's pixels of that colour.
  std::vector<POINT> PixelsOf(COLORREF color) {
    RECT r{};
    GetClientRect(background_.m_hWnd, &r);
    HDC dc = GetDC(background_.m_hWnd);
    std::vector<POINT> found;
    for (int y = 0; y < r.bottom; ++y)
      for (int x = 0; x < r.right; ++x)
        if (GetPixel(dc, x, y) == color) found.push_back(POINT{x, y});
    ReleaseDC(background_.m_hWnd, dc);
    return found;
  }
  COLORREF PixelAt(int x, int y) {
    HDC dc = GetDC(background_.m_hWnd);
    COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(background_.m_hWnd, dc);
    return c;
  }

  HWND frame_;
  CBackgroundMDIClient background_;
  COXDIB picture_;
};

TEST_F(BackgroundClientTest, TiledPictureCoversTheClientAtEveryMultipleOfItsSize) {
  Size(500, 300);  // the first size is only recorded
  ASSERT_TRUE(background_.SetBackground(kBackground, CBackgroundMDIClient::kTiled, &picture_));
  std::vector<POINT> markers = PixelsOf(kMarker);
  ASSERT_EQ(markers.size(), 40u) << "8 columns x 5 rows";
  for (std::size_t i = 0; i < markers.size(); ++i) {
    EXPECT_EQ(markers[i].x, kMarkerX + 64 * static_cast<int>(i % 8)) << i;
    EXPECT_EQ(markers[i].y, kMarkerY + 64 * static_cast<int>(i / 8)) << i;
  }
  EXPECT_EQ(PixelAt(499, 299), kGrey) << "the last, partial tile";

  // The same size again prepares nothing; a new size prepares afresh.
  HBITMAP prepared = background_.PreparedBitmap();
  ASSERT_TRUE(prepared);
  background_.SendMessage(WM_SIZE, 0, MAKELONG(500, 300));
  EXPECT_EQ(background_.PreparedBitmap(), prepared);
  Size(600, 300);
  EXPECT_NE(background_.PreparedBitmap(), prepared);
  Repaint();
  EXPECT_EQ(PixelsOf(kMarker).size(), 50u) << "10 columns x 5 rows";
}

TEST_F(BackgroundClientTest, WithoutAPictureTheClientIsOneColour) {
  Size(500, 300);
  ASSERT_TRUE(background_.SetBackground(kBackground, CBackgroundMDIClient::kTiled, nullptr));
  EXPECT_TRUE(background_.Picture().IsEmpty());
  Repaint();
  EXPECT_EQ(PixelsOf(kBackground).size(), 500u * 300u);
}

TEST_F(BackgroundClientTest, BeforeTheFirstSizeThePictureIsDropped) {
  ASSERT_TRUE(background_.SetBackground(kBackground, CBackgroundMDIClient::kTiled, &picture_));
  EXPECT_TRUE(background_.Picture().IsEmpty());
  EXPECT_FALSE(background_.PreparedBitmap());
}

TEST_F(BackgroundClientTest, CentredAndStretchedPictures) {
  struct Case {
    const char* what;
    int mode;
    int width, height;
    POINT marker;     // a point that shows the marker
    POINT elsewhere;  // and one that shows something else
    COLORREF elsewhere_color;
  } cases[] = {
      {"centred", CBackgroundMDIClient::kCentered, 500, 300, {218 + kMarkerX, 118 + kMarkerY}, {10, 10}, kBackground},
      {"stretched", CBackgroundMDIClient::kStretched, 500, 300, {42, 35}, {20, 20}, kGrey},
  };
  for (const Case& c : cases) {
    Size(c.width, c.height);
    ASSERT_TRUE(background_.SetBackground(kBackground, c.mode, &picture_)) << c.what;
    Repaint();
    EXPECT_EQ(PixelAt(c.marker.x, c.marker.y), kMarker) << c.what;
    EXPECT_EQ(PixelAt(c.elsewhere.x, c.elsewhere.y), c.elsewhere_color) << c.what;
    if (c.mode == CBackgroundMDIClient::kCentered) {
      EXPECT_FALSE(background_.PreparedBitmap()) << "nothing to prepare";
      EXPECT_EQ(PixelsOf(kMarker).size(), 1u);
    }
  }
  // A picture larger than the client, centred, is cut by it: (12, 17) of the picture lies at (0, 0).
  Size(40, 30);
  Repaint();
  EXPECT_EQ(PixelAt(0, 0), kGrey);
  EXPECT_TRUE(PixelsOf(kMarker).empty());
}

TEST_F(BackgroundClientTest, NoClientSizeOrNoPicturePreparesNothing) {
  // A client of 0 x 0 cannot hold the tiles: the picture is dropped and the call fails.
  Size(500, 300);
  Size(0, 0);
  EXPECT_FALSE(background_.SetBackground(kBackground, CBackgroundMDIClient::kTiled, &picture_));
  EXPECT_TRUE(background_.Picture().IsEmpty());
  // An empty picture changes nothing more.
  Size(500, 300);
  COXDIB empty;
  EXPECT_TRUE(background_.SetBackground(kBackground, CBackgroundMDIClient::kTiled, &empty));
  EXPECT_FALSE(background_.PreparedBitmap());
}

TEST_F(BackgroundClientTest, PaletteMessageInvalidatesOnlyWhenColoursChanged) {
  Size(500, 300);
  ASSERT_TRUE(background_.SetBackground(kBackground, CBackgroundMDIClient::kTiled, &picture_));
  ValidateRect(background_.m_hWnd, nullptr);
  RECT r{};
  // Realised already when the background was set: nothing changes now.
  EXPECT_EQ(background_.SendMessage(kBackgroundPaletteMessage, frame_.Value(), 0), 0);
  EXPECT_FALSE(GetUpdateRect(background_.m_hWnd, &r, FALSE));
}

TEST(OxDib, RefusesBytesThatAreNoDrawableDib) {
  std::vector<BYTE> good = MarkedPicture();
  struct Case {
    const char* what;
    std::vector<BYTE> bytes;
  } cases[] = {
      {"cut inside the pixels", std::vector<BYTE>(good.begin(), good.end() - 100)},
      {"cut inside the header", std::vector<BYTE>(good.begin(), good.begin() + 20)},
      {"nothing", {}},
  };
  for (const Case& c : cases) {
    COXDIB dib;
    EXPECT_FALSE(dib.SetPackedDib(c.bytes.data(), c.bytes.size())) << c.what;
    EXPECT_TRUE(dib.IsEmpty()) << c.what;
    EXPECT_EQ(dib.GetSize(), CSize(0, 0)) << c.what;
    EXPECT_EQ(dib.GetPalette(), nullptr) << c.what;
  }
  COXDIB dib;
  ASSERT_TRUE(dib.SetPackedDib(good.data(), good.size()));
  COXDIB copy = dib;
  EXPECT_EQ(copy.GetSize(), CSize(64, 64));
  std::unique_ptr<CPalette> palette(copy.GetPalette());
  ASSERT_TRUE(palette);
  EXPECT_EQ(palette->GetEntryCount(), 256);
  EXPECT_FALSE(dib.Read(MAKEINTRESOURCE(3527))) << "no such resource";
  EXPECT_TRUE(dib.IsEmpty());
}

}  // namespace
