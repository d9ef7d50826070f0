// The image view as a person uses it: the zoom commands and fits, the
// objects kept on the image, the page change, the painting in the three
// bitonal modes against ImageMagick, the rows of a scan, the palette and
// the background tiles.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/paint/paint.h"
#include "viewer/docscope/frames/child_frames.h"
#include "viewer/docscope/tests/view_test_support.h"
#include "viewer/docscope/tests/viewer_fixture.h"
#include "viewer/docscope/viewer_ids.h"

namespace docscope_test {
namespace {

int user_scale_answer = 0;
// Takes the place of the User Defined Scale question. It ignores the limits passed to it and
// answers IDOK, so a value such as 5 reaches the command and the command itself has to refuse it.
int AnswerUserScale(CWnd*, int& value, int, int, int) {
  value = user_scale_answer;
  return IDOK;
}

// Records each scale the document gives it.
class RecordingObject : public CDrawObj {
 public:
  // Keeps the scales in the order they arrive, so scales.back() is the one in effect after the
  // latest command.
  void SetScale(float x, float y) override { scales.emplace_back(x, y); }
  std::vector<std::pair<float, float>> scales;
};

class ImageViewTest : public ViewerTest {
 protected:
  void SetUp() override {
    ViewerTest::SetUp();
    // Set after the base has been set up and taken back before the base is torn down, so the
    // replacement answer lasts no longer than the test.
    docscope::SetUserScaleAsker(&AnswerUserScale);
  }
  void TearDown() override {
    docscope::SetUserScaleAsker(nullptr);
    ViewerTest::TearDown();
  }
  // The viewer started on a file of three pages (the third of another size).
  void OpenThreePages() {
    // Pages 1 and 2 share the size 400 x 300 and page 3 is 300 x 500, so going from 1 to 2 keeps
    // the size and going from 2 to 3 changes it.
    ASSERT_TRUE(Shell("convert -size 400x300 xc:white -size 400x300 xc:white -size 300x500 xc:white -monochrome "
                      "-compress Group4 '" + Host("C:\\Lumaro\\Images\\THREE.TIF") + "'"));
    ASSERT_TRUE(Start("C:\\Lumaro\\Images\\THREE.TIF"));
    ASSERT_NE(View(), nullptr);
  }
  CViewrView* View() const { return ActiveDoc() ? ActiveDoc()->GetViewrView() : nullptr; }
  CSize ViewClient() const {
    RECT r{};
    // A client rectangle starts at 0, 0, so its right and bottom are the width and height.
    View()->GetClientRect(&r);
    return CSize(r.right, r.bottom);
  }
  void Repaint() {
    View()->Invalidate(TRUE);
    // Sends the paint message at once instead of leaving it to the queue, so the pixels can be
    // read as soon as this returns.
    View()->UpdateWindow();
  }
};

TEST_F(ImageViewTest, ZoomCommands) {
  OpenThreePages();
  const CSize client = ViewClient();
  struct Case {
    const char* what;
    int width, height, zoom_before;
    UINT command;
    int answer;  // User Defined Scale's answer
    int expected;
  } cases[] = {
      {"zoom in from 1600 stays", 800, 600, 1600, docscope::kCmdZoomIn, 0, 1600},
      {"zoom in from 5 truncates 7.5", 800, 600, 5, docscope::kCmdZoomIn, 0, 7},
      {"zoom out from 7 is limited to 5", 800, 600, 7, docscope::kCmdZoomOut, 0, 5},
      {"zoom out from 5 stays", 800, 600, 5, docscope::kCmdZoomOut, 0, 5},
      {"a 20000-pixel-wide page at 200 % is cut to 163", 20000, 100, 100, docscope::kCmdUserScale, 200, 163},
      {"User Defined Scale refuses 5", 800, 600, 40, docscope::kCmdUserScale, 5, 40},
      {"User Defined Scale takes 6", 800, 600, 40, docscope::kCmdUserScale, 6, 6},
      {"100% Scale", 800, 600, 40, docscope::kCmdScale100, 0, 100},
      {"Fit Image To Window on an image 100 times the client gives 5", static_cast<int>(client.cx) * 100, 10, 100,
       docscope::kCmdFitToWindow, 0, 5},
  };
  for (const Case& c : cases) {
    ShowPage(ActiveDoc(), View(), MakePage(c.width, c.height));
    // Written straight into the field after the page is shown, so the command starts from exactly
    // this zoom. From 5, zooming in gives 5 * 1.5 = 7.5, kept as 7. For the 20000-pixel page, 163
    // % is 32600 pixels wide and 164 % would be 32800, past the limit of 32767.
    View()->m_nZoom = c.zoom_before;
    user_scale_answer = c.answer;
    Command(c.command);
    EXPECT_EQ(View()->m_nZoom, c.expected) << c.what;
    EXPECT_LE(View()->GetTotalSize().cx, docscope::kMaxZoomedExtent) << c.what;
  }
  // The width alone would allow 900 * 100 / 2000 = 45, but at 45 % the height is 450, more than
  // the 300 available. At 30 % the height is exactly 300 and the width 600.
  EXPECT_EQ(CViewrView::ComputeFitZoom(2000, 1000, 900, 300), 30) << "landscape: 45 lowered until it fits";
  EXPECT_EQ(CViewrView::ComputeFitZoom(1000, 2000, 300, 900), 30) << "portrait the same way";
  // Without room the result is still a usable zoom of 5, not zero or a negative number.
  EXPECT_EQ(CViewrView::ComputeFitZoom(2000, 1000, 0, 300), 5) << "no room: the lowest zoom";
  EXPECT_EQ(CViewrView::ComputeFitZoom(2000, 1000, -40, -10), 5) << "negative room: the lowest zoom";
}

TEST_F(ImageViewTest, ObjectsFollowTheZoomInEffect) {
  OpenThreePages();
  // The test keeps this pointer to read the scales after handing the object to the document, and
  // does not delete it.
  auto* object = new RecordingObject;
  ActiveDoc()->AddObject(object);
  ShowPage(ActiveDoc(), View(), MakePage(800, 600));
  View()->m_nZoom = 5;
  Command(docscope::kCmdZoomOut);
  ASSERT_FALSE(object->scales.empty());
  // The scale is 100 divided by the zoom: 100 / 5 = 20. Zooming out from 5 asks for about 3, and
  // scaling by that wish would give about 33 while the image stays at 5 %.
  EXPECT_FLOAT_EQ(object->scales.back().first, 20.0f) << "a wish below 5 scales to 5, not to 3";
  EXPECT_FLOAT_EQ(object->scales.back().second, 20.0f);

  ShowPage(ActiveDoc(), View(), MakePage(20000, 100));
  View()->m_nZoom = 100;
  user_scale_answer = 200;
  Command(docscope::kCmdUserScale);
  // The scale comes from the 163 in effect, not from the 200 asked for. The two directions are
  // checked apart because they differ here: about 0.61 across and 1 down.
  EXPECT_FLOAT_EQ(object->scales.back().first, 100.0f / 163.0f) << "the 32767 cut is the zoom in effect";
  EXPECT_FLOAT_EQ(object->scales.back().second, 1.0f);
}

TEST_F(ImageViewTest, NextPageKeepsTheZoomForTheSameSizeAndRefitsAnother) {
  OpenThreePages();
  View()->ZoomTo(50);
  Command(docscope::kCmdNextPage);
  EXPECT_EQ(ActiveDoc()->m_nCurrentPage, 2);
  EXPECT_EQ(View()->m_nZoom, 50) << "page 2 has page 1's size";
  Command(docscope::kCmdNextPage);
  EXPECT_EQ(ActiveDoc()->m_nCurrentPage, 3);
  // 300 x 500 fitted into the client less 15: the largest zoom that fits.
  const CSize client = ViewClient();
  const int zoom = View()->m_nZoom;
  EXPECT_NE(zoom, 50);
  // Extents are compared in whole pixels, as rounded. The zoom has to fit in both directions, and
  // one more has to overflow at least one of them. With a client of 785 x 515, for example, 100 %
  // gives 300 x 500 and fits into 770 x 500, while 101 % is 505 high and does not.
  EXPECT_LE(std::lround(500.0 * zoom / 100), client.cy - 15);
  EXPECT_LE(std::lround(300.0 * zoom / 100), client.cx - 15);
  EXPECT_TRUE(std::lround(500.0 * (zoom + 1) / 100) > client.cy - 15 ||
              std::lround(300.0 * (zoom + 1) / 100) > client.cx - 15)
      << "one more would not fit";
}

TEST_F(ImageViewTest, FirstFitWithAnAdjustDialogOpenUsesTheViewsOwnClient) {
  OpenThreePages();
  auto* child = dynamic_cast<CMDIChildWnd*>(View()->GetParentFrame());
  ASSERT_NE(child, nullptr);
  // Restored before the update runs, so a maximised frame found afterwards could not be left over
  // from the start.
  child->MDIRestore();
  App().m_bAdjustDialogOpen = TRUE;
  // Both flags have to be set before OnInitialUpdate is called, since the call does the fit. The
  // expected zoom uses the full client size, without the 15 pixels taken off after a page change.
  View()->m_bFirstFitPending = TRUE;
  View()->OnInitialUpdate();
  const CSize client = ViewClient();
  EXPECT_EQ(View()->m_nZoom, CViewrView::ComputeFitZoom(400, 300, client.cx, client.cy));
  WINDOWPLACEMENT placement{sizeof placement, 0, 0, {}, {}, {}};
  ASSERT_TRUE(GetWindowPlacement(child->m_hWnd, &placement));
  EXPECT_NE(placement.showCmd, static_cast<UINT>(SW_SHOWMAXIMIZED)) << "the frame is not maximised";
  App().m_bAdjustDialogOpen = FALSE;
}

// The view's client pixels at 25 % against ImageMagick's reduction of the same page.
TEST_F(ImageViewTest, PaintingInTheThreeBitonalModesMatchesImageMagick) {
  const std::string page = Host("C:\\Lumaro\\Images\\FAXPAGE.TIF");
  ASSERT_TRUE(Shell("convert -size 800x1000 xc:white -fill black -stroke black -strokewidth 3 "
                    "-draw 'line 40,40 760,70' -draw 'rectangle 100,200 420,236' -draw 'line 60,900 740,880' "
                    "-stroke none -pointsize 64 -annotate +80+520 'FAX PAGE' -pointsize 20 -annotate +80+620 "
                    "'small text on the page' -monochrome -compress Group4 '" + page + "'"));
  ASSERT_TRUE(Start("C:\\Lumaro\\Images\\FAXPAGE.TIF"));
  ASSERT_NE(View(), nullptr);
  // A quarter of 800 x 1000 is 200 x 250, the kW x kH compared below, so one view pixel stands for
  // a block of 4 x 4 page pixels. The client must be at least that large, or part of the reduced
  // page would be cut off.
  View()->ZoomTo(25);
  ASSERT_EQ(View()->m_nZoom, 25);
  constexpr int kW = 200, kH = 250;
  const CSize client = ViewClient();
  ASSERT_GE(client.cx, kW);
  ASSERT_GE(client.cy, kH);
  struct Mode {
    const char* what;
    int bitonal;
    // How the reference is reduced: Normal takes one page pixel per block, Scale To Gray averages
    // the block, and Favor Black turns the block black if any pixel in it is black. One black
    // pixel in 16 gives a grey of about 239 in the second mode and black in the third.
    const char* magick;
    const char* png;
  } modes[] = {
      {"Normal", docscope::kBitonalNormal, "-sample 200x250!", "C:\\VIEW_NORMAL.PNG"},
      {"Scale To Gray", docscope::kBitonalGrey, "-filter Box -resize 200x250!", "C:\\VIEW_GRAY.PNG"},
      {"Favor Black", docscope::kBitonalFavourBlack, "-negate -filter Box -resize 200x250! -threshold 0 -negate",
       "C:\\VIEW_BLACK.PNG"},
  };
  for (const Mode& m : modes) {
    App().m_display.bitonal_scaling = m.bitonal;
    // The setting is changed directly in the application, so the view is told of it here before it
    // paints again.
    View()->OnUpdate(nullptr, docscope::kHintPalette, nullptr);
    Repaint();
    ASSERT_TRUE(lumaro::paint::WriteWindowPng(View()->m_hWnd, Host(m.png))) << m.what;
    const std::string ref = Host("C:\\REF.PGM");
    ASSERT_TRUE(Shell("convert '" + page + "' " + m.magick + " -colorspace Gray -depth 8 '" + ref + "'")) << m.what;
    const GreyImage expected = ReadPgm(ref);
    ASSERT_EQ(expected.width, kW) << m.what;
    const std::vector<std::uint8_t> got = ClientGrey(View()->m_hWnd, kW, kH);
    auto at = [&](const std::vector<std::uint8_t>& p, int x, int y) { return p[static_cast<std::size_t>(y) * kW + x]; };
    if (m.bitonal == docscope::kBitonalNormal) {
      int differ = 0;
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) differ += (at(got, x, y) < 128) != (at(expected.pixels, x, y) < 128);
      // Allows 1000 of the 50000 pixels to differ, because two samplers may pick different page
      // pixels from a block on the edge of a line or letter.
      EXPECT_LE(differ, kW * kH * 2 / 100) << m.what << ": " << differ << " pixels differ";
    } else if (m.bitonal == docscope::kBitonalGrey) {
      long long error = 0;
      for (std::size_t i = 0; i < got.size(); ++i) error += std::abs(int{got[i]} - int{expected.pixels[i]});
      // The mean difference may be at most 2 grey levels out of 255.
      EXPECT_LE(static_cast<double>(error) / static_cast<double>(got.size()), 2.0) << m.what;
    } else {
      // Equal wherever the reference's neighbourhood is of one colour.
      int differ = 0;
      // The outermost rows and columns are left out because the 3 x 3 neighbourhood would reach
      // outside the image.
      for (int y = 1; y < kH - 1; ++y)
        for (int x = 1; x < kW - 1; ++x) {
          const bool black = at(expected.pixels, x, y) < 128;
          bool flat = true;
          for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) flat = flat && ((at(expected.pixels, x + dx, y + dy) < 128) == black);
          // Pixels on an edge between ink and paper are not counted, as rounding may move them.
          // Inside an area of one colour a single wrong pixel fails the test.
          if (flat) differ += (at(got, x, y) < 128) != black;
        }
      EXPECT_EQ(differ, 0) << m.what;
    }
  }
}

TEST_F(ImageViewTest, PaintEffectsPaintOnceAndEnd) {
  OpenThreePages();
  Command(docscope::kCmdPaintEffects);
  // The effect has already ended when the command returns. The update that follows carries out any
  // paint still pending before the pixel is read.
  EXPECT_EQ(View()->m_nPaintEffect, 0);
  View()->UpdateWindow();
  EXPECT_EQ(ClientPixel(View()->m_hWnd, 5, 5), RGB(255, 255, 255)) << "the page painted again";
}

TEST_F(ImageViewTest, DuringAScanOnlyTheRowsReceivedArePaintedOnBlack) {
  OpenThreePages();
  KitBitmap* page = MakePage(200, 100);
  ShowPage(ActiveDoc(), View(), page);
  View()->ZoomTo(100);
  // Shortened after the view was laid out for 100 rows, so rows 0 to 39 exist and row 40 is the
  // first one missing.
  KitSetHeight(page, 40);  // the rows received so far
  App().m_bScanInProgress = TRUE;
  Repaint();
  // The flag is needed only while Repaint paints. The pixels read below were drawn while it was
  // set.
  App().m_bScanInProgress = FALSE;
  ASSERT_TRUE(lumaro::paint::WriteWindowPng(View()->m_hWnd, Host("C:\\VIEW_SCAN.PNG")));
  EXPECT_EQ(ClientPixel(View()->m_hWnd, 10, 5), RGB(255, 255, 255)) << "row 5 arrived";
  EXPECT_EQ(ClientPixel(View()->m_hWnd, 10, 39), RGB(255, 255, 255)) << "row 39 arrived";
  EXPECT_EQ(ClientPixel(View()->m_hWnd, 10, 40), RGB(0, 0, 0)) << "row 40 not yet";
  EXPECT_EQ(ClientPixel(View()->m_hWnd, 300, 20), RGB(0, 0, 0)) << "beside the page";
}

TEST_F(ImageViewTest, PaletteRealisedOnceAndRelayedFromTheMainFrame) {
  ASSERT_TRUE(Shell("convert -size 64x64 gradient:red-blue -colors 200 -type Palette BMP3:'" +
                    Host("C:\\Lumaro\\Images\\PAL.BMP") + "'"));
  ASSERT_TRUE(Start("C:\\Lumaro\\Images\\PAL.BMP"));
  ASSERT_NE(View(), nullptr);
  View()->RealizeViewPalette(Frame()->m_hWnd, FALSE);
  // Carries out any repaint the first call asked for, so that the empty update region checked
  // below speaks for the second call alone.
  View()->UpdateWindow();
  EXPECT_NE(View()->m_pPaintPalette, nullptr);
  EXPECT_FALSE(View()->RealizeViewPalette(Frame()->m_hWnd, TRUE)) << "nothing left to change";
  RECT pending{};
  EXPECT_FALSE(GetUpdateRect(View()->m_hWnd, &pending, FALSE)) << "nothing invalidated";
  // A window that answered the palette change it caused itself could set off another change, so
  // the view's own handle leads to nothing.
  EXPECT_FALSE(View()->RealizeViewPalette(View()->m_hWnd, TRUE)) << "its own change in the background";

  // A child of the view records the relay the main frame sends every descendant.
  struct Relay : CWnd {
    LRESULT WindowProc(UINT message, WPARAM wparam, LPARAM lparam) override {
      // Notes the relay and still passes each message on to CWnd, so the window behaves as usual.
      if (message == docscope::kMsgPaletteRelay) got.emplace_back(wparam, lparam);
      return CWnd::WindowProc(message, wparam, lparam);
    }
    std::vector<std::pair<WPARAM, LPARAM>> got;
  };
  Relay relay;
  ASSERT_TRUE(relay.Create(nullptr, nullptr, WS_CHILD, RECT{0, 0, 1, 1}, View(), 77));
  // The window named as the cause is the recording child, not the view, so the view's handle in
  // the relay must have been put there by the frame.
  Frame()->SendMessage(WM_PALETTECHANGED, static_cast<WPARAM>(relay.m_hWnd.Value()));
  ASSERT_EQ(relay.got.size(), 1u);
  EXPECT_EQ(relay.got[0].first, static_cast<WPARAM>(View()->m_hWnd.Value())) << "the active view's window";
  EXPECT_EQ(relay.got[0].second, 1) << "the background flag";
  relay.DestroyWindow();
}

TEST_F(ImageViewTest, BackgroundTilesBesideThePage) {
  OpenThreePages();
  // A 64 x 64 tile whose every pixel tells its place: red x * 4, green y * 4.
  HDC screen = GetDC(HWND());
  HBITMAP tile = CreateCompatibleBitmap(screen, 64, 64);
  HDC tile_dc = CreateCompatibleDC(screen);
  HGDIOBJ before = SelectObject(tile_dc, tile);
  // With 64 steps of 4 the largest value is 63 * 4 = 252, which still fits a colour byte, so each
  // pixel has a colour of its own.
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) SetPixel(tile_dc, x, y, RGB(x * 4, y * 4, 0x80));
  // A bitmap can be selected into only one memory DC at a time, so it has to leave this one before
  // the view can use it.
  SelectObject(tile_dc, before);
  DeleteDC(tile_dc);
  ReleaseDC(HWND(), screen);
  const HBITMAP frame_tile = Frame()->m_hViewBackground;
  Frame()->m_hViewBackground = tile;

  // A view of 500 x 300 client pixels showing a page of 300 x 100.
  RECT window{}, client{};
  View()->GetWindowRect(&window);
  View()->GetClientRect(&client);
  // What the window needs beyond its client area. Adding it to 500 x 300 makes the client area,
  // not the whole window, that size.
  const int border_w = (window.right - window.left) - client.right, border_h = (window.bottom - window.top) - client.bottom;
  ::SetWindowPos(View()->m_hWnd, HWND(), 0, 0, 500 + border_w, 300 + border_h, SWP_NOMOVE | SWP_NOZORDER);
  ShowPage(ActiveDoc(), View(), MakePage(300, 100));
  View()->ZoomTo(100);
  // Makes the next paint try the background again, now with the tile set above.
  View()->m_bTilesTried = FALSE;
  Repaint();
  ASSERT_TRUE(lumaro::paint::WriteWindowPng(View()->m_hWnd, Host("C:\\VIEW_TILES.PNG")));
  const HWND v = View()->m_hWnd;
  // Tiles are counted from the client's corner, not from the edge of the page: 300 mod 64 = 44 and
  // 100 mod 64 = 36. The pattern starts again at x 320 and y 128, both multiples of 64.
  EXPECT_EQ(ClientPixel(v, 300, 0), RGB(44 * 4, 0, 0x80)) << "right of the page from source x 300 mod 64";
  EXPECT_EQ(ClientPixel(v, 319, 10), RGB(63 * 4, 40, 0x80));
  EXPECT_EQ(ClientPixel(v, 320, 10), RGB(0, 40, 0x80)) << "the next column from source x 0";
  EXPECT_EQ(ClientPixel(v, 0, 100), RGB(0, 36 * 4, 0x80)) << "below the page from source y 100 mod 64";
  EXPECT_EQ(ClientPixel(v, 70, 128), RGB(6 * 4, 0, 0x80)) << "the next row from source y 0";
  EXPECT_EQ(ClientPixel(v, 10, 10), RGB(255, 255, 255)) << "the page";

  // A background bitmap that failed to load: the grey brush, nothing divided by its size.
  Frame()->m_hViewBackground = HBITMAP();
  CViewrView* view = View();
  if (view->m_hTileDC) {
    // The earlier bitmap is selected back before the DC is deleted, which frees the test's tile
    // for DeleteObject at the end. Clearing the handles and both flags makes the next paint start
    // without any tiles.
    SelectObject(view->m_hTileDC, view->m_hTilePrevBitmap);
    DeleteDC(view->m_hTileDC);
  }
  view->m_hTileDC = HDC();
  view->m_hTilePrevBitmap = HGDIOBJ();
  view->m_bTilesReady = FALSE;
  view->m_bTilesTried = FALSE;
  Repaint();
  EXPECT_FALSE(view->m_bTilesReady);
  EXPECT_EQ(ClientPixel(v, 400, 50), RGB(128, 128, 128));
  EXPECT_EQ(ClientPixel(v, 50, 200), RGB(128, 128, 128));
  // The frame gets its own bitmap back before the tile is deleted, so it is not left holding a
  // deleted handle.
  Frame()->m_hViewBackground = frame_tile;
  DeleteObject(tile);
}

}  // namespace
}  // namespace docscope_test
