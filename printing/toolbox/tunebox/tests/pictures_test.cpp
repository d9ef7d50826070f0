// The tool's windows as a person sees them: the warning, the main window on
// its grey with the banner, the window minimised to its icon, the restart
// offer. With LUMARO_TUNEBOX_IMAGES set they are written there, and the
// "Common" section saved to TUNEBOX.INI.
#include "platform/gdi/gdi.h"
#include "platform/paint/paint.h"
#include "printing/toolbox/tunebox/tests/tunebox_fixture.h"

namespace tunebox_test {
namespace {

class PicturesTest : public TuneboxTest {
 protected:
  std::string ImagePath(const std::string& name) const {
    const char* folder = std::getenv("LUMARO_TUNEBOX_IMAGES");
    return (folder && *folder ? std::string(folder) : root_.path()) + "/" + name;
  }
  void Snap(HWND window, const std::string& name) {
    EXPECT_TRUE(lumaro::dialog::WriteWindowImage(window, ImagePath(name))) << name;
  }
  // The colour at a point of a window's client area, as drawn.
  static COLORREF Pixel(HWND window, int x, int y) {
    lumaro::dialog::RenderWindow(window);
    HDC dc = GetDC(window);
    const COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return c;
  }
};

TEST_F(PicturesTest, TheWindowsOfTheTool) {
  Write(kStore, "[Common]\r\nUserModeText=1\r\nTreatBlack=7\r\nScaleHatch=2\r\n");
  atWarning_ = [&](HWND dialog) { Snap(dialog, "TUNEBOX_WARNING.PNG"); };
  atRestart_ = [&](HWND dialog) { Snap(dialog, "TUNEBOX_RESTART.PNG"); };
  COLORREF background = 0, banner = 0, minimised = 0;
  bool iconic = false;
  HICON dragIcon{};
  EXPECT_TRUE(Open([&](HWND main) {
    // User-mode text off: the three-state box goes from checked to the third state, then off.
    lumaro::dialog::ClickDlgItem(main, 251);
    lumaro::dialog::ClickDlgItem(main, 251);
    Snap(main, "TUNEBOX.PNG");
    background = Pixel(main, 2, 2);
    HWND bannerControl = GetDlgItem(main, 250);
    banner = Pixel(bannerControl, 63, 15);
    ShowWindow(main, SW_MINIMIZE);
    iconic = IsIconic(main) != FALSE;
    dragIcon = HICON::FromValue(static_cast<std::uint32_t>(SendMessage(main, WM_QUERYDRAGICON, 0, 0)));
    Snap(main, "TUNEBOX_MINIMISED.PNG");
    RECT r{};
    GetClientRect(main, &r);
    minimised = Pixel(main, r.right / 2, r.bottom / 2);
    ShowWindow(main, SW_RESTORE);
    lumaro::dialog::ClickDlgItem(main, IDOK);
  }));
  EXPECT_EQ(background, RGB(192, 192, 192)) << "the dialog is drawn on light grey";
  EXPECT_EQ(banner, RGB(200, 0, 101)) << "bitmap 101 in control 250";
  EXPECT_TRUE(iconic);
  EXPECT_TRUE(dragIcon) << "the drag icon is icon 102";
  EXPECT_EQ(minimised, RGB(200, 0, 102)) << "the minimised window draws icon 102";
  const std::string saved = Bytes(kStore);
  EXPECT_EQ(Read(kStore)["Common.UserModeText"], "0");
  std::ofstream(ImagePath("TUNEBOX.INI"), std::ios::binary) << saved;
}

}  // namespace
}  // namespace tunebox_test
