// The toolbox's drawing: a picture drawn with its key colour left out, as
// ImageMagick composes the same picture made transparent at that colour
// over the same background; the mask built once; the separator line, the
// etched frame, centring with clamping, and centring on the desktop.
#include "printing/toolbox/carepanel/drawing/transparent_bitmap.h"
#include "printing/toolbox/carepanel/tests/window_fixture.h"
#include "printing/toolbox/carepanel/toolbox_resources.h"

namespace carepanel_test {
namespace {

constexpr int kPicture = 2163;  // 96 x 64, key colour (0, 128, 128) at its top-left pixel

class TransparentDrawingTest : public ToolboxWindowTest {
 protected:
  HWND Canvas(int w, int h) {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "ToolboxCanvas";
    RegisterClass(&wc);
    HWND window = CreateWindowEx(0, "ToolboxCanvas", "", WS_POPUP | WS_VISIBLE, 0, 0, w, h, HWND(), HMENU(),
                                 HINSTANCE(), nullptr);
    HDC dc = GetDC(window);
    // A background with texture: stripes of two colours.
    for (int x = 0; x < w; x += 4) {
      RECT stripe{x, 0, x + 2, h};
      HBRUSH brush = CreateSolidBrush(x % 8 == 0 ? RGB(250, 200, 60) : RGB(90, 140, 230));
      FillRect(dc, &stripe, brush);
      DeleteObject(brush);
    }
    ReleaseDC(window, dc);
    return window;
  }
  std::string Snap(HWND window, const std::string& name) {
    const std::string path = root_.path() + "/" + name + ".png";
    EXPECT_TRUE(lumaro::paint::WriteWindowPng(window, path));
    return path;
  }
  static std::string Run(const std::string& command) {
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    std::string out;
    char buffer[256];
    while (pipe != nullptr && std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
    if (pipe != nullptr) pclose(pipe);
    return out;
  }
};

TEST_F(TransparentDrawingTest, DrawingTransparentEqualsImageMagicksComposition) {
  HWND window = Canvas(160, 100);
  const std::string background = Snap(window, "background");
  carepanel::CTransparentBitmap picture;
  ASSERT_TRUE(picture.LoadBitmap(carepanel::ResourceModule(), kPicture));
  HDC dc = GetDC(window);
  picture.DrawTransparent(dc, 30, 17);
  picture.DrawTransparent(dc, 30, 17);  // twice over: the same pixels, one mask
  ReleaseDC(window, dc);
  EXPECT_EQ(picture.MasksBuilt(), 1);
  const std::string drawn = Snap(window, "drawn");
  const std::string bmp = std::string(JOBRES_PICTURES) + "/" + std::to_string(kPicture) + ".bmp";
  const std::string expected = root_.path() + "/expected.png";
  // The key colour is the picture's top-left pixel, as ImageMagick reads it.
  const std::string key = Run("convert '" + bmp + "' -format '%[pixel:p{0,0}]' info:");
  Run("convert '" + background + "' \\( '" + bmp + "' -transparent '" + key + "' \\) -geometry +30+17 -composite '" +
      expected + "'");
  EXPECT_EQ(Run("compare -metric AE '" + drawn + "' '" + expected + "' null:"), "0") << key;
  DestroyWindow(window);
}

TEST_F(TransparentDrawingTest, LinesFramesAndPlaces) {
  HWND window = Canvas(120, 200);
  RECT client{};
  GetClientRect(window, &client);
  ASSERT_EQ(client.bottom, 200);
  carepanel::DrawSeparatorLine(window);
  HDC dc = GetDC(window);
  EXPECT_EQ(GetPixel(dc, 5, 169), RGB(128, 128, 128)) << "200 - 30 - 1";
  EXPECT_EQ(GetPixel(dc, 60, 170), RGB(255, 255, 255));
  EXPECT_NE(GetPixel(dc, 60, 168), RGB(128, 128, 128));
  carepanel::DrawEtchedFrame(dc, 10, 10, 50, 40);
  struct Probe {
    int x, y;
    COLORREF colour;
  } probes[] = {{10, 39, RGB(128, 128, 128)}, {10, 10, RGB(128, 128, 128)}, {48, 10, RGB(128, 128, 128)},
                {48, 38, RGB(128, 128, 128)}, {49, 10, RGB(255, 255, 255)}, {49, 39, RGB(255, 255, 255)},
                {11, 39, RGB(255, 255, 255)}, {11, 11, RGB(255, 255, 255)}, {47, 11, RGB(255, 255, 255)}};
  for (const Probe& p : probes) EXPECT_EQ(GetPixel(dc, p.x, p.y), p.colour) << p.x << "," << p.y;
  // A picture wider than its rectangle is drawn from the context's x 0.
  carepanel::CTransparentBitmap picture;
  ASSERT_TRUE(picture.LoadBitmap(carepanel::ResourceModule(), kPicture));
  picture.DrawTransparentCentred(dc, RECT{0, 100, 40, 180});
  EXPECT_EQ(GetPixel(dc, 2, 10), RGB(0, 0, 0)) << "its frame at x 2: the picture starts at 0";
  ReleaseDC(window, dc);
  Snap(window, "lines");
  // A window larger than the desktop goes to its top-left corner.
  SetWindowPos(window, HWND(), 300, 300, 2000, 1000, SWP_NOZORDER);
  carepanel::CentreOnDesktop(window);
  RECT placed{};
  GetWindowRect(window, &placed);
  EXPECT_EQ(placed.left, 0);
  EXPECT_EQ(placed.top, 0);
  DestroyWindow(window);
}

}  // namespace
}  // namespace carepanel_test
